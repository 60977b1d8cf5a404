// The per-name windows and the balance search over a heavy year: 5,000 visits,
// 400 shop, 400 machine and 400 event names. Both must stay well under one
// frame (16 ms), the name lookups included.
#include "platform/Sjis.h"
#include "stats/BalanceSearch.h"
#include "stats/NameStats.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

namespace {

struct HeavyYear {
    std::vector<ResultRecord> records;
    std::vector<std::string> shops, machines, events;

    HeavyYear() {
        char buf[64];
        for (int i = 0; i < 400; ++i) {
            std::snprintf(buf, sizeof buf, "%03d", i);
            shops.push_back(sjis::S("駅前ホール") + buf);
            machines.push_back(sjis::S("ＣＲ海物語") + buf);
            events.push_back(sjis::S("新装開店") + buf);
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
            SetFieldText(r.EventName, rng() % 3 ? events[rng() % 400] : std::string());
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

void BM_ComputeNameStats(benchmark::State& state) {
    const HeavyYear& y = Year();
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
    const HeavyYear& y = Year();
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
