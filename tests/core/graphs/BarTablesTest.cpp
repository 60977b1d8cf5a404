/*
 * These tests cover the bar tables. MonthBalances and DayBalances sum record balances into 12 or
 * 31 rows of 64-bit amounts, with a bar scale twice the largest absolute row. BarLength turns an
 * amount into a signed pixel length. LayOutBarRow places one row's bar and text inside the given
 * BarCells, and RowNumber gives the two-digit row label.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/graphs/BarTables.h"
#include "support/TempFolder.h"

using namespace solbeck;

using graphs::BarCells;
using graphs::LayOutBarRow;

namespace {

// The balance is set directly, so it need not equal the exchange minus the investment.
ResultRecord Visit(int month, int day, std::int32_t balance) {
    ResultRecord r = MakeRecord(2001, month, day, "店", "台", 0, 0);
    r.Month = static_cast<std::uint16_t>(month);  // may be out of range on purpose
    r.Day = static_cast<std::uint16_t>(day);
    r.Balance = balance;
    return r;
}

// The designed cells: columns 23, 220, 220 with one-pixel lines; row 3 of 20 pixels.
BarCells DesignedRow() {
    BarCells c;
    c.L = 24;
    c.Z = 245;
    c.R = 465;
    c.Top = 63;
    c.Bottom = 83;
    return c;
}

}  // namespace

// Months 0 and 13 are skipped, while day 40 still counts. January sums to 3000 - 1000 + 500 =
// 2500, and the scale is 2 × 7000.
TEST(BarTables, MonthSumsSkipDamagedMonthsAndScaleIsTwiceTheLargest) {
    const auto t = graphs::MonthBalances({Visit(1, 5, 3000), Visit(1, 9, -1000), Visit(12, 1, -7000), Visit(0, 1, 99999),
                                          Visit(13, 1, 99999), Visit(1, 40, 500)});
    ASSERT_EQ(t.Amounts.size(), 12u);
    EXPECT_EQ(t.Amounts[0], 2500);  // a day outside the month still counts for the month
    EXPECT_EQ(t.Amounts[11], -7000);
    for (int k = 1; k < 11; ++k) EXPECT_EQ(t.Amounts[k], 0) << k;
    EXPECT_EQ(t.BarScale, 14000);
}

// February's day 28 gets 100 + 50 = 150, and the scale is 2 × 400. Days 0 and 32 and March are
// skipped. A month with no records gives scale 0.
TEST(BarTables, DaySumsHaveThirtyOneRowsWhateverTheMonth) {
    const auto t = graphs::DayBalances(
        {Visit(2, 28, 100), Visit(2, 28, 50), Visit(2, 31, -400), Visit(3, 1, 9000), Visit(2, 0, 9000), Visit(2, 32, 9000)},
        2);
    ASSERT_EQ(t.Amounts.size(), 31u);
    EXPECT_EQ(t.Amounts[27], 150);
    EXPECT_EQ(t.Amounts[30], -400);  // the 31st of February is a row like any other
    EXPECT_EQ(t.Amounts[0], 0);
    EXPECT_EQ(t.BarScale, 800);

    const auto empty = graphs::DayBalances({Visit(3, 1, 9000)}, 4);
    EXPECT_EQ(empty.Amounts.size(), 31u);
    EXPECT_EQ(empty.BarScale, 0);
}

// Two balances of 2e9 sum past the 32-bit range without wrapping. The bar fills its half, while
// the text stops at the largest 32-bit value.
TEST(BarTables, SumsDoNotWrapAround) {
    const std::int32_t big = 2000000000;
    const auto t = graphs::MonthBalances({Visit(5, 1, big), Visit(5, 2, big), Visit(6, 1, -1)});
    EXPECT_EQ(t.Amounts[4], 4000000000LL);
    const auto row = LayOutBarRow(t.Amounts[4], t.BarScale, DesignedRow(), 2);
    EXPECT_FALSE(row.Negative);
    EXPECT_EQ(row.BarRight - row.BarLeft, 220);
    // The text cannot show more than the money format holds.
    EXPECT_EQ(row.Text, "\\2,147,483,647");
}

// The length is amount × width / scale in 64 bits, truncated toward zero: 5000 × 441 / 10000 =
// 220.5 gives 220. A zero scale gives 0.
TEST(BarTables, BarLengthTruncatesTowardZeroWithoutOverflow) {
    struct Case {
        std::int64_t amount, scale;
        int width;
        std::int64_t length;
    } cases[] = {
        {5000, 10000, 441, 220},
        {-5000, 10000, 441, -220},
        {-1, 2000000, 441, 0},  // -0.0002 pixels: toward zero, not down to -1
        {1, 2000000, 441, 0},
        {2500, 10000, 441, 110},
        {-2500, 10000, 441, -110},
        {2147483647, 4294967294LL, 441, 220},  // the product needs more than 32 bits
        {-2147483647, 4294967294LL, 441, -220},
        {12345, 0, 441, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(graphs::BarLength(c.amount, c.scale, c.width), c.length) << c.amount;
}

// The only month at 5000 has a scale of 10000, so its bar runs 220 pixels from Z to R. The bar
// sits one pixel inside the row's top and bottom, and the text ends at Z - 4 = 241, right-aligned.
TEST(BarTables, OneWinningMonthFillsHalfTheWidthInBlue) {
    const auto t = graphs::MonthBalances({Visit(3, 10, 5000)});
    const auto win = LayOutBarRow(t.Amounts[2], t.BarScale, DesignedRow(), 2);
    EXPECT_FALSE(win.Negative);
    EXPECT_EQ(win.BarLeft, 245);
    EXPECT_EQ(win.BarRight, 465);  // 220 pixels right of the zero line
    EXPECT_EQ(win.BarTop, 64);
    EXPECT_EQ(win.BarBottom, 82);
    EXPECT_TRUE(win.TextRightAligned);
    EXPECT_EQ(win.TextX, 241);
    EXPECT_EQ(win.TextY, 65);
    EXPECT_EQ(win.Text, "\\5,000");

    const auto other = LayOutBarRow(t.Amounts[0], t.BarScale, DesignedRow(), 2);
    EXPECT_FALSE(other.Negative);
    EXPECT_EQ(other.BarLeft, other.BarRight);
    EXPECT_TRUE(other.TextRightAligned);
    EXPECT_EQ(other.Text, "\\0");
}

// A loss bar ends at Z - 1 and grows leftwards, and its text starts at Z + 1, left-aligned.
TEST(BarTables, NegativeLengthMovesTheZeroLineAndTheTextToTheRight) {
    const auto loss = LayOutBarRow(-5000, 10000, DesignedRow(), 1);
    EXPECT_TRUE(loss.Negative);
    EXPECT_EQ(loss.BarLeft, 24);  // from Z - 1 = 244 leftwards by 220
    EXPECT_EQ(loss.BarRight, 244);
    EXPECT_FALSE(loss.TextRightAligned);
    EXPECT_EQ(loss.TextX, 246);
    EXPECT_EQ(loss.TextY, 64);
    EXPECT_EQ(loss.Text, "-\\5,000");

    // -1 yen against a month of +1,000,000: no pixel of loss, so a blue row.
    const auto t = graphs::MonthBalances({Visit(1, 1, -1), Visit(2, 1, 1000000)});
    const auto tiny = LayOutBarRow(t.Amounts[0], t.BarScale, DesignedRow(), 2);
    EXPECT_FALSE(tiny.Negative);
    EXPECT_EQ(tiny.BarLeft, tiny.BarRight);
    EXPECT_EQ(tiny.BarLeft, 245);
    EXPECT_TRUE(tiny.TextRightAligned);
    EXPECT_EQ(tiny.TextX, 241);
    EXPECT_EQ(tiny.Text, "-\\1");
}

TEST(BarTables, RowNumbers) {
    EXPECT_EQ(graphs::RowNumber(1), "01");
    EXPECT_EQ(graphs::RowNumber(12), "12");
    EXPECT_EQ(graphs::RowNumber(31), "31");
}
