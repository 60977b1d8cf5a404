// A column click on a year of 5,000 visits: the exchange sort must stay well
// under 50 ms for every column, in both directions, on random and on
// already ordered years (a ledger is mostly entered in date order).
#include "core/year/YearList.h"
#include "core/platform/Sjis.h"

#include <benchmark/benchmark.h>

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

// A year whose balances are nearly all different (random in two million yen).
std::vector<ResultRecord> DistinctAmounts(int count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<ResultRecord> year;
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Balance = static_cast<std::int32_t>(rng() % 2000000) - 1000000;
        r.FileIndex = i;
        year.push_back(r);
    }
    return year;
}

// The same on amounts that are nearly all different (the balance column of a
// busy year): every step of every pass exchanges.
void BM_SortSecondClickDistinct(benchmark::State& state) {
    std::vector<ResultRecord> year = DistinctAmounts(static_cast<int>(state.range(0)), 5);
    SortRecords(year, 5, false);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, 5, true);
        benchmark::DoNotOptimize(recs.data());
    }
}
BENCHMARK(BM_SortSecondClickDistinct)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A random year of nearly all different amounts, sorted once.
void BM_SortRandomDistinct(benchmark::State& state) {
    const std::vector<ResultRecord> year = DistinctAmounts(static_cast<int>(state.range(0)), 6);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<ResultRecord> recs = year;
        state.ResumeTiming();
        SortRecords(recs, 5, false);
        benchmark::DoNotOptimize(recs.data());
    }
}
BENCHMARK(BM_SortRandomDistinct)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
