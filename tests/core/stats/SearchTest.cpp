// The balance search's three rows.
#include <gtest/gtest.h>

#include "core/platform/Sjis.h"
#include "core/stats/BalanceSearch.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// 2026-05-10 is a Sunday (Weekday 0), 2026-05-11 a Monday.
std::vector<ResultRecord> Year() {
    // Balance is exchange minus investment, so 6000-1000 gives the one win, +5000; the B店 record's
    // 0 is not a win. The last two records differ from A店 only by letter case or a trailing blank,
    // so they test that shop names must match exactly.
    return {
        MakeRecord(2026, 5, 10, "A店", "海", 1000, 6000, "新装"),  // +5000 Sun
        MakeRecord(2026, 5, 11, "A店", "山", 3000, 1000, ""),      // -2000 Mon
        MakeRecord(2026, 5, 10, "B店", "海", 2000, 2000, "新装"),  //     0 Sun
        MakeRecord(2026, 5, 11, "a店", "海", 500, 100, ""),        //  -400 Mon
        MakeRecord(2026, 5, 10, "A店 ", "海", 500, 100, ""),       //  -400 Sun, trailing blank
    };
}

// Converts a UTF-8 literal to CP932 and returns it engaged, the form the criteria's name
// conditions are given in.
std::optional<std::string> N(const char* utf8) { return sjis::S(utf8); }

struct Totals {
    int visits, inv, exch, bal, wins;
};

void Expect(const GroupStats& g, Totals t) {
    EXPECT_EQ(g.Visits, t.visits);
    EXPECT_EQ(g.InvestmentSum, t.inv);
    EXPECT_EQ(g.ExchangeSum, t.exch);
    EXPECT_EQ(g.BalanceSum, t.bal);
    EXPECT_EQ(g.Wins, t.wins);
}

}  // namespace

TEST(BalanceSearch, Conditions) {
    // Criteria fields go shop, machine, event, then weekday item: item 0 is every weekday and item
    // n is weekday n-1, so 1 is Sunday, 2 Monday and 7 Saturday.
    struct Case {
        const char* what;
        SearchCriteria c;
        Totals matches;
    } cases[] = {
        {"all", {}, {5, 7000, 9200, 2200, 1}},
        {"shop, exact text only", {N("A店"), {}, {}, 0}, {2, 4000, 7000, 3000, 1}},
        {"shop and Sunday", {N("A店"), {}, {}, 1}, {1, 1000, 6000, 5000, 1}},
        {"shop and Monday", {N("A店"), {}, {}, 2}, {1, 3000, 1000, -2000, 0}},
        {"machine", {{}, N("海"), {}, 0}, {4, 4000, 8200, 4200, 1}},
        {"event", {{}, {}, N("新装"), 0}, {2, 3000, 8000, 5000, 1}},
        {"machine, event and Sunday", {{}, N("海"), N("新装"), 1}, {2, 3000, 8000, 5000, 1}},
        {"every condition", {N("B店"), N("海"), N("新装"), 1}, {1, 2000, 2000, 0, 0}},
        {"weekday only", {{}, {}, {}, 2}, {2, 3500, 1100, -2400, 0}},
        {"Saturday: nothing", {{}, {}, {}, 7}, {0, 0, 0, 0, 0}},
        {"shop without records", {N("C店"), {}, {}, 0}, {0, 0, 0, 0, 0}},
        {"empty name chosen", {N(""), {}, {}, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SearchRows rows = RunBalanceSearch(Year(), k.c);
        // The first two rows ignore the criteria, so every case sees the whole year: 7000/5=1400,
        // 9200/5=1840 and 2200/5=440, while the average row keeps 5 visits and 1 win.
        Expect(rows.AllRecords, {5, 7000, 9200, 2200, 1});
        Expect(rows.AllAverage, {5, 1400, 1840, 440, 1});
        Expect(rows.Matches, k.matches);
    }
}

TEST(BalanceSearch, AveragesTruncateTowardZero) {
    // Three visits with one nonzero balance: 100/3 gives 33 and -100/3 gives -33. Because the
    // average row keeps the count and the wins, its win rate equals the all-records rate.
    for (auto [balance, average] : {std::pair{100, 33}, {-100, -33}}) {
        std::vector<ResultRecord> year = {MakeRecord(2026, 1, 1, "A", "B", 0, balance),
                                          MakeRecord(2026, 1, 2, "A", "B", 0, 0),
                                          MakeRecord(2026, 1, 3, "A", "B", 0, 0)};
        // Balance is set directly, so the value under test does not depend on how the record was
        // built.
        year[0].Balance = balance;
        SearchRows rows = RunBalanceSearch(year, {});
        EXPECT_EQ(rows.AllAverage.BalanceSum, average);
        EXPECT_DOUBLE_EQ(rows.AllAverage.WinRate(), rows.AllRecords.WinRate());
    }
}

TEST(BalanceSearch, EmptyYearAndDamagedWeekdays) {
    SearchRows empty = RunBalanceSearch({}, {N("A店"), {}, {}, 3});
    Expect(empty.AllRecords, {0, 0, 0, 0, 0});
    Expect(empty.AllAverage, {0, 0, 0, 0, 0});
    Expect(empty.Matches, {0, 0, 0, 0, 0});

    // A weekday past Saturday meets only "all weekdays"; no item reaches it.
    std::vector<ResultRecord> year = Year();
    // Records 0 and 1 are the two A店 visits. With these weekdays no item from 1 to 7 reaches them,
    // yet item 0 still counts both.
    year[0].Weekday = 7;
    year[1].Weekday = 0xFFFF;
    for (int item = 1; item <= 7; ++item) {
        SearchRows rows = RunBalanceSearch(year, {N("A店"), {}, {}, item});
        EXPECT_EQ(rows.Matches.Visits, 0) << item;
    }
    EXPECT_EQ(RunBalanceSearch(year, {N("A店"), {}, {}, 0}).Matches.Visits, 2);
}

TEST(BalanceSearch, GridCellsShowZerosToo) {
    // C店 has no records, so the match row is all zeros, and its cells must still print those
    // zeros.
    SearchRows rows = RunBalanceSearch(Year(), {N("C店"), {}, {}, 0});
    // Column 0 is the caption, 1 visits, 4 balance and 5 win rate. Row 2 is the average (5 visits,
    // 440) and row 3 is the matches.
    EXPECT_EQ(SearchCell(0, 3, rows).Text, sjis::S("検索結果"));
    EXPECT_TRUE(SearchCell(0, 3, rows).Centred);
    EXPECT_EQ(SearchCell(1, 3, rows).Text, "   0");
    EXPECT_EQ(SearchCell(4, 3, rows).Text, sjis::S("          \\0"));
    EXPECT_EQ(SearchCell(4, 3, rows).Colour, kBlack);
    // With no visits the 0.0% rate stays black; red needs at least one visit, as the a店 search
    // below shows with one losing visit.
    EXPECT_EQ(SearchCell(5, 3, rows).Text, "  0.0%");
    EXPECT_EQ(SearchCell(5, 3, rows).Colour, kBlack);
    EXPECT_EQ(SearchCell(1, 2, rows).Text, "   5");
    EXPECT_EQ(SearchCell(4, 2, rows).Text, sjis::S("        \\440"));
    // Row 4 lies past the three rows, so its cells are empty.
    EXPECT_TRUE(SearchCell(1, 4, rows).Text.empty());
    // Visits without a win: red.
    rows = RunBalanceSearch(Year(), {N("a店"), {}, {}, 0});
    EXPECT_EQ(SearchCell(5, 3, rows).Colour, kRed);
}

TEST(BalanceSearch, ListItems) {
    std::vector<std::string> week = WeekdayItems();
    // Eight items: index 0 is every weekday, then Sunday through Saturday, matching the item
    // numbers the criteria take.
    ASSERT_EQ(week.size(), 8u);
    EXPECT_EQ(week[0], sjis::S("全ての曜日"));
    EXPECT_EQ(week[1], sjis::S("日曜日"));
    EXPECT_EQ(week[7], sjis::S("土曜日"));
}
