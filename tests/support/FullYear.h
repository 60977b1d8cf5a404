#pragma once
// A generated year in which every field of the record is used, with the
// values at the edges of what the entry window stores: names of 63 bytes with
// commas, quotes and the byte 0x5C, memos at their byte limits, every hour,
// minute, count and evaluation, items not chosen, extreme money.
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/Sjis.h"
#include "core/storage/Weekday.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

inline std::vector<ResultRecord> FullYear(int year, int count) {
    const std::string names[] = {
        sjis::S("ザ,オル\"ホール\""),
        sjis::S("海物語¥2000"),  // ¥ is the byte 0x5C
        sjis::S("\"引用\",\"符\""),
        std::string(sjis::S("ア")).append(sjis::S("イウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマ")) + "a",  // 63 bytes
        "plain",
        sjis::S("　全角スペース　と ｶﾀｶﾅ と ① と ～"),
    };
    // Memo lines at their limits: 59 bytes, and 57 more for 116 together.
    std::string memo59 = sjis::S("朝から満席、昼に\"確変\"、夜は,で区切り¥あり");
    memo59.resize(59, 'x');
    std::string memo57 = sjis::S("二行目もほぼ上限まで書いておく。ここまで");
    memo57.resize(57, 'y');
    std::vector<ResultRecord> records;
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = static_cast<std::uint16_t>(year);
        r.Month = static_cast<std::uint16_t>(1 + i % 12);
        r.Day = static_cast<std::uint16_t>(1 + (i * 7) % 28);
        // Mostly the date's weekday, sometimes what the player chose instead.
        r.Weekday = static_cast<std::uint16_t>(i % 5 ? WeekdayOf(year, r.Month, r.Day) : i % 7);
        const std::size_t n = sizeof names / sizeof names[0];
        SetFieldText(r.ShopName, names[static_cast<std::size_t>(i) % n]);
        SetFieldText(r.MachineName, names[static_cast<std::size_t>(i + 1) % n]);
        if (i % 3) SetFieldText(r.EventName, names[static_cast<std::size_t>(i + 2) % n]);
        r.Investment = i % 11 == 0 ? -999999 : (i * 1000) % 10000000;
        r.Exchange = i % 13 == 0 ? 9999999 : (i * 3700) % 100000;
        r.Balance = r.Exchange - r.Investment;
        const bool timed = i % 4 != 3;
        r.StartHour = timed ? static_cast<std::uint16_t>(i % 24) : 0xFFFF;
        r.StartMinute = timed ? static_cast<std::uint16_t>(i % 12) : 0xFFFF;
        r.EndHour = i % 9 == 5 ? 0xFFFF : static_cast<std::uint16_t>((i + 5) % 24);
        r.EndMinute = static_cast<std::uint16_t>((i + 7) % 12);
        r.BigCount = i % 6 == 1 ? -1 : i % 100;
        r.RegCount = (i * 3) % 100;
        r.StreakCount = i % 5 == 2 ? -1 : (i * 7) % 100;
        r.PunkCount = 99 - i % 100;
        r.CoinCount = i % 17 == 0 ? 9999999 : i * 13;
        r.BestOkMachine = i % 19 == 0 ? -999999 : i;
        r.BestHotMachine = 1000 + i;
        SetFieldText(r.PlayedMachines, i % 2 ? std::string("101,102,\"103\"") : std::string(30, '7'));
        SetFieldText(r.SuspectMachines, sjis::S("角の台¥と,その隣"));
        SetFieldText(r.BlunderCount, i % 2 ? sjis::S("２回") : std::string());
        r.Evaluation = i % 14 - 1;  // -1 (none) and every phrase
        r.Spins = i % 4 == 0 ? 0 : (i * 977) % 99999 + 1;  // none, and 1 to 99,999
        SetFieldText(r.MemoLines[0], memo59);
        SetFieldText(r.MemoLines[1], i % 2 ? memo57 : std::string());
        records.push_back(r);
    }
    return records;
}

// The same with every weekday its date's, as an import stores it.
inline std::vector<ResultRecord> DatedYear(int year, int count) {
    std::vector<ResultRecord> records = FullYear(year, count);
    for (ResultRecord& r : records) r.Weekday = static_cast<std::uint16_t>(WeekdayOf(r.Year, r.Month, r.Day));
    return records;
}

}  // namespace solbeck
