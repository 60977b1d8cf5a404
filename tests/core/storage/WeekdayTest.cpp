/*
 * Checks WeekdayOf against known dates from 1980 to 2107, with 0 for Sunday (1 January 1999 was a
 * Friday and gives 5), and checks that years outside that span fold into it on a cycle of 128
 * years, while impossible months and days still give a value from 0 to 6.
 */
#include <gtest/gtest.h>

#include "core/storage/Weekday.h"

using namespace solbeck;

TEST(WeekdayOf, GregorianWeekdaysFrom1980To2107) {
    struct Case {
        int y, m, d, weekday;
    } cases[] = {
        {1999, 1, 1, 5},   {2000, 2, 29, 2}, {1980, 1, 1, 2},   {2107, 12, 31, 6},
        {2026, 12, 16, 3}, {1990, 1, 1, 1},  {2020, 12, 31, 4}, {2100, 3, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(WeekdayOf(c.y, c.m, c.d), c.weekday) << c.y << "-" << c.m << "-" << c.d;
}

TEST(WeekdayOf, YearsOutsideTheRangeFoldModulo128) {
    EXPECT_EQ(WeekdayOf(1979, 6, 15), WeekdayOf(2107, 6, 15));
    EXPECT_EQ(WeekdayOf(2108, 1, 1), WeekdayOf(1980, 1, 1));
    // For -5000 the expression gives (-6980 % 128 + 128) % 128 = (-68 + 128) % 128 = 60, so the
    // date must match 2040; adding 128 lifts C++'s negative remainder into 0..127.
    EXPECT_EQ(WeekdayOf(-5000, 3, 3), WeekdayOf(1980 + ((-5000 - 1980) % 128 + 128) % 128, 3, 3));
    // Dates that do not exist give some weekday, never a crash or a value out of range.
    for (int m : {0, 13, 15, 65535, -1})
        for (int d : {0, 31, 32, 65535, -7}) {
            int w = WeekdayOf(2000, m, d);
            EXPECT_GE(w, 0);
            EXPECT_LE(w, 6);
        }
}
