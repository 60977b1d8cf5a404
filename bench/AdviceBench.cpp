// ComputeRecommendation over a large year: 5,000 visits spread over 400 shop
// names and 400 machine names.
#include "BenchYear.h"
#include "core/advice/Recommendation.h"
#include "core/platform/Locale.h"

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

const bench::Year& Arg(const benchmark::State& state, int records) {
    return bench::MakeYear(records, static_cast<int>(state.range(1)));
}

void BM_ComputeRecommendation(benchmark::State& state) {
    const bench::Year& y = Arg(state, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        RecommendTable table;
        SummaryBlock summary;
        Recommendation rec = ComputeRecommendation(y.records, y.shops, y.machines, table, summary);
        benchmark::DoNotOptimize(rec);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComputeRecommendation)->Args({5000, 400})->Args({5000, 50})->Args({500, 50})->Unit(benchmark::kMicrosecond);

// The part of the above that is the locale comparison itself: one collation
// key per listed name (both lists), the floor of mapping names through it.
void BM_ListSortKeys(benchmark::State& state) {
    const bench::Year& y = bench::MakeYear(0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& s : y.shops) benchmark::DoNotOptimize(locale_jp::SortKey(s));
        for (const std::string& s : y.machines) benchmark::DoNotOptimize(locale_jp::SortKey(s));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_ListSortKeys)->Arg(400)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
