// ComputeRecommendation over a large year: 5,000 visits spread over 400 shop
// names and 400 machine names.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "advice/Recommendation.h"
#include "platform/Sjis.h"

namespace {

struct Year {
    std::vector<ResultRecord> records;
    std::vector<std::string> shops;
    std::vector<std::string> machines;
};

Year MakeYear(int recordCount, int names) {
    Year y;
    for (int i = 0; i < names; ++i) {
        y.shops.push_back(sjis::S("パーラー駅前") + std::to_string(i) + sjis::S("号店"));
        y.machines.push_back(sjis::S("ＣＲ海物語") + std::to_string(i));
    }
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> pick(0, names + names / 10);  // some names not listed
    std::uniform_int_distribution<int> weekday(0, 6);
    std::uniform_int_distribution<std::int32_t> money(0, 60000);
    for (int i = 0; i < recordCount; ++i) {
        ResultRecord r = EmptyRecord();
        int s = pick(rng), m = pick(rng);
        SetFieldText(r.ShopName, s < names ? y.shops[static_cast<std::size_t>(s)] : "unlisted" + std::to_string(s));
        SetFieldText(r.MachineName, m < names ? y.machines[static_cast<std::size_t>(m)] : "unlisted" + std::to_string(m));
        r.Weekday = static_cast<std::uint16_t>(weekday(rng));
        r.Investment = money(rng);
        r.Exchange = money(rng);
        r.Balance = r.Exchange - r.Investment;
        y.records.push_back(r);
    }
    return y;
}

void BM_ComputeRecommendation(benchmark::State& state) {
    Year y = MakeYear(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        RecommendTable table;
        SummaryBlock summary;
        Recommendation rec = ComputeRecommendation(y.records, y.shops, y.machines, table, summary);
        benchmark::DoNotOptimize(rec);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_ComputeRecommendation)->Args({5000, 400})->Args({5000, 50})->Args({500, 50})->Unit(benchmark::kMicrosecond);


// The part of the above that is the locale comparison itself: one collation
// key per listed name (both lists), the floor of mapping names through it.
#include "platform/Locale.h"
namespace {
void BM_ListSortKeys(benchmark::State& state) {
    Year y = MakeYear(0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& s : y.shops) benchmark::DoNotOptimize(locale_jp::SortKey(s));
        for (const std::string& s : y.machines) benchmark::DoNotOptimize(locale_jp::SortKey(s));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
}  // namespace
BENCHMARK(BM_ListSortKeys)->Arg(400)->Arg(50)->Unit(benchmark::kMicrosecond);
