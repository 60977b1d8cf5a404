#pragma once
// 回転率と期待値: the visits of the loaded year with total spins, against the
// machine table of the data folder. A band with the year's sums; on tabs a
// grid of the visits, a grid per machine and a graph of the running 期待値
// beside the running 収支. Grids sort by a click on a heading (a second click
// reverses). Every figure comes from core/spins; refresh() computes them
// again from the loaded year and the machine table, keeping sort and scroll.
#include <QString>
#include <string>

#include "core/settings/Settings.h"
#include "core/spins/SpinFigures.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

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
    // year is read now and at each refresh(); dataFolder (ending in '/') holds
    // ボーダー.csv; colours are the graph colour settings, copied.
    SpinsWindow(const LoadedYear& year, const std::string& dataFolder, const GraphSettings& colours,
                QWidget* parent = nullptr);

    const spins::SpinFigures& figures() const { return figures_; }
    // The rows the grids show, in their current order.
    const std::vector<spins::SpinVisit>& visitRows() const { return visitRows_; }
    const std::vector<spins::SpinMachine>& machineRows() const { return machineRows_; }
    // The machine table's problems as read at the last refresh (UTF-8 lines).
    const QString& tableProblems() const { return tableProblems_; }

    // The same file as the exporter's kind "spins".
    QString textFileName() const override { return QStringLiteral("回転率と期待値.csv"); }
    bool writeTextFile(const std::string& path) override;

    // A click on a heading: visits (machineGrid false) or machines.
    void sortByColumn(bool machineGrid, int column);
    void setGraphColours(const GraphSettings& colours);

public slots:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SortState {
        int column = -1;
        bool descending = false;
    };
    CellGrid* makeGrid(const char* name, const QString& tabTitle, const std::vector<int>& widths, bool machines);
    void fillBand();
    void paintGraph(QPainter& p);

    const LoadedYear& year_;
    std::string folder_;
    GraphSettings colours_;
    spins::SpinFigures figures_;
    std::vector<spins::SpinVisit> visitRows_;
    std::vector<spins::SpinMachine> machineRows_;
    SortState visitSort_, machineSort_;
    QString tableProblems_;

    LabelPanel* visitsBox = nullptr;
    LabelPanel* spinsBox = nullptr;
    LabelPanel* investmentBox = nullptr;
    LabelPanel* rateBox = nullptr;
    LabelPanel* expectedBox = nullptr;
    LabelPanel* balanceBox = nullptr;
    LabelPanel* luckBox = nullptr;
    QTabWidget* pageTabs = nullptr;
    CellGrid* visitGrid = nullptr;
    CellGrid* machineGrid = nullptr;
    QWidget* graphArea = nullptr;
    QLabel* noteLabel = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
