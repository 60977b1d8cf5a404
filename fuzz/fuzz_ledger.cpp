// A year ledger file of any content, through loading and every computation and
// writer that a loaded year feeds: the statistics, the search, the
// recommendation and comment, the graph series and bar geometry.
#include "FuzzSupport.h"
#include "core/advice/Recommendation.h"
#include "core/graphs/BalanceGraph.h"
#include "core/graphs/BarTables.h"
#include "core/year/LoadedYear.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "core/storage/DataStore.h"

#include <cstdlib>

using namespace solbeck;

namespace {

// Name lists that meet the records: the first few names of each field, an
// empty-looking one and one that is in no record.
std::vector<std::string> NamesFrom(const LoadedYear& year, NameField field) {
    // The two fixed entries keep the list from ever being empty, so back() in the search below is
    // always valid; with records present, back() is the last non-empty name among the first six
    // records.
    std::vector<std::string> names{"\x82\xA0", "x"};
    for (int i = 0; i < year.Count() && i < 6; ++i) {
        std::string n(NameFieldText(year.Records[static_cast<std::size_t>(i)], field));
        if (!n.empty()) names.push_back(n);
    }
    return names;
}

void Graphs(const std::vector<ResultRecord>& records) {
    graphs::BarTable months = graphs::MonthBalances(records);
    graphs::BarCells cells{24, 244, 465, 0, 20};
    for (std::int64_t a : months.Amounts) graphs::LayOutBarRow(a, months.BarScale, cells, 2);
    // Months 0 and 13 lie outside 1..12, so the day tables, status texts and series also run with
    // months out of range.
    for (int month : {0, 1, 2, 12, 13}) {
        graphs::BarTable days = graphs::DayBalances(records, month);
        for (std::int64_t a : days.Amounts) graphs::LayOutBarRow(a, days.BarScale, cells, 2);
        graphs::StatusTexts(records, month);
        for (graphs::SeriesKind kind : {graphs::SeriesKind::RunningTotal, graphs::SeriesKind::PerDay}) {
            graphs::DaySeries s = graphs::ComputeDaySeries(records, month, kind);
            // Each series is laid out with two metric sets that differ only in their first two
            // values.
            for (graphs::GraphMetrics m : {graphs::GraphMetrics{600, 300, 12, 80, 14}, graphs::GraphMetrics{3, 2, 12, 80, 14}})
                graphs::LayOutGraph(s, m);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = ScratchFolder();
    std::string ledger = WriteScratch("2026度成績.TLR", data, size);
    DataStore store(dir);
    LoadedYear year;
    // Loading must take every whole record and drop a trailing partial one; with a record size of
    // 100, 250 bytes would have to give 2.
    int count = LoadYear(year, store, ledger);
    if (count != static_cast<int>(size / kRecordSize) || count != year.Count()) std::abort();
    const std::vector<ResultRecord>& records = year.Records;

    const std::vector<std::string> shops = NamesFrom(year, NameField::Shop);
    const std::vector<std::string> machines = NamesFrom(year, NameField::Machine);
    const std::vector<std::string> events = NamesFrom(year, NameField::Event);
    // Every writer below targets this one file, and nothing written is ever read back.
    const std::string out = dir + "out.txt";

    WriteYearText(out, ComputeYearInfo(records, shops, machines));
    WriteMonthText(out, ComputeMonthStats(records));
    WriteWeekdayText(out, ComputeWeekdayStats(records));
    // The pairs hold pointers to the lists, so copying each pair into the binding never copies a
    // list.
    for (auto [field, names] : {std::pair{NameField::Shop, &shops}, std::pair{NameField::Machine, &machines},
                                std::pair{NameField::Event, &events}})
        WriteNameStatsText(out, ComputeNameStats(records, *names, field), *names, field);

    // Default criteria run first, then criteria built from names that may be the fixed "x" and so
    // match no record.
    SearchCriteria all;
    RunBalanceSearch(records, all);
    SearchCriteria some;
    some.Shop = shops.back();
    some.Machine = machines.back();
    some.Event = events.back();
    // size % 8 lies in 0..7, so the input length picks the weekday item.
    some.WeekdayItem = size % 8;
    SearchRows rows = RunBalanceSearch(records, some);
    // A 6 by 4 grid of cells is read whatever number of rows the search returned.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) SearchCell(c, r, rows);

    // ComputeAdvice runs the recommendation and the comment; AdviceLines then formats every field
    // of its result.
    Advice advice = ComputeAdvice(records, shops, machines);
    AdviceLines(advice);

    Graphs(records);
    return 0;
}
