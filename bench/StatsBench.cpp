// The statistics windows compute their figures when shown: a heavy year of
// 5,000 visits over 400 shop and 400 machine names must stay well under one
// frame (16 ms).
#include "BenchYear.h"
#include "core/stats/MonthStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

const bench::Year& Year() { return bench::MakeYear(5000, 400); }

void BM_ComputeYearInfo(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeYearInfo(y.records, y.shops, y.machines));
}
BENCHMARK(BM_ComputeYearInfo)->Unit(benchmark::kMicrosecond);

void BM_ComputeMonthStats(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMonthStats(y.records));
}
BENCHMARK(BM_ComputeMonthStats)->Unit(benchmark::kMicrosecond);

void BM_ComputeWeekdayStats(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeWeekdayStats(y.records));
}
BENCHMARK(BM_ComputeWeekdayStats)->Unit(benchmark::kMicrosecond);

}  // namespace
