// The play-time figures of a year of 5,000 visits (with their spreadsheet
// file), and the lifetime figures of a folder of 20 ledgers of 1,000 visits,
// from reading the files to the figures.
#include "TimeLifeYears.h"

#include "core/stats/PlayTime.h"
#include "core/year/Lifetime.h"

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

void BM_TimeStats(benchmark::State& state) {
    const std::vector<ResultRecord> year = bench::TimedYear(2026, static_cast<int>(state.range(0)), 50);
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTimeStats(year));
}
BENCHMARK(BM_TimeStats)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TimeStatsFile(benchmark::State& state) {
    const TimeStats stats = ComputeTimeStats(bench::TimedYear(2026, 5000, 50));
    for (auto _ : state) benchmark::DoNotOptimize(TimeStatsCsv(stats).Bytes().size());
}
BENCHMARK(BM_TimeStatsFile)->Unit(benchmark::kMicrosecond);

void BM_Lifetime(benchmark::State& state) {
    const std::string& folder = bench::LedgerFolder(20, 1000);
    for (auto _ : state) {
        LifetimeFigures f = ComputeLifetime(folder);
        if (f.Years.size() != 20) return state.SkipWithError("ledgers not read");
        benchmark::DoNotOptimize(f.Total.Balance);
    }
}
BENCHMARK(BM_Lifetime)->Unit(benchmark::kMillisecond);

}  // namespace
