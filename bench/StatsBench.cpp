// The statistics windows compute their figures when shown: a heavy year of
// 5,000 visits over 400 shop and 400 machine names must stay well under one
// frame (16 ms).
#include "platform/Sjis.h"
#include "stats/MonthStats.h"
#include "stats/WeekdayStats.h"
#include "stats/YearInfo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

struct HeavyYear {
    std::vector<ResultRecord> records;
    std::vector<std::string> shops, machines;

    HeavyYear() {
        char buf[64];
        for (int i = 0; i < 400; ++i) {
            std::snprintf(buf, sizeof buf, "%03d", i);
            shops.push_back(sjis::S("駅前ホール") + buf);
            machines.push_back(sjis::S("ＣＲ海物語") + buf);
        }
        std::mt19937 rng(2026);
        for (int i = 0; i < 5000; ++i) {
            ResultRecord r = EmptyRecord();
            r.Year = 2026;
            r.Month = static_cast<std::uint16_t>(1 + rng() % 12);
            r.Day = static_cast<std::uint16_t>(1 + rng() % 28);
            r.Weekday = static_cast<std::uint16_t>(rng() % 7);
            // Mostly listed names, some unlisted ones.
            SetFieldText(r.ShopName, rng() % 10 ? shops[rng() % 400] : sjis::S("知らない店"));
            SetFieldText(r.MachineName, rng() % 10 ? machines[rng() % 400] : sjis::S("知らない台"));
            r.Investment = static_cast<std::int32_t>(rng() % 50000);
            r.Exchange = static_cast<std::int32_t>(rng() % 80000);
            r.Balance = r.Exchange - r.Investment;
            records.push_back(r);
        }
    }
};

const HeavyYear& Year() {
    static const HeavyYear y;
    return y;
}

void BM_ComputeYearInfo(benchmark::State& state) {
    const HeavyYear& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeYearInfo(y.records, y.shops, y.machines));
}
BENCHMARK(BM_ComputeYearInfo)->Unit(benchmark::kMicrosecond);

void BM_ComputeMonthStats(benchmark::State& state) {
    const HeavyYear& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeMonthStats(y.records));
}
BENCHMARK(BM_ComputeMonthStats)->Unit(benchmark::kMicrosecond);

void BM_ComputeWeekdayStats(benchmark::State& state) {
    const HeavyYear& y = Year();
    for (auto _ : state) benchmark::DoNotOptimize(ComputeWeekdayStats(y.records));
}
BENCHMARK(BM_ComputeWeekdayStats)->Unit(benchmark::kMicrosecond);

}  // namespace
