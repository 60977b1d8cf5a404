#pragma once
// The play time and hourly rate of the loaded year: a band with the year's
// figures, and one grid per grouping (month, weekday, start hour, shop,
// machine, event) on the pages of a tab control. Every grid sorts by a click
// on a column heading; a second click reverses, a third returns to the
// grid's own order. Print puts the band and every row of every grid on paper
// as text.
#include <array>
#include <string>
#include <vector>

#include "core/stats/PlayTime.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"
#include "ui/widgets/GridSort.h"

class QFrame;
class QPushButton;
class QTabWidget;

namespace solbeck {
class CellGrid;
class LabelPanel;

class TimeStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    // Shows the figures of document's year, and follows its changes.
    explicit TimeStatsWindow(const YearDocument& document, QWidget* parent = nullptr);

    const TimeStats& stats() const { return stats_; }
    // The rows a grid shows, in its current order.
    const std::vector<TimeRow>& rows(TimeGroup group) const { return rows_[static_cast<std::size_t>(group)]; }

    // The same file as the exporter's kind "time".
    // A CSV file for spreadsheets.
    QString textFileName() const override { return QStringLiteral("時間と時給.csv"); }
    bool writeTextFile(const std::string& path) override;

    // A click on a column heading of a grid.
    void sortByColumn(TimeGroup group, int column);
    void printTo(QPrinter& printer) override;

public slots:
    // The figures of the year as it now is; each grid keeps its order.
    void refresh();
    void fillBand();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellGrid* makeGroupGrid(TimeGroup group, const char* name, const QString& tabTitle);
    CellGrid* gridOf(TimeGroup group) const;

    const YearDocument& document_;
    TimeStats stats_;
    std::array<std::vector<TimeRow>, 6> rows_;
    std::array<GridSort, 6> sort_;

    QWidget* clientPanel = nullptr;
    LabelPanel* visitsBox = nullptr;
    LabelPanel* timedVisitsBox = nullptr;
    LabelPanel* playTimeBox = nullptr;
    LabelPanel* averagePlayTimeBox = nullptr;
    LabelPanel* timedBalanceBox = nullptr;
    LabelPanel* hourlyRateBox = nullptr;
    QFrame* bandLine = nullptr;
    QTabWidget* groupTabs = nullptr;
    CellGrid* monthGrid = nullptr;
    CellGrid* weekdayGrid = nullptr;
    CellGrid* hourGrid = nullptr;
    CellGrid* shopGrid = nullptr;
    CellGrid* machineGrid = nullptr;
    CellGrid* eventGrid = nullptr;
    QFrame* bottomLine = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
