// A column click on a year of 5,000 visits for every column, in both
// directions, on random and on already ordered years (a ledger is mostly
// entered in date order); and the balance column at 5,000 and 20,000 visits
// beside the exchange procedure run step by step (what the list did before)
// and beside a plain stable sort of the same keys (the floor). Goal: 20,000
// visits of distinct amounts under 10 ms.
#include "BenchYear.h"
#include "core/year/YearList.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace solbeck;

namespace {

std::vector<ResultRecord> HeavyYear(bool dateOrder) {
    const char* names[] = {"駅前パチンコ", "北口", "ｴｷﾏｴ", "Ａ店", "a店", "海物語", "番長", "ジャグラー", "新装", ""};
    std::mt19937 rng(2026);
    std::vector<ResultRecord> recs;
    for (int i = 0; i < 5000; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = 2026;
        r.Month = static_cast<std::uint16_t>(dateOrder ? 1 + i * 12 / 5000 : 1 + rng() % 12);
        r.Day = static_cast<std::uint16_t>(dateOrder ? 1 + i % 28 : 1 + rng() % 28);
        SetFieldText(r.ShopName, sjis::S(names[rng() % 10]));
        SetFieldText(r.MachineName, sjis::S(names[rng() % 10]));
        SetFieldText(r.EventName, sjis::S(names[rng() % 10]));
        r.Investment = static_cast<std::int32_t>(rng() % 50) * 1000;
        r.Exchange = static_cast<std::int32_t>(rng() % 80) * 500;
        r.Balance = r.Exchange - r.Investment;
        r.FileIndex = i;
        recs.push_back(r);
    }
    return recs;
}

void BM_SortColumn(benchmark::State& state) {
    const std::vector<ResultRecord> year = HeavyYear(state.range(2) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, static_cast<int>(state.range(0)), state.range(1) != 0);
        benchmark::DoNotOptimize(recs.data());
    }
}
BENCHMARK(BM_SortColumn)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}, {0, 1}})
    ->ArgNames({"column", "descending", "dateOrder"})
    ->Unit(benchmark::kMillisecond);

// The second click on a header: the year is already in the other direction of
// the same column, the procedure's costliest case (every step exchanges).
void BM_SortColumnSecondClick(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    std::vector<ResultRecord> year = HeavyYear(false);
    SortRecords(year, column, false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, column, true);
        benchmark::DoNotOptimize(recs.data());
    }
}
BENCHMARK(BM_SortColumnSecondClick)->DenseRange(0, 6)->ArgName("column")->Unit(benchmark::kMillisecond);

// A year whose balances are nearly all different (random in two million yen),
// or, with ties, one of 80 amounts.
std::vector<ResultRecord> Amounts(int count, unsigned seed, bool ties) {
    std::mt19937 rng(seed);
    std::vector<ResultRecord> year;
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Balance = ties ? static_cast<std::int32_t>(rng() % 80) * 500 - 20000
                         : static_cast<std::int32_t>(rng() % 2000000) - 1000000;
        r.FileIndex = i;
        year.push_back(r);
    }
    return year;
}

// The balance column, first click (random year) or second click (the year in
// the other direction, where every step of the procedure exchanges).
std::vector<ResultRecord> BalanceYear(const benchmark::State& state) {
    std::vector<ResultRecord> year = Amounts(static_cast<int>(state.range(0)), 5, state.range(1) != 0);
    if (state.range(2) != 0) SortRecords(year, 5, false);
    return year;
}

void BM_SortBalance(benchmark::State& state) {
    const std::vector<ResultRecord> year = BalanceYear(state);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, 5, true);
        benchmark::DoNotOptimize(recs.data());
    }
}

// The exchange procedure itself on the same keys, every step taken: what a
// click cost before.
void BM_SortBalanceStepByStep(benchmark::State& state) {
    const std::vector<ResultRecord> year = BalanceYear(state);
    for (auto _ : state) {
        std::vector<std::int32_t> key(year.size());
        for (std::size_t i = 0; i < year.size(); ++i) key[i] = -year[i].Balance;
        std::vector<std::uint32_t> index(year.size());
        std::iota(index.begin(), index.end(), 0u);
        for (std::size_t i = 0; i + 1 < key.size(); ++i)
            for (std::size_t j = i + 1; j < key.size(); ++j)
                if (key[i] > key[j]) {
                    std::swap(key[i], key[j]);
                    std::swap(index[i], index[j]);
                }
        std::vector<ResultRecord> sorted;
        sorted.reserve(year.size());
        for (std::uint32_t k : index) sorted.push_back(year[k]);
        benchmark::DoNotOptimize(sorted.data());
    }
}

// A stable sort of the same keys, the records placed once: the floor.
void BM_SortBalanceFloor(benchmark::State& state) {
    const std::vector<ResultRecord> year = BalanceYear(state);
    for (auto _ : state) {
        std::vector<std::pair<std::int32_t, std::uint32_t>> keyed(year.size());
        for (std::size_t i = 0; i < year.size(); ++i) keyed[i] = {-year[i].Balance, static_cast<std::uint32_t>(i)};
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<ResultRecord> sorted;
        sorted.reserve(year.size());
        for (const auto& k : keyed) sorted.push_back(year[k.second]);
        benchmark::DoNotOptimize(sorted.data());
    }
}

#define BALANCE_ARGS                                                               \
    ArgsProduct({{5000, 20000}, {0, 1}, {0, 1}})->ArgNames({"visits", "ties", "secondClick"}) \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_SortBalance)->BALANCE_ARGS;
BENCHMARK(BM_SortBalanceStepByStep)->BALANCE_ARGS->Iterations(2);
BENCHMARK(BM_SortBalanceFloor)->BALANCE_ARGS;

// The shop column at 5,000 visits over 400 names: one collation key per
// distinct name, beside one per record (what the list did before).
void BM_SortShopColumn(benchmark::State& state) {
    const std::vector<ResultRecord>& year = bench::MakeYear(5000, 400).records;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, 1, false);
        benchmark::DoNotOptimize(recs.data());
    }
}
BENCHMARK(BM_SortShopColumn)->Unit(benchmark::kMillisecond);

void BM_ShopKeysPerRecord(benchmark::State& state) {
    const std::vector<ResultRecord>& year = bench::MakeYear(5000, 400).records;
    for (auto _ : state) {
        std::vector<std::string> keys(year.size());
        for (std::size_t i = 0; i < year.size(); ++i) keys[i] = locale_jp::SortKey(FieldText(year[i].ShopName));
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_ShopKeysPerRecord)->Unit(benchmark::kMillisecond);

}  // namespace
