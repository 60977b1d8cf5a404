// Everything a loaded year feeds, at the sizes a player may reach: loading the
// ledger file, the month-filtered rows, their texts and totals, every
// statistics computation, the search, the recommendation and the graph series,
// on years of 300, 5,000 and 20,000 visits over 50 or 400 names per list.
#include "core/advice/Recommendation.h"
#include "core/graphs/BalanceGraph.h"
#include "core/graphs/BarTables.h"
#include "core/year/LoadedYear.h"
#include "core/year/YearList.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "BenchYear.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace solbeck;

namespace {

using bench::MakeYear;
using bench::Year;

// range(0) is the visit count and range(1) the names per list, as Sizes registers them.
const Year& Arg(const benchmark::State& state) {
    return MakeYear(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// Registers six argument pairs, each count with each name total, e.g. {5000, 400}.
void Sizes(benchmark::internal::Benchmark* b) {
    for (int count : {300, 5000, 20000})
        for (int names : {50, 400}) b->Args({count, names});
    b->Unit(benchmark::kMicrosecond);
}

void BM_LoadYear(benchmark::State& state) {
    const Year& y = Arg(state);
    DataStore store(y.folder);
    // One LoadedYear is reused across iterations, so every iteration after the first loads into an
    // object already used.
    LoadedYear loaded;
    for (auto _ : state) benchmark::DoNotOptimize(LoadYear(loaded, store, y.ledger));
}
BENCHMARK(BM_LoadYear)->Apply(Sizes);

// The ledger read as at start-up: into memory the process has not touched yet
// (every block of this size is mapped afresh), as the year list's first one is.
void BM_ReadLedgerIntoFreshMemory(benchmark::State& state) {
    const Year& y = Arg(state);
    DataStore store(y.folder);
    ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    for (auto _ : state) {
        std::vector<ResultRecord> records;
        benchmark::DoNotOptimize(store.ReadLedger(y.ledger, records));
        // Keeps the buffer itself observed, not only the read's result.
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_ReadLedgerIntoFreshMemory)->Apply(Sizes);

void BM_FillRowsAllMonths(benchmark::State& state) {
    const Year& y = Arg(state);
    for (auto _ : state) {
        // Rows are listed anew each iteration, so the month filter is timed along with the texts.
        std::vector<int> rows = ListRows(y.records, 0);
        for (int k : RowRecords(y.records, rows)) benchmark::DoNotOptimize(RowTexts(y.records[static_cast<std::size_t>(k)]));
    }
}
BENCHMARK(BM_FillRowsAllMonths)->Apply(Sizes);

void BM_Totals(benchmark::State& state) {
    const Year& y = Arg(state);
    // Rows and selection are made once, so only the totals and their texts are timed.
    std::vector<int> rows = ListRows(y.records, 0);
    std::vector<bool> selected(rows.size());
    // Every third row is selected: of 300 rows, indices 0, 3, ..., 297, which is 100.
    for (std::size_t i = 0; i < selected.size(); i += 3) selected[i] = true;
    for (auto _ : state) benchmark::DoNotOptimize(StatusTexts(ComputeTotals(y.records, rows, selected)));
}
BENCHMARK(BM_Totals)->Apply(Sizes);

void BM_AllStatistics(benchmark::State& state) {
    const Year& y = Arg(state);
    // One iteration runs all six computations, so the time reported is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeYearInfo(y.records, y.shops, y.machines));
        benchmark::DoNotOptimize(ComputeMonthStats(y.records));
        benchmark::DoNotOptimize(ComputeWeekdayStats(y.records));
        benchmark::DoNotOptimize(ComputeNameStats(y.records, y.shops, NameField::Shop));
        benchmark::DoNotOptimize(ComputeNameStats(y.records, y.machines, NameField::Machine));
        benchmark::DoNotOptimize(ComputeNameStats(y.records, y.events, NameField::Event));
    }
}
BENCHMARK(BM_AllStatistics)->Apply(Sizes);

void BM_Search(benchmark::State& state) {
    const Year& y = Arg(state);
    SearchCriteria c;
    // Criteria are fixed outside the loop; only Shop and WeekdayItem are set, the rest keep
    // SearchCriteria's defaults.
    c.Shop = y.shops[1];
    c.WeekdayItem = 6;
    for (auto _ : state) benchmark::DoNotOptimize(RunBalanceSearch(y.records, c));
}
BENCHMARK(BM_Search)->Apply(Sizes);

void BM_Recommendation(benchmark::State& state) {
    const Year& y = Arg(state);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAdvice(y.records, y.shops, y.machines));
}
BENCHMARK(BM_Recommendation)->Apply(Sizes);

void BM_GraphSeries(benchmark::State& state) {
    const Year& y = Arg(state);
    // The four graph computations run together each iteration over the whole year.
    for (auto _ : state) {
        benchmark::DoNotOptimize(graphs::MonthBalances(y.records));
        benchmark::DoNotOptimize(graphs::DayBalances(y.records, 5));
        benchmark::DoNotOptimize(graphs::ComputeDaySeries(y.records, 5, graphs::SeriesKind::RunningTotal));
        benchmark::DoNotOptimize(graphs::StatusTexts(y.records, 5));
    }
}
BENCHMARK(BM_GraphSeries)->Apply(Sizes);

}  // namespace

// Runs every benchmark above for each of the six size pairs.
BENCHMARK_MAIN();
