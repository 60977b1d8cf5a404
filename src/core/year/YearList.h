#pragma once
// The year list's rules, apart from its window: which records the list shows
// under a month filter, the column sort, the totals and the texts of a row and
// of the status bar. The window and the batch exporter both use these, so the
// two can never disagree.
//
// A row is identified by its record's FileIndex (the list's data value). The
// rows are always a subsequence of Records in array order; the totals, the
// text file and the printout find a row's record with one forward walk.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/year/LoadedYear.h"

namespace solbeck {

constexpr int kListColumns = 7;

// The image index of a row: 0 big win .. 4 big loss.
int BalanceClass(std::int32_t balance);

// "日".."土" for Weekday 0..6 (CP932); a damaged value gives "？".
std::string WeekdayMark(int weekday);

// "%2.2d/%2.2d(%s)": month, day and weekday mark, e.g. 03/09(日).
std::string DateText(const ResultRecord& r);

// The seven texts of a row on screen: date, shop, machine, "%9.0m" of
// Investment, Exchange and Balance, event.
std::array<std::string, kListColumns> RowTexts(const ResultRecord& r);

// The rows under a month filter (0 = all months, 1..12): the FileIndex of
// each record shown, in array order.
std::vector<int> ListRows(const std::vector<ResultRecord>& records, int month);

// The record index of each row, found by the forward walk. A row whose record
// cannot be found ends the walk (the result is then shorter than rows).
std::vector<int> RowRecords(const std::vector<ResultRecord>& records, const std::vector<int>& rows);

// ---- sorting ----------------------------------------------------------------

// One direction flag per column, 0 ascending next, 1 descending next. The
// program keeps one table for its whole run (the year document's), outside
// any window.
struct SortDirections {
    std::array<int, kListColumns> Dir{};
};

// The sort key of a record for a column compared as a signed integer; text
// columns compare by the locale text comparison instead.
bool IsTextColumn(int column);

// The order the list's exchange procedure leaves: for each i, for each j after
// it, keys i and j are exchanged when key(i) > key(j); equal keys are never
// exchanged. Element p is the index of the key that ends at place p. Computed
// in O(n log n); the order of equal keys is exactly the procedure's.
std::vector<std::uint32_t> ExchangeOrder(const std::vector<std::uint32_t>& keys);

// Sorts records by a column in the exchange procedure's order (descending:
// key(i) < key(j) exchanges). The whole vector is sorted; FileIndex travels
// with its record. column outside 0..6 does nothing.
void SortRecords(std::vector<ResultRecord>& records, int column, bool descending);

// One click on a column header: sorts by the column in its current direction,
// then toggles that direction.
void SortByColumn(LoadedYear& year, int column, SortDirections& directions);

// ---- totals -----------------------------------------------------------------

struct MoneySums {
    std::int32_t Investment = 0;
    std::int32_t Exchange = 0;
    std::int32_t Balance = 0;
};

struct ListTotals {
    int Rows = 0;
    int Selected = 0;
    MoneySums Listed;
    MoneySums Chosen;  // of the selected rows
};

// selected[i] tells whether row i is selected (missing entries: not selected).
ListTotals ComputeTotals(const std::vector<ResultRecord>& records, const std::vector<int>& rows,
                         const std::vector<bool>& selected);

// The texts of status panels 0 to 3 (CP932): "回数 %4d/%4d",
// "投資額 %12.0m/%12.0m", "換金額 ...", "収支額 ...".
std::array<std::string, 4> StatusTexts(const ListTotals& totals);

}  // namespace solbeck
