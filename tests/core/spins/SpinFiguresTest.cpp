/*
 * Checks the spin figures of a year's records. The rate is spins per 1,000 yen in tenths. The
 * expected value compares that rate with the machine's border, and bonus odds are spins per bonus
 * in tenths; a pachinko rate above 60.0 is flagged as a likely slip. VisitOf builds one visit from
 * a record and its table entry. ComputeSpinFigures keeps the visits that have spins, in file
 * order. It sums them per machine, per shop and in total, and builds running sums by date. The
 * sort functions and the cell functions then feed the window's lists, and LayOutSpinGraph places
 * the running sums on a graph.
 */
#include "core/spins/SpinFigures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <cstring>

#include "core/platform/Sjis.h"
#include "core/spins/SpinGraph.h"
#include "support/TempFolder.h"

using namespace solbeck;
using namespace solbeck::spins;

namespace {

using Opt = std::optional<std::int64_t>;

// Builds a record for 2026 at one fixed shop with the given spins and bonus counts; both counts
// default to 0.
ResultRecord Visit(int month, int day, const char* machine, std::int32_t investment, std::int32_t exchange,
                   std::int32_t spins, std::int32_t big = 0, std::int32_t reg = 0) {
    ResultRecord r = MakeRecord(2026, month, day, "駅前", machine, investment, exchange);
    r.Spins = spins;
    r.BigCount = big;
    r.RegCount = reg;
    return r;
}

// Converts the name to Shift_JIS so it matches record names byte for byte.
MachineBorder Machine(const char* utf8, MachineKind kind, int border10) { return {sjis::S(utf8), kind, border10}; }

}  // namespace

TEST(SpinRules, RateIsSpinsPerThousandYenToOneDecimalHalvesAwayFromZero) {
    const struct {
        std::int64_t spins, investment;
        Opt rate10;
    } cases[] = {
        {287, 1000, 2870},       // 287.0
        {360, 20000, 180},       // 18.0
        {2500, 12000, 2083},     // 208.33
        {1, 3, 3333},            // 333.33
        {1, 4000, 3},            // 0.25: the half goes up
        {1, 8000, 1},            // 0.125
        {99999, 1, 999990000},   // no overflow in 64 bits
        {100, 0, std::nullopt},  // no investment: none
        {100, -500, std::nullopt},
        {0, 1000, std::nullopt},
    };
    // The rate is spins × 10000 / investment rounded half away from zero. 2500 over 12000 is
    // 2083.33, so 2083, and 1 over 4000 is 2.5, so 3. A zero or negative investment, or zero
    // spins, gives no rate.
    for (const auto& c : cases) EXPECT_EQ(SpinRate10(c.spins, c.investment), c.rate10) << c.spins << "/" << c.investment;
    EXPECT_EQ(DivideRounded(-25, 10), -3) << "halves away from zero on the negative side too";
    EXPECT_EQ(DivideRounded(-24, 10), -2);
}

TEST(SpinRules, ExpectedValueAgainstTheBorderTruncatedTowardZero) {
    const struct {
        const char* what;
        std::int64_t spins, investment;
        int border10;
        Opt expected;
    } cases[] = {
        {"above a border with a decimal", 400, 20000, 185, 1621},  // 1,621.6 -> 1,621
        {"below: -540.5 toward zero, not -541", 360, 20000, 185, -540},
        {"exactly at the border", 370, 20000, 185, 0},
        {"whole border", 400, 20000, 180, 2222},                   // 2,222.2
        {"investment 0", 400, 0, 180, std::nullopt},
        {"negative investment", 400, -1000, 180, std::nullopt},
        {"no border", 400, 20000, 0, std::nullopt},
        {"the largest record", 99999, 9999999, 10, 99999000 - 9999999},
    };
    // The expected value is (spins × 10000 − border10 × investment) / border10, cut toward zero.
    // 400 spins on 20,000 yen at 185 give 300,000 / 185 = 1,621.6, so 1,621. 360 spins give
    // −100,000 / 185 = −540.5, so −540. A border of 0 or no investment gives none.
    for (const auto& c : cases) EXPECT_EQ(ExpectedValue(c.spins, c.investment, c.border10), c.expected) << c.what;
}

// A visit is made from the record's 32-bit fields, not through the rule's
// functions: at every edge of those fields it must agree with them, one by
// one and summed.
TEST(SpinRules, AVisitAgreesWithTheRulesAtTheEdgesOfTheRecord) {
    // 99999 is the largest spin count a visit keeps; a record with 100000 is dropped further on.
    const std::int32_t spinsCases[] = {1, 7, 370, 99999};
    const std::int32_t investmentCases[] = {1, 3, 999, 20000, 1000000007, 2147483647};
    // The largest border is 2147483647 / 10000 = 214748, so border10 × investment reaches about
    // 4.6 × 10^14, a product that only fits in 64 bits.
    const int borders[] = {1, 7, 185, 999, 9999, 2147483647 / 10000};
    for (const int border10 : borders) {
        const MachineBorder machine{sjis::S("海"), MachineKind::Pachinko, border10};
        std::vector<ResultRecord> year;
        std::int64_t expectedSum = 0, slips = 0;
        for (const std::int32_t spins : spinsCases)
            for (const std::int32_t investment : investmentCases) {
                ResultRecord r = Visit(1, 1, "海", investment, 0, spins);
                // FileIndex numbers the records in order, and ComputeSpinFigures orders its visits
                // by it.
                r.FileIndex = static_cast<std::int32_t>(year.size());
                year.push_back(r);
                const SpinVisit v = VisitOf(r, &machine);
                const Opt rule = ExpectedValue(spins, investment, border10);
                EXPECT_EQ(v.Expected, rule) << spins << " spins, " << investment << " yen, border " << border10;
                EXPECT_EQ(v.Rate10(), SpinRate10(spins, investment));
                // Every spin count and investment here is at least 1, so the rate is always
                // present and may be dereferenced.
                EXPECT_EQ(v.LooksLikeSlip(), *SpinRate10(spins, investment) > kSlipRate10)
                    << spins << " spins, " << investment << " yen";
                // The rule's values summed by hand, which the total of the figures must match; no
                // case here lacks a value, so value_or adds nothing.
                expectedSum += rule.value_or(0);
                slips += v.LooksLikeSlip();
            }
        const SpinFigures f = ComputeSpinFigures(year, {machine});
        ASSERT_EQ(f.Visits.size(), year.size());
        EXPECT_EQ(f.Totals.ExpectedSum(), Opt(expectedSum)) << "border " << border10;
        // Each investment appears once for each of the four spin counts.
        EXPECT_EQ(f.Totals.Investment, 4 * (1LL + 3 + 999 + 20000 + 1000000007 + 2147483647));
        EXPECT_EQ(f.SlipVisits, slips);
    }
}

TEST(SpinRules, OddsAreSpinsPerBonusAndNoneWithoutACount) {
    const struct {
        std::int64_t spins, count;
        Opt odds10;
    } cases[] = {
        {2874, 10, 2874}, {1001, 2, 5005}, {1, 4, 3}, {3, 8, 4}, {5000, 0, std::nullopt}, {5000, -1, std::nullopt},
    };
    // Odds are spins × 10 / count, rounded as the rate is. 1001 over 2 gives 5005, and 3 over 8 is
    // 3.75, so 4. A count of 0 or less gives none.
    for (const auto& c : cases) EXPECT_EQ(Odds10(c.spins, c.count), c.odds10) << c.spins << "/" << c.count;
    // TenthsText prints tenths with one decimal and keeps the sign.
    EXPECT_EQ(TenthsText(2874), "287.4");
    EXPECT_EQ(TenthsText(5), "0.5");
    EXPECT_EQ(TenthsText(-15), "-1.5");
}

TEST(SpinRules, TheMachineDecidesWhichFiguresAVisitHas) {
    const MachineBorder pachinko = Machine("海物語", MachineKind::Pachinko, 185);
    const MachineBorder noBorder = Machine("海物語", MachineKind::Pachinko, 0);
    const MachineBorder slot = Machine("ジャグラー", MachineKind::Pachislot, 0);
    const struct {
        const char* what;
        ResultRecord record;
        const MachineBorder* machine;
        Opt rate10, expected;
        bool odds;
        Opt big10, reg10, total10;
    } cases[] = {
        {"pachinko with a border", Visit(1, 5, "海物語", 20000, 30000, 360), &pachinko, 180, -540, false, {}, {}, {}},
        {"pachinko without a border", Visit(1, 5, "海物語", 20000, 30000, 360), &noBorder, 180, {}, false, {}, {}, {}},
        {"not in the table", Visit(1, 5, "謎", 20000, 30000, 360), nullptr, 180, {}, false, {}, {}, {}},
        {"pachislot: odds even without a bonus", Visit(1, 5, "ジャグラー", 10000, 0, 2874, 10, 0), &slot, 2874, {},
         true, 2874, {}, 2874},
        {"counts not chosen are none", Visit(1, 5, "ジャグラー", 10000, 0, 2874, -1, -1), &slot, 2874, {}, true, {},
         {}, {}},
        {"bonus counts on any machine", Visit(1, 5, "謎", 5000, 0, 1001, 1, 1), nullptr, 2002, {}, true, 10010,
         10010, 5005},
        {"investment 0: no rate and no 期待値", Visit(1, 5, "海物語", 0, 5000, 360), &pachinko, {}, {}, false, {}, {},
         {}},
    };
    // The kind and border decide the figures. A border gives an expected value, pachislot always
    // shows odds, and bonus counts show odds on any machine, while a count of −1 gives none. For
    // "bonus counts on any machine", 1001 spins over 1 BIG give 10010 and over 2 bonuses 5005, and
    // 1001 spins on 5,000 yen give a rate of 2002.
    for (const auto& c : cases) {
        const SpinVisit v = VisitOf(c.record, c.machine);
        EXPECT_EQ(v.Rate10(), c.rate10) << c.what;
        EXPECT_EQ(v.Expected, c.expected) << c.what;
        EXPECT_EQ(v.ShowsOdds, c.odds) << c.what;
        EXPECT_EQ(v.BigOdds10(), c.big10) << c.what;
        EXPECT_EQ(v.RegOdds10(), c.reg10) << c.what;
        EXPECT_EQ(v.TotalOdds10(), c.total10) << c.what;
    }
}

// A slip is a 回転率 that shows above 60.0 once rounded, on a machine that is
// not pachislot (whose games run far faster).
TEST(SpinRules, ASlipIsAPachinkoRateShownAbove60) {
    const MachineBorder pachinko = Machine("海物語", MachineKind::Pachinko, 180);
    const MachineBorder slot = Machine("ジャグラー", MachineKind::Pachislot, 0);
    const struct {
        std::int32_t spins, investment;
        const MachineBorder* machine;
        bool slip;
    } cases[] = {
        {600, 10000, &pachinko, false},     // 60.0
        {6004, 100000, &pachinko, false},   // 60.04 shows as 60.0
        {1201, 20000, &pachinko, true},     // 60.05 shows as 60.1
        {48511, 7000, &pachinko, true},     // 6930.1
        {48511, 7000, nullptr, true},       // not in the table, no bonus counts
        {3000, 10000, &slot, false},        // 300 games per 1,000 yen on pachislot
        {48511, 0, &pachinko, false},       // no investment: no rate at all
    };
    // kSlipRate10 has to be 600: 600.4 rounds to 600 and is no slip, while 600.5 rounds to 601 and
    // is one, so the comparison uses the rounded tenths. Pachislot shows odds and is never a slip,
    // and with no investment there is no rate to compare.
    for (const auto& c : cases) {
        const SpinVisit v = VisitOf(Visit(1, 5, "x", c.investment, 0, c.spins), c.machine);
        EXPECT_EQ(v.LooksLikeSlip(), c.slip) << c.spins << "/" << c.investment;
        EXPECT_EQ(v.LooksLikeSlip(), !v.ShowsOdds && v.Rate10() && *v.Rate10() > kSlipRate10) << "as the rate shows";
    }
}

TEST(SpinFigures, VisitsWithSpinsInFileOrderSummedPerMachineAndRunByDate) {
    const std::vector<MachineBorder> table = {Machine("海物語", MachineKind::Pachinko, 185),
                                              Machine("ジャグラー", MachineKind::Pachislot, 0)};
    std::vector<ResultRecord> records = {
        Visit(3, 2, "海物語", 20000, 30000, 400),          // 期待値 1,621
        Visit(3, 1, "ジャグラー", 10000, 0, 2874, 7, 3),
        Visit(3, 1, "海物語", 20000, 0, 360),              // 期待値 -540
        Visit(3, 4, "海物語", 0, 5000, 0),                 // no spins: not counted
        Visit(3, 3, "海物語", 10000, 2000, 100000),        // spins out of range from a file: none
        Visit(3, 1, "海物語", 0, 8000, 200),               // no investment: no rate, no 期待値
    };
    // FileIndex is set before the reverse, so the visits must come out in FileIndex order, not in
    // vector order.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].FileIndex = static_cast<std::int32_t>(i);
    std::reverse(records.begin(), records.end());  // as a sort of the year list leaves them

    const SpinFigures f = ComputeSpinFigures(records, table);
    // Of the six records, the one with 0 spins and the one with 100000 spins are left out, leaving
    // file indices 0, 1, 2 and 5.
    ASSERT_EQ(f.Visits.size(), 4u);
    EXPECT_EQ(f.Visits[0].FileIndex, 0);
    EXPECT_EQ(f.Visits[1].FileIndex, 1);
    EXPECT_EQ(f.Visits[2].FileIndex, 2);
    EXPECT_EQ(f.Visits[3].FileIndex, 5);

    ASSERT_EQ(f.Machines.size(), 2u);
    const SpinSums& sea = f.Machines[0].Sums;
    EXPECT_EQ(f.Machines[0].Name, sjis::S("海物語"));
    EXPECT_EQ(sea.Visits, 3);
    // 400 + 360 + 200 spins. The visit without investment counts in spins and balance but not in
    // the rate, which is 760 × 10000 / 40000 = 190.
    EXPECT_EQ(sea.Spins, 960);
    EXPECT_EQ(sea.Investment, 40000);
    EXPECT_EQ(sea.Rate10(), Opt(190)) << "760 spins over 40,000 yen: the visit without investment is left out";
    EXPECT_EQ(sea.ExpectedSum(), Opt(1621 - 540));
    // Balance is exchange less investment per visit: +10,000, −20,000 and +8,000.
    EXPECT_EQ(sea.Balance, 10000 - 20000 + 8000);
    EXPECT_EQ(sea.Luck(), Opt(10000 - 20000 - (1621 - 540))) << "the balance of the visits with a 期待値";
    EXPECT_EQ(f.Machines[1].Sums.ExpectedSum(), std::nullopt);
    EXPECT_EQ(f.Machines[1].Sums.Luck(), std::nullopt);

    EXPECT_EQ(f.Totals.Visits, 4);
    EXPECT_EQ(f.Totals.Spins, 960 + 2874);
    // Only the ジャグラー visit shows odds. 2874 spins × 10 over 7 BIG is 4105.7, rounded to 4106, and
    // over 7 + 3 bonuses it is 2874.
    EXPECT_EQ(f.Totals.BigOdds10(), Opt(4106)) << "odds over the visits that show odds";
    EXPECT_EQ(f.Totals.TotalOdds10(), Opt(2874));

    // Only visits with an expected value enter the running figures. Day 1 holds just the −540
    // visit, so its balance is −20,000, without the pachislot loss or the 8,000 of the visit
    // without investment. Day 2 adds 1,621 and +10,000.
    ASSERT_EQ(f.Running.size(), 2u);
    EXPECT_EQ(f.Running[0].Day, 1);
    EXPECT_EQ(f.Running[0].Expected, -540);
    EXPECT_EQ(f.Running[0].Balance, -20000);
    EXPECT_EQ(f.Running[1].Day, 2);
    EXPECT_EQ(f.Running[1].Expected, 1081);
    EXPECT_EQ(f.Running[1].Balance, -10000);
}

// The running figures are each date's sums added in date order, whatever the
// order of the file: checked against sums per date worked out aside, for one
// year out of date order, and for dates of two years and a date outside the
// calendar (a damaged file) that have to be sorted.
TEST(SpinFigures, RunningFiguresFollowTheDatesWhateverTheFileOrder) {
    const MachineBorder sea = Machine("海", MachineKind::Pachinko, 185);
    const struct {
        const char* what;
        std::vector<std::array<int, 3>> dates;  // year, month, day, in file order
    } cases[] = {
        {"one year out of order", {{2026, 12, 31}, {2026, 1, 1}, {2026, 6, 15}, {2026, 1, 1}, {2026, 2, 30}, {2026, 6, 14}}},
        {"two years", {{2026, 3, 1}, {2025, 12, 31}, {2026, 1, 2}, {2025, 12, 31}}},
        {"a month outside the calendar", {{2026, 5, 1}, {2026, 13, 1}, {2026, 4, 30}}},
        {"a day 0", {{2026, 5, 0}, {2026, 5, 1}, {2026, 4, 30}}},
    };
    for (const auto& c : cases) {
        std::vector<ResultRecord> year;
        // A map keyed by (year, month, day) sorts dates in plain number order, so day 0 comes
        // before day 1 and month 13 after month 12; the running points must follow that same
        // order.
        std::map<std::array<int, 3>, std::pair<std::int64_t, std::int64_t>> byDate;
        for (std::size_t i = 0; i < c.dates.size(); ++i) {
            const auto& d = c.dates[i];
            // Every record has 20,000 yen invested on a machine with border 185, so each has an
            // expected value and enters the running sums; spins and exchange grow with i so that
            // no two records match.
            ResultRecord r = Visit(1, 1, "海", 20000, 5000 * static_cast<std::int32_t>(i), 300 + 20 * static_cast<std::int32_t>(i));
            r.Year = static_cast<std::uint16_t>(d[0]);
            r.Month = static_cast<std::uint16_t>(d[1]);
            r.Day = static_cast<std::uint16_t>(d[2]);
            r.FileIndex = static_cast<std::int32_t>(i);
            year.push_back(r);
            auto& sums = byDate[d];
            sums.first += *ExpectedValue(r.Spins, r.Investment, 185);
            sums.second += r.Balance;
        }
        const SpinFigures f = ComputeSpinFigures(year, {sea});
        ASSERT_EQ(f.Running.size(), byDate.size()) << c.what;
        std::int64_t expected = 0, balance = 0;
        std::size_t k = 0;
        // Each running point must hold the sums of every date up to and including its own.
        for (const auto& [date, sums] : byDate) {
            expected += sums.first;
            balance += sums.second;
            const SpinPoint& p = f.Running[k++];
            EXPECT_EQ((std::array<int, 3>{p.Year, p.Month, p.Day}), date) << c.what;
            EXPECT_EQ(p.Expected, expected) << c.what;
            EXPECT_EQ(p.Balance, balance) << c.what;
        }
    }
}

// One name in two spellings (the code page has ∵ at 81E6 and 879A) is one
// row named as the first visit in file order spells it, whatever order the
// records are in; a name of one spelling keeps its bytes; the machine table
// spelt the other way still gives the border.
TEST(SpinFigures, ANameOfTwoSpellingsIsOneRowNamedAsFirstMetInTheFile) {
    const std::string first = "\x81\xE6", second = "\x87\x9A", once = sjis::S("海物語");
    std::vector<ResultRecord> year;
    for (const std::string& name : {first, second, once}) {
        ResultRecord r = Visit(1, static_cast<int>(year.size()) + 1, "海", 20000, 0, 400);
        SetFieldText(r.ShopName, name);
        SetFieldText(r.MachineName, name);
        r.FileIndex = static_cast<std::int32_t>(year.size());
        year.push_back(r);
    }
    const std::vector<MachineBorder> table = {{second, MachineKind::Pachinko, 185}};
    // The same records are read in file order and then reversed; FileIndex, set before the
    // reverse, decides which spelling names the row.
    for (const bool reversed : {false, true}) {
        if (reversed) std::reverse(year.begin(), year.end());
        const SpinFigures f = ComputeSpinFigures(year, table);
        // The first two names count as one shop and one machine with two visits, and the third
        // keeps its own bytes.
        ASSERT_EQ(f.Shops.size(), 2u) << reversed;
        EXPECT_EQ(f.Shops[0].Name, first) << reversed;
        EXPECT_EQ(f.Shops[0].Sums.Visits, 2);
        EXPECT_EQ(f.Shops[1].Name, once);
        ASSERT_EQ(f.Machines.size(), 2u);
        EXPECT_EQ(f.Machines[0].Name, first);
        // The table spells the name the second way, yet its border still reaches the row named the
        // first way.
        EXPECT_EQ(f.Machines[0].Border10, 185);
        // Each visit gives 400 spins on 20,000 yen at 185, an expected value of 1,621.
        EXPECT_EQ(f.Machines[0].Sums.ExpectedSum(), Opt(2 * 1621));
        EXPECT_EQ(f.Machines[1].Name, once);
        EXPECT_EQ(f.Machines[1].Kind, MachineKind::Unknown);
    }
}

TEST(SpinFigures, SortsByColumnWithNoneLowest) {
    const std::vector<MachineBorder> table = {Machine("A", MachineKind::Pachinko, 180)};
    std::vector<ResultRecord> records = {Visit(1, 3, "A", 10000, 0, 200), Visit(1, 1, "B", 0, 0, 100),
                                         Visit(1, 2, "A", 10000, 0, 150)};
    for (std::size_t i = 0; i < records.size(); ++i) records[i].FileIndex = static_cast<std::int32_t>(i);
    SpinFigures f = ComputeSpinFigures(records, table);
    auto days = [&] {
        std::string s;
        for (const SpinVisit& v : f.Visits) s += std::to_string(v.Day);
        return s;
    };
    // Column 0 sorts by date.
    SortSpinVisits(f.Visits, f, 0, false);
    EXPECT_EQ(days(), "123");
    // The expected value is 1,111 for day 3, from (2,000,000 − 1,800,000) / 180, and −1,666 for
    // day 2. Day 1 has no investment and so no value, which sorts lowest either way round.
    SortSpinVisits(f.Visits, f, 8, true);  // 期待値: 200 spins first, the visit without one last
    EXPECT_EQ(days(), "321");
    SortSpinVisits(f.Visits, f, 8, false);
    EXPECT_EQ(days(), "123");
    // The two P visits tie, and they keep the order the previous sort left them in, day 2 before
    // day 3.
    SortSpinVisits(f.Visits, f, 3, true);  // 種別 down: P first, no kind last
    EXPECT_EQ(days(), "231");
    SortSpinMachines(f.Machines, 2, true);
    EXPECT_EQ(f.Machines[0].Name, "A");
    SortSpinMachines(f.Machines, 7, true);
    EXPECT_EQ(f.Machines.back().Name, "B");
}

TEST(SpinFigures, CellsShowWhatTheWindowShows) {
    const std::vector<MachineBorder> table = {Machine("海物語", MachineKind::Pachinko, 185),
                                              Machine("ジャグラー", MachineKind::Pachislot, 0)};
    const SpinFigures f = ComputeSpinFigures(
        {Visit(3, 2, "海物語", 20000, 30000, 360), Visit(3, 9, "ジャグラー", 10000, 0, 2874, 10, 0)}, table);
    // Row 0 holds the headings, so row r shows f.Visits[r − 1].
    const auto cell = [&](int col, int row) { return SpinVisitCell(col, row, f.Visits, f); };
    EXPECT_EQ(sjis::ToUtf8(cell(0, 0).Text), "日付");
    EXPECT_EQ(cell(0, 1).Text, "03/02");
    EXPECT_EQ(sjis::ToUtf8(cell(2, 1).Text), "海物語");
    EXPECT_EQ(cell(3, 1).Text, "P");
    EXPECT_EQ(cell(3, 2).Text, "S");
    // Numbers are right-aligned to a fixed width, and money carries the byte 0x5C before the
    // digits.
    EXPECT_EQ(cell(5, 1).Text, "   360");
    EXPECT_EQ(cell(6, 1).Text, " 18.0");
    EXPECT_EQ(cell(7, 1).Text, " 18.5");
    const StatsCell expected = cell(8, 1);
    // 360 spins on 20,000 yen at 185 give −540.
    EXPECT_EQ(expected.Text, "    -\\540");
    EXPECT_EQ(expected.Colour, 0x0000FF) << "a loss in red";
    EXPECT_EQ(cell(10, 1).Text, "") << "no odds for pachinko without bonus counts";
    EXPECT_EQ(cell(10, 2).Text, " 1/287.4");
    EXPECT_EQ(cell(11, 2).Text, "") << "no REG: none";
    EXPECT_EQ(cell(8, 2).Text, "");
    EXPECT_EQ(cell(0, 3).Text, "") << "past the last row";
    EXPECT_EQ(sjis::ToUtf8(SpinMachineCell(9, 0, f.Machines).Text), "運");
    // Luck is the balance less the expected sum: 10,000 − (−540) = 10,540, with a thousands comma.
    EXPECT_EQ(SpinMachineCell(9, 1, f.Machines).Text, "   \\10,540");
    EXPECT_EQ(SpinMachineCell(1, 2, f.Machines).Text, "S");
    EXPECT_EQ(SpinMachineCell(10, 2, f.Machines).Text, " 1/287.4") << "the machine's summed BIG odds";
}

TEST(SpinGraph, TwoLinesOverTheDaysOfTheYearAroundAZeroLine) {
    SpinGraphMetrics m;
    m.Width = 600;
    m.Height = 300;
    m.FontHeight = 12;
    m.MoneyWidth = 90;
    m.MonthWidth = 30;
    // Two points, on the first and the last day of the year, each line running from a loss to a
    // gain.
    const std::vector<SpinPoint> running = {{2026, 1, 1, -540, -20000}, {2026, 12, 31, 30000, 10000}};
    const SpinGraphLayout g = LayOutSpinGraph(running, m);
    ASSERT_FALSE(g.Empty);
    EXPECT_EQ(g.Top, 30000) << "the axis runs from the data's own highest";
    EXPECT_EQ(g.Bottom, -20000) << "to its lowest";
    ASSERT_EQ(g.Expected.size(), 2u);
    ASSERT_EQ(g.Balance.size(), 2u);
    EXPECT_LT(g.Expected[0].X, g.Expected[1].X);
    EXPECT_GE(g.Expected[0].X, g.Frame.Left);
    EXPECT_LE(g.Expected[1].X, g.Frame.Right);
    EXPECT_LT(g.Balance[1].Y, g.ZeroLine.Y1) << "a gain above the zero line";
    EXPECT_GT(g.Balance[0].Y, g.ZeroLine.Y1);
    // A year gives eleven boundaries between its twelve months.
    EXPECT_EQ(g.MonthLines.size(), 11u);
    EXPECT_FALSE(g.MonthLabels.empty());
    EXPECT_TRUE(LayOutSpinGraph({}, m).Empty);
    // A height of 10 leaves no room for the plot, so the layout reports empty.
    m.Height = 10;
    EXPECT_TRUE(LayOutSpinGraph(running, m).Empty) << "no room";
}

// A small year by hand: a pachinko machine with a border, a pachislot machine,
// a machine missing from the table, a P machine without a border and a
// typing slip (¥7,000 and 48,511 spins), at two shops.
TEST(SpinFigures, KindsShopsMissingBordersAndSlipsOfASmallYear) {
    const std::vector<MachineBorder> table = {Machine("海物語", MachineKind::Pachinko, 180),
                                              Machine("ジャグラー", MachineKind::Pachislot, 0),
                                              Machine("北斗", MachineKind::Pachinko, 0)};
    std::vector<ResultRecord> records = {
        Visit(1, 5, "海物語", 20000, 30000, 400),        // 回転率 20.0, 期待値 2,222
        Visit(1, 6, "ジャグラー", 10000, 0, 3000, 10, 5),  // odds 1/300.0, 1/600.0, 1/200.0
        Visit(1, 7, "謎の台", 5000, 0, 100),             // not in the table
        Visit(1, 8, "北斗", 10000, 12000, 180),          // P without a border
        Visit(1, 9, "海物語", 7000, 0, 48511),           // 6930.1: a slip, still summed
        Visit(1, 10, "ジャグラー", 20000, 40000, 6000, 20, 10),
    };
    // FileIndex follows the order above, which sets the order of the machines and shops.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].FileIndex = static_cast<std::int32_t>(i);
    // The pachislot visits at another shop.
    for (std::size_t i : {1u, 5u}) {
        const std::string shop = sjis::S("B駅前");
        std::memset(records[i].ShopName, 0, sizeof records[i].ShopName);
        std::memcpy(records[i].ShopName, shop.data(), shop.size());
    }
    const SpinFigures f = ComputeSpinFigures(records, table);

    // Machines appear in the order first met in the file, so the one missing from the table is
    // third.
    ASSERT_EQ(f.Machines.size(), 4u);
    EXPECT_EQ(f.Machines[0].Kind, MachineKind::Pachinko);
    EXPECT_EQ(f.Machines[1].Kind, MachineKind::Pachislot);
    EXPECT_EQ(f.Machines[2].Kind, MachineKind::Unknown);
    const SpinSums& slot = f.Machines[1].Sums;
    // 3000 + 6000 games give 300.0 over 10 + 20 BIG, 600.0 over 5 + 10 REG and 200.0 over all 45
    // bonuses.
    EXPECT_EQ(slot.BigOdds10(), Opt(3000)) << "9,000 games over 30 BIG: 1/300.0";
    EXPECT_EQ(slot.RegOdds10(), Opt(6000));
    EXPECT_EQ(slot.TotalOdds10(), Opt(2000));

    EXPECT_EQ(f.NoBorderVisits, 2) << "the missing machine and the P machine without a border";
    EXPECT_EQ(f.MachinesWantingBorder(), (std::vector<std::string>{sjis::S("謎の台"), sjis::S("北斗")}));
    EXPECT_EQ(f.SlipVisits, 1);
    EXPECT_TRUE(f.Visits[4].LooksLikeSlip());
    // 48,511 × 10000 / 7,000 = 69,301.4, rounded to 69301, far above the slip rate.
    EXPECT_EQ(f.Visits[4].Rate10(), Opt(69301));
    const StatsCell slip = SpinVisitCell(6, 5, f.Visits, f);
    EXPECT_EQ(slip.Text, "6930.1!");
    EXPECT_EQ(slip.Colour, kSlipColour);
    EXPECT_EQ(f.Machines[0].Sums.Spins, 48911) << "the sums stay the sums";
    // The slip stays in the sums as well: (485,110,000 − 1,260,000) / 180 is added to the 2,222 of
    // the first visit.
    EXPECT_EQ(f.Machines[0].Sums.ExpectedSum(), Opt(2222 + (10000 * 48511 - 180 * 7000) / 180));

    ASSERT_EQ(f.Shops.size(), 2u);
    EXPECT_EQ(f.Shops[0].Name, sjis::S("駅前"));
    EXPECT_EQ(f.Shops[1].Name, sjis::S("B駅前"));
    const SpinSums& shop = f.Shops[0].Sums;
    // The first shop's four visits total 49,191 spins and 20,000 + 5,000 + 10,000 + 7,000 = 42,000
    // yen.
    EXPECT_EQ(shop.Visits, 4);
    EXPECT_EQ(shop.Spins, 400 + 100 + 180 + 48511);
    EXPECT_EQ(shop.Investment, 42000);
    EXPECT_EQ(shop.Rate10(), Opt(DivideRounded(49191LL * 10000, 42000)));
    EXPECT_EQ(shop.Balance, 10000 - 5000 + 2000 - 7000);
    // Only the first shop's visits on the machine with a border have an expected value, so luck
    // uses their balances, +10,000 and −7,000.
    EXPECT_EQ(shop.Luck(), Opt(10000 - 7000 - *shop.ExpectedSum()));
    EXPECT_EQ(f.Shops[1].Sums.ExpectedSum(), std::nullopt) << "pachislot only: no 期待値";
    EXPECT_EQ(sjis::ToUtf8(SpinShopCell(0, 2, f.Shops).Text), "B駅前");
    // Column 1 shows the visit count, right-aligned.
    EXPECT_EQ(SpinShopCell(1, 1, f.Shops).Text, "   4");
}

// The year: the 期待値 from -0.4 M to +3.5 M fills the axis, not a
// symmetric ±5 M one.
TEST(SpinGraph, AxisFromTheLowestToTheHighestInRoundSteps) {
    // The values in order are Width, Height, FontHeight, MoneyWidth and MonthWidth, as set by name
    // in the graph check above.
    SpinGraphMetrics m{600, 300, 12, 90, 30};
    const std::vector<SpinPoint> running = {{2026, 2, 1, -400000, -380000}, {2026, 12, 20, 3500000, 900000}};
    const SpinGraphLayout g = LayOutSpinGraph(running, m);
    // The highest point, 3,500,000, rounds up to 4,000,000, and the lowest, −400,000, rounds down
    // to −1,000,000, in steps of 1,000,000.
    EXPECT_EQ(g.Top, 4000000);
    EXPECT_EQ(g.Bottom, -1000000);
    EXPECT_EQ(g.Step, 1000000);
    // One label per step from −1,000,000 to 4,000,000.
    EXPECT_EQ(g.AmountLabels.size(), 6u);
    EXPECT_EQ(g.MonthLabels.size(), 12u) << "every month named";
    // Zero lies 4,000,000 below the top of a 5,000,000 span, four fifths of the way down the
    // frame.
    EXPECT_EQ(g.ZeroLine.Y1, g.Frame.Top + (g.Frame.Bottom - g.Frame.Top) * 4 / 5);
}
