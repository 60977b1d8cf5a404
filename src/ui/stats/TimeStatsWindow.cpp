/*
 * Shows play time and hourly rate of the year: a band of six label and value boxes over a tab
 * control with one sortable grid per time group. stats_ is computed from the document's records in
 * the constructor and again in refresh; each group's rows are derived from it into rows_, and
 * sort_ keeps per group the column and direction that refresh and sortByColumn reapply after
 * rebuilding rows. Heading clicks reach sortByColumn through an event filter on each grid's
 * viewport. Printing reads rows_ in their current order; the CSV file is written from stats_.
 */
#include "ui/stats/TimeStatsWindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/stats/SummaryBlock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/GridPrint.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

namespace {

constexpr int kClientWidth = 657;
constexpr int kClientHeight = 399;

// This order matches the order in which the constructor adds the tabs, which printTo relies on
// when it takes tab i's title for kGroups[i].
constexpr TimeGroup kGroups[] = {TimeGroup::Month, TimeGroup::Weekday, TimeGroup::StartHour,
                                 TimeGroup::Shop,  TimeGroup::Machine, TimeGroup::Event};
// Heading and twelve months: the rows a page shows whole; fewer rows are
// filled up with empty ones so that the lines fill the page, more scroll.
constexpr int kPageRows = 13;
// The six column widths every time grid shares, on screen and on paper; sortByColumn accepts
// columns 0 to 5 to match.
const std::vector<int> kGridWidths = {230, 44, 56, 72, 106, 98};

void FillGrid(CellGrid* grid, std::size_t rows) {
    // One heading row on top of the data rows, with the data count capped at 100000 before the int
    // cast. E.g. 5 shops need 6 rows, shown as 13 without a scroll bar; 20 shops need 21 rows and
    // turn scrolling on.
    const int needed = static_cast<int>(std::min<std::size_t>(rows, 100000)) + 1;
    grid->setRowCount(std::max(needed, kPageRows));
    grid->setVerticalScroll(needed > kPageRows);
}

}  // namespace

// stats_ is computed in the initializer list so fillBand and makeGroupGrid, both called in the
// body, find it ready.
TimeStatsWindow::TimeStatsWindow(const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("timeStatsWindow"), 40, parent),
      document_(document),
      stats_(ComputeTimeStats(document.records())) {
    setWindowTitle(QStringLiteral("時間と時給の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(kClientWidth, kClientHeight);
    setFitsChildArea();
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, kClientWidth, kClientHeight);

    // The band: two rows of three label and value pairs.
    const BandPair band[] = {
        {"visitsLabel", "回数", "visitsBox", &visitsBox},
        {"timedVisitsLabel", "時間あり回数", "timedVisitsBox", &timedVisitsBox},
        {"playTimeLabel", "総プレイ時間", "playTimeBox", &playTimeBox},
        {"averagePlayTimeLabel", "平均時間", "averagePlayTimeBox", &averagePlayTimeBox},
        {"timedBalanceLabel", "時間あり収支", "timedBalanceBox", &timedBalanceBox},
        {"hourlyRateLabel", "時給", "hourlyRateBox", &hourlyRateBox},
    };
    MakeLabelValueBand(clientPanel, band, {96, 112, 3, 16});
    // fillBand writes into the box members whose addresses the band table handed over, so it runs
    // after the band is made.
    fillBand();
    bandLine = MakeBevelLine(clientPanel, QRect(8, 70, 641, 2));
    bandLine->setObjectName(QStringLiteral("bandLine"));

    groupTabs = new QTabWidget(clientPanel);
    groupTabs->setObjectName(QStringLiteral("groupTabs"));
    groupTabs->setGeometry(8, 78, 641, 272);
    groupTabs->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    // Each call adds one tab page, so the order of these calls is the order of the tabs.
    monthGrid = makeGroupGrid(TimeGroup::Month, "monthGrid", QStringLiteral("月別"));
    weekdayGrid = makeGroupGrid(TimeGroup::Weekday, "weekdayGrid", QStringLiteral("曜日別"));
    hourGrid = makeGroupGrid(TimeGroup::StartHour, "hourGrid", QStringLiteral("開始時刻別"));
    shopGrid = makeGroupGrid(TimeGroup::Shop, "shopGrid", QStringLiteral("店別"));
    machineGrid = makeGroupGrid(TimeGroup::Machine, "machineGrid", QStringLiteral("台別"));
    eventGrid = makeGroupGrid(TimeGroup::Event, "eventGrid", QStringLiteral("イベント別"));

    bottomLine = MakeBevelLine(clientPanel, QRect(8, 358, 641, 2));
    bottomLine->setObjectName(QStringLiteral("bottomLine"));
    closeButton = makeCloseButton(QRect(545, 366, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    FollowYear(document_, this, [this] { refresh(); });
}

void TimeStatsWindow::fillBand() {
    const TimeBand band = TimeBandOf(stats_.Year);
    const std::pair<LabelPanel*, const std::string*> texts[] = {
        {visitsBox, &band.Visits},           {timedVisitsBox, &band.TimedVisits},
        {playTimeBox, &band.PlayTime},       {averagePlayTimeBox, &band.AveragePlayTime},
        {timedBalanceBox, &band.TimedBalance}, {hourlyRateBox, &band.HourlyRate}};
    for (const auto& [box, text] : texts) box->setCaption(Glass(*text));
    // Only the balance and rate boxes take a colour from the band; the other four keep the
    // default.
    timedBalanceBox->setTextColor(fonts::FromColorRef(band.TimedBalanceColour));
    hourlyRateBox->setTextColor(fonts::FromColorRef(band.HourlyRateColour));
}

void TimeStatsWindow::refresh() {
    stats_ = ComputeTimeStats(document_.records());
    fillBand();
    // Rows are rebuilt from the new stats_ in the grid's own order and then sorted again by the
    // remembered column, so a refresh keeps each grid's sort.
    for (TimeGroup group : kGroups) {
        const auto g = static_cast<std::size_t>(group);
        rows_[g] = TimeRows(stats_, group);
        if (sort_[g].column >= 0) SortTimeRows(rows_[g], sort_[g].column, sort_[g].descending);
        CellGrid* grid = gridOf(group);
        FillGrid(grid, rows_[g].size());
        grid->viewport()->update();
    }
}

CellGrid* TimeStatsWindow::makeGroupGrid(TimeGroup group, const char* name, const QString& tabTitle) {
    const auto g = static_cast<std::size_t>(group);
    // The rows are built before the grid so FillGrid can size it to them.
    rows_[g] = TimeRows(stats_, group);
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name) + QStringLiteral("Page"));
    CellGrid* grid = MakeStatsGrid(page, QRect(0, 0, 635, 244), kGridWidths, kPageRows, 16, 12);
    grid->setObjectName(QLatin1String(name));
    FillGrid(grid, rows_[g].size());
    // The grid takes the wheel and heading clicks; it still draws no selection.
    grid->setEnabled(true);
    BindStatsGrid(grid, kPlainGridLook, 2, [this, group](int col, int row) {
        StatsCell cell = TimeCell(col, row, rows_[static_cast<std::size_t>(group)], group);
        // The heading the rows are sorted by carries the direction.
        const GridSort& s = sort_[static_cast<std::size_t>(group)];
        // E.g. with the rows sorted on column 2 descending, heading cell 2 gets ▼ appended; other
        // headings and all data rows are unchanged.
        if (row == 0 && col == s.column) cell.Text += Bytes(s.descending ? QStringLiteral("▼") : QStringLiteral("▲"));
        return cell;
    });
    // Presses on the viewport reach eventFilter, which turns a heading click into sortByColumn.
    grid->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    groupTabs->addTab(page, tabTitle);
    return grid;
}

CellGrid* TimeStatsWindow::gridOf(TimeGroup group) const {
    switch (group) {
        case TimeGroup::Month: return monthGrid;
        case TimeGroup::Weekday: return weekdayGrid;
        case TimeGroup::StartHour: return hourGrid;
        case TimeGroup::Shop: return shopGrid;
        case TimeGroup::Machine: return machineGrid;
        case TimeGroup::Event: return eventGrid;
    }
    return nullptr;
}

void TimeStatsWindow::sortByColumn(TimeGroup group, int column) {
    // Only columns 0 to 5, the six of kGridWidths, are sortable; any other index is ignored.
    if (column < 0 || column > 5) return;
    const auto g = static_cast<std::size_t>(group);
    GridSort& s = sort_[g];
    // Back to the grid's own order after down: months, weekdays, hours, names
    // as the year list first met them.
    s.click(column);
    // The rows are rebuilt in the grid's own order before sorting, so when the click leaves no
    // column (below zero) the grid returns to that order.
    rows_[g] = TimeRows(stats_, group);
    if (s.column >= 0) SortTimeRows(rows_[g], s.column, s.descending);
    gridOf(group)->viewport()->update();
}

bool TimeStatsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        for (TimeGroup group : kGroups) {
            CellGrid* grid = gridOf(group);
            // Only a left press on this group's viewport counts; anything else moves on to the
            // next group.
            if (watched != grid->viewport() || e->button() != Qt::LeftButton) continue;
            // Only row 0, the heading, is hit-tested, in viewport coordinates like the press; e.g.
            // a press at x 250 hits column 1, which spans x 231 to 274. A hit is consumed.
            for (int col = 0; col < grid->colCount(); ++col)
                if (grid->cellRect(col, 0).contains(e->position().toPoint())) {
                    sortByColumn(group, col);
                    return true;
                }
        }
    }
    // Other events, and presses outside a heading, go on to the base filter.
    return ChildWindow::eventFilter(watched, event);
}

bool TimeStatsWindow::writeTextFile(const std::string& path) { return WriteTimeStatsCsv(path, stats_); }

void TimeStatsWindow::printTo(QPrinter& printer) {
    // The band as a line, then every row of every grid as text, page after
    // page with the grid's headings on each.
    const TimeBand band = TimeBandOf(stats_.Year);
    const std::pair<const char*, const std::string*> texts[] = {
        {"回数", &band.Visits},           {"時間あり回数", &band.TimedVisits},   {"総プレイ時間", &band.PlayTime},
        {"平均時間", &band.AveragePlayTime}, {"時間あり収支", &band.TimedBalance}, {"時給", &band.HourlyRate}};
    // The printed band repeats the screen band's labels with the trimmed texts, joined into one
    // line by ideographic spaces.
    QStringList sums;
    for (const auto& [label, text] : texts)
        sums << QStringLiteral("%1 %2").arg(QString::fromUtf8(label), Glass(*text).trimmed());
    std::vector<PrintGrid> grids;
    for (std::size_t i = 0; i < std::size(kGroups); ++i) {
        const TimeGroup group = kGroups[i];
        const auto g = static_cast<std::size_t>(group);
        // Row counts and cells come from rows_, so the paper shows each grid in its current sort,
        // without the heading arrow.
        grids.push_back({groupTabs->tabText(static_cast<int>(i)), kGridWidths, static_cast<int>(rows_[g].size()),
                         [this, group, g](int col, int row) { return TimeCell(col, row, rows_[g], group); }});
    }
    PrintGrids(printer, windowTitle(), {sums.join(QStringLiteral("　"))}, grids);
}

}  // namespace solbeck
