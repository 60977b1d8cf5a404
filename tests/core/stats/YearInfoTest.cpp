/*
 * Tests ComputeYearInfo, which sums balances per name over the given shop and machine lists to
 * pick the best and worst names, and per month to pick the won and lost months, while its summary
 * counts every record. A best sum must be above 0 and a worst one below 0. Ties go to the earlier
 * list entry or month, and an empty name or month 0 stands for none. NameIndex gives the first
 * list position holding equal text, and the year grids render these figures as cells.
 */
#include "core/platform/Sjis.h"
#include "core/stats/NameIndex.h"
#include "core/stats/YearInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace solbeck;

namespace {

std::vector<std::string> Names(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* n : utf8) v.push_back(sjis::S(n));
    return v;
}

// A record of the given month with a balance (investment 1000).
ResultRecord Rec(int month, const char* shop, const char* machine, int balance) {
    // Exchange is 1000 plus the balance, so each record has investment 1000 and exactly the wanted
    // balance, all on day 10.
    return MakeRecord(2026, month, 10, shop, machine, 1000, 1000 + balance);
}

void ExpectNamed(const NamedBalance& got, const char* name, int balance) {
    EXPECT_EQ(got.Name, sjis::S(name));
    EXPECT_EQ(got.Balance, balance);
}

TEST(YearInfo, BestAndWorstNames) {
    struct Case {
        const char* what;
        std::vector<ResultRecord> records;
        std::vector<std::string> shops;
        const char* best;
        int bestBalance;
        const char* worst;
        int worstBalance;
    };
    // In "a later, larger sum", A sums 100, B 300-100=200 and C -50, so B beats A. In "listed
    // twice", A and B are each summed once, to 300 and 200, not doubled. In "letter case", abc and
    // the half-width form match only their exact entries, so ABC and the full-width form get
    // nothing.
    const Case cases[] = {
        {"ties go to the first in list order",
         {Rec(1, "A", "", 5000), Rec(1, "B", "", 5000), Rec(1, "C", "", -200)},
         Names({"A", "B", "C"}), "A", 5000, "C", -200},
        {"a later, larger sum wins",
         {Rec(1, "A", "", 100), Rec(2, "B", "", 300), Rec(2, "B", "", -100), Rec(3, "C", "", -50)},
         Names({"A", "B", "C"}), "B", 200, "C", -50},
        {"sums of 0 or below are never best, 0 or above never worst",
         {Rec(1, "A", "", 0), Rec(1, "B", "", -10), Rec(1, "B", "", 10)},
         Names({"A", "B"}), "", 0, "", 0},
        {"a name listed twice is summed once",
         {Rec(1, "A", "", 300), Rec(1, "B", "", 200)},
         Names({"B", "A", "A", "B"}), "A", 300, "", 0},
        {"names not in the list and empty names count in no name sum",
         {Rec(1, "Z", "", 9000), Rec(1, "", "", -9000), Rec(1, "A", "", 10)},
         Names({"A"}), "A", 10, "", 0},
        {"letter case and width make different names",
         {Rec(1, "abc", "", 50), Rec(1, "ｱ", "", -70)},
         Names({"ABC", "abc", "ア", "ｱ"}), "abc", 50, "ｱ", -70},
        {"an empty list", {Rec(1, "A", "", 50)}, {}, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        YearFigures f = ComputeYearInfo(c.records, c.shops, {});
        ExpectNamed(f.Info.BestShop, c.best, c.bestBalance);
        ExpectNamed(f.Info.WorstShop, c.worst, c.worstBalance);
        // The summary counts every record, including those with unlisted or empty names.
        EXPECT_EQ(f.Summary.Count, static_cast<int>(c.records.size()));
    }
}

TEST(YearInfo, MachinesAreTheirOwnList) {
    // Shop A sums 500-800=-300, so it can only be the worst shop. Machines are judged on their own
    // list: X is best at 500 and Y worst at -800.
    YearFigures f = ComputeYearInfo({Rec(1, "A", "X", 500), Rec(1, "A", "Y", -800)}, Names({"A"}), Names({"Y", "X"}));
    ExpectNamed(f.Info.BestShop, "", 0);
    ExpectNamed(f.Info.WorstShop, "A", -300);
    ExpectNamed(f.Info.BestMachine, "X", 500);
    ExpectNamed(f.Info.WorstMachine, "Y", -800);
}

TEST(YearInfo, ListsLongerThan400NamesAreKeptWhole) {
    std::vector<std::string> shops;
    for (int i = 0; i < 450; ++i) shops.push_back("shop" + std::to_string(i));
    YearFigures f = ComputeYearInfo({Rec(1, "shop420", "", 900), Rec(1, "shop3", "", 100), Rec(2, "shop449", "", -5)},
                                    shops, {});
    // Indices 420 and 449 lie past 400, so finding them shows the whole list is searched.
    ExpectNamed(f.Info.BestShop, "shop420", 900);
    ExpectNamed(f.Info.WorstShop, "shop449", -5);
}

TEST(YearInfo, WonAndLostMonths) {
    // January 3000, March 3000, June -500, July -500: the earlier month wins ties.
    std::vector<ResultRecord> recs = {Rec(1, "A", "", 1000), Rec(1, "A", "", 2000), Rec(3, "A", "", 3000),
                                      Rec(6, "A", "", -500), Rec(7, "A", "", -500),
                                      // August sums to exactly 0: neither won nor lost.
                                      Rec(8, "A", "", -4000), Rec(8, "A", "", 4000)};
    YearFigures f = ComputeYearInfo(recs, {}, {});
    // January's two records sum to investment 2000 and exchange 2000+3000=5000.
    EXPECT_EQ(f.Info.WonMonth.Month, 1);
    EXPECT_EQ(f.Info.WonMonth.Sums.Investment, 2000);
    EXPECT_EQ(f.Info.WonMonth.Sums.Exchange, 5000);
    EXPECT_EQ(f.Info.WonMonth.Sums.Balance, 3000);
    EXPECT_EQ(f.Info.LostMonth.Month, 6);
    EXPECT_EQ(f.Info.LostMonth.Sums.Investment, 1000);
    EXPECT_EQ(f.Info.LostMonth.Sums.Balance, -500);

    // April and May both lose 30, so April (4) is the lost month. Nothing wins, so the won month
    // is 0 with zero sums.
    YearFigures losses = ComputeYearInfo({Rec(2, "A", "", -10), Rec(4, "A", "", -30), Rec(5, "A", "", -30)}, {}, {});
    EXPECT_EQ(losses.Info.WonMonth.Month, 0);
    EXPECT_EQ(losses.Info.WonMonth.Sums.Balance, 0);
    EXPECT_EQ(losses.Info.LostMonth.Month, 4);

    YearFigures zero = ComputeYearInfo({Rec(8, "A", "", -4000), Rec(8, "A", "", 4000)}, {}, {});
    EXPECT_EQ(zero.Info.WonMonth.Month, 0);
    EXPECT_EQ(zero.Info.LostMonth.Month, 0);
}

TEST(YearInfo, OutOfRangeMonthsCountInTheSummaryOnly) {
    ResultRecord none = Rec(1, "A", "", 7000);
    none.Month = 0;  // would otherwise join "no month"
    ResultRecord thirteen = Rec(1, "A", "", -9000);
    thirteen.Month = 13;
    ResultRecord huge = Rec(1, "A", "", 50);
    huge.Month = 0xFFFF;
    // Months 0, 13 and 0xFFFF stay in the count, the totals and shop A's sum, but only February's
    // +10 enters a month. No valid month loses, so the lost month is 0.
    YearFigures f = ComputeYearInfo({none, thirteen, huge, Rec(2, "A", "", 10)}, Names({"A"}), {});
    EXPECT_EQ(f.Summary.Count, 4);
    EXPECT_EQ(f.Summary.Totals.Balance, 7000 - 9000 + 50 + 10);
    EXPECT_EQ(f.Info.WonMonth.Month, 2);
    EXPECT_EQ(f.Info.WonMonth.Sums.Balance, 10);
    EXPECT_EQ(f.Info.LostMonth.Month, 0);
    ExpectNamed(f.Info.WorstShop, "A", 7000 - 9000 + 50 + 10);
}

TEST(YearInfo, GridCells) {
    // One losing record: there is no best shop and no won month, and the worst shop is A at -1234.
    YearFigures f = ComputeYearInfo({Rec(3, "A", "X", -1234)}, Names({"A"}), Names({"X"}));
    // In YearNameCell, row 0 is the header, row 1 the best shop and row 3 the worst shop. Column 0
    // is the label, 1 the name and 2 the balance.
    EXPECT_EQ(YearNameCell(1, 0, f.Info).Text, sjis::S("名　前"));
    EXPECT_EQ(YearNameCell(0, 3, f.Info).Text, sjis::S("最低店"));
    EXPECT_TRUE(YearNameCell(1, 1, f.Info).Text.empty());  // no best shop
    EXPECT_TRUE(YearNameCell(2, 1, f.Info).Text.empty());
    EXPECT_EQ(YearNameCell(1, 3, f.Info).Text, "A");
    StatsCell bal = YearNameCell(2, 3, f.Info);
    EXPECT_EQ(bal.Text, "     -\\1,234");
    EXPECT_EQ(bal.Colour, kRed);
    // In YearMonthCell, row 2 is the lost month. Column 1 is the month padded to six bytes, column
    // 4 the balance, and column 5 lies past the grid.
    EXPECT_EQ(YearMonthCell(0, 2, f.Info).Text, sjis::S("負けた月"));
    EXPECT_TRUE(YearMonthCell(1, 1, f.Info).Text.empty());  // no won month
    EXPECT_EQ(YearMonthCell(1, 2, f.Info).Text, sjis::S("  03月"));
    EXPECT_EQ(YearMonthCell(4, 2, f.Info).Colour, kRed);
    EXPECT_TRUE(YearMonthCell(5, 2, f.Info).Text.empty());
}

TEST(NameIndex, FirstPlaceOfEqualText) {
    // A duplicate keeps its first place, so 駅前 is at 0, not 2. Matching is exact: abc finds 3 and
    // ABC finds 1, while the prefix AB and the empty string give -1.
    NameIndex idx(Names({"駅前", "ABC", "駅前", "abc"}));
    EXPECT_EQ(idx.IndexOf(sjis::S("駅前")), 0);
    EXPECT_EQ(idx.IndexOf(sjis::S("駅前")), 0);  // remembered
    EXPECT_EQ(idx.IndexOf("abc"), 3);
    EXPECT_EQ(idx.IndexOf("ABC"), 1);
    EXPECT_EQ(idx.IndexOf("AB"), -1);
    EXPECT_EQ(idx.IndexOf(""), -1);

    // Two byte forms of the same character (NEC and JIS rows of code page 932)
    // are the same text: the first place takes both.
    NameIndex twins({"\x87\x90", "\x81\xE0"});
    EXPECT_EQ(twins.IndexOf("\x81\xE0"), 0);
    EXPECT_EQ(twins.IndexOf("\x87\x90"), 0);
}

}  // namespace
