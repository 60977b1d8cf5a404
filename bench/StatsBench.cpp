// The statistics windows compute their figures when shown. At 5,000 visits
// over 400 shop and 400 machine names each must stay within 10x of the floor,
// a plain pass summing the money fields of every record; all run beside that
// floor in one run. The loaded year carries its name ids (given once at
// loading, BM_IndexNames); the "Texts" runs give them afresh each time.
// 時間と時給 and the floor run at 1,000 visits too, where the names outnumber
// the visits of each name.
#include "BenchYear.h"
#include "core/advice/Recommendation.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameStats.h"
#include "core/stats/PlayTime.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"

#include <benchmark/benchmark.h>

#include <map>

using namespace solbeck;

namespace {

const bench::Year& Year(int count = 5000) { return bench::MakeYear(count, 400); }

const LoadedYear& Loaded(int count = 5000) {
    static std::map<int, LoadedYear> years;
    LoadedYear& y = years[count];
    if (y.Records.empty()) {
        y.Records = Year(count).records;
        y.Names = IndexNames(y.Records);
    }
    return y;
}

int Visits(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_SumFieldsFloor(benchmark::State& state) { bench::SumFieldsFloor(state, Year(Visits(state)).records); }
BENCHMARK(BM_SumFieldsFloor)->Arg(1000)->Arg(5000)->ArgName("visits")->Unit(benchmark::kMicrosecond);

void BM_IndexNames(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(IndexNames(Year().records));
}
BENCHMARK(BM_IndexNames)->Unit(benchmark::kMicrosecond);

void BM_ComputeYearInfo(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeLoadedYearInfo(Loaded(), y.shops, y.machines));
}
BENCHMARK(BM_ComputeYearInfo)->Unit(benchmark::kMicrosecond);

void BM_ComputeYearInfoTexts(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeYearInfo(y.records, y.shops, y.machines));
}
BENCHMARK(BM_ComputeYearInfoTexts)->Unit(benchmark::kMicrosecond);

void BM_ComputeAdvice(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeLoadedAdvice(Loaded(), y.shops, y.machines));
}
BENCHMARK(BM_ComputeAdvice)->Unit(benchmark::kMicrosecond);

void BM_ComputeAdviceTexts(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeAdvice(y.records, y.shops, y.machines));
}
BENCHMARK(BM_ComputeAdviceTexts)->Unit(benchmark::kMicrosecond);

void BM_ComputeTimeStats(benchmark::State& state) {
    const LoadedYear& year = Loaded(Visits(state));
    for (auto _ : state) benchmark::DoNotOptimize(ComputeLoadedTimeStats(year));
}
BENCHMARK(BM_ComputeTimeStats)->Arg(1000)->Arg(5000)->ArgName("visits")->Unit(benchmark::kMicrosecond);

void BM_ComputeTimeStatsTexts(benchmark::State& state) {
    const std::vector<ResultRecord>& records = Year(Visits(state)).records;
    for (auto _ : state) benchmark::DoNotOptimize(ComputeTimeStats(records));
}
BENCHMARK(BM_ComputeTimeStatsTexts)->Arg(1000)->Arg(5000)->ArgName("visits")->Unit(benchmark::kMicrosecond);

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

// 店別情報 (the machine and event windows take the same path).
void BM_ComputeNameStats(benchmark::State& state) {
    const bench::Year& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeLoadedNameStats(Loaded(), y.shops, NameField::Shop));
}
BENCHMARK(BM_ComputeNameStats)->Unit(benchmark::kMicrosecond);

// 収支検索 for one shop and one machine on Sundays.
void BM_RunBalanceSearch(benchmark::State& state) {
    const bench::Year& y = Year();
    SearchCriteria c;
    c.Shop = y.shops[7];
    c.Machine = y.machines[3];
    c.WeekdayItem = 1;
    for (auto _ : state) benchmark::DoNotOptimize(RunLoadedBalanceSearch(Loaded(), c));
}
BENCHMARK(BM_RunBalanceSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
