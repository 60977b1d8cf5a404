#pragma once
// The calendar of the loaded year: its visits grouped by day, the month grid
// a window draws (weeks from Sunday), the moves of the selected day, and the
// calendar's CSV file.
//
//   records ──CalendarYear(records, year)──▶ day totals + visits per day
//                                            + records with an impossible date
//   (year, month) ──LayOutMonth──▶ weeks x 7 cells, day numbers
//   CalendarYear ──CalendarCsv──▶ one row per day of a month or of the year
//
// A record's day is read from its Month and Day fields; the year is the one
// the ledger's file name carries (the record's own Year is not looked at, as
// the year list does not). A record whose Month is not 1..12 or whose Day does
// not exist in that month of that year sits on no day and is counted apart.
//
// Sums are 64-bit: a damaged ledger must not wrap a day's loss into a win.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"
#include "core/storage/Weekday.h"  // IsLeapYear, DaysInMonth

namespace solbeck {

// ---- the visits by day ---------------------------------------------------------

struct DayTotals {
    int Visits = 0;
    int Wins = 0;  // visits with Balance > 0
    std::int64_t Investment = 0;
    std::int64_t Exchange = 0;
    std::int64_t Balance = 0;

    void Add(const ResultRecord& r);
    void Add(const DayTotals& other);
};

class CalendarYear {
public:
    CalendarYear() : CalendarYear({}, 0) {}
    CalendarYear(const std::vector<ResultRecord>& records, int year);

    int Year() const { return year_; }
    // The totals of a day; zero totals for a date that does not exist.
    const DayTotals& Day(int month, int day) const;
    // The totals of a month (1..12); zero totals for any other.
    const DayTotals& Month(int month) const;
    // Indices into the records of the visits of a day, in array order; empty
    // for a date that does not exist.
    std::span<const int> VisitsOn(int month, int day) const;
    // Records whose Month or Day is out of range for their date.
    int OutOfRange() const { return outOfRange_; }

private:
    // 0-based day of the year, or -1 when the date does not exist.
    int DayIndex(int month, int day) const;

    int year_ = 0;
    std::array<int, 13> monthStart_{};  // day index of the 1st of each month; [12] = days in the year
    std::vector<DayTotals> days_;       // one per day of the year
    std::array<DayTotals, 12> months_{};
    std::vector<int> visitStart_;  // visits of day i: visits_[visitStart_[i], visitStart_[i + 1])
    std::vector<int> visits_;
    int outOfRange_ = 0;
};

// ---- the month grid ------------------------------------------------------------

struct MonthLayout {
    int Year = 0;
    int Month = 1;
    int FirstColumn = 0;  // the weekday of the 1st: its column, 0 Sunday
    int Days = 31;
    int Weeks = 5;  // rows of the grid: 4 to 6

    // The day shown at a week row and column, 0 for a cell outside the month.
    int DayAt(int week, int column) const;
    int WeekOf(int day) const { return (FirstColumn + day - 1) / 7; }
    int ColumnOf(int day) const { return (FirstColumn + day - 1) % 7; }
};

// month outside 1..12 counts as January.
MonthLayout LayOutMonth(int year, int month);

// ---- the selected day ----------------------------------------------------------

struct CalendarDate {
    int Month = 1;
    int Day = 1;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Today when the calendar shows today's year; otherwise the year's first date
// that has a visit (a past year is read from its start); 1 January when there
// is none.
CalendarDate OpeningDate(const CalendarYear& year, int todayYear, int todayMonth, int todayDay);

// days later (earlier when negative), held within the year.
CalendarDate MoveDays(int year, CalendarDate from, int days);
// The same day months later, cut to the length of the month reached; held
// within the year.
CalendarDate MoveMonths(int year, CalendarDate from, int months);

// A day of some year: where a move that may leave the shown year lands.
struct YearDate {
    int Year = 0;
    CalendarDate Date;
    friend bool operator==(const YearDate&, const YearDate&) = default;
};
// days later (earlier when negative), into the years before or after.
YearDate StepDays(int year, CalendarDate from, int days);
// The same day months later, cut to the length of the month reached, into
// the years before or after.
YearDate StepMonths(int year, CalendarDate from, int months);

// ---- the CSV file --------------------------------------------------------------

// "日付,曜日,回数,投資額,換金額,収支額" and one row per day of the month
// (1..12), or of the whole year for 0 (or any other month): the date as YYYY-MM-DD, the
// weekday of that date (日..土), the number of visits and the three sums.
std::string CalendarCsv(const CalendarYear& year, int month);
// Writes CalendarCsv to path; false when path is empty or cannot be written.
bool WriteCalendarCsv(const std::string& path, const CalendarYear& year, int month);

}  // namespace solbeck
