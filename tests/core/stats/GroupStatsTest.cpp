/*
 * Checks how per-group figures become grid cells, how records are split by month and by weekday,
 * and that records of random bytes stay within bounds. Group builds the GroupStats input for the
 * cell tests. The month and weekday tests feed a few records through the Compute functions, then
 * read the resulting arrays and cells. Records whose Month or Weekday is out of range are counted
 * in the summary only, so the array slots add up to fewer than the summary.
 */
#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/MonthStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>

using namespace solbeck;

namespace {

// Sets only visits, wins and balance; the investment and exchange sums keep their defaults, which
// the cell tests never read.
GroupStats Group(int visits, int wins, int balance = 0) {
    GroupStats g;
    g.Visits = visits;
    g.Wins = wins;
    g.BalanceSum = balance;
    return g;
}

TEST(GroupTable, CellsOfAGroupRow) {
    struct Case {
        GroupStats g;
        const char* rate;
        int colour;
    } const cases[] = {
        {Group(10, 9), " 90.0%", kBlue},  {Group(2, 1), " 50.0%", kGreen}, {Group(3, 1), " 33.3%", kBlack},
        {Group(4, 0), "  0.0%", kRed},    {Group(16, 1), "  6.3%", kBlack},
    };
    // Column 5 is the win rate, to one decimal and six characters wide. The colour follows the
    // rate: 9/10 is blue, 1/2 green, 0 red, and the rates in between black. 1/16 = 6.25 shows as "
    // 6.3%", so halves round up.
    for (const Case& c : cases) {
        StatsCell rate = GroupCell(c.g, 5);
        EXPECT_EQ(rate.Text, c.rate);
        EXPECT_EQ(rate.Ink, CellInk::Fixed);
        EXPECT_EQ(rate.Colour, c.colour) << c.rate;
    }
    // Column 1 shows the visit count right-aligned in four characters, drawn in canvas ink rather
    // than fixed ink.
    EXPECT_EQ(GroupCell(Group(12, 0), 1).Text, "  12");
    EXPECT_EQ(GroupCell(Group(12, 0), 1).Ink, CellInk::Canvas);
    // Column 4 is red for a negative balance sum and black for zero.
    EXPECT_EQ(GroupCell(Group(2, 0, -100), 4).Colour, kRed);
    EXPECT_EQ(GroupCell(Group(2, 0, 0), 4).Colour, kBlack);
    // A group without visits shows nothing.
    for (int col = 1; col <= 5; ++col) EXPECT_TRUE(GroupCell(Group(0, 0), col).Text.empty());
    // The heading above column 5 is the win-rate label, and column 0 has no heading.
    EXPECT_EQ(GroupTopHeading(5).Text, sjis::S("勝率"));
    EXPECT_TRUE(GroupTopHeading(0).Text.empty());
}

TEST(MonthStats, MonthsAddUpAndDamagedMonthsCountInTheSummaryOnly) {
    std::vector<ResultRecord> recs = {MakeRecord(2026, 3, 1, "A", "X", 1000, 3000),
                                      MakeRecord(2026, 3, 2, "A", "X", 1000, 0),
                                      MakeRecord(2026, 4, 2, "A", "X", 500, 500)};
    MonthFigures f = ComputeMonthStats(recs);
    // Months is indexed from month 1, so March is Months[2]: 3000-1000 + 0-1000 = 1000.
    EXPECT_EQ(f.Months[2].Visits, 2);
    EXPECT_EQ(f.Months[2].Wins, 1);
    EXPECT_EQ(f.Months[2].BalanceSum, 1000);
    EXPECT_EQ(f.Months[3].Visits, 1);
    EXPECT_EQ(f.Months[3].Wins, 0);  // a balance of 0 is no win
    // Every record here has a valid month, so the twelve slots must sum to the summary's count and
    // balance.
    int visits = 0, balance = 0;
    for (const GroupStats& g : f.Months) {
        visits += g.Visits;
        balance += g.BalanceSum;
    }
    EXPECT_EQ(visits, f.Summary.Count);
    EXPECT_EQ(balance, f.Summary.Totals.Balance);

    // Months 0, 13 and 0xFFFF have no slot. The summary still counts the record, and 900-100 > 0
    // makes it a win.
    for (int bad : {0, 13, 0xFFFF}) {
        ResultRecord r = MakeRecord(2026, 5, 1, "A", "X", 100, 900);
        r.Month = static_cast<std::uint16_t>(bad);
        MonthFigures g = ComputeMonthStats({r});
        EXPECT_EQ(g.Summary.Count, 1);
        EXPECT_EQ(g.Summary.Wins, 1);
        for (const GroupStats& m : g.Months) EXPECT_EQ(m.Visits, 0) << bad;
    }
    // Headings of the month grid.
    EXPECT_EQ(MonthCell(0, 1, f).Text, sjis::S("01月"));
    EXPECT_EQ(MonthCell(0, 12, f).Ink, CellInk::Left);
    EXPECT_TRUE(MonthCell(1, 1, f).Text.empty());
    EXPECT_EQ(MonthCell(1, 3, f).Text, "   2");
    EXPECT_TRUE(MonthCell(1, 13, f).Text.empty());
}

TEST(WeekdayStats, WeekdaysAddUpAndDamagedWeekdaysCountInTheSummaryOnly) {
    // Days runs from Sunday at index 0 to Saturday at index 6.
    std::vector<ResultRecord> recs = {MakeRecord(2026, 3, 1, "A", "X", 1000, 3000),   // Sunday
                                      MakeRecord(2026, 3, 7, "A", "X", 1000, 0),      // Saturday
                                      MakeRecord(2026, 3, 14, "A", "X", 500, 1500)};  // Saturday
    // Weekday 7 and 0xFFFF are both outside 0..6, so these two copies go to the summary only: five
    // records counted but three placed.
    ResultRecord bad = MakeRecord(2026, 3, 3, "A", "X", 100, 0);
    bad.Weekday = 7;
    recs.push_back(bad);
    bad.Weekday = 0xFFFF;
    recs.push_back(bad);
    WeekdayFigures f = ComputeWeekdayStats(recs);
    EXPECT_EQ(f.Summary.Count, 5);
    EXPECT_EQ(f.Days[0].Visits, 1);
    EXPECT_EQ(f.Days[6].Visits, 2);
    EXPECT_EQ(f.Days[6].Wins, 1);
    // The two Saturdays give 1000 + 500.
    EXPECT_EQ(f.Days[6].InvestmentSum, 1500);
    int visits = 0;
    for (const GroupStats& g : f.Days) visits += g.Visits;
    EXPECT_EQ(visits, 3);
    // Row 0 holds the column headings, and rows 1 to 7 are Sunday to Saturday. A day without
    // visits shows only its label, and row 8 is past the grid.
    EXPECT_EQ(WeekdayCell(0, 1, f).Text, sjis::S("日"));
    EXPECT_EQ(WeekdayCell(0, 7, f).Text, sjis::S("土"));
    EXPECT_EQ(WeekdayCell(3, 0, f).Text, sjis::S("換金金額"));
    EXPECT_TRUE(WeekdayCell(1, 2, f).Text.empty());  // Monday: label only
    EXPECT_EQ(WeekdayCell(5, 7, f).Text, " 50.0%");
    EXPECT_TRUE(WeekdayCell(1, 8, f).Text.empty());
}

}  // namespace

namespace {

// Records of random bytes (names without a terminating zero, any Month and
// Weekday, sums that overflow) go through every computation, grid cell and
// writer without reading outside a record.
TEST(StatsOnDamagedRecords, NothingReadsOutsideARecord) {
    // A fixed seed makes the random records the same on every run.
    std::mt19937 rng(7);
    std::vector<ResultRecord> recs(200);
    for (ResultRecord& r : recs) {
        // Every byte of each record is overwritten, so the name fields, Month, Weekday and sums
        // all hold arbitrary values.
        auto* bytes = reinterpret_cast<unsigned char*>(&r);
        for (std::size_t i = 0; i < sizeof r; ++i) bytes[i] = static_cast<unsigned char>(rng());
    }
    // An unterminated name field is read as its whole 64 bytes.
    std::memset(recs[0].ShopName, 'Z', sizeof recs[0].ShopName);
    // Among the listed names, only the 64-'Z' name is given to a record here, so the test expects
    // the best shop to carry recs[0]'s Balance field as its balance.
    recs[0].Balance = 1234;
    std::vector<std::string> names = {std::string(64, 'Z'), "A"};
    YearFigures y = ComputeYearInfo(recs, names, names);
    MonthFigures m = ComputeMonthStats(recs);
    WeekdayFigures w = ComputeWeekdayStats(recs);
    EXPECT_EQ(y.Summary.Count, 200);
    EXPECT_EQ(y.Info.BestShop.Name, std::string(64, 'Z'));
    EXPECT_EQ(y.Info.BestShop.Balance, 1234);
    // Columns -1 to 6 and rows -1 to 14 step past every edge of all four grids. The results are
    // discarded, because only the reads matter.
    for (int col = -1; col <= 6; ++col)
        for (int row = -1; row <= 14; ++row) {
            (void)MonthCell(col, row, m);
            (void)WeekdayCell(col, row, w);
            (void)YearNameCell(col, row, y.Info);
            (void)YearMonthCell(col, row, y.Info);
        }
    // The writers must still succeed on these figures.
    TempFolder tmp;
    EXPECT_TRUE(WriteYearText(tmp.File("y"), y));
    EXPECT_TRUE(WriteMonthText(tmp.File("m"), m));
    EXPECT_TRUE(WriteWeekdayText(tmp.File("w"), w));
}

}  // namespace
