/*
 * Both builders are deterministic: TimedYear draws every field from one generator seeded by its
 * arguments, and LedgerFolder writes those years as raw record files under the temporary
 * directory, reusing that folder for the rest of the process.
 */
#pragma once
// The play-time and lifetime benchmarks' data: years of visits with times
// (some untimed, some past midnight), and a folder of year ledgers made once.
#include "BenchYear.h"
#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/Weekday.h"
#include "core/storage/ResultRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace solbeck {

namespace bench {

inline std::vector<ResultRecord> TimedYear(int year, int count, int names) {
    // The seed depends only on year and count, so equal arguments give equal visits; 2026 and 5000
    // give 67806. Every draw below consumes the generator in order, so moving or adding one
    // changes all later fields.
    std::mt19937 rng(static_cast<unsigned>(year * 31 + count));
    std::vector<ResultRecord> out;
    out.reserve(static_cast<std::size_t>(count));
    char buf[64];
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = static_cast<std::uint16_t>(year);
        r.Month = static_cast<std::uint16_t>(1 + rng() % 12);
        // Days stop at 28 so the date is valid in every month.
        r.Day = static_cast<std::uint16_t>(1 + rng() % 28);
        r.Weekday = static_cast<std::uint16_t>(WeekdayOf(year, r.Month, r.Day));
        // Names are a fixed prefix plus a three-digit index below names, e.g. names 50 gives 000
        // to 049.
        std::snprintf(buf, sizeof buf, "%03u", static_cast<unsigned>(rng() % static_cast<unsigned>(names)));
        SetFieldText(r.ShopName, sjis::S("駅前ホール") + buf);
        std::snprintf(buf, sizeof buf, "%03u", static_cast<unsigned>(rng() % static_cast<unsigned>(names)));
        SetFieldText(r.MachineName, sjis::S("ＣＲ海物語") + buf);
        if (rng() % 3 == 0) SetFieldText(r.EventName, sjis::S("新装開店"));
        r.Investment = static_cast<std::int32_t>(rng() % 50000);
        r.Exchange = static_cast<std::int32_t>(rng() % 80000);
        r.Balance = r.Exchange - r.Investment;
        GivePlay(r, rng);
        r.Evaluation = -1;
        out.push_back(r);
    }
    return out;
}

// A folder of `years` ledgers of `count` visits each, from 2000 on.
inline const std::string& LedgerFolder(int years, int count) {
    static std::string folder;
    // Built on the first call only; later calls return that folder whatever years and count they
    // pass.
    if (!folder.empty()) return folder;
    folder = (std::filesystem::temp_directory_path() /
              ("solbeck-bench-lifetime-" + std::to_string(years) + "-" + std::to_string(count))).string() + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (int y = 2000; y < 2000 + years; ++y) {
        std::ofstream out(folder + LedgerFileName(y), std::ios::binary | std::ios::trunc);
        for (const ResultRecord& r : TimedYear(y, count, 30)) out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return folder;
}

}  // namespace bench

}  // namespace solbeck
