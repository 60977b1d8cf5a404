#pragma once
// How long a visit was played, the hourly rate of a set of visits, and the
// time figures of the loaded year by month, weekday, start hour, shop,
// machine and event:
//
//   records ──PlayMinutes──▶ minutes of each timed visit
//           ──ComputeTimeStats──▶ TimeStats (one TimeFigures per group)
//                                   ├─ TimeCell ──▶ the window's grids
//                                   └─ TimeStatsCsv ──▶ the spreadsheet file
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/csv/CsvWriter.h"
#include "core/stats/StatsCell.h"
#include "core/storage/ResultRecord.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

// The minutes played from start to end, each given as an hour 0-23 and a
// five-minute step 0-11: (end - start) mod 1440, so a visit from 22:00 to
// 01:00 played 180 minutes. None when a value is out of range (the 0xFFFF of
// a time not chosen) or the start equals the end (a visit entered without
// times).
std::optional<int> PlayMinutes(unsigned startHour, unsigned startStep, unsigned endHour, unsigned endStep);
std::optional<int> PlayMinutes(const ResultRecord& r);

// Balance x 60 / minutes, truncated toward zero; none for 0 minutes.
std::optional<std::int64_t> HourlyRate(std::int64_t balance, std::int64_t minutes);

// The time figures of a set of visits. Sums are 64-bit.
struct TimeFigures {
    std::int64_t Visits = 0;
    std::int64_t TimedVisits = 0;   // visits whose play time is known
    std::int64_t Minutes = 0;       // their play time
    std::int64_t TimedBalance = 0;  // their balance

    // Counts the visit; its time and balance when its time is known.
    void Add(const ResultRecord& r);
    // The same with the minutes already known (none: an untimed visit).
    void Add(const ResultRecord& r, std::optional<int> minutes);
    std::optional<std::int64_t> Rate() const { return HourlyRate(TimedBalance, Minutes); }
};

// A name met in the records (CP932, as in the field up to its NUL) and its
// figures.
struct NamedTime {
    std::string Name;
    TimeFigures Figures;
};

// The groups of the time window and file.
enum class TimeGroup { Month, Weekday, StartHour, Shop, Machine, Event };

struct TimeStats {
    TimeFigures Year;                     // every record
    std::array<TimeFigures, 12> Months;   // by Month 1-12
    std::array<TimeFigures, 7> Weekdays;  // by Weekday 0 (Sunday) - 6
    std::array<TimeFigures, 24> Hours;    // timed visits by their start hour
    // Every non-empty name in the order first met; names the locale text
    // comparison calls equal share one entry, shown as first met.
    std::vector<NamedTime> Shops, Machines, Events;
};

// One pass over the records. A record whose Month or Weekday is out of range
// counts in Year only.
TimeStats ComputeTimeStats(const std::vector<ResultRecord>& records);
// The same with the names' ids given (names.Ids in step with records); the
// loaded year's own ids (NamesOf).
TimeStats ComputeTimeStats(const std::vector<ResultRecord>& records, const YearNames& names);
TimeStats ComputeLoadedTimeStats(const LoadedYear& year);

// One row of a time grid: its label (CP932) and figures.
struct TimeRow {
    std::string Label;
    TimeFigures Figures;
};

// The rows a grid of the window shows: all 12 months ("01月"), all 7
// weekdays ("日" ... "土"), the start hours with a timed visit ("10時", where
// the visits are the timed ones), or the names met.
std::vector<TimeRow> TimeRows(const TimeStats& stats, TimeGroup group);

// Orders name rows by a grid column (0 the name in the locale order, 1 visits,
// 2 timed visits, 3 play time, 4 timed balance, 5 hourly rate, none lowest);
// ties keep their order.
void SortTimeRows(std::vector<TimeRow>& rows, int column, bool descending);

// "h:mm" (hours not bounded, minutes two digits).
std::string PlayTimeText(std::int64_t minutes);

// The top band of the window (CP932): visits, timed visits, total play time,
// average play time of a timed visit (truncated; empty without one), their
// balance and the hourly rate (empty without minutes), money in "%m" with
// BalanceColour.
struct TimeBand {
    std::string Visits, TimedVisits, PlayTime, AveragePlayTime, TimedBalance, HourlyRate;
    int TimedBalanceColour = 0;
    int HourlyRateColour = 0;
};
TimeBand TimeBandOf(const TimeFigures& f);

// One cell of a time grid (6 columns): the heading row, the labels in column
// 0, then visits "%5d", timed visits "%5d", play time "%7s", the timed balance
// "%12.0m" and the hourly rate "%10.0m" (both in BalanceColour; nothing for
// the rate without minutes). A row without visits shows its label only. Names
// stand left-aligned, the other labels centred.
StatsCell TimeCell(int col, int row, const std::vector<TimeRow>& rows, TimeGroup group);

// The spreadsheet file of the time figures, and its writing (false when it
// could not be written).
csv::Document TimeStatsCsv(const TimeStats& stats);
bool WriteTimeStatsCsv(const std::string& path, const TimeStats& stats);

}  // namespace solbeck
