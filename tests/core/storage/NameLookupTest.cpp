/*
 * Checks that FindName returns the index of the first item equal to the key, ignoring case
 * (full-width letters included), or -1; half-width and full-width kana never match each other.
 */
#include <gtest/gtest.h>

#include "core/platform/Sjis.h"
#include "core/storage/NameLookup.h"

using namespace solbeck;

TEST(FindName, FirstNameEqualIgnoringCase) {
    const std::vector<std::string> items = {"xyz", "ABC", "abc", sjis::S("ｱｲ"), sjis::S("Ａｂ")};
    EXPECT_EQ(FindName(items, "abc"), 1);
    EXPECT_EQ(FindName(items, "XYZ"), 0);
    EXPECT_EQ(FindName(items, sjis::S("アイ")), -1) << "widths differ";
    EXPECT_EQ(FindName(items, sjis::S("ａＢ")), 4) << "full-width letters have case too";
    EXPECT_EQ(FindName(items, "ab"), -1);
    EXPECT_EQ(FindName({}, "abc"), -1);
    EXPECT_EQ(FindName({""}, ""), 0);
}
