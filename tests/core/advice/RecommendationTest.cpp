/*
 * Checks how the recommendation picks a shop, machine and weekday from a year of visits, through
 * the public calls of core/advice: ComputeRecommendation, which returns the choice and fills a
 * per-cell table and a year summary, plus FormatResultLine, ComputeAdvice, AdviceLines and
 * RecommendationCell. Fixed cases pin the tie rules, name matching and text layout. A local
 * Reference rebuilds the choice with a plain list-order scan, and a randomized test compares every
 * cell and every choice against it. Each record comes from Visit, so its weekday and date always
 * agree.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/advice/Recommendation.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// A visit on weekday wd (0 Sunday) with the given balance. March 2026 starts on
// a Sunday, so the date agrees with the weekday.
ResultRecord Visit(const std::string& shop, const std::string& machine, int wd, std::int32_t balance) {
    // The visit's last amount is investment plus balance; for example, balance -5000 gives amounts
    // of 10000 and 5000.
    std::int32_t investment = 10000;
    return MakeRecord(2026, 3, 1 + wd, shop, machine, investment, investment + balance);
}

// Keeps list order and duplicates, so a test can list one name twice or list a name that no record
// has.
std::vector<std::string> Names(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* n : utf8) out.push_back(sjis::S(n));
    return out;
}

// ComputeRecommendation returns the choice and fills the table and the summary through references,
// so all three are kept together for the checks.
struct Result {
    Recommendation rec;
    SummaryBlock summary;
    RecommendTable table;
};

Result Recommend(const std::vector<ResultRecord>& records, const std::vector<std::string>& shops,
           const std::vector<std::string>& machines) {
    Result r;
    r.rec = ComputeRecommendation(records, shops, machines, r.table, r.summary);
    return r;
}

// The three choice texts must all be empty together, and the result line must be the fixed
// no-recommendation text.
void ExpectNothing(const Recommendation& rec) {
    EXPECT_EQ(rec.RecommendedShop, "");
    EXPECT_EQ(rec.RecommendedMachine, "");
    EXPECT_EQ(rec.RecommendedWeekday, "");
    EXPECT_EQ(rec.ResultLine, sjis::S("君には何もお勧めできん！"));
}

void ExpectChoice(const Recommendation& rec, const char* shop, const char* machine, const char* weekday) {
    EXPECT_EQ(rec.RecommendedShop, sjis::S(shop));
    EXPECT_EQ(rec.RecommendedMachine, sjis::S(machine));
    EXPECT_EQ(rec.RecommendedWeekday, sjis::S(weekday));
}

}  // namespace

// With no records, the counts and averages stay 0. Both ComputeRecommendation with lists and
// ComputeAdvice with empty lists give no choice.
TEST(ComputeRecommendation, EmptyYear) {
    Result r = Recommend({}, Names({"A店"}), Names({"海"}));
    ExpectNothing(r.rec);
    EXPECT_EQ(r.summary.Count, 0);
    EXPECT_EQ(r.summary.Totals.Balance, 0);
    EXPECT_EQ(r.summary.Averages.Balance, 0);
    Advice a = ComputeAdvice({}, {}, {});
    ExpectNothing(a.Choice);
    EXPECT_EQ(a.Remark.Text, sjis::S("まだ、何とも言えん！"));
    EXPECT_EQ(a.Remark.Colour, CommentColour::Unchanged);
}

// The best starts at rate 0 and sum 0. Every cell here has rate 0 and a sum below 0, so none is
// taken. Cell(0,0,1) is A店/海/Monday: -5000 + -300 = -5300 over 2 visits.
TEST(ComputeRecommendation, EveryRecordALossRecommendsNothing) {
    std::vector<ResultRecord> recs = {Visit("A店", "海", 1, -5000), Visit("B店", "山", 2, -1),
                                      Visit("A店", "海", 1, -300)};
    Result r = Recommend(recs, Names({"A店", "B店"}), Names({"海", "山"}));
    ExpectNothing(r.rec);
    EXPECT_EQ(r.table.Cell(0, 0, 1).Visits, 2);
    EXPECT_EQ(r.table.Cell(0, 0, 1).BalanceSum, -5300);
    EXPECT_EQ(r.summary.Count, 3);
    EXPECT_EQ(r.summary.Wins, 0);
}

// Cells are visited A店 first, then B店. A店/海/Sun has 50% and is taken. B店/海/Sat has 2 wins of 3
// (12000 and 500; the 0 is no win), 66.7%, sum 12500, so it replaces it. B店/山/Wed ties on rate but
// its sum of 1500 is smaller.
TEST(ComputeRecommendation, BestRateThenLargerSumWithResultLine) {
    std::vector<ResultRecord> recs = {
        Visit("A店", "海", 0, 3000),  Visit("A店", "海", 0, -1000),  // 50 %
        Visit("B店", "山", 3, 1000),  Visit("B店", "山", 3, 1000),  Visit("B店", "山", 3, -500),  // 66.7 %
        Visit("B店", "海", 6, 12000), Visit("B店", "海", 6, 0), Visit("B店", "海", 6, 500),  // 66.7 %, larger
        Visit("A店", "山", 5, 0),  // balance 0 is no win
    };
    Result r = Recommend(recs, Names({"A店", "B店"}), Names({"海", "山"}));
    ExpectChoice(r.rec, "B店", "海", "土曜日");
    // "%-12.0m": the money text left-aligned in 12 bytes; "%1.1f" of 2/3.
    EXPECT_EQ(r.rec.ResultLine, sjis::S("勝ち金額：") + "\x5C" "12,500" + std::string(5, ' ') + sjis::S(" 勝率：66.7%です"));
    // A店/山/Friday has one visit with balance 0, which counts as a visit but not as a win.
    EXPECT_EQ(r.table.Cell(0, 1, 5).Wins, 0);
    EXPECT_EQ(r.table.Cell(0, 1, 5).Visits, 1);
    EXPECT_EQ(r.summary.Wins, 5);
}

// The leading byte and the digits are padded with spaces to 12 bytes: "0" gets 10 spaces and
// "1,234" behind its minus gets 5. A 14-byte amount is neither padded nor cut. The rate shows one
// decimal, so 6.25 shows as 6.3.
TEST(ComputeRecommendation, ResultLineFormats) {
    EXPECT_EQ(FormatResultLine(0, 0.0), sjis::S("勝ち金額：") + "\x5C" "0" + std::string(10, ' ') + sjis::S(" 勝率：0.0%です"));
    EXPECT_EQ(FormatResultLine(-1234, 100.0), sjis::S("勝ち金額：") + "-\x5C" "1,234" + std::string(5, ' ') + sjis::S(" 勝率：100.0%です"));
    EXPECT_EQ(FormatResultLine(1234567890, 6.25),
              sjis::S("勝ち金額：") + "\x5C" "1,234,567,890" + sjis::S(" 勝率：6.3%です"));
}

// Ties: the first cell in visiting order (list order of shops, then machines,
// then weekdays) stays unless a later one has a strictly larger sum, or an
// equal sum and a shop with a strictly higher win rate over the whole year.
TEST(ComputeRecommendation, Ties) {
    struct Case {
        const char* what;
        std::vector<ResultRecord> records;
        const char* shop;
        const char* machine;
        const char* weekday;
    } cases[] = {
        {"equal rate, larger sum later wins",
         {Visit("B店", "海", 2, 1000), Visit("A店", "山", 0, 1001)}, "A店", "山", "日曜日"},
        {"equal rate, smaller sum later loses",
         {Visit("B店", "海", 2, 1000), Visit("A店", "山", 0, 999)}, "B店", "海", "火曜日"},
        {"equal rate and sum, equal shop rates: the list's first shop stays",
         {Visit("A店", "海", 1, 1000), Visit("B店", "海", 1, 1000)}, "B店", "海", "月曜日"},
        {"equal rate and sum in one shop: the first machine, then the first weekday stays",
         {Visit("B店", "海", 6, 1000), Visit("B店", "山", 0, 1000), Visit("B店", "山", 3, 1000)}, "B店", "山",
         "日曜日"},
        {"equal rate and sum, the later shop wins more over the year",
         {Visit("B店", "海", 1, 1000), Visit("B店", "川", 1, -800), Visit("A店", "海", 1, 1000)}, "A店", "海",
         "月曜日"},
        {"equal rate and sum, the later shop wins less over the year",
         {Visit("B店", "海", 1, 1000), Visit("A店", "海", 1, 1000), Visit("A店", "川", 1, -800)}, "B店", "海",
         "月曜日"},
        {"the same shop never wins the last tie, whatever its other records",
         {Visit("B店", "山", 1, 1000), Visit("B店", "海", 4, 1000), Visit("A店", "川", 1, -800)}, "B店", "山",
         "月曜日"},
    };
    // Shop list order is B店 then A店: visiting order is the list's, not the file's.
    for (const Case& c : cases) {
        // Shops are visited B店 first. In the fifth case, B店's year rate is 1 win of 2 (its 川
        // record is in no cell but still counts for the shop), which is 50%. A店's rate is 100%, so
        // A店/海 replaces B店/海 at an equal rate and sum.
        Result r = Recommend(c.records, Names({"B店", "A店"}), Names({"山", "海"}));
        SCOPED_TRACE(c.what);
        ExpectChoice(r.rec, c.shop, c.machine, c.weekday);
    }
}

// The comparison for the last tie starts from the list's first shop even
// before anything is chosen: a cell of rate 0 and sum 0 is taken when its
// shop wins more over the year than the first shop does.
TEST(ComputeRecommendation, ZeroCellAgainstTheFirstShop) {
    // A店/山/Wed is visited first and ties the start (rate 0, sum 0) against A店 itself, so it is not
    // taken. B店/山/Tue then ties too, but B店's year rate of 50% (the 500 of 川) beats A店's 0%.
    std::vector<ResultRecord> recs = {Visit("B店", "山", 2, 0), Visit("B店", "川", 2, 500),
                                      Visit("A店", "山", 3, 0)};
    Result r = Recommend(recs, Names({"A店", "B店"}), Names({"山"}));
    ExpectChoice(r.rec, "B店", "山", "火曜日");
    EXPECT_EQ(r.rec.ResultLine, sjis::S("勝ち金額：") + "\x5C" "0" + std::string(10, ' ') + sjis::S(" 勝率：0.0%です"));

    // The same zero cell in the first shop itself is never taken.
    Result r2 = Recommend({Visit("A店", "山", 3, 0)}, Names({"A店", "B店"}), Names({"山"}));
    ExpectNothing(r2.rec);
}

// The summary counts all six records, with 5 wins (90000, 80000, 100, 70000, 70000). The only
// listed cell, A店/海/Monday, has 100 and -100: sum 0, one win in two, 50%.
TEST(ComputeRecommendation, NamesAbsentFromTheListsCountOnlyInTheSummary) {
    std::vector<ResultRecord> recs = {
        Visit("無い店", "海", 1, 90000),  // shop not listed
        Visit("A店", "無い台", 1, 80000),  // machine not listed
        Visit("A店", "海", 1, 100),
        Visit("A店", "海", 1, -100),
    };
    ResultRecord badDay = Visit("A店", "海", 1, 70000);
    badDay.Weekday = 7;  // a damaged weekday falls in no cell
    recs.push_back(badDay);
    badDay.Weekday = 0xFFFF;
    recs.push_back(badDay);

    Result r = Recommend(recs, Names({"A店"}), Names({"海"}));
    ExpectChoice(r.rec, "A店", "海", "月曜日");
    EXPECT_EQ(r.rec.ResultLine, sjis::S("勝ち金額：") + "\x5C" "0" + std::string(10, ' ') + sjis::S(" 勝率：50.0%です"));
    EXPECT_EQ(r.summary.Count, 6);
    EXPECT_EQ(r.summary.Wins, 5);
    EXPECT_EQ(r.summary.Totals.Balance, 90000 + 80000 + 70000 * 2);

    // Empty lists: no cell exists.
    ExpectNothing(Recommend(recs, {}, Names({"海"})).rec);
    ExpectNothing(Recommend(recs, Names({"A店"}), {}).rec);
}

// 台77 is at indexes 77 and 90, so the Friday record fills both cells. The second one ties the
// first on rate and sum within the same shop, so 台77 at index 77 stays chosen. 店3/台1/Sun sums 100
// - 50 = 50.
TEST(ComputeRecommendation, EveryNameOfLongListsAndDuplicates) {
    std::vector<std::string> shops, machines;
    for (int i = 0; i < 120; ++i) shops.push_back(sjis::S("店") + std::to_string(i));
    for (int i = 0; i < 90; ++i) machines.push_back(sjis::S("台") + std::to_string(i));
    machines.push_back(sjis::S("台77"));  // listed twice: the record counts under both
    std::vector<ResultRecord> recs = {Visit("店3", "台1", 0, 100), Visit("店3", "台1", 0, -50),
                                      Visit("店119", "台77", 5, 2000)};
    Result r = Recommend(recs, shops, machines);
    ExpectChoice(r.rec, "店119", "台77", "金曜日");
    EXPECT_EQ(r.table.Shops(), 120);
    EXPECT_EQ(r.table.Machines(), 91);
    EXPECT_EQ(r.table.Cell(119, 77, 5).Visits, 1);
    EXPECT_EQ(r.table.Cell(119, 90, 5).Visits, 1);
    EXPECT_EQ(r.table.Cell(3, 1, 0).BalanceSum, 50);
    EXPECT_EQ(r.table.Cell(3, 1, 0).Wins, 1);
    // A shop index past the table gives an all-zero cell instead of failing.
    EXPECT_EQ(r.table.Cell(120, 0, 0).Visits, 0);  // outside: a zero cell
}

// Names are equal by the locale comparison: case, width and kana kind matter,
// but two CP932 codes of one character are one name.
TEST(ComputeRecommendation, NameEquality) {
    // one() replaces only the record's shop bytes, so the shop comparison and the machine
    // comparison are each tested alone.
    std::vector<std::string> shops = {"\x81\xE6" "shop"};  // ∵ in its standard code
    std::vector<std::string> machines = Names({"Ａ", "ｱ", "abc"});
    auto one = [&](const std::string& shopBytes, const char* machine) {
        ResultRecord rec = Visit("x", machine, 2, 500);
        SetFieldText(rec.ShopName, shopBytes);
        return Recommend({rec}, shops, machines).rec;
    };
    EXPECT_EQ(one("\x87\x9A" "shop", "abc").RecommendedShop, shops[0]);  // ∵ in the NEC row
    // A difference in letter case in the shop name makes it no match, so nothing is recommended.
    EXPECT_EQ(one("\x81\xE6" "Shop", "abc").RecommendedShop, "");
    EXPECT_EQ(one("\x81\xE6" "shop", "ABC").RecommendedShop, "");
    // The half-width A does not match the listed full-width Ａ.
    EXPECT_EQ(one("\x81\xE6" "shop", "A").RecommendedShop, "");
    // The full-width katakana does not match the listed half-width form.
    EXPECT_EQ(one("\x81\xE6" "shop", "ア").RecommendedShop, "");
    EXPECT_EQ(one("\x81\xE6" "shop", "ｱ").RecommendedMachine, sjis::S("ｱ"));
}

namespace {

// The choice as the window made it before cells were kept by name ids: a dense
// table over the list indexes, names matched by the locale comparison, cells
// visited in list order, one taken only when strictly better.
struct ReferenceChoice {
    Recommendation rec;
    std::vector<RecommendCell> cells;  // [shop][machine][weekday]
};
ReferenceChoice Reference(const std::vector<ResultRecord>& records, const std::vector<std::string>& shops,
                          const std::vector<std::string>& machines) {
    ReferenceChoice out;
    // The cells are a dense table over list positions: cell (s, m, w) is at (s*nm + m)*7 + w. For
    // example, with nm = 3, cell (1, 2, 4) is at index 39.
    const std::size_t ns = shops.size(), nm = machines.size();
    out.cells.assign(ns * nm * 7, RecommendCell{});
    auto at = [&](std::size_t s, std::size_t m, std::size_t w) -> RecommendCell& { return out.cells[(s * nm + m) * 7 + w]; };
    for (const ResultRecord& r : records) {
        // Weekdays 7 and above are dropped before any matching, so a damaged day adds to no cell,
        // while shopRate below still counts it.
        if (r.Weekday >= 7) continue;
        // Every list entry equal to the record's name is updated, so a name listed twice gets the
        // record in each of its cells.
        for (std::size_t s = 0; s < ns; ++s) {
            if (locale_jp::CompareText(shops[s], FieldText(r.ShopName)) != 0) continue;
            for (std::size_t m = 0; m < nm; ++m) {
                if (locale_jp::CompareText(machines[m], FieldText(r.MachineName)) != 0) continue;
                RecommendCell& c = at(s, m, r.Weekday);
                c.BalanceSum += r.Balance;
                ++c.Visits;
                if (r.Balance > 0) ++c.Wins;
            }
        }
    }
    // The rate over every record of the shop, whatever its machine or weekday. An index past the
    // list gives 0.
    auto shopRate = [&](std::size_t s) {
        if (s >= ns) return 0.0;
        std::int32_t n = 0, wins = 0;
        for (const ResultRecord& r : records)
            if (locale_jp::CompareText(shops[s], FieldText(r.ShopName)) == 0) {
                ++n;
                if (r.Balance > 0) ++wins;
            }
        return RatePercent(wins, n);
    };
    out.rec.ResultLine = NothingToRecommend();
    // The best starts at rate 0, sum 0 and the first shop. A zero cell can therefore beat the
    // start only through a higher year rate for its shop.
    double bestRate = 0.0;
    std::int32_t bestSum = 0;
    std::size_t bestShop = 0;
    for (std::size_t s = 0; s < ns; ++s)
        for (std::size_t m = 0; m < nm; ++m)
            for (std::size_t w = 0; w < 7; ++w) {
                const RecommendCell& c = at(s, m, w);
                if (c.Visits == 0) continue;
                const double rate = c.WinRate();
                // Ordered tests: a higher rate wins, then a higher sum, then a strictly higher
                // year rate for the shop. A full tie keeps the earlier cell.
                const bool take = rate != bestRate ? rate > bestRate
                                  : c.BalanceSum != bestSum ? c.BalanceSum > bestSum
                                                            : shopRate(s) > shopRate(bestShop);
                if (!take) continue;
                bestRate = rate;
                bestSum = c.BalanceSum;
                bestShop = s;
                out.rec.RecommendedShop = shops[s];
                out.rec.RecommendedMachine = machines[m];
                // Index w follows the record's weekday field, with 0 as Sunday.
                static const char* const kDays[] = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
                out.rec.RecommendedWeekday = sjis::S(kDays[w]);
                out.rec.ResultLine = FormatResultLine(bestSum, bestRate);
            }
    return out;
}

}  // namespace

// Random small years with many ties (few balances, few names, names listed
// twice, names no record has, records of unlisted names and of no weekday),
// the year sorted or not: the choice and every cell agree with the reference.
TEST(ComputeRecommendation, AgreesWithTheListOrderScan) {
    // The pool holds names that differ only in width or case, plus an empty name, so locale
    // matching and duplicates come up often.
    const std::vector<std::string> pool = Names({"A店", "B店", "Ａ店", "b店", "海", "山", ""});
    std::mt19937 rng(20261217);
    for (int round = 0; round < 1500; ++round) {
        auto list = [&] {
            std::vector<std::string> out;
            const int n = static_cast<int>(rng() % 6);
            for (int i = 0; i < n; ++i) out.push_back(pool[rng() % pool.size()]);
            return out;
        };
        const std::vector<std::string> shops = list(), machines = list();
        std::vector<ResultRecord> records;
        const int count = static_cast<int>(rng() % 30);
        // Repeated zeros and 1000s make equal rates and sums common, which exercises the tie
        // rules.
        static const std::int32_t kBalances[] = {-1000, 0, 0, 500, 1000, 1000};
        for (int i = 0; i < count; ++i) {
            ResultRecord r = Visit("", "", static_cast<int>(rng() % 7), kBalances[rng() % 6]);
            SetFieldText(r.ShopName, pool[rng() % pool.size()]);
            SetFieldText(r.MachineName, pool[rng() % pool.size()]);
            // Roughly one record in 20 gets a weekday of 7 to 9, which no cell accepts.
            if (rng() % 20 == 0) r.Weekday = static_cast<std::uint16_t>(7 + rng() % 3);
            records.push_back(r);
        }
        const ReferenceChoice want = Reference(records, shops, machines);
        const Result got = Recommend(records, shops, machines);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(got.rec.RecommendedShop, want.rec.RecommendedShop);
        EXPECT_EQ(got.rec.RecommendedMachine, want.rec.RecommendedMachine);
        EXPECT_EQ(got.rec.RecommendedWeekday, want.rec.RecommendedWeekday);
        EXPECT_EQ(got.rec.ResultLine, want.rec.ResultLine);
        for (std::size_t s = 0; s < shops.size(); ++s)
            for (std::size_t m = 0; m < machines.size(); ++m)
                for (int w = 0; w < 7; ++w) {
                    const RecommendCell a = got.table.Cell(static_cast<int>(s), static_cast<int>(m), w);
                    const RecommendCell& b = want.cells[(s * machines.size() + m) * 7 + static_cast<std::size_t>(w)];
                    // Compares visits, wins and sum of the same (s, m, w) position in both tables,
                    // using the same index formula as Reference.
                    ASSERT_EQ(std::tie(a.Visits, a.Wins, a.BalanceSum), std::tie(b.Visits, b.Wins, b.BalanceSum));
                }
        // Stops after the first failing round so a single fault does not repeat across all 1500
        // rounds.
        if (HasFailure()) break;
    }
}

TEST(AdviceLines, FiveLinesOfTheWindowsTexts) {
    std::vector<ResultRecord> recs;
    // Six wins of 2000 and four losses of 1000 give a sum of 8000 and a rate of 60.0%. The 5-byte
    // "8,000" and its leading byte take 6 bytes, so 6 spaces fill to 12.
    for (int i = 0; i < 10; ++i) recs.push_back(Visit("A店", "海", 3, i < 6 ? 2000 : -1000));
    Advice a = ComputeAdvice(recs, Names({"A店"}), Names({"海"}));
    // Each line is a label and its value joined by a comma, in the order shop, machine, weekday,
    // result line, remark.
    std::vector<std::string> lines = AdviceLines(a);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], sjis::S("お勧め店,A店"));
    EXPECT_EQ(lines[1], sjis::S("お勧め台,海"));
    EXPECT_EQ(lines[2], sjis::S("お勧め曜日,水曜日"));
    EXPECT_EQ(lines[3], sjis::S("この勝率,勝ち金額：") + "\x5C" "8,000" + std::string(6, ' ') + sjis::S(" 勝率：60.0%です"));
    EXPECT_EQ(lines[4], sjis::S("一言,これからです"));
    EXPECT_EQ(a.Remark.Colour, CommentColour::Blue);
}

// Column 0 holds the row headings and row 0 the title. Column 1, rows 1 to 4, hold the choice,
// with the result line in row 4. Cells outside the grid, such as (2,1) and (1,5), come back empty
// on the canvas ink.
TEST(RecommendationCell, HeadingsAndTexts) {
    Recommendation rec{sjis::S("A店"), sjis::S("海"), sjis::S("日曜日"), sjis::S("君には何もお勧めできん！")};
    struct Case {
        int col, row;
        const char* text;
        CellInk ink;
        bool centred;
    } cases[] = {
        {0, 0, "", CellInk::Canvas, false},           {1, 0, "お勧めの奴", CellInk::Top, true},
        {0, 1, "お勧め店", CellInk::Left, true},      {0, 2, "お勧め台", CellInk::Left, true},
        {0, 3, "お勧め曜日", CellInk::Left, true},    {0, 4, "この勝率", CellInk::Left, true},
        {1, 1, "A店", CellInk::Canvas, false},        {1, 2, "海", CellInk::Canvas, false},
        {1, 3, "日曜日", CellInk::Canvas, false},     {1, 4, "君には何もお勧めできん！", CellInk::Canvas, false},
        {2, 1, "", CellInk::Canvas, false},           {1, 5, "", CellInk::Canvas, false},
    };
    for (const Case& c : cases) {
        StatsCell cell = RecommendationCell(c.col, c.row, rec);
        EXPECT_EQ(cell.Text, sjis::S(c.text)) << c.col << "," << c.row;
        EXPECT_EQ(cell.Ink, c.ink) << c.col << "," << c.row;
        EXPECT_EQ(cell.Centred, c.centred) << c.col << "," << c.row;
    }
}
