#pragma once
// The whole history: every year ledger of the data folder, read one after
// the other, summed per year, and the running balance month by month:
//
//   folder ──FindLedgers──▶ "NNNN度成績.TLR" by year
//          ──LoadYear + checks──▶ a YearTotals per readable ledger,
//                                 a SkippedLedger per damaged one
//          ──▶ LifetimeFigures: years, total, running balance by month
//                 ├─ LifetimeCell ──▶ the window's grid
//                 └─ LifetimeCsv  ──▶ the spreadsheet file
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/CsvWriter.h"
#include "core/stats/PlayTime.h"
#include "core/stats/StatsCell.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

// A year ledger file of the folder: its year and its name on disk (UTF-8).
struct LedgerName {
    int Year = 0;
    std::string FileName;
};

// The ledger files of a folder (ending in '/'), ascending by year; entries
// that are not regular files are listed too (reading them is refused later).
std::vector<LedgerName> FindLedgers(const std::string& folder);

// Ledgers larger than the one bound of every ledger reader (LedgerBound.h)
// are not read.

// Only a ledger that cannot be read is left out: a year row must hold what
// the year list and 年間情報 show for the same file.
enum class SkipReason {
    NotAFile,    // a folder, a device, a pipe under a ledger's name
    Unreadable,  // could not be opened, or read short
    TooLarge,    // larger than kMaxLedgerBytes
};

struct SkippedLedger {
    LedgerName Ledger;
    SkipReason Reason = SkipReason::Unreadable;
};

// The line the window shows for a skipped ledger (CP932).
std::string SkipText(const SkippedLedger& skipped);

// The figures of one ledger (or of all of them: the total).
struct YearTotals;
// The line the window shows for a ledger whose size is not a multiple of 600
// (CP932); empty when it is.
std::string TrailingText(const YearTotals& year);

struct YearTotals {
    int Year = 0;  // from the file name; 0 in the total
    std::string FileName;
    std::int64_t Investment = 0;
    std::int64_t Exchange = 0;
    std::int64_t Balance = 0;
    std::int64_t Wins = 0;          // visits with a balance above 0
    TimeFigures Time;               // Time.Visits is the number of visits
    std::int64_t Running = 0;       // the running balance after this year (the total's: the total)
    std::int64_t TrailingBytes = 0;  // bytes after the last whole record, not counted
    // Records counted in the year but in no month of the graph (Month not 1
    // to 12), and records whose Year field names another year (counted here,
    // under the file name's year).
    std::int64_t NoMonthRecords = 0;
    std::int64_t OtherYearRecords = 0;
    std::array<std::int64_t, 12> MonthBalances{};
    std::array<bool, 12> MonthVisited{};

    std::int64_t Visits() const { return Time.Visits; }
    // Wins / visits x 100, 0.0 without visits.
    double WinRate() const;
    void Add(const ResultRecord& r);
};

struct LifetimeFigures {
    std::vector<YearTotals> Years;  // the ledgers read, ascending by year
    YearTotals Total;
    std::vector<SkippedLedger> Skipped;  // ascending by year
    // The running balance at the end of each month, from the first month with
    // a visit to the last (months without visits carry it on); empty when no
    // ledger holds a visit.
    int FirstYear = 0;
    int FirstMonth = 0;  // 1 to 12
    std::vector<std::int64_t> Running;
};

// Reads every ledger of the folder. A ledger is skipped, with its reason,
// when it is not a regular file, cannot be read whole or is too large; a size
// that is not a multiple of 600 counts its whole records. Every record of a
// ledger counts in the year its file name gives; one of no month is left out
// of the month-by-month running balance only.
LifetimeFigures ComputeLifetime(const std::string& folder);

// The sums over ledgers already read, in the given order (ascending years).
LifetimeFigures SumLifetime(std::vector<YearTotals> years, std::vector<SkippedLedger> skipped);

// What the window says under its grid: a line per skipped ledger, then for
// each ledger read a line about its records of no month or of another year,
// and one about a short tail (CP932).
std::vector<std::string> LifetimeNotes(const LifetimeFigures& f);

// Year and month of entry i of Running.
int RunningYear(const LifetimeFigures& f, std::size_t i);
int RunningMonth(const LifetimeFigures& f, std::size_t i);

// The grid of the window: a heading row, a row per year, the total row.
// Columns: year, visits, invested, exchanged, balance, win rate, play time,
// hourly rate, running balance.
constexpr int kLifetimeColumns = 9;
int LifetimeGridRows(const LifetimeFigures& f);
StatsCell LifetimeCell(int col, int row, const LifetimeFigures& f);

// The spreadsheet file and its writing (false when it could not be written).
csv::Document LifetimeCsv(const LifetimeFigures& f);
bool WriteLifetimeCsv(const std::string& path, const LifetimeFigures& f);

}  // namespace solbeck
