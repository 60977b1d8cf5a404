/*
 * Checks the Japanese money and fixed-point formats and the Shift JIS conversion: the yen sign
 * placed after any minus, comma grouping, padded widths, halves rounded away from zero, and the
 * yen sign mapped to the byte 0x5C.
 */
#include <gtest/gtest.h>

#include "platform/Locale.h"
#include "platform/Sjis.h"

TEST(Money, FormatsAsTheJapaneseLocaleDoes) {
    struct Case {
        int yen;
        const char* expected;
    } cases[] = {
        {0, "\\0"}, {999, "\\999"}, {1000, "\\1,000"}, {-1234, "-\\1,234"},
        {1234567, "\\1,234,567"}, {-2147483647 - 1, "-\\2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(locale_jp::Money(c.yen), c.expected) << c.yen;
    // Money9 pads on the left to nine characters; Money12Left pads on the right to twelve.
    EXPECT_EQ(locale_jp::Money9(-1234), "  -\\1,234");
    EXPECT_EQ(locale_jp::Money12Left(5), "\\5          ");
}

TEST(Fixed, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(locale_jp::Fixed(6.25, 5, 1), "  6.3");
    EXPECT_EQ(locale_jp::Fixed(2.0 / 3.0 * 100.0, 5, 1), " 66.7");
    EXPECT_EQ(locale_jp::Fixed(0.0, 5, 1), "  0.0");
    EXPECT_EQ(locale_jp::Fixed(100.0, 5, 1), "100.0");
    EXPECT_EQ(locale_jp::Fixed(-0.25, 1, 1), "-0.3");
    EXPECT_EQ(locale_jp::Fixed(99.95, 1, 1), "100.0");
}

TEST(Sjis, YenSignIsByte5C) {
    std::string out;
    ASSERT_TRUE(sjis::FromUtf8("¥100", out));
    EXPECT_EQ(out, "\x5C" "100");
    // The emoji has no Shift JIS form, so the conversion fails.
    EXPECT_FALSE(sjis::FromUtf8("😀", out));
    EXPECT_EQ(sjis::ToUtf8(sjis::S("店名")), "店名");
}
