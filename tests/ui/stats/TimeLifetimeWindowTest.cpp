// The play-time window and the lifetime window as a user sees them: built
// over a year or a folder, grabbed, clicked and typed at.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <random>

#include "core/platform/Sjis.h"
#include "core/settings/Settings.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

// Exact colours the checks count in grabbed pixels: red where a figure is below zero, black for
// other figures, and green, which the checks expect in a heading cell (row 0).
const QColor kRedInk(255, 0, 0), kBlackInk(0, 0, 0), kGreenInk(0, 128, 0);

// Copies r with start and end clock times set; nothing ties the end to the start, so an end hour
// below the start hour stands for a visit across midnight.
ResultRecord Timed(ResultRecord r, unsigned sh, unsigned sm, unsigned eh, unsigned em) {
    r.StartHour = static_cast<std::uint16_t>(sh);
    r.StartMinute = static_cast<std::uint16_t>(sm);
    r.EndHour = static_cast<std::uint16_t>(eh);
    r.EndMinute = static_cast<std::uint16_t>(em);
    return r;
}

// A player's year: a few regular shops and machines, most visits timed, some
// late into the night, a loss more often than a win.
std::vector<ResultRecord> PlayerYear(int year, int visits, unsigned seed) {
    static const char* const kShops[] = {"駅前ホール", "ザオルホール", "本町会館", "港の灯", "Ｐ－ＳＴＡＲ"};
    static const char* const kMachines[] = {"ＣＲ海の底", "山の神", "ヒダ", "ジャグラー風", "銀河鉄道"};
    static const char* const kEvents[] = {"新装開店", "月末", "旧イベ日"};
    // A fixed seed gives the same year on every run, and each record takes its values in draw
    // order, so adding or moving a draw changes every record after it.
    std::mt19937 rng(seed);
    std::vector<ResultRecord> out;
    for (int i = 0; i < visits; ++i) {
        // Days stop at 28 so every month and day pair is a real date.
        const int month = 1 + static_cast<int>(rng() % 12), day = 1 + static_cast<int>(rng() % 28);
        const std::int32_t invest = static_cast<std::int32_t>(1000 * (5 + rng() % 40));
        // About two draws in five win back 0 to 89,000 against a stake of 5,000 to 44,000; the
        // rest exchange nothing, hence more losses than wins.
        const std::int32_t exchange = rng() % 5 < 2 ? static_cast<std::int32_t>(1000 * (rng() % 90)) : 0;
        // One visit in four gets one of the three events; the others get an empty event.
        ResultRecord r = MakeRecord(year, month, day, kShops[rng() % 5], kMachines[rng() % 5], invest, exchange,
                                    rng() % 4 == 0 ? kEvents[rng() % 3] : "");
        // Five visits in six are timed; the sixth keeps no time at all.
        if (rng() % 6 != 0) {
            // Starts fall from 9 to 20 o'clock and last 1 to 9 hours, wrapped at 24: a start of 20
            // with a length of 6 ends at 2, across midnight; minute fields are drawn from 0 to 11.
            const unsigned start = 9 + rng() % 12, length = 1 + rng() % 9;
            r = Timed(r, start, rng() % 12, (start + length) % 24, rng() % 12);
        }
        out.push_back(r);
    }
    return out;
}

// The time window's fixture: a comma and quotes in a shop name, a visit
// across midnight, one without time, one of no month.
std::vector<ResultRecord> SmallYear() {
    // Three hours for +15,000 on Monday 2026-01-05; the shop name, with its comma and quotes,
    // reaches the CSV file and the shop grid.
    ResultRecord r1 = Timed(MakeRecord(2026, 1, 5, "駅前,\"本店\"", "Beta", 10000, 25000, "新装"), 10, 0, 13, 0);
    // A Saturday loss of 8,000 from 22 o'clock to 1; the expected figures read its minute field 6
    // as 30 minutes (five-minute steps), making 2:30.
    ResultRecord r2 = Timed(MakeRecord(2026, 1, 10, "Alpha", "Beta", 10000, 2000), 22, 6, 1, 0);
    // Untimed, balance zero, on Sunday 2026-03-01: it counts as a visit but adds neither time nor
    // rate.
    ResultRecord r3 = MakeRecord(2026, 3, 1, "駅前,\"本店\"", "A\\B", 5000, 5000, "新装");
    // Nine o'clock with minute field 0 to minute field 1, that is five minutes, for a loss of
    // 1,000.
    ResultRecord r4 = Timed(MakeRecord(2026, 1, 1, "Alpha", "Beta", 1000, 0), 9, 0, 9, 1);
    // An impossible month: the band still counts this visit and its time, but it gets no
    // start-hour row and no part in the shop rates checked later.
    r4.Month = 13;
    return {r1, r2, r3, r4};
}

// Joins the rows' labels, each passed through Glass, with '|' so a whole grid's order compares as
// one string.
QString Labels(const std::vector<TimeRow>& rows) {
    QStringList names;
    for (const TimeRow& r : rows) names << Glass(r.Label);
    return names.join(QLatin1Char('|'));
}

// A year document over a ledger of these records, in a data folder of its own.
struct YearOf {
    // Writes the ledger under the year's file name, then opens it as the program's document; both
    // members are built by the time the body runs.
    explicit YearOf(const std::vector<ResultRecord>& records) {
        WriteLedger(tmp.File("2026度成績.TLR"), records);
        program.document.open(tmp.File("2026度成績.TLR"));
    }
    TempFolder tmp;
    // Declared after tmp so it is built from the folder's path once the folder exists, and
    // destroyed before it.
    TestProgram program{tmp.Path()};
};

// Counts pixels of exactly the wanted colour inside one cell (column col, row row) of grid,
// located within window's grab.
int Ink(const QImage& img, QWidget* window, CellGrid* grid, int col, int row, QColor want) {
    return pixels::CountInk(img, pixels::CellArea(window, grid, col, row), want);
}

}  // namespace

TEST(TimeStatsWindow, ShowsTheYearsFiguresAndWritesTheSpreadsheetFile) {
    const std::vector<ResultRecord> year = SmallYear();
    YearOf document(year);
    TimeStatsWindow w(document.program.document);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("時間と時給の奴"));
    // The band traced from SmallYear: 4 visits, 3 timed; play 3:00 + 2:30 + 0:05 = 5:35, averaging
    // 335 / 3 = 111 minutes = 1:51; timed balance 15,000 − 8,000 − 1,000 = 6,000; 6,000 over 5.58
    // hours = 1,074.6, shown as ¥1,074.
    const struct {
        const char* box;
        const char* caption;
    } band[] = {
        {"visitsBox", "4"},          {"timedVisitsBox", "3"},      {"playTimeBox", "5:35"},
        {"averagePlayTimeBox", "1:51"}, {"timedBalanceBox", "¥6,000"}, {"hourlyRateBox", "¥1,074"},
    };
    for (const auto& b : band) {
        auto* box = w.findChild<LabelPanel*>(b.box);
        ASSERT_TRUE(box) << b.box;
        EXPECT_EQ(box->caption(), QString::fromUtf8(b.caption)) << b.box;
    }
    auto* tabs = w.findChild<QTabWidget*>("groupTabs");
    ASSERT_TRUE(tabs);
    // Six group tabs; index 1 holds the weekdays, 2 the start hours and 3 the shops, as the later
    // steps use them.
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("開始時刻別"));

    // Weekdays: Saturday's loss across midnight is red in balance and rate.
    tabs->setCurrentIndex(1);
    // Rows run from the heading (0) through Sunday (1) to Saturday (7); column 4 is the timed
    // balance and column 5 the hourly rate.
    auto* weekdays = w.findChild<CellGrid*>("weekdayGrid");
    ASSERT_TRUE(weekdays);
    QImage img = pixels::Grab(&w, "time_small_weekday");
    EXPECT_GT(Ink(img, &w, weekdays, 1, 0, kGreenInk), 10);
    // 2026-01-10 is a Saturday, so row 7 holds the −8,000 visit, red in both columns.
    EXPECT_GT(Ink(img, &w, weekdays, 4, 7, kRedInk), 10);
    EXPECT_GT(Ink(img, &w, weekdays, 5, 7, kRedInk), 10);
    EXPECT_GT(Ink(img, &w, weekdays, 5, 2, kBlackInk), 10);  // Monday +5000 an hour
    EXPECT_EQ(Ink(img, &w, weekdays, 5, 1, kBlackInk), 0);   // Sunday: no time, no rate
    // Start hours in the order first met: 10 from 2026-01-05, then 22 from 2026-01-10; the
    // month-13 visit's 9 o'clock start gets no row.
    EXPECT_EQ(Labels(w.rows(TimeGroup::StartHour)), QStringLiteral("10時|22時"));

    TempFolder out;
    ASSERT_TRUE(w.writeTextFile(out.File("time.csv")));
    // The file must match byte for byte what the core builds from the same records.
    EXPECT_EQ(ReadAll(out.File("time.csv")), TimeStatsCsv(ComputeTimeStats(year)).Bytes());
    // An empty path writes nothing and reports failure.
    EXPECT_FALSE(w.writeTextFile(""));
}

TEST(TimeStatsWindow, HeadingClicksSortEveryGridUpDownThenBackToItsOwnOrder) {
    YearOf document(SmallYear());
    TimeStatsWindow w(document.program.document);
    w.show();
    auto* tabs = w.findChild<QTabWidget*>("groupTabs");
    auto* shops = w.findChild<CellGrid*>("shopGrid");
    ASSERT_TRUE(tabs && shops);
    tabs->setCurrentIndex(3);
    QApplication::processEvents();
    // Shops in the order the year first meets them, before any sort.
    const QString met = QStringLiteral("駅前,\"本店\"|Alpha");
    ASSERT_EQ(Labels(w.rows(TimeGroup::Shop)), met);
    auto click = [&](int col) {
        QTest::mouseClick(shops->viewport(), Qt::LeftButton, {}, shops->cellRect(col, 0).center());
    };
    const QString byRateUp = QStringLiteral("Alpha|駅前,\"本店\"");  // -3200 before 5000 an hour
    const QString byRateDown = QStringLiteral("駅前,\"本店\"|Alpha");
    // Column 5 is the hourly rate: Alpha's −8,000 over 2:30 is −3,200 an hour, the other shop's
    // +15,000 over 3:00 is 5,000.
    click(5);
    EXPECT_EQ(Labels(w.rows(TimeGroup::Shop)), byRateUp);
    click(5);
    EXPECT_EQ(Labels(w.rows(TimeGroup::Shop)), byRateDown);
    click(5);  // a third click gives back the order the year met them in
    EXPECT_EQ(Labels(w.rows(TimeGroup::Shop)), met);
    click(0);  // another column starts ascending: Latin before kanji
    EXPECT_EQ(Labels(w.rows(TimeGroup::Shop)), byRateUp);
    // The grid shows the rows in their new order.
    QImage img = pixels::Grab(&w, "time_small_shops_sorted");
    // Alpha now sits in row 1 with its loss in red; the shop in row 2 shows no red balance.
    EXPECT_GT(Ink(img, &w, shops, 4, 1, kRedInk), 10);
    EXPECT_EQ(Ink(img, &w, shops, 4, 2, kRedInk), 0);
    // A click below the headings sorts nothing.
    QTest::mouseClick(shops->viewport(), Qt::LeftButton, {}, shops->cellRect(5, 2).center());
    EXPECT_EQ(Labels(w.rows(TimeGroup::Shop)), byRateUp);
    // The period grids sort too: up, down, then back to their own order.
    auto* weekdays = w.findChild<CellGrid*>("weekdayGrid");
    ASSERT_TRUE(weekdays);
    tabs->setCurrentIndex(1);
    QApplication::processEvents();
    // The weekday grid's own order, starting with Sunday, kept to compare after the third click.
    const QString week = Labels(w.rows(TimeGroup::Weekday));
    auto first = [&] { return Glass(w.rows(TimeGroup::Weekday).front().Label); };
    auto last = [&] { return Glass(w.rows(TimeGroup::Weekday).back().Label); };
    const QString sunday = first();
    auto clickDay = [&](int col) {
        QTest::mouseClick(weekdays->viewport(), Qt::LeftButton, {}, weekdays->cellRect(col, 0).center());
    };
    clickDay(4);  // 時間あり収支: Saturday's loss lowest, Monday's win highest
    EXPECT_EQ(first(), QStringLiteral("土"));
    EXPECT_EQ(last(), QStringLiteral("月"));
    clickDay(4);
    EXPECT_EQ(first(), QStringLiteral("月"));
    EXPECT_EQ(last(), QStringLiteral("土"));
    clickDay(4);
    EXPECT_EQ(Labels(w.rows(TimeGroup::Weekday)), week);
    EXPECT_EQ(first(), sunday);
    // The months sort by the program's call as well.
    w.sortByColumn(TimeGroup::Month, 4);
    EXPECT_EQ(Glass(w.rows(TimeGroup::Month).back().Label), QStringLiteral("01月")) << "January's +7,000 highest";
    w.sortByColumn(TimeGroup::Month, 4);
    EXPECT_EQ(Glass(w.rows(TimeGroup::Month).front().Label), QStringLiteral("01月"));
    // The third call restores calendar order; 02月 in second place shows that months without visits
    // still have rows.
    w.sortByColumn(TimeGroup::Month, 4);
    EXPECT_EQ(Glass(w.rows(TimeGroup::Month).front().Label), QStringLiteral("01月"));
    EXPECT_EQ(Glass(w.rows(TimeGroup::Month)[1].Label), QStringLiteral("02月"));
}

TEST(TimeStatsWindow, RealisticYearPicture) {
    YearOf document(PlayerYear(2026, 240, 7));
    TimeStatsWindow w(document.program.document);
    w.show();
    auto* tabs = w.findChild<QTabWidget*>("groupTabs");
    QApplication::processEvents();
    const char* names[] = {"time_year_month", "time_year_weekday", "time_year_hour",
                           "time_year_shop", "time_year_machine", "time_year_event"};
    // Each tab is made current and settled before its grab; the shot names follow the tab order
    // month, weekday, hour, shop, machine, event.
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        pixels::Grab(&w, names[i]);
    }
    // Every visit is in its month, every timed one in its start hour.
    std::int64_t months = 0, hours = 0;
    // Sums visits over the month rows; every PlayerYear month lies in 1 to 12, so the sum must be
    // all 240.
    for (const TimeRow& r : w.rows(TimeGroup::Month)) months += r.Figures.Visits;
    for (const TimeRow& r : w.rows(TimeGroup::StartHour)) hours += r.Figures.Visits;
    EXPECT_EQ(months, 240);
    // Untimed visits have no start hour, so the hour rows sum only to the year's timed visits.
    EXPECT_EQ(hours, w.stats().Year.TimedVisits);
}

class LifetimeWindowTest : public ::testing::Test {
protected:
    // Five ledgers and one backup copy in a fresh folder, all written before any test builds the
    // window.
    void SetUp() override {
        colours = DefaultSystemSettings().Graph;
        WriteLedger(tmp.File("2023度成績.TLR"), PlayerYear(2023, 150, 1));
        WriteLedger(tmp.File("2024度成績.TLR"), PlayerYear(2024, 210, 2));
        WriteLedger(tmp.File("2025度成績.TLR"), PlayerYear(2025, 180, 3));
        WriteLedger(tmp.File("2026度成績.TLR"), PlayerYear(2026, 90, 4));
        // A record of another year: counted in its file's year, with a note.
        WriteLedger(tmp.File("2022度成績.TLR"), {MakeRecord(2021, 5, 5, "s", "m", 1000, 0)});
        // A .bak copy beside the 2026 ledger; the five-year count and the 631 total below show its
        // 10 visits are left out.
        WriteLedger(tmp.File("2026度成績.TLR.bak"), PlayerYear(2026, 10, 5));
    }
    TempFolder tmp;
    TestProgram program{tmp.Path()};
    GraphSettings colours{};  // the colours the program starts with
};

TEST_F(LifetimeWindowTest, ShowsEveryYearTheTotalAndWhatWasSkipped) {
    LifetimeWindow w(program.context);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("生涯収支の奴"));
    const LifetimeFigures& f = w.figures();
    // Years 2022 to 2026, oldest first; 2022 holds only the single 2021-dated record.
    ASSERT_EQ(f.Years.size(), 5u);
    EXPECT_EQ(f.Years[0].Year, 2022);
    EXPECT_EQ(f.Years[0].Visits(), 1);
    // 150 + 210 + 180 + 90 + 1 = 631.
    EXPECT_EQ(f.Total.Visits(), 631);
    auto* grid = w.findChild<CellGrid*>("yearGrid");
    ASSERT_TRUE(grid);
    // One heading row, five year rows and one total row.
    EXPECT_EQ(grid->rowCount(), 7);
    auto* notes = w.findChild<QLabel*>("notesLabel");
    ASSERT_TRUE(notes);
    EXPECT_TRUE(notes->isVisible());
    // The note names the file and the count of records dated in another year.
    EXPECT_TRUE(notes->text().startsWith(QStringLiteral("2022度成績.TLR の年が 2022 年でない記録 1 件は 2022 年に数えています")))
        << notes->text().toStdString();
    QImage img = pixels::Grab(&w, "lifetime_years");
    EXPECT_GT(Ink(img, &w, grid, 1, 0, kGreenInk), 10);
    // The running balance column: red where it is below zero.
    for (int row = 1; row <= 6; ++row) {
        // Rows 1 to 5 are the years in f.Years order and row 6 the total; column 8 must be red
        // exactly where the running balance is below zero.
        const std::int64_t running = row == 6 ? f.Total.Running : f.Years[static_cast<std::size_t>(row - 1)].Running;
        EXPECT_EQ(Ink(img, &w, grid, 8, row, kRedInk) > 10, running < 0) << row;
    }
    TempFolder out;
    ASSERT_TRUE(w.writeTextFile(out.File("life.csv")));
    EXPECT_EQ(ReadAll(out.File("life.csv")), LifetimeCsv(ComputeLifetime(tmp.Path())).Bytes());
}

TEST_F(LifetimeWindowTest, EnterAndDoubleClickAskForTheYear) {
    LifetimeWindow w(program.context);
    w.show();
    auto* grid = w.findChild<CellGrid*>("yearGrid");
    ASSERT_TRUE(grid);
    QSignalSpy spy(&w, &LifetimeWindow::openYearRequested);
    grid->setFocus();
    QApplication::processEvents();
    // Focus lands on row 1, the first year (2022), not on the heading.
    EXPECT_EQ(w.currentYearRow(), 1);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QString::fromStdString(tmp.File("2023度成績.TLR")));
    QTest::keyClick(grid, Qt::Key_End);
    QTest::keyClick(grid, Qt::Key_Down);  // stays on the last year, never the total row
    QTest::keyClick(grid, Qt::Key_Enter);
    ASSERT_EQ(spy.count(), 2);
    // Enter from the keypad asks for a year's file just as Return does.
    EXPECT_EQ(spy.at(1).at(0).toString(), QString::fromStdString(tmp.File("2026度成績.TLR")));
    // Double-clicking row 1 asks for 2022 and makes it the current row, checked at the end.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 1).center());
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(2).at(0).toString(), QString::fromStdString(tmp.File("2022度成績.TLR")));
    // The total row and the headings open nothing.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 6).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 0).center());
    EXPECT_EQ(spy.count(), 3);
    // The double-click on row 1 left the current row there; the clicks on rows 6 and 0 did not
    // move it.
    EXPECT_EQ(w.currentYearRow(), 1);
}

TEST_F(LifetimeWindowTest, GraphFollowsTheWindowSize) {
    LifetimeWindow w(program.context);
    // Sized before showing so the first layout is the small one.
    w.resize(657, 560);
    w.show();
    QApplication::processEvents();
    auto* graph = w.findChild<QWidget*>("graphArea");
    ASSERT_TRUE(graph);
    const QColor line = fonts::FromColorRef(colours.GraphLineColor);
    auto lineNearRightEdge = [&](const char* shot) {
        QImage img = pixels::Grab(&w, shot);
        // The rightmost fifth of the graph area, from 80% of its width, mapped into window
        // coordinates; the line's colour there means the plot reaches the right side.
        const QRect area(graph->mapTo(&w, QPoint(graph->width() * 8 / 10, 0)), QSize(graph->width() / 5, graph->height()));
        return pixels::CountInk(img, area, line);
    };
    EXPECT_GT(lineNearRightEdge("lifetime_graph_small"), 5);
    const int before = graph->width();
    w.resize(900, 640);
    QApplication::processEvents();
    // The window grew by 243 px; the graph must take most of that rather than keep its old width.
    EXPECT_GT(graph->width(), before + 200);
    EXPECT_GT(lineNearRightEdge("lifetime_graph_large"), 5);
}

TEST(LifetimeWindow, EmptyFolder) {
    TempFolder tmp;
    TestProgram program(tmp.Path());
    LifetimeWindow w(program.context);
    w.show();
    QApplication::processEvents();
    QSignalSpy spy(&w, &LifetimeWindow::openYearRequested);
    auto* grid = w.findChild<CellGrid*>("yearGrid");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->rowCount(), 2);  // headings and the total
    // No file, so no note.
    EXPECT_FALSE(w.findChild<QLabel*>("notesLabel")->isVisible());
    // Return and a double-click on row 1, which is the total row here, ask for nothing: an empty
    // folder has no year to open.
    QTest::keyClick(grid, Qt::Key_Return);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 1).center());
    EXPECT_EQ(spy.count(), 0);
    pixels::Grab(&w, "lifetime_empty");
}
