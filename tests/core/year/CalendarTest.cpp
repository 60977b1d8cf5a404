// The calendar of a loaded year: which day each visit lands on (leap years,
// impossible dates, several visits a day), the month grid, the moves of the
// selected day, and the CSV file against bytes written out by hand.
#include "core/year/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Builds the record in 2024 and then overwrites Month and Day directly, so months such as 0, 13 or
// 65535 and days past the month's end reach the calendar unchecked; a negative value would wrap in
// the uint16 cast.
ResultRecord Visit(int month, int day, std::int32_t investment, std::int32_t exchange) {
    ResultRecord r = MakeRecord(2024, 1, 1, "店", "台", investment, exchange);
    r.Month = static_cast<std::uint16_t>(month);
    r.Day = static_cast<std::uint16_t>(day);
    return r;
}

// Leap years are those divisible by 4, except centuries not divisible by 400, so 1900 and 2100
// have a 28-day February while 2000 and year 0 have 29; any month outside 1..12 has 0 days.
TEST(CalendarFacts, MonthLengthsFollowTheGregorianLeapRule) {
    struct Case {
        int year, month, days;
    } const cases[] = {
        {2024, 2, 29}, {2023, 2, 28}, {2000, 2, 29}, {1900, 2, 28}, {2100, 2, 28}, {0, 2, 29},
        {2026, 1, 31}, {2026, 4, 30}, {2026, 12, 31}, {2026, 0, 0},  {2026, 13, 0}, {2026, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

// One visit at (month, day) in a ledger of `year`: the day it lands on, or
// none when the date does not exist in that year.
TEST(CalendarYear, EachVisitLandsOnItsDayOrIsCountedApart) {
    struct Case {
        int year, month, day;
        bool onADay;
    } const cases[] = {
        {2024, 2, 29, true},    {2023, 2, 29, false},  {2000, 2, 29, true},   {1900, 2, 29, false},
        {2024, 1, 1, true},     {2024, 12, 31, true},  {2024, 4, 30, true},   {2024, 4, 31, false},
        {2024, 1, 0, false},    {2024, 1, 32, false},  {2024, 0, 5, false},   {2024, 13, 1, false},
        {2024, 65535, 65535, false}, {2024, 6, 65535, false},
    };
    // Each case gives one visit of investment 1000 and exchange 3000, so a visit that lands shows
    // a balance of 3000 - 1000 = 2000.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const std::vector<ResultRecord> records = {Visit(c.month, c.day, 1000, 3000)};
        const CalendarYear year(records, c.year);
        EXPECT_EQ(year.OutOfRange(), c.onADay ? 0 : 1);
        int visits = 0;
        std::int64_t balance = 0;
        // Months 0 and 13 are summed as well, which proves that an impossible month is not filed
        // under either edge.
        for (int m = 0; m <= 13; ++m) {
            visits += year.Month(m).Visits;
            balance += year.Month(m).Balance;
        }
        EXPECT_EQ(visits, c.onADay ? 1 : 0);
        EXPECT_EQ(balance, c.onADay ? 2000 : 0);
        EXPECT_EQ(year.Day(c.month, c.day).Visits, c.onADay ? 1 : 0);
        EXPECT_EQ(year.VisitsOn(c.month, c.day).size(), c.onADay ? 1u : 0u);
    }
}

// Day 3-9 holds three visits with investments 10000 + 20000 + 3000 = 33000 and exchanges 25000 + 0
// + 3000 = 28000, giving a balance of -5000. Record 2 carries Year 1999 and still counts, because
// only the year passed to CalendarYear decides.
TEST(CalendarYear, SeveralVisitsOnOneDayAddUpInFileOrder) {
    // The record's own Year is not the calendar's: the ledger's year decides.
    std::vector<ResultRecord> records = {
        Visit(3, 9, 10000, 25000), Visit(3, 10, 500, 0), Visit(3, 9, 20000, 0),
        Visit(2, 30, 1000, 0),     Visit(3, 9, 3000, 3000),
    };
    records[2].Year = 1999;
    const CalendarYear year(records, 2024);

    const DayTotals& day = year.Day(3, 9);
    EXPECT_EQ(day.Visits, 3);
    // Only the first visit gains (25000 against 10000); the third breaks even (3000 against 3000),
    // which does not count as a win.
    EXPECT_EQ(day.Wins, 1);  // an even day is no win
    EXPECT_EQ(day.Investment, 33000);
    EXPECT_EQ(day.Exchange, 28000);
    EXPECT_EQ(day.Balance, -5000);
    const std::span<const int> visits = year.VisitsOn(3, 9);
    // Visits are given as indexes into the record vector and keep file order.
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.end()), (std::vector<int>{0, 2, 4}));

    EXPECT_EQ(year.Month(3).Visits, 4);
    // March adds the 3-10 visit (0 - 500) to the -5000 of 3-9, giving four visits and -5500.
    EXPECT_EQ(year.Month(3).Balance, -5500);
    EXPECT_EQ(year.Month(2).Visits, 0);  // 30 February is on no day
    EXPECT_EQ(year.OutOfRange(), 1);
    EXPECT_EQ(year.Day(3, 8).Visits, 0);
}

TEST(CalendarYear, SumsDoNotWrapAtTheLimitsOf32Bits) {
    // Three exchanges of 2000000000 add up to 6000000000, which is past INT32_MAX (2147483647), so
    // day and month totals must be 64-bit.
    const std::vector<ResultRecord> records(3, Visit(5, 5, 0, 2000000000));
    const CalendarYear year(records, 2024);
    EXPECT_EQ(year.Day(5, 5).Balance, 6000000000);
    EXPECT_EQ(year.Month(5).Exchange, 6000000000);
}

// FirstColumn is the Sunday-based column of day 1, Weeks is the number of grid rows, and DayAt
// gives 0 for cells outside the month. For example, May 2026 has 5 leading cells plus 31 days,
// which is 36 cells and needs six rows of seven.
TEST(MonthLayout, WeeksStartOnSundayForAnyYear) {
    struct Case {
        int year, month, firstColumn, days, weeks;
    } const cases[] = {
        {2026, 5, 5, 31, 6},  // May 2026 begins on a Friday and ends on a Sunday
        {2015, 2, 0, 28, 4},  // February 2015: four whole weeks
        {2026, 8, 6, 31, 6},  // August 2026 begins on a Saturday: six rows
        {2024, 2, 4, 29, 5},
        {1979, 1, 1, 31, 5},  // years the entry window's weekday folds away
        {1900, 1, 1, 31, 5},
        {2200, 1, 3, 31, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        const MonthLayout l = LayOutMonth(c.year, c.month);
        EXPECT_EQ(l.FirstColumn, c.firstColumn);
        EXPECT_EQ(l.Days, c.days);
        EXPECT_EQ(l.Weeks, c.weeks);
        EXPECT_EQ(l.DayAt(0, c.firstColumn), 1);
        if (c.firstColumn > 0) {
            EXPECT_EQ(l.DayAt(0, c.firstColumn - 1), 0);
        }
        const int lastWeek = l.WeekOf(c.days), lastColumn = l.ColumnOf(c.days);
        EXPECT_EQ(lastWeek, c.weeks - 1);
        EXPECT_EQ(l.DayAt(lastWeek, lastColumn), c.days);
        if (lastColumn < 6) {
            EXPECT_EQ(l.DayAt(lastWeek, lastColumn + 1), 0);
        }
    }
}

// MoveDays and MoveMonths never leave the ledger's year. Day moves stop at 1 January or 31
// December (12-28 plus 7 gives 12-31, and 12-31 plus 366 stays put). Month moves stop at January
// or December and cut the day to the new month's length (1-31 plus one month gives 2-29 in 2024
// and 2-28 in 2023).
TEST(CalendarMoves, StayInsideTheYearAndTheMonthsLength) {
    struct Case {
        int year;
        CalendarDate from;
        int days, months;
        CalendarDate to;
    } const cases[] = {
        {2024, {2, 28}, 1, 0, {2, 29}},  {2023, {2, 28}, 1, 0, {3, 1}},   {2024, {1, 31}, 7, 0, {2, 7}},
        {2024, {3, 1}, -1, 0, {2, 29}},  {2024, {1, 3}, -7, 0, {1, 1}},   {2024, {12, 28}, 7, 0, {12, 31}},
        {2024, {12, 31}, 366, 0, {12, 31}}, {2024, {1, 31}, 0, 1, {2, 29}}, {2023, {1, 31}, 0, 1, {2, 28}},
        {2024, {3, 31}, 0, -1, {2, 29}}, {2024, {12, 15}, 0, 1, {12, 15}}, {2024, {1, 15}, 0, -1, {1, 15}},
        {2024, {5, 20}, 0, -20, {1, 20}}, {2024, {13, 40}, 0, 0, {12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.from.Month << "-" << c.from.Day << " " << c.days
                                        << "d " << c.months << "m");
        const CalendarDate to = c.months == 0 ? MoveDays(c.year, c.from, c.days) : MoveMonths(c.year, c.from, c.months);
        EXPECT_EQ(to.Month, c.to.Month);
        EXPECT_EQ(to.Day, c.to.Day);
    }
}

// The calendar's keys and buttons walk on into the next or the previous year.
TEST(CalendarSteps, CrossIntoTheYearsAround) {
    // StepDays and StepMonths carry on into the next or previous year. For example, 2023-01-01
    // plus 365 + 366 days passes all of 2023 and leap 2024 and lands on 2025-01-01. Going back 29
    // months from May 2024 is two years and five months, which gives December 2021.
    struct Case {
        int year;
        CalendarDate from;
        int days, months;
        YearDate to;
    } const cases[] = {
        {2024, {12, 31}, 1, 0, {2025, {1, 1}}},   {2025, {1, 1}, -1, 0, {2024, {12, 31}}},
        {2025, {1, 3}, -7, 0, {2024, {12, 27}}},  {2024, {12, 28}, 7, 0, {2025, {1, 4}}},
        {2024, {6, 1}, 0, 0, {2024, {6, 1}}},     {2024, {2, 28}, 1, 0, {2024, {2, 29}}},
        {2024, {12, 31}, 365, 0, {2025, {12, 31}}}, {2023, {1, 1}, 365 + 366, 0, {2025, {1, 1}}},
        {2024, {12, 31}, 0, 2, {2025, {2, 28}}},  {2025, {1, 31}, 0, -1, {2024, {12, 31}}},
        {2024, {3, 31}, 0, -1, {2024, {2, 29}}},  {2024, {5, 20}, 0, -29, {2021, {12, 20}}},
        {2024, {13, 40}, 0, 1, {2025, {1, 31}}},
        // The ends of the years a file name can carry hold.
        {9999, {12, 31}, 1, 0, {9999, {12, 31}}}, {1, {1, 1}, 0, -1, {1, {1, 1}}},
        {2024, {1, 1}, -2000000000, 0, {1923, {10, 18}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.from.Month << "-" << c.from.Day << " " << c.days
                                        << "d " << c.months << "m");
        const YearDate to = c.months == 0 ? StepDays(c.year, c.from, c.days) : StepMonths(c.year, c.from, c.months);
        EXPECT_EQ(to.Year, c.to.Year);
        EXPECT_EQ(to.Date.Month, c.to.Date.Month);
        EXPECT_EQ(to.Date.Day, c.to.Date.Day);
    }
}

// The signature is OpeningDate(year, today's year, month, day). Today's date is used only when the
// ledger's year is today's year. Otherwise the earliest dated visit by calendar order is used, not
// the first in the file, and visits in month 0 or 13 are skipped. With no usable visit the result
// is 1 January.
TEST(CalendarOpening, TodayInTodaysYearElseTheFirstVisit) {
    // File order is not date order, and a record of month 13 has no date.
    const std::vector<ResultRecord> records = {Visit(9, 14, 0, 0), Visit(11, 2, 0, 0), Visit(13, 30, 0, 0),
                                               Visit(4, 1, 0, 0)};
    const CalendarYear year(records, 2024);
    EXPECT_EQ(OpeningDate(year, 2024, 6, 15), (CalendarDate{6, 15}));
    EXPECT_EQ(OpeningDate(year, 2026, 6, 15), (CalendarDate{4, 1}));
    EXPECT_EQ(OpeningDate(CalendarYear({Visit(4, 30, 0, 0), Visit(4, 2, 0, 0)}, 2024), 2026, 6, 15),
              (CalendarDate{4, 2}));
    EXPECT_EQ(OpeningDate(CalendarYear({}, 2024), 2026, 6, 15), (CalendarDate{1, 1}));
    EXPECT_EQ(OpeningDate(CalendarYear({Visit(0, 3, 0, 0)}, 2024), 2026, 6, 15), (CalendarDate{1, 1}));
}

// February of a leap year: 29 rows, weekdays from the date (1 February 2024
// was a Thursday), days without visits as zero rows, the sums of each day.
TEST(CalendarCsv, FebruaryOfALeapYearByteForByte) {
    // In February, 2-3 gets two visits (investment 12000, exchange 25000, balance 13000). The 3-1
    // visit belongs to March, and 2-30 is on no day, so neither shows up. Each weekday cell is
    // worked out from the date, not read from the stored Weekday field.
    std::vector<ResultRecord> records = {Visit(2, 3, 10000, 25000), Visit(2, 29, 3000, 0), Visit(2, 3, 2000, 0),
                                         Visit(3, 1, 9999, 0),      Visit(2, 30, 7777, 0)};
    records[1].Weekday = 0;  // a stored weekday is not what the file shows
    const std::string golden =
        "\xEF\xBB\xBF"
        "日付,曜日,回数,投資額,換金額,収支額\r\n"
        "2024-02-01,木,0,0,0,0\r\n"
        "2024-02-02,金,0,0,0,0\r\n"
        "2024-02-03,土,2,12000,25000,13000\r\n"
        "2024-02-04,日,0,0,0,0\r\n"
        "2024-02-05,月,0,0,0,0\r\n"
        "2024-02-06,火,0,0,0,0\r\n"
        "2024-02-07,水,0,0,0,0\r\n"
        "2024-02-08,木,0,0,0,0\r\n"
        "2024-02-09,金,0,0,0,0\r\n"
        "2024-02-10,土,0,0,0,0\r\n"
        "2024-02-11,日,0,0,0,0\r\n"
        "2024-02-12,月,0,0,0,0\r\n"
        "2024-02-13,火,0,0,0,0\r\n"
        "2024-02-14,水,0,0,0,0\r\n"
        "2024-02-15,木,0,0,0,0\r\n"
        "2024-02-16,金,0,0,0,0\r\n"
        "2024-02-17,土,0,0,0,0\r\n"
        "2024-02-18,日,0,0,0,0\r\n"
        "2024-02-19,月,0,0,0,0\r\n"
        "2024-02-20,火,0,0,0,0\r\n"
        "2024-02-21,水,0,0,0,0\r\n"
        "2024-02-22,木,0,0,0,0\r\n"
        "2024-02-23,金,0,0,0,0\r\n"
        "2024-02-24,土,0,0,0,0\r\n"
        "2024-02-25,日,0,0,0,0\r\n"
        "2024-02-26,月,0,0,0,0\r\n"
        "2024-02-27,火,0,0,0,0\r\n"
        "2024-02-28,水,0,0,0,0\r\n"
        "2024-02-29,木,1,3000,0,-3000\r\n";
    const CalendarYear year(records, 2024);
    EXPECT_EQ(CalendarCsv(year, 2), golden);

    TempFolder tmp;
    // WriteCalendarCsv must write exactly the bytes that CalendarCsv returns, and it must return
    // false for an empty path or a folder that does not exist.
    ASSERT_TRUE(WriteCalendarCsv(tmp.File("cal.csv"), year, 2));
    EXPECT_EQ(ReadAll(tmp.File("cal.csv")), golden);
    EXPECT_FALSE(WriteCalendarCsv("", year, 2));
    EXPECT_FALSE(WriteCalendarCsv(tmp.File("no/such/folder/cal.csv"), year, 2));
}

TEST(CalendarCsv, TheWholeYearHasARowForEveryDay) {
    // Counts the CRLF line ends and subtracts one for the header, so the result is the number of
    // day rows.
    auto rows = [](const std::string& bytes) {
        int n = 0;
        for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++n;
        return n - 1;  // the header
    };
    struct Case {
        int year, month, rows;
        const char* first;
        const char* last;
    } const cases[] = {
        {2024, 0, 366, "2024-01-01,月,", "2024-12-31,火,"},
        {2023, 0, 365, "2023-01-01,日,", "2023-12-31,日,"},
        {2023, 2, 28, "2023-02-01,水,", "2023-02-28,火,"},
        {1979, 1, 31, "1979-01-01,月,", "1979-01-31,水,"},
        {5, 12, 31, "0005-12-01,", "0005-12-31,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        const std::string bytes = CalendarCsv(CalendarYear({Visit(2, 29, 1, 0)}, c.year), c.month);
        EXPECT_EQ(rows(bytes), c.rows);
        const std::size_t firstRow = bytes.find("\r\n") + 2;
        EXPECT_EQ(bytes.compare(firstRow, std::string(c.first).size(), c.first), 0) << bytes.substr(firstRow, 30);
        // The search starts at size - 3 to step past the final CRLF, so it finds the line end
        // before the last row.
        const std::size_t lastRow = bytes.rfind("\r\n", bytes.size() - 3) + 2;
        EXPECT_EQ(bytes.compare(lastRow, std::string(c.last).size(), c.last), 0) << bytes.substr(lastRow);
    }
    // Sums beyond 32 bits stay exact in the file.
    const std::vector<ResultRecord> big(3, Visit(7, 7, 0, 2000000000));
    // The 6000000000 exchange and balance must appear exactly in the row, with no wrap at 32 bits.
    EXPECT_NE(CalendarCsv(CalendarYear(big, 2024), 7).find("2024-07-07,日,3,0,6000000000,6000000000\r\n"),
              std::string::npos);
}

}  // namespace
