/*
 * Groups a year's records by day, lays out month grids, moves a selected date and writes the
 * calendar CSV. CalendarYear's constructor does all the grouping once; after that its accessors
 * only read the arrays. Day, Month and VisitsOn answer zero totals or an empty span for a date
 * that does not exist. The moves clamp instead of failing: MoveDays and MoveMonths stay in the
 * given year, while StepDays and StepMonths cross years within 1..9999.
 */
#include "core/year/Calendar.h"

#include <algorithm>
#include <cstdio>

#include "core/csv/CsvWriter.h"
#include "core/storage/Weekday.h"
#include "core/year/YearList.h"

namespace solbeck {

void DayTotals::Add(const ResultRecord& r) {
    ++Visits;
    // A visit that ends exactly even is not a win.
    if (r.Balance > 0) ++Wins;
    Investment += r.Investment;
    Exchange += r.Exchange;
    Balance += r.Balance;
}

void DayTotals::Add(const DayTotals& other) {
    Visits += other.Visits;
    Wins += other.Wins;
    Investment += other.Investment;
    Exchange += other.Exchange;
    Balance += other.Balance;
}

CalendarYear::CalendarYear(const std::vector<ResultRecord>& records, int year) : year_(year) {
    // monthStart_[m] is the day index of the 1st of month m + 1.
    for (int m = 1; m <= 12; ++m) monthStart_[m] = monthStart_[m - 1] + DaysInMonth(year, m);
    const int daysInYear = monthStart_[12];
    days_.assign(static_cast<std::size_t>(daysInYear), DayTotals{});

    // Two passes: count the visits of each day, then place each record's
    // index, so a day's visits stay in array order in one flat vector.
    std::vector<int> dayOf(records.size());
    visitStart_.assign(static_cast<std::size_t>(daysInYear) + 1, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ResultRecord& r = records[i];
        const int d = DayIndex(r.Month, r.Day);
        dayOf[i] = d;
        if (d < 0) {
            ++outOfRange_;
            continue;
        }
        days_[static_cast<std::size_t>(d)].Add(r);
        ++visitStart_[static_cast<std::size_t>(d) + 1];
    }
    // The counts become start positions. Counts 2, 0, 1 for days 0..2 turn visitStart_ from
    // 0,2,0,1 into 0,2,2,3.
    for (std::size_t d = 1; d < visitStart_.size(); ++d) visitStart_[d] += visitStart_[d - 1];
    visits_.resize(static_cast<std::size_t>(visitStart_.back()));
    // next[d] is day d's next free place. Filling in increasing i keeps each day's indices in
    // record order.
    std::vector<int> next(visitStart_.begin(), visitStart_.end() - 1);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (dayOf[i] >= 0) visits_[static_cast<std::size_t>(next[static_cast<std::size_t>(dayOf[i])]++)] = static_cast<int>(i);

    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DaysInMonth(year, m); ++d) months_[static_cast<std::size_t>(m - 1)].Add(Day(m, d));
}

int CalendarYear::DayIndex(int month, int day) const {
    // A day that does not exist, such as 29 February of a common year, gives -1.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year_, month)) return -1;
    return monthStart_[static_cast<std::size_t>(month - 1)] + day - 1;
}

const DayTotals& CalendarYear::Day(int month, int day) const {
    // A shared zero object, so that a reference can be returned even for a missing date.
    static const DayTotals kNone;
    const int d = DayIndex(month, day);
    return d < 0 ? kNone : days_[static_cast<std::size_t>(d)];
}

const DayTotals& CalendarYear::Month(int month) const {
    static const DayTotals kNone;
    return month < 1 || month > 12 ? kNone : months_[static_cast<std::size_t>(month - 1)];
}

std::span<const int> CalendarYear::VisitsOn(int month, int day) const {
    const int d = DayIndex(month, day);
    if (d < 0) return {};
    const auto from = static_cast<std::size_t>(visitStart_[static_cast<std::size_t>(d)]);
    const auto to = static_cast<std::size_t>(visitStart_[static_cast<std::size_t>(d) + 1]);
    return std::span<const int>(visits_).subspan(from, to - from);
}

int MonthLayout::DayAt(int week, int column) const {
    if (column < 0 || column > 6) return 0;
    // With FirstColumn 3 (Wednesday), week 0 column 3 is day 1 and column 2 is 0, outside the
    // month.
    const int day = week * 7 + column - FirstColumn + 1;
    return day >= 1 && day <= Days ? day : 0;
}

MonthLayout LayOutMonth(int year, int month) {
    MonthLayout l;
    l.Year = year;
    l.Month = month < 1 || month > 12 ? 1 : month;
    l.FirstColumn = CivilWeekday(year, l.Month, 1);
    l.Days = DaysInMonth(year, l.Month);
    // Cells are rounded up to whole rows. A 28-day February starting on Sunday needs 4 rows; 31
    // days starting on Saturday need (6+31+6)/7 = 6.
    l.Weeks = (l.FirstColumn + l.Days + 6) / 7;
    return l;
}

namespace {

// The position of a date in the year, 0-based, and back.
int DayOfYear(int year, CalendarDate d) {
    int n = 0;
    for (int m = 1; m < d.Month; ++m) n += DaysInMonth(year, m);
    return n + d.Day - 1;
}

CalendarDate DateOfDay(int year, int n) {
    CalendarDate d;
    while (d.Month < 12 && n >= DaysInMonth(year, d.Month)) n -= DaysInMonth(year, d.Month++);
    d.Day = n + 1;
    return d;
}

// A date made valid: month into 1..12, day into the month.
CalendarDate Valid(int year, CalendarDate d) {
    d.Month = std::clamp(d.Month, 1, 12);
    d.Day = std::clamp(d.Day, 1, DaysInMonth(year, d.Month));
    return d;
}

}  // namespace

CalendarDate OpeningDate(const CalendarYear& year, int todayYear, int todayMonth, int todayDay) {
    // Today's date is first made valid for the month, so a bad day number cannot reach the grid.
    if (todayYear == year.Year()) return Valid(year.Year(), {todayMonth, todayDay});
    for (int m = 1; m <= 12; ++m) {
        // The month total lets a month without visits be skipped without scanning its days.
        if (year.Month(m).Visits == 0) continue;
        for (int d = 1; d <= DaysInMonth(year.Year(), m); ++d)
            if (year.Day(m, d).Visits > 0) return {m, d};
    }
    return {1, 1};
}

CalendarDate MoveDays(int year, CalendarDate from, int days) {
    const int daysInYear = IsLeapYear(year) ? 366 : 365;
    const long long n = static_cast<long long>(DayOfYear(year, Valid(year, from))) + days;
    // The day is held within the year: 30 December plus 5 days stays on 31 December.
    return DateOfDay(year, static_cast<int>(std::clamp<long long>(n, 0, daysInYear - 1)));
}

CalendarDate MoveMonths(int year, CalendarDate from, int months) {
    from = Valid(year, from);
    const long long m = static_cast<long long>(from.Month) + months;
    // The month is clamped first, then the day. 31 January plus one month gives 28 or 29 February;
    // February minus three months gives January.
    return Valid(year, {static_cast<int>(std::clamp<long long>(m, 1, 12)), from.Day});
}

// The years a ledger file name can carry ("0001度成績.TLR" to "9999度成績.TLR").
constexpr int kFirstYear = 1, kLastYear = 9999;

YearDate StepDays(int year, CalendarDate from, int days) {
    year = std::clamp(year, kFirstYear, kLastYear);
    // Moves come from keys and buttons; a hundred years bounds the walk.
    long long n = static_cast<long long>(DayOfYear(year, Valid(year, from))) + std::clamp(days, -36600, 36600);
    const auto length = [](int y) { return IsLeapYear(y) ? 366 : 365; };
    while (n < 0 && year > kFirstYear) n += length(--year);
    while (n >= length(year) && year < kLastYear) n -= length(year++);
    return {year, DateOfDay(year, static_cast<int>(std::clamp<long long>(n, 0, length(year) - 1)))};
}

YearDate StepMonths(int year, CalendarDate from, int months) {
    year = std::clamp(year, kFirstYear, kLastYear);
    from = Valid(year, from);
    // total counts months from year 0. March 2023 plus 10 months gives 2023*12+2+10 = 24288, which
    // is year 2024, month 0+1, January.
    const long long total = std::clamp(static_cast<long long>(year) * 12 + (from.Month - 1) + months,
                                       static_cast<long long>(kFirstYear) * 12, kLastYear * 12LL + 11);
    const int to = static_cast<int>(total / 12);
    return {to, Valid(to, {static_cast<int>(total % 12) + 1, from.Day})};
}

namespace {

csv::Document CalendarDocument(const CalendarYear& year, int month) {
    csv::Document doc({"日付", "曜日", "回数", "投資額", "換金額", "収支額"});
    // A month outside 1..12 writes the whole year.
    const bool one = month >= 1 && month <= 12;
    char date[40];
    for (int m = one ? month : 1; m <= (one ? month : 12); ++m) {
        for (int d = 1; d <= DaysInMonth(year.Year(), m); ++d) {
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year.Year(), m, d);
            const DayTotals& t = year.Day(m, d);
            doc.Row({date, csv::TextOf(WeekdayMark(CivilWeekday(year.Year(), m, d))),
                     csv::Integer(t.Visits), csv::Integer(t.Investment), csv::Integer(t.Exchange),
                     csv::Integer(t.Balance)});
        }
    }
    return doc;
}

}  // namespace

std::string CalendarCsv(const CalendarYear& year, int month) { return CalendarDocument(year, month).Bytes(); }

bool WriteCalendarCsv(const std::string& path, const CalendarYear& year, int month) {
    // An empty path fails before any document is built.
    return !path.empty() && CalendarDocument(year, month).Save(path);
}

}  // namespace solbeck
