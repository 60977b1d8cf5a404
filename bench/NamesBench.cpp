// The per-name windows and the balance search over a heavy year: 5,000 visits,
// 400 shop, 400 machine and 400 event names. Both must stay well under one
// frame (16 ms), the name lookups included.
#include "BenchYear.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/NameStats.h"

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

const bench::Year& Year() { return bench::MakeYear(5000, 400); }

void BM_ComputeNameStats(benchmark::State& state) {
    const bench::Year& y = Year();
    const NameField field = static_cast<NameField>(state.range(0));
    const std::vector<std::string>& names =
        field == NameField::Shop ? y.shops : field == NameField::Machine ? y.machines : y.events;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeNameStats(y.records, names, field));
}
BENCHMARK(BM_ComputeNameStats)
    ->ArgName("field")
    ->Arg(static_cast<int>(NameField::Shop))
    ->Arg(static_cast<int>(NameField::Machine))
    ->Arg(static_cast<int>(NameField::Event))
    ->Unit(benchmark::kMicrosecond);

void BM_RunBalanceSearch(benchmark::State& state) {
    const bench::Year& y = Year();
    SearchCriteria c;
    if (state.range(0) >= 1) c.Shop = y.shops[123];
    if (state.range(0) >= 2) c.Machine = y.machines[45];
    if (state.range(0) >= 3) c.Event = y.events[6];
    if (state.range(0) >= 4) c.WeekdayItem = 3;
    for (auto _ : state) benchmark::DoNotOptimize(RunBalanceSearch(y.records, c));
}
// 0: no condition; 4: shop, machine, event and weekday.
BENCHMARK(BM_RunBalanceSearch)->ArgName("conditions")->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
