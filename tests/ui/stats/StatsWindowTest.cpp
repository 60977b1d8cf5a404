// The statistics windows as a user sees them: opened over a loaded year,
// grabbed and looked at cell by cell.
#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/yearlist/YearListWindow.h"
#include "ui/platform/Fonts.h"
#include "core/platform/Sjis.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "support/TreeCommands.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/CellGrid.h"

#include <QImage>
#include <QPushButton>
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace solbeck;

namespace {

// Each test gets a fresh temp folder and program. SetUp fills them with one year of records before
// the test body runs. The three QPointer members null themselves when their window is deleted, so
// TearDown only deletes windows that are still alive.
class StatsWindows : public ::testing::Test {
protected:
    // The name lists are written before the ledger, and the ledger is opened into program.document
    // here. Every window a test opens therefore reads this year unless the test opens another
    // ledger first.
    void SetUp() override {
        DataStore& store = program.context.store();
        store.SaveNameList(tmp.File("店名.TBL"), {sjis::S("駅前"), sjis::S("本町"), sjis::S("港")});
        store.SaveNameList(tmp.File("台名.TBL"), {sjis::S("海"), sjis::S("山")});
        // March: Sunday +5000 and 0, Monday -2000; April: Saturday 9 wins of 10.
        std::vector<ResultRecord> recs = {MakeRecord(2026, 3, 1, "駅前", "海", 10000, 15000),
                                          MakeRecord(2026, 3, 1, "駅前", "山", 3000, 3000),
                                          MakeRecord(2026, 3, 2, "本町", "海", 2000, 0)};
        // The first record pays 0 on 1000 (a loss) and the other nine pay 1100 (+100 each). That
        // gives 9 wins of 10 and an April balance of 9×100 − 1000 = −100. With the March records,
        // the year has 13 visits and 10 wins: Sunday's +5000, plus the nine Saturday wins.
        for (int i = 0; i < 10; ++i)
            recs.push_back(MakeRecord(2026, 4, 4, "港", "海", 1000, i == 0 ? 0 : 1100));
        WriteLedger(tmp.File("2026度成績.TLR"), recs);
        program.document.open(tmp.File("2026度成績.TLR"));
    }
    // delete on a null pointer does nothing. Windows already closed and flushed by a test, or
    // never opened, are skipped here.
    void TearDown() override {
        delete yearStats.data();
        delete monthStats.data();
        delete weekdayStats.data();
    }

    // Each test grabs the window once and checks all its cells on that one image, so every check
    // reads the same frame.
    QImage Shot(QWidget* w, const char* name) { return pixels::Grab(w, name); }

    // Pixels of a grid cell in the window's picture that are near a colour.
    static int Ink(const QImage& img, QWidget* window, CellGrid* grid, int col, int row, QColor want) {
        // CellArea maps grid cell (col, row) into the window's coordinates. The count is taken on
        // the window grab, not on the grid's own picture.
        return pixels::CountInk(img, pixels::CellArea(window, grid, col, row), want);
    }

    // Left and right margins of the ink of one colour inside a cell.
    static std::pair<int, int> InkMargins(const QImage& img, QWidget* window, CellGrid* grid, int col, int row,
                                          QColor want) {
        return pixels::InkMargins(img, pixels::CellArea(window, grid, col, row), want);
    }

    // Creates the window on the fixture's context and document and stores it in the fixture
    // pointer so TearDown can reach it. processEvents lets the show and paint events run before
    // anything is grabbed or inspected.
    template <class W>
    W* Open(QPointer<W>& ref) {
        ref = new W(program.context, program.document);
        ref->show();
        QApplication::processEvents();
        return ref;
    }

    IniSettings& Ini() { return program.context.ini(); }

    TempFolder tmp;
    TestProgram program{tmp.Path()};
    QPointer<YearStatsWindow> yearStats;
    QPointer<MonthStatsWindow> monthStats;
    QPointer<WeekdayStatsWindow> weekdayStats;
};

const QColor kRedInk(255, 0, 0), kBlueInk(0, 0, 255), kGreenInk(0, 128, 0), kBlackInk(0, 0, 0);

TEST_F(StatsWindows, WeekdayWindow) {
    WeekdayStatsWindow* w = Open(weekdayStats);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("曜日情報の奴"));
    EXPECT_EQ(w->size(), QSize(515, 372));
    auto* countBox = w->findChild<LabelPanel*>("countBox");
    auto* rateBox = w->findChild<LabelPanel*>("rateBox");
    ASSERT_TRUE(countBox && rateBox);
    // The count is padded to four characters, so 13 shows as "  13" and 0 as "   0". The rate
    // takes five characters: 10/13 = 76.92 shows as " 76.9".
    EXPECT_EQ(countBox->caption(), QStringLiteral("  13"));
    EXPECT_EQ(rateBox->caption(), QStringLiteral(" 76.9"));  // 10 of 13
    EXPECT_EQ(w->findChild<LabelPanel*>("rateLabel")->caption(), QStringLiteral("勝　率"));
    // The wide variant of the summary block.
    EXPECT_EQ(countBox->geometry(), QRect(84, 8, 49, 25));
    EXPECT_EQ(rateBox->geometry(), QRect(252, 8, 57, 25));
    EXPECT_EQ(w->findChild<LabelPanel*>("rateUnit")->geometry(), QRect(308, 8, 29, 25));
    EXPECT_EQ(w->findChild<CellGrid*>("summaryGrid")->geometry(), QRect(8, 48, 468, 88));
    auto* summaryGrid = w->findChild<CellGrid*>("summaryGrid");
    auto* weekdayGrid = w->findChild<CellGrid*>("weekdayGrid");
    ASSERT_TRUE(summaryGrid && weekdayGrid);
    EXPECT_EQ(weekdayGrid->geometry(), QRect(8, 152, 497, 172));
    EXPECT_EQ(w->findChild<QPushButton*>("closeButton")->geometry(), QRect(401, 340, 105, 25));
    QImage img = Shot(w, "week");
    // Headings: green column headings, blue weekday labels.
    EXPECT_GT(Ink(img, w, weekdayGrid, 1, 0, kGreenInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 0, 1, kBlueInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 0, 3, kBlueInk), 10);  // Tuesday: label only
    // Tuesday has no records, so its value cells are blank and hold no black pixels at all.
    EXPECT_EQ(Ink(img, w, weekdayGrid, 1, 3, kBlackInk), 0);
    // Monday -2000 in red, its 0.0% in red; Saturday 90.0% in blue; Sunday 50.0% in green.
    EXPECT_GT(Ink(img, w, weekdayGrid, 4, 2, kRedInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 5, 2, kRedInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 5, 7, kBlueInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 5, 1, kGreenInk), 10);
    // Sunday's balance is +5000 + 0 = +5000. It is positive, so no red ink may appear in it.
    EXPECT_EQ(Ink(img, w, weekdayGrid, 4, 1, kRedInk), 0);
    // The current cell of the summary grid shows its total in black, no highlight.
    EXPECT_GT(Ink(img, w, summaryGrid, 1, 1, kBlackInk), 10);
    // The grid's current cell is expected to be (1, 1). Its inner top-left pixel being white shows
    // that it has no highlight fill.
    QRect current = summaryGrid->cellRect(summaryGrid->col(), summaryGrid->row());
    EXPECT_EQ(current, summaryGrid->cellRect(1, 1));
    // The grab is of the whole window, so the cell point is mapped from the grid viewport into
    // window coordinates, one pixel inside the cell's corner.
    QPoint corner = summaryGrid->viewport()->mapTo(w, current.topLeft() + QPoint(1, 1));
    EXPECT_EQ(img.pixelColor(corner), QColor(Qt::white));

    // Headings are centred; money values end near the right of their cells.
    for (int col : {1, 2, 5}) {
        // Centred ink leaves equal margins on both sides. A difference of up to 2 pixels allows
        // for odd text widths.
        auto [left, right] = InkMargins(img, w, weekdayGrid, col, 0, kGreenInk);
        EXPECT_LE(std::abs(left - right), 2) << col;
    }
    auto [left, right] = InkMargins(img, w, weekdayGrid, 0, 4, kBlueInk);
    EXPECT_LE(std::abs(left - right), 2);
    // Right-aligned money leaves a wide left margin (over 20 pixels) and a narrow right one (under
    // 20 pixels).
    auto [valueLeft, valueRight] = InkMargins(img, w, weekdayGrid, 4, 2, kRedInk);
    EXPECT_GT(valueLeft, 20);
    EXPECT_LT(valueRight, 20);

    // In Shift JIS each of the four kanji takes 2 bytes, giving 8. Adding ",13" (3 bytes) and CRLF
    // (2 bytes) makes the 13 bytes compared.
    TempFolder out;
    EXPECT_TRUE(w->writeTextFile(out.File("w.txt")));
    EXPECT_EQ(ReadAll(out.File("w.txt")).substr(0, 13), sjis::S("今年回数,13") + "\r\n");
    w->close();
    // The test expects close to schedule the window's deletion. Flushing deferred deletes carries
    // it out, so the QPointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(weekdayStats.isNull());
}

// The narrow block differs from the weekday window's wide one: a 45-pixel count box instead of 49,
// a rate label without the full-width space, and the unit box at x 304 instead of 308.
TEST_F(StatsWindows, MonthWindowUsesTheNarrowBlock) {
    MonthStatsWindow* w = Open(monthStats);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("月間情報の奴"));
    EXPECT_EQ(w->size(), QSize(512, 476));
    EXPECT_EQ(w->findChild<LabelPanel*>("countBox")->geometry(), QRect(84, 8, 45, 25));
    EXPECT_EQ(w->findChild<LabelPanel*>("rateLabel")->caption(), QStringLiteral("勝率"));
    EXPECT_EQ(w->findChild<LabelPanel*>("rateUnit")->geometry(), QRect(304, 8, 29, 25));
    auto* monthGrid = w->findChild<CellGrid*>("monthGrid");
    QImage img = Shot(w, "month");
    EXPECT_GT(Ink(img, w, monthGrid, 0, 1, kBlueInk), 10);   // 01月 heading
    EXPECT_EQ(Ink(img, w, monthGrid, 2, 1, kBlackInk), 0);   // January: heading only
    EXPECT_GT(Ink(img, w, monthGrid, 2, 3, kBlackInk), 10);  // March investment
    // March nets +5000 + 0 − 2000 = +3000. A positive balance gets no red.
    EXPECT_EQ(Ink(img, w, monthGrid, 4, 3, kRedInk), 0);     // March +3000
    EXPECT_GT(Ink(img, w, monthGrid, 5, 3, kBlackInk), 10);  // 1 of 3: 33.3% black
    EXPECT_GT(Ink(img, w, monthGrid, 4, 4, kRedInk), 10);    // April -100
    EXPECT_GT(Ink(img, w, monthGrid, 5, 4, kBlueInk), 10);   // 90.0%
    w->close();
}

// From the records: the first shop nets +5000 and the second −2000. The first machine nets +5000 −
// 2000 − 100 = +2900, the second 0. March nets +3000 and April −100.
TEST_F(StatsWindows, YearWindowReadsTheNameLists) {
    YearStatsWindow* w = Open(yearStats);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("年間情報の奴"));
    EXPECT_EQ(w->size(), QSize(601, 393));
    const YearInfo& info = w->figures().Info;
    EXPECT_EQ(info.BestShop.Name, sjis::S("駅前"));
    EXPECT_EQ(info.WorstShop.Name, sjis::S("本町"));
    EXPECT_EQ(info.BestMachine.Name, sjis::S("海"));
    EXPECT_EQ(info.WonMonth.Month, 3);
    EXPECT_EQ(info.LostMonth.Month, 4);
    auto* nameGrid = w->findChild<CellGrid*>("nameGrid");
    auto* monthGrid = w->findChild<CellGrid*>("monthGrid");
    QImage img = Shot(w, "year");
    EXPECT_GT(Ink(img, w, nameGrid, 1, 0, kGreenInk), 10);
    EXPECT_GT(Ink(img, w, nameGrid, 0, 4, kBlueInk), 10);
    EXPECT_GT(Ink(img, w, nameGrid, 2, 3, kRedInk), 10);   // worst shop -2000
    // Neither machine has a negative balance (+2900 and 0), and the worst-machine row is expected
    // to stay empty.
    EXPECT_EQ(Ink(img, w, nameGrid, 1, 4, kBlackInk), 0);  // no worst machine: empty row
    EXPECT_GT(Ink(img, w, monthGrid, 4, 2, kRedInk), 10);   // lost month balance
    // Row 1 holds the won month, whose +3000 must show no red.
    EXPECT_EQ(Ink(img, w, monthGrid, 4, 1, kRedInk), 0);
    w->close();
}

// The settings are changed before Open so that the new window reads them.
TEST_F(StatsWindows, SettingsColoursAndFonts) {
    // These checks expect 0x0000FF to draw red and 0x008000 green, so the settings keep red in the
    // low byte.
    Ini().WeekdayStats.Grid[1].TopColor = 0x0000FF;   // red headings
    Ini().WeekdayStats.Grid[1].LeftColor = 0x008000;  // green labels
    // Only Grid[0] loses its style. The summary grid turns plain, while the weekday grid, which
    // uses Grid[1], stays bold.
    Ini().WeekdayStats.Grid[0].FontStyle = 0;
    WeekdayStatsWindow* w = Open(weekdayStats);
    auto* summaryGrid = w->findChild<CellGrid*>("summaryGrid");
    auto* weekdayGrid = w->findChild<CellGrid*>("weekdayGrid");
    EXPECT_FALSE(summaryGrid->font().bold());
    EXPECT_TRUE(weekdayGrid->font().bold());
    QImage img = Shot(w, "week-settings");
    EXPECT_GT(Ink(img, w, weekdayGrid, 2, 0, kRedInk), 10);
    EXPECT_GT(Ink(img, w, weekdayGrid, 0, 4, kGreenInk), 10);
    w->close();
}

// Opening the empty ledger replaces the year loaded in SetUp, so the window sees no records: count
// "   0", rate "  0.0".
TEST_F(StatsWindows, EmptyYearShowsHeadingsOnly) {
    WriteLedger(tmp.File("empty.TLR"), {});
    program.document.open(tmp.File("empty.TLR"));
    WeekdayStatsWindow* w = Open(weekdayStats);
    EXPECT_EQ(w->findChild<LabelPanel*>("countBox")->caption(), QStringLiteral("   0"));
    EXPECT_EQ(w->findChild<LabelPanel*>("rateBox")->caption(), QStringLiteral("  0.0"));
    auto* weekdayGrid = w->findChild<CellGrid*>("weekdayGrid");
    QImage img = Shot(w, "week-empty");
    // Each of the seven weekday rows keeps its blue label, while columns 1–5 must be blank.
    for (int row = 1; row <= 7; ++row) {
        EXPECT_GT(Ink(img, w, weekdayGrid, 0, row, kBlueInk), 5) << row;
        for (int col = 1; col <= 5; ++col) EXPECT_EQ(Ink(img, w, weekdayGrid, col, row, kBlackInk), 0) << col << "," << row;
    }
    w->close();
}

TEST_F(StatsWindows, OpenWindowsFollowTheYearAndShowingAgainKeepsIt) {
    // The year document reads an empty year while the windows are open: each
    // shows the year as it now is at once, and again after being hidden and
    // shown (as a minimised child is).
    std::vector<ChildWindow*> windows = {Open(yearStats), Open(monthStats), Open(weekdayStats)};
    WriteLedger(tmp.File("empty.TLR"), {});
    program.document.open(tmp.File("empty.TLR"));
    // No processEvents runs between opening the ledger and this check. The captions must already
    // have changed when open returned.
    for (ChildWindow* w : windows)
        EXPECT_EQ(w->findChild<LabelPanel*>("countBox")->caption(), QStringLiteral("   0")) << w->windowTitle().toStdString();
    // Hiding and showing again must not bring back the year the window first read.
    for (ChildWindow* w : windows) {
        w->hide();
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(w->findChild<LabelPanel*>("countBox")->caption(), QStringLiteral("   0")) << w->windowTitle().toStdString();
        w->close();
    }
}

TEST_F(StatsWindows, TreeCommandsOpenTheWindowsAndExportTheActiveOne) {
    // The frame opens its own year list.
    ScriptedDialogs dialogs;
    // Queues the ledger path as the answer to the file-open dialog the frame shows for its own
    // year list.
    dialogs.openAnswers.push_back(QString::fromStdString(tmp.File("2026度成績.TLR")));
    MainWindow main(program.context);
    main.show();
    QApplication::processEvents();
    OpenAndExportEach(main, dialogs, tmp,
                      {
                          {Command::ShowYearStats, "yearStatsWindow", "年間情報"},
                          {Command::ShowMonthStats, "monthStatsWindow", "月間情報"},
                          {Command::ShowWeekdayStats, "weekdayStatsWindow", "曜日情報"},
                      },
                      sjis::S("今年回数,13") + "\r\n");
    auto* weekday = main.findChild<WeekdayStatsWindow*>(QStringLiteral("weekdayStatsWindow"));
    ASSERT_TRUE(weekday);
    // Index 6 holds Saturday, the day of the ten April records, matching the grid's Sunday-first
    // rows 1–7.
    EXPECT_EQ(weekday->figures().Days[6].Visits, 10);
    // Asking again raises the open window without a new one.
    main.runCommand(Command::ShowWeekdayStats);
    EXPECT_EQ(main.findChild<WeekdayStatsWindow*>(QStringLiteral("weekdayStatsWindow")), weekday);
    EXPECT_EQ(main.findChildren<WeekdayStatsWindow*>().size(), 1);
}

}  // namespace
