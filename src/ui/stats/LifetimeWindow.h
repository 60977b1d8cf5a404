#pragma once
// The whole history: a row per year ledger of the data folder with its
// totals, play time, hourly rate and running balance, a total row, a note
// for every ledger that could not be counted, and a graph of the running
// balance month by month with each year's balance as a bar, and on request
// (時給) each year's hourly rate on an axis of its own. Double click or
// Enter on a year row asks for that year to be opened.
#include <QSize>
#include <QString>
#include <string>

#include "core/graphs/LifetimeGraph.h"
#include "core/settings/Settings.h"
#include "core/year/Lifetime.h"
#include "ui/widgets/ChildWindow.h"

class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;

class LifetimeWindow : public ChildWindow {
    Q_OBJECT
public:
    // Reads every ledger of the data folder now; draws with the graph colour
    // settings and follows their changes.
    explicit LifetimeWindow(ProgramContext& context, QWidget* parent = nullptr);

    const LifetimeFigures& figures() const { return figures_; }
    QSize sizeHint() const override { return QSize(657, 560); }

    // The same file as the exporter's kind "lifetime".
    // A CSV file for spreadsheets.
    QString textFileName() const override { return QStringLiteral("生涯収支.csv"); }
    bool writeTextFile(const std::string& path) override;

    // New graph colours (after the colour settings changed); repaints.
    void setGraphColours(const GraphSettings& colours);
    // Reads every ledger of the data folder again; the chosen year stays.
    void refresh();

    // The year row chosen (1 for the first year), 0 when there is none.
    int currentYearRow() const;
    void selectYearRow(int row);
    // Asks for the year of the chosen row to be opened.
    void openCurrentYear();

signals:
    void openYearRequested(QString ledgerPath);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintGraph(QPainter& p);
    void paintRates(QPainter& p, const graphs::LifetimeGraphLayout& g);
    void showNotes();
    int rowAt(const QPoint& viewportPos) const;

    std::string folder_;
    GraphSettings colours_;
    LifetimeFigures figures_;

    CellGrid* yearGrid = nullptr;
    QLabel* notesLabel = nullptr;
    QWidget* graphArea = nullptr;
    QCheckBox* hourlyBox = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
