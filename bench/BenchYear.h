#pragma once
// The benchmarks' years: a ledger of `count` visits spread over `names` shops,
// machines and events, most with play times, spins and bonus counts, made once per size and written to a folder of its own.
#include <benchmark/benchmark.h>

#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/Weekday.h"
#include "core/storage/ResultRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace solbeck {

namespace bench {

// What a player writes down besides the money, as the sample years have it:
// four visits in five timed (a few past midnight), with total spins and bonus
// counts. Its own generator, so that a year's names and amounts stay as they were.
inline void GivePlay(ResultRecord& r, std::mt19937& rng) {
    if (rng() % 5 == 0) return;
    r.StartHour = static_cast<std::uint16_t>(9 + rng() % 12);
    r.StartMinute = static_cast<std::uint16_t>(rng() % 12);
    r.EndHour = static_cast<std::uint16_t>((r.StartHour + 1 + rng() % 8) % 24);
    r.EndMinute = static_cast<std::uint16_t>(rng() % 12);
    r.Spins = static_cast<std::int32_t>(200 + rng() % 3000);
    r.BigCount = static_cast<std::int32_t>(rng() % 12);
    r.RegCount = static_cast<std::int32_t>(rng() % 8);
    r.StreakCount = static_cast<std::int32_t>(rng() % 6);
}

struct Year {
    std::vector<ResultRecord> records;
    std::vector<std::string> shops, machines, events;
    std::string folder, ledger;
};

// One year per (records, names), made once and written to a ledger file.
inline const Year& MakeYear(int count, int names) {
    static std::map<std::pair<int, int>, Year> years;
    auto key = std::make_pair(count, names);
    auto it = years.find(key);
    if (it != years.end()) return it->second;
    Year& y = years[key];
    char buf[64];
    for (int i = 0; i < names; ++i) {
        std::snprintf(buf, sizeof buf, "%03d", i);
        y.shops.push_back(sjis::S("駅前ホール") + buf);
        y.machines.push_back(sjis::S("ＣＲ海物語") + buf);
        y.events.push_back(sjis::S("新装開店") + buf);
    }
    std::mt19937 rng(static_cast<unsigned>(count * 7 + names));
    std::mt19937 play(static_cast<unsigned>(count * 13 + names));
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = 2026;
        r.Month = static_cast<std::uint16_t>(1 + rng() % 12);
        r.Day = static_cast<std::uint16_t>(1 + rng() % 28);
        r.Weekday = static_cast<std::uint16_t>(WeekdayOf(2026, r.Month, r.Day));
        SetFieldText(r.ShopName, rng() % 10 ? y.shops[rng() % y.shops.size()] : sjis::S("知らない店"));
        SetFieldText(r.MachineName, rng() % 10 ? y.machines[rng() % y.machines.size()] : sjis::S("知らない台"));
        if (rng() % 3 == 0) SetFieldText(r.EventName, y.events[rng() % y.events.size()]);
        r.Investment = static_cast<std::int32_t>(rng() % 50000);
        r.Exchange = static_cast<std::int32_t>(rng() % 80000);
        r.Balance = r.Exchange - r.Investment;
        r.Evaluation = -1;
        GivePlay(r, play);
        r.FileIndex = i;
        y.records.push_back(r);
    }
    y.folder = (std::filesystem::temp_directory_path() /
                ("solbeck-bench-" + std::to_string(count) + "-" + std::to_string(names))).string() + "/";
    std::filesystem::create_directories(y.folder);
    y.ledger = y.folder + LedgerFileName(2026);
    std::ofstream out(y.ledger, std::ios::binary | std::ios::trunc);
    for (ResultRecord r : y.records) {
        r.FileIndex = 0;
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return y;
}

// The floor every statistic is measured beside: the three money fields of
// each record summed, one pass over the records.
inline void SumFieldsFloor(benchmark::State& state, const std::vector<ResultRecord>& records) {
    for (auto _ : state) {
        std::int64_t sums[3] = {};
        for (const ResultRecord& r : records) {
            sums[0] += r.Investment;
            sums[1] += r.Exchange;
            sums[2] += r.Balance;
        }
        benchmark::DoNotOptimize(sums);
    }
}

}  // namespace bench

}  // namespace solbeck
