#include "core/stats/PlayTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

ResultRecord Timed(ResultRecord r, unsigned sh, unsigned sm, unsigned eh, unsigned em) {
    r.StartHour = static_cast<std::uint16_t>(sh);
    r.StartMinute = static_cast<std::uint16_t>(sm);
    r.EndHour = static_cast<std::uint16_t>(eh);
    r.EndMinute = static_cast<std::uint16_t>(em);
    return r;
}

// The fixture of the file test: a shop whose name holds a comma and quotes, a
// machine with the code page's yen byte, a visit across midnight, an untimed
// visit, a blank event and a record of no month and no weekday, which counts
// in the year only.
std::vector<ResultRecord> SampleYear() {
    ResultRecord r1 = Timed(MakeRecord(2026, 1, 5, "駅前,\"本店\"", "Beta", 10000, 25000, "新装"), 10, 0, 13, 0);
    ResultRecord r2 = Timed(MakeRecord(2026, 1, 10, "Alpha", "Beta", 10000, 2000), 22, 6, 1, 0);
    ResultRecord r3 = MakeRecord(2026, 3, 1, "駅前,\"本店\"", "A\\B", 5000, 5000, "新装");
    ResultRecord r4 = Timed(MakeRecord(2026, 1, 1, "Alpha", "Beta", 1000, 0), 9, 0, 9, 1);
    r4.Month = 13;
    r4.Weekday = 9;
    return {r1, r2, r3, r4};
}

}  // namespace

TEST(PlayTime, MinutesOfAVisit) {
    const std::uint16_t none = 0xFFFF;  // a time not chosen
    const struct {
        unsigned sh, sm, eh, em;
        std::optional<int> minutes;
    } cases[] = {
        {10, 3, 18, 11, 8 * 60 + 40},  // 10:15 to 18:55
        {22, 0, 1, 0, 180},            // across midnight
        {23, 11, 0, 0, 5},
        {0, 0, 23, 11, 1435},
        {10, 0, 9, 11, 1435},          // ends five minutes before it began: almost a day
        {0, 0, 0, 0, std::nullopt},    // entered without times
        {14, 6, 14, 6, std::nullopt},  // start equal to end
        {none, none, none, none, std::nullopt},
        {10, 0, none, none, std::nullopt},
        {none, 0, 12, 0, std::nullopt},
        {24, 0, 1, 0, std::nullopt},   // hour out of range
        {1, 0, 24, 0, std::nullopt},
        {1, 12, 2, 0, std::nullopt},   // minute step out of range
        {1, 0, 2, 12, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayMinutes(c.sh, c.sm, c.eh, c.em), c.minutes) << c.sh << ":" << c.sm << "-" << c.eh << ":" << c.em;
        EXPECT_EQ(PlayMinutes(Timed(EmptyRecord(), c.sh, c.sm, c.eh, c.em)), c.minutes);
    }
}

TEST(PlayTime, HourlyRateTruncatesTowardZero) {
    const struct {
        std::int64_t balance, minutes;
        std::optional<std::int64_t> rate;
    } cases[] = {
        {7000, 510, 823},  // 823.5
        {-7000, 510, -823},
        {-7, 2, -210},
        {1, 7, 8},
        {-1, 7, -8},
        {0, 60, 0},
        {100, 0, std::nullopt},
        {0, 0, std::nullopt},
        // Far beyond 32 bits, and balance x 60 beyond 64 bits: still exact.
        {std::int64_t{INT32_MAX} * 100000, 60, std::int64_t{INT32_MAX} * 100000},
        {1000000000000000000, 120, 500000000000000000},
        {-1000000000000000000, 7, -8571428571428571428},
    };
    for (const auto& c : cases) EXPECT_EQ(HourlyRate(c.balance, c.minutes), c.rate) << c.balance << "/" << c.minutes;
}

TEST(PlayTime, GroupsCountEveryVisitAndTimeOnlyWhereKnown) {
    const TimeStats s = ComputeTimeStats(SampleYear());
    EXPECT_EQ(s.Year.Visits, 4);
    EXPECT_EQ(s.Year.TimedVisits, 3);
    EXPECT_EQ(s.Year.Minutes, 335);
    EXPECT_EQ(s.Year.TimedBalance, 6000);
    EXPECT_EQ(s.Year.Rate(), 1074);
    // The record of month 13 and weekday 9 is in the year only.
    std::int64_t monthVisits = 0, weekdayVisits = 0;
    for (const TimeFigures& f : s.Months) monthVisits += f.Visits;
    for (const TimeFigures& f : s.Weekdays) weekdayVisits += f.Visits;
    EXPECT_EQ(monthVisits, 3);
    EXPECT_EQ(weekdayVisits, 3);
    EXPECT_EQ(s.Months[0].Minutes, 330);
    EXPECT_EQ(s.Months[2].Visits, 1);
    EXPECT_EQ(s.Months[2].TimedVisits, 0);
    EXPECT_FALSE(s.Months[2].Rate());
    // Start hours hold the timed visits only.
    EXPECT_EQ(s.Hours[9].Visits, 0);
    EXPECT_EQ(s.Hours[10].Visits, 1);
    EXPECT_EQ(s.Hours[22].Minutes, 150);
    EXPECT_EQ(s.Hours[0].Visits, 0);  // the untimed visit's 0:00 is no start
    // Names in the order met; the blank event has no entry.
    ASSERT_EQ(s.Shops.size(), 2u);
    EXPECT_EQ(s.Shops[0].Name, sjis::S("駅前,\"本店\""));
    EXPECT_EQ(s.Shops[1].Name, "Alpha");
    EXPECT_EQ(s.Shops[1].Figures.Visits, 1);
    EXPECT_EQ(s.Shops[1].Figures.Rate(), -3200);
    ASSERT_EQ(s.Machines.size(), 2u);
    EXPECT_EQ(s.Machines[0].Figures.Visits, 2);
    ASSERT_EQ(s.Events.size(), 1u);
    EXPECT_EQ(s.Events[0].Figures.Visits, 2);
}

// One name in two spellings (the code page has ∵ at 81E6 and 879A): one row,
// named as the record that meets it first in the records' present order
// spells it, also when the ids were given in another order.
TEST(PlayTime, ANameOfTwoSpellingsIsOneRowNamedAsFirstMet) {
    const std::string first = "\x81\xE6", second = "\x87\x9A";
    LoadedYear year;
    for (const std::string& name : {first, second, std::string("x")}) {
        ResultRecord r = MakeRecord(2026, 1, 5, "", "m", 0, 1000);
        SetFieldText(r.ShopName, name);
        year.Records.push_back(r);
    }
    NamesOf(year);
    for (const bool reversed : {false, true}) {
        if (reversed) {  // as a sort moves records and their ids together
            std::reverse(year.Records.begin(), year.Records.end());
            std::reverse(year.Names.Ids.begin(), year.Names.Ids.end());
        }
        ASSERT_TRUE(year.NamesCurrent());
        const TimeStats s = ComputeLoadedTimeStats(year);
        ASSERT_EQ(s.Shops.size(), 2u) << reversed;
        EXPECT_EQ(s.Shops[reversed ? 1 : 0].Name, reversed ? second : first);
        EXPECT_EQ(s.Shops[reversed ? 1 : 0].Figures.Visits, 2);
        EXPECT_EQ(s.Shops[reversed ? 0 : 1].Name, "x");
    }
}

TEST(PlayTime, NameRowsSortByColumnAndReverse) {
    std::vector<ResultRecord> year;
    // Shops met in the order C, A, B; A has no timed visit, so no rate.
    year.push_back(Timed(MakeRecord(2026, 1, 1, "Cc", "m", 0, 3000), 10, 0, 11, 0));   // +3000/h
    year.push_back(MakeRecord(2026, 1, 2, "Aa", "m", 0, 500));
    year.push_back(MakeRecord(2026, 1, 3, "Aa", "m", 0, 500));
    year.push_back(Timed(MakeRecord(2026, 1, 4, "Bb", "m", 1000, 0), 10, 0, 12, 0));   // -500/h
    const std::vector<TimeRow> met = TimeRows(ComputeTimeStats(year), TimeGroup::Shop);
    auto order = [](const std::vector<TimeRow>& rows) {
        std::string s;
        for (const TimeRow& r : rows) s += r.Label.substr(0, 1);
        return s;
    };
    ASSERT_EQ(order(met), "CAB");
    const struct {
        int column;
        bool descending;
        const char* order;
    } cases[] = {
        {0, false, "ABC"}, {0, true, "CBA"},
        {1, false, "CBA"},  // visits 1, 1, 2: ties keep the order met
        {1, true, "ACB"},
        {3, false, "ACB"}, {3, true, "BCA"},
        {5, false, "ABC"},  // no rate sorts lowest
        {5, true, "CBA"},
    };
    for (const auto& c : cases) {
        std::vector<TimeRow> rows = met;
        SortTimeRows(rows, c.column, c.descending);
        EXPECT_EQ(order(rows), c.order) << c.column << (c.descending ? " descending" : "");
    }
}

TEST(PlayTime, CellsAndBandShowMoneyAndTime) {
    const TimeStats s = ComputeTimeStats(SampleYear());
    const std::vector<TimeRow> weekdays = TimeRows(s, TimeGroup::Weekday);
    ASSERT_EQ(weekdays.size(), 7u);
    // Saturday: 22:30 to 1:00 at -8000.
    EXPECT_EQ(TimeCell(0, 7, weekdays, TimeGroup::Weekday).Text, sjis::S("土"));
    EXPECT_TRUE(TimeCell(0, 7, weekdays, TimeGroup::Weekday).Centred);
    EXPECT_EQ(TimeCell(3, 7, weekdays, TimeGroup::Weekday).Text, "   2:30");
    EXPECT_EQ(TimeCell(4, 7, weekdays, TimeGroup::Weekday).Text, sjis::S("     -\\8,000"));
    EXPECT_EQ(TimeCell(4, 7, weekdays, TimeGroup::Weekday).Colour, kRed);
    EXPECT_EQ(TimeCell(5, 7, weekdays, TimeGroup::Weekday).Text, sjis::S("   -\\3,200"));
    // Sunday: a visit without time shows no rate; Tuesday no visit at all.
    EXPECT_EQ(TimeCell(2, 1, weekdays, TimeGroup::Weekday).Text, "    0");
    EXPECT_EQ(TimeCell(5, 1, weekdays, TimeGroup::Weekday).Text, "");
    EXPECT_EQ(TimeCell(1, 3, weekdays, TimeGroup::Weekday).Text, "");
    EXPECT_EQ(TimeCell(4, 0, weekdays, TimeGroup::Weekday).Text, sjis::S("時間あり収支"));
    // Names stand left, as in the per-name windows.
    EXPECT_FALSE(TimeCell(0, 1, TimeRows(s, TimeGroup::Shop), TimeGroup::Shop).Centred);
    // Start hours: only those with a timed visit.
    const std::vector<TimeRow> hours = TimeRows(s, TimeGroup::StartHour);
    ASSERT_EQ(hours.size(), 2u);
    EXPECT_EQ(hours[0].Label, sjis::S("10時"));

    const TimeBand band = TimeBandOf(s.Year);
    EXPECT_EQ(band.Visits, "4");
    EXPECT_EQ(band.TimedVisits, "3");
    EXPECT_EQ(band.PlayTime, "5:35");
    EXPECT_EQ(band.AveragePlayTime, "1:51");  // 335 / 3, truncated
    EXPECT_EQ(band.TimedBalance, sjis::S("\\6,000"));
    EXPECT_EQ(band.HourlyRate, sjis::S("\\1,074"));
    EXPECT_EQ(band.HourlyRateColour, kBlack);
    const TimeBand none = TimeBandOf(TimeFigures{});
    EXPECT_EQ(none.PlayTime, "0:00");
    EXPECT_EQ(none.AveragePlayTime, "");
    EXPECT_EQ(none.HourlyRate, "");
}

TEST(PlayTime, SpreadsheetFileBytes) {
    const std::string golden =
        "\xEF\xBB\xBF"
        "区分,名前,回数,時間のある回数,プレイ分,時間のある回の収支,時給\r\n"
        "年間,全体,4,3,335,6000,1074\r\n"
        "月,01,2,2,330,7000,1272\r\n"
        "月,02,0,0,0,0,\r\n"
        "月,03,1,0,0,0,\r\n"
        "月,04,0,0,0,0,\r\n"
        "月,05,0,0,0,0,\r\n"
        "月,06,0,0,0,0,\r\n"
        "月,07,0,0,0,0,\r\n"
        "月,08,0,0,0,0,\r\n"
        "月,09,0,0,0,0,\r\n"
        "月,10,0,0,0,0,\r\n"
        "月,11,0,0,0,0,\r\n"
        "月,12,0,0,0,0,\r\n"
        "曜日,日,1,0,0,0,\r\n"
        "曜日,月,1,1,180,15000,5000\r\n"
        "曜日,火,0,0,0,0,\r\n"
        "曜日,水,0,0,0,0,\r\n"
        "曜日,木,0,0,0,0,\r\n"
        "曜日,金,0,0,0,0,\r\n"
        "曜日,土,1,1,150,-8000,-3200\r\n"
        "店,\"駅前,\"\"本店\"\"\",2,1,180,15000,5000\r\n"
        "店,Alpha,1,1,150,-8000,-3200\r\n"
        "台,Beta,2,2,330,7000,1272\r\n"
        "台,A¥B,1,0,0,0,\r\n"
        "イベント,新装,2,1,180,15000,5000\r\n"
        "開始時刻,10,1,1,180,15000,5000\r\n"
        "開始時刻,22,1,1,150,-8000,-3200\r\n";
    const TimeStats s = ComputeTimeStats(SampleYear());
    EXPECT_EQ(TimeStatsCsv(s).Bytes(), golden);
    TempFolder dir;
    ASSERT_TRUE(WriteTimeStatsCsv(dir.File("time.csv"), s));
    EXPECT_EQ(ReadAll(dir.File("time.csv")), golden);
    EXPECT_FALSE(WriteTimeStatsCsv("", s));
    EXPECT_FALSE(WriteTimeStatsCsv(dir.File("no/such/folder.csv"), s));
}

TEST(PlayTime, EmptyYearFileHasEveryMonthAndWeekday) {
    const std::string bytes = TimeStatsCsv(ComputeTimeStats({})).Bytes();
    EXPECT_NE(bytes.find("年間,全体,0,0,0,0,\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("月,12,0,0,0,0,\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("曜日,土,0,0,0,0,\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("店,"), std::string::npos);
    EXPECT_EQ(bytes.find("開始時刻"), std::string::npos);
}
