#pragma once
// 回転率と期待値: the visits of the loaded year with total spins, against the
// machine table of the data folder. A band with the year's sums and a line
// on the visits whose 回転率 looks like a typing slip; on tabs a grid of the
// visits, one per machine, one per shop and a graph of the running 期待値
// beside the running 収支; under them how many visits have no 期待値 for want
// of a border, with a button that asks for ボーダー表 showing those machines.
// Grids sort by a click on a heading (a second click reverses, a third
// returns to the grid's own order). A view of the year document: it computes
// again on every change of the year, of the machine table and of the colours.
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "core/spins/SpinFigures.h"
#include "ui/document/ProgramContext.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"
#include "ui/widgets/GridSort.h"

class QLabel;
class QPainter;
class QPushButton;
class QTabWidget;

namespace solbeck {
class CellGrid;
class LabelPanel;

class SpinsWindow : public ChildWindow {
    Q_OBJECT
public:
    enum class Grid { Visits, Machines, Shops };

    SpinsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    const spins::SpinFigures& figures() const { return figures_; }
    // The rows the grids show, in their current order.
    const std::vector<spins::SpinVisit>& visitRows() const { return visitRows_; }
    const std::vector<spins::SpinMachine>& machineRows() const { return machineRows_; }
    const std::vector<spins::SpinShop>& shopRows() const { return shopRows_; }
    // The machine table's problems as read at the last refresh (UTF-8 lines).
    const QString& tableProblems() const { return tableProblems_; }

    // The same file as the exporter's kind "spins".
    QString textFileName() const override { return QStringLiteral("回転率と期待値.csv"); }
    bool writeTextFile(const std::string& path) override;
    // The band, then every row of the three grids as text.
    void printTo(QPrinter& printer) override;

    // A click on a heading.
    void sortByColumn(Grid grid, int column);

public slots:
    void refresh();

signals:
    // ボーダー表, showing the machines with total spins and no border.
    void bordersRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellGrid* makeGrid(Grid which, const char* name, const QString& tabTitle, const std::vector<int>& widths);
    CellGrid* gridOf(Grid which) const;
    StatsCell cellOf(Grid which, int col, int row) const;
    int rowCountOf(Grid which) const;
    void sortRows(Grid which);
    void fillBand();
    void fillNotes(const spins::BorderTableRead& table);
    void paintGraph(QPainter& p);
    bool showCutText(CellGrid* grid, Grid which, QPoint at, QPoint global);

    ProgramContext& context_;
    const YearDocument& document_;
    spins::SpinFigures figures_;
    std::vector<spins::SpinVisit> visitRows_;
    std::vector<spins::SpinMachine> machineRows_;
    std::vector<spins::SpinShop> shopRows_;
    std::array<GridSort, 3> sort_;
    QString tableProblems_;

    QWidget* clientPanel = nullptr;
    LabelPanel* visitsBox = nullptr;
    LabelPanel* spinsBox = nullptr;
    LabelPanel* investmentBox = nullptr;
    LabelPanel* rateBox = nullptr;
    LabelPanel* expectedBox = nullptr;
    LabelPanel* balanceBox = nullptr;
    LabelPanel* luckBox = nullptr;
    QLabel* slipLabel = nullptr;
    QTabWidget* pageTabs = nullptr;
    CellGrid* visitGrid = nullptr;
    CellGrid* machineGrid = nullptr;
    CellGrid* shopGrid = nullptr;
    QWidget* graphArea = nullptr;
    QLabel* noBorderLabel = nullptr;
    QPushButton* bordersButton = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
