#pragma once
// The yearly and monthly bar tables: balances per month or per day of a month,
// the scale that makes the largest balance half the width of the two data
// columns, and the bar and amount text of one row, as plain coordinates for
// the window to paint.
//
// Sums are kept in 64 bits: a damaged or enormous ledger must not wrap a sum
// around and draw a loss as a win.
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

namespace graphs {

struct BarTable {
    std::vector<std::int64_t> Amounts;  // entry k: month k + 1, or day k + 1
    std::int64_t BarScale = 0;          // twice the largest absolute amount; 0 when all are 0
};

// 12 entries: the sum of Balance per Month (1-12); other months are left out.
BarTable MonthBalances(const std::vector<ResultRecord>& records);

// 31 entries: the sum of Balance per Day (1-31) of the records of month
// (1-12); other days are left out.
BarTable DayBalances(const std::vector<ResultRecord>& records, int month);

// amount x width / barScale, truncated toward zero; 0 when barScale is 0.
std::int64_t BarLength(std::int64_t amount, std::int64_t barScale, int width);

// The edges of a data row's cells (right and bottom exclusive): L the left of
// the column-1 cell, Z the left of the column-2 cell (the zero line), R the
// right of the column-2 cell.
struct BarCells {
    int L = 0, Z = 0, R = 0;
    int Top = 0, Bottom = 0;
};

// One row as painted. The bar covers the pixels [BarLeft, BarRight) x
// [BarTop, BarBottom): a black outline filled red (Negative) or blue; an
// empty range means no bar. The text is drawn from TextX when Negative, else
// it ends at TextX (right-aligned), at TextY, with the grid colour behind it.
struct BarRow {
    bool Negative = false;
    int BarLeft = 0, BarRight = 0, BarTop = 0, BarBottom = 0;
    bool TextRightAligned = true;
    int TextX = 0, TextY = 0;
    std::string Text;  // "%m" of the amount, CP932
};

// textDy: the text's offset below the cell top (2 in the yearly table, 1 in
// the monthly one).
BarRow LayOutBarRow(std::int64_t amount, std::int64_t barScale, const BarCells& cells, int textDy);

// "%2.2d": the label of a month or day row.
std::string RowNumber(int n);

// The money format of a 64-bit sum; beyond the 32-bit range it shows the
// nearest representable amount.
std::string MoneyText(std::int64_t yen);
std::string MoneyText(std::int64_t yen, int width);

// a x b / c truncated toward zero, without overflow in the product; 0 when c
// is 0.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c);

}  // namespace graphs

}  // namespace solbeck
