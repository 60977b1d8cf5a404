// The name ids given when a year is loaded: every figure computed from them
// equals the one computed from the records' texts, also after header clicks
// have moved the records, and stale ids are never used.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "core/advice/Recommendation.h"
#include "core/platform/Sjis.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/NameStats.h"
#include "core/stats/PlayTime.h"
#include "core/stats/YearInfo.h"
#include "core/year/YearList.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Everything the three figures show, as one text.
std::string Figures(const YearFigures& f, const Advice& a, const TimeStats& t) {
    // Serialises the best and worst names, the won and lost months, the advice choice and every
    // named play-time figure into one string, so a single comparison checks them all.
    std::ostringstream out;
    const YearInfo& i = f.Info;
    for (const NamedBalance* n : {&i.BestShop, &i.BestMachine, &i.WorstShop, &i.WorstMachine})
        out << n->Name << '=' << n->Balance << ';';
    out << i.WonMonth.Month << ',' << i.WonMonth.Sums.Balance << ',' << i.LostMonth.Month << ','
        << i.LostMonth.Sums.Investment << '|' << a.Choice.RecommendedShop << ',' << a.Choice.RecommendedMachine << ','
        << a.Choice.RecommendedWeekday << ',' << a.Choice.ResultLine << '|';
    for (const auto* names : {&t.Shops, &t.Machines, &t.Events})
        for (const NamedTime& n : *names)
            out << n.Name << '=' << n.Figures.Visits << '/' << n.Figures.Minutes << '/' << n.Figures.TimedBalance << ';';
    return out.str();
}

// The per-name windows of the three fields over the list, and 収支検索 for
// every name as shop, machine and event (with and without a weekday).
template <class NameStatsOf, class SearchOf>
std::string NameFigures(const std::vector<std::string>& list, const std::vector<std::string>& chosen,
                        NameStatsOf nameStats, SearchOf search) {
    // Takes the name statistics and the search as callables, so the same text can be built from
    // the id-based and the text-based functions.
    std::ostringstream out;
    for (NameField field : kNameFields) {
        const NameStatsResult r = nameStats(list, field);
        out << r.Summary.Count << ',' << r.Summary.Totals.Balance << ':';
        for (const GroupStats& g : r.Names) out << g.Visits << '/' << g.BalanceSum << '/' << g.Wins << ';';
        out << '|';
    }
    // Appends the visits over all records, then the matches' visits, balance sum and wins.
    auto rows = [&](const SearchCriteria& c) {
        const SearchRows r = search(c);
        out << r.AllRecords.Visits << ',' << r.Matches.Visits << ',' << r.Matches.BalanceSum << ',' << r.Matches.Wins
            << ';';
    };
    for (const std::string& name : chosen) {
        // Each name is searched as the shop alone, as the machine alone, then as machine and event
        // together, since Machine stays set when Event is added.
        for (int weekday : {0, 3}) {
            SearchCriteria c;
            c.WeekdayItem = weekday;
            c.Shop = name;
            rows(c);
            c.Shop.reset();
            c.Machine = name;
            rows(c);
            c.Event = name;
            rows(c);
        }
    }
    return out.str();
}

}  // namespace

TEST(YearNames, FiguresFromTheIdsEqualThoseFromTheTextsAfterEveryClick) {
    // Spellings of one name in other widths and scripts, the empty name and
    // names in no list.
    const char* names[] = {"駅前", "ｴｷﾏｴ", "エキマエ", "えきまえ", "Ａ", "A", "a", "", "北口"};
    std::vector<std::string> list;
    // The list holds 駅前 twice and the empty name.
    for (const char* n : {"Ａ", "駅前", "エキマエ", "", "a", "駅前"}) list.push_back(sjis::S(n));
    std::mt19937 rng(9);
    std::vector<ResultRecord> recs;
    for (int i = 0; i < 300; ++i) {
        ResultRecord r = MakeRecord(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                                    names[rng() % 9], names[rng() % 9], static_cast<std::int32_t>(rng() % 9) * 1000,
                                    static_cast<std::int32_t>(rng() % 17) * 1000, names[rng() % 9]);
        // Values 0..6 are real weekdays; 7 is out of range.
        r.Weekday = static_cast<std::uint16_t>(rng() % 8);  // 7: damaged
        r.StartHour = static_cast<std::uint16_t>(10 + rng() % 3);
        r.EndHour = static_cast<std::uint16_t>(12 + rng() % 9);
        recs.push_back(r);
    }
    TempFolder tmp;
    // Writing the records to a ledger means the ids come from a real load.
    WriteLedger(tmp.File("2026度成績.TLR"), recs);
    DataStore store(tmp.Path());
    LoadedYear year;
    ASSERT_EQ(LoadYear(year, store, tmp.File("2026度成績.TLR")), 300);
    EXPECT_FALSE(year.NamesCurrent()) << "given on first need, not while reading";
    NamesOf(year);
    ASSERT_TRUE(year.NamesCurrent());

    // fromIds uses the Loaded functions that read the ids; fromTexts compares the record texts
    // directly.
    auto fromIds = [&] {
        return Figures(ComputeLoadedYearInfo(year, list, list), ComputeLoadedAdvice(year, list, list),
                       ComputeLoadedTimeStats(year));
    };
    auto fromTexts = [&] {
        return Figures(ComputeYearInfo(year.Records, list, list), ComputeAdvice(year.Records, list, list),
                       ComputeTimeStats(year.Records));
    };
    std::vector<std::string> chosen;
    for (const char* n : names) chosen.push_back(sjis::S(n));
    // A name carried by no record.
    chosen.push_back(sjis::S("無い名前"));
    auto namesFromIds = [&] {
        return NameFigures(
            list, chosen, [&](const auto& l, NameField f) { return ComputeLoadedNameStats(year, l, f); },
            [&](const SearchCriteria& c) { return RunLoadedBalanceSearch(year, c); });
    };
    auto namesFromTexts = [&] {
        return NameFigures(
            list, chosen, [&](const auto& l, NameField f) { return ComputeNameStats(year.Records, l, f); },
            [&](const SearchCriteria& c) { return RunBalanceSearch(year.Records, c); });
    };
    SortDirections dirs;
    // Column -1 changes nothing; 1 and 6 are each clicked twice to cover both directions.
    for (int column : {-1, 1, 1, 2, 6, 5, 0, 6}) {
        SortByColumn(year, column, dirs);
        // Sorting moves the records without making the ids stale.
        ASSERT_TRUE(year.NamesCurrent());
        ASSERT_EQ(fromIds(), fromTexts()) << "after column " << column;
        ASSERT_EQ(namesFromIds(), namesFromTexts()) << "after column " << column;
    }
    // Records changed by hand: the ids no longer fit and are not used.
    year.Records.erase(year.Records.begin());
    // Removing a record makes the ids no longer fit the records.
    EXPECT_FALSE(year.NamesCurrent());
    // With stale ids, the Loaded functions must still give the text-based figures.
    EXPECT_EQ(fromIds(), fromTexts());
    EXPECT_EQ(namesFromIds(), namesFromTexts());
}
