/*
 * Builds the bar tables' numbers: MonthBalances and DayBalances sum Balance into 12 or 31 slots
 * and set BarScale, and LayOutBarRow turns one slot into a bar and its text, sizing the bar with
 * MulDiv against the two data columns' width. Money texts pass through locale_jp::Money after
 * clamping to 32 bits.
 */
#include "core/graphs/BarTables.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/platform/Locale.h"

namespace solbeck {

namespace graphs {

namespace {

std::int64_t Abs(std::int64_t v) { return v < 0 ? -v : v; }

std::int64_t ScaleOf(const std::vector<std::int64_t>& amounts) {
    std::int64_t m = 0;
    for (std::int64_t a : amounts) m = std::max(m, Abs(a));
    // Twice the largest, so the largest amount's bar is half of R - L long.
    return 2 * m;
}

std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

BarTable MonthBalances(const std::vector<ResultRecord>& records) {
    BarTable t;
    t.Amounts.assign(12, 0);
    for (const ResultRecord& r : records)
        if (r.Month >= 1 && r.Month <= 12) t.Amounts[r.Month - 1] += r.Balance;
    t.BarScale = ScaleOf(t.Amounts);
    return t;
}

BarTable DayBalances(const std::vector<ResultRecord>& records, int month) {
    BarTable t;
    t.Amounts.assign(31, 0);
    for (const ResultRecord& r : records)
        if (r.Month == month && r.Day >= 1 && r.Day <= 31) t.Amounts[r.Day - 1] += r.Balance;
    t.BarScale = ScaleOf(t.Amounts);
    return t;
}

std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c == 0) return 0;
    __int128 p = static_cast<__int128>(a) * b;  // division of __int128 truncates toward zero
    return static_cast<std::int64_t>(p / c);
}

std::int64_t BarLength(std::int64_t amount, std::int64_t barScale, int width) {
    return MulDiv(amount, width, barScale);
}

BarRow LayOutBarRow(std::int64_t amount, std::int64_t barScale, const BarCells& cells, int textDy) {
    BarRow row;
    // The sign of the length, not of the amount, decides: an amount too small
    // to reach a pixel is drawn as a non-negative row.
    const std::int64_t length = BarLength(amount, barScale, cells.R - cells.L);
    row.Negative = length < 0;
    // A negative bar starts one pixel left of the zero line and grows leftward: amount -5000,
    // scale 20000 and width 200 give length -50 and a bar over [Z - 51, Z - 1), while +5000 gives
    // [Z, Z + 50).
    const int start = row.Negative ? cells.Z - 1 : cells.Z;
    const int end = static_cast<int>(start + length);
    row.BarLeft = std::min(start, end);
    row.BarRight = std::max(start, end);
    row.BarTop = cells.Top + 1;
    row.BarBottom = cells.Bottom - 1;
    row.TextRightAligned = !row.Negative;
    // A loss's amount starts just right of the zero line and a win's ends 4 pixels left of it, so
    // the text sits on the side opposite its bar.
    row.TextX = row.Negative ? cells.Z - 1 + 2 : cells.Z - 4;
    row.TextY = cells.Top + textDy;
    row.Text = MoneyText(amount);
    return row;
}

std::string RowNumber(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2.2d", n);
    return buf;
}

std::string MoneyText(std::int64_t yen) { return locale_jp::Money(Clamp32(yen)); }
std::string MoneyText(std::int64_t yen, int width) { return locale_jp::Money(Clamp32(yen), width); }

}  // namespace graphs

}  // namespace solbeck
