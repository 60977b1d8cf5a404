/*
 * Checks the text helpers: locale_jp formats yen amounts and fixed-point numbers, compares texts,
 * and builds sort keys and equality groups, while sjis converts between CP932 bytes and UTF-8 and
 * cuts texts without splitting a character. Several tests check functions against one another:
 * SortKey ordering against CompareText, EqualityGroup against SortKey over every character of the
 * code page, and the table-driven AppendUtf8 and AppendCp932 against ToUtf8 and FromUtf8, both
 * exhaustively and on seeded random texts.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace solbeck;

// The yen sign is written as a backslash because that byte is the yen sign in CP932. The lowest
// int is written as -2147483647 - 1 because 2147483648 does not fit in an int literal, and Money
// must print its magnitude without overflow.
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
    // 6.25 is exact in binary, so the 6.3 here shows that an exact half rounds up and is not
    // rounded to even. The width is a minimum and is filled with spaces on the left.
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
    EXPECT_FALSE(sjis::FromUtf8("😀", out));
    EXPECT_EQ(sjis::ToUtf8(sjis::S("店名")), "店名");
}

TEST(Money, WidthsPadWithoutCutting) {
    EXPECT_EQ(locale_jp::Money12(1234567), "  \\1,234,567");
    // The lowest int takes 15 characters, so Money12 returns it whole rather than cutting it to
    // twelve.
    EXPECT_EQ(locale_jp::Money12(-2147483647 - 1), "-\\2,147,483,648") << "longer than 12: not cut";
    EXPECT_EQ(locale_jp::Money9(0), "       \\0");
    EXPECT_EQ(locale_jp::Money12Left(-1000), "-\\1,000     ");
    // A width of 0 adds no padding.
    EXPECT_EQ(locale_jp::Money(100, 0), "\\100");
}

TEST(Fixed, HalvesOfRatesAndWidths) {
    struct Case {
        double value;
        int width;
        const char* expected;
    } cases[] = {
        {6.25, 1, "6.3"},    {6.35, 1, "6.4"},     {0.05, 1, "0.1"},    {-0.05, 1, "-0.1"},
        {12.5, 5, " 12.5"},  {-6.25, 5, " -6.3"},  {0.04999, 1, "0.0"}, {-0.04, 1, "0.0"},
        {1.0 / 3 * 100, 5, " 33.3"}, {1e12, 5, "1000000000000.0"},
    };
    // 6.35 as a double lies just below 6.35, yet 6.4 is expected, so rounding follows the decimal
    // half. -0.04 gives "0.0" with no minus sign. The 1e12 row shows that width never cuts digits.
    for (const Case& c : cases) EXPECT_EQ(locale_jp::Fixed(c.value, c.width, 1), c.expected) << c.value;
    // NaN and infinity both print as zero at the requested width.
    EXPECT_EQ(locale_jp::Fixed(std::nan(""), 5, 1), "  0.0");
    EXPECT_EQ(locale_jp::Fixed(std::numeric_limits<double>::infinity(), 5, 1), "  0.0");
    EXPECT_EQ(locale_jp::Fixed(2.5, 1, 0), "3");
}

TEST(CompareText, IdenticalStrengthOrdersAndTellsKanaAndWidthsApart) {
    using locale_jp::CompareText;
    using sjis::S;
    // CompareText tells apart hiragana from katakana, half from full width, and upper from lower
    // case. It returns zero only for equal texts and orders the kana by their usual sequence.
    EXPECT_EQ(CompareText(S("あい"), S("あい")), 0);
    EXPECT_NE(CompareText(S("あい"), S("アイ")), 0);
    EXPECT_NE(CompareText(S("ｱｲ"), S("アイ")), 0);
    EXPECT_NE(CompareText(S("Ａ"), "A"), 0);
    EXPECT_NE(CompareText("a", "A"), 0);
    EXPECT_LT(CompareText(S("あ"), S("い")), 0);
    EXPECT_LT(CompareText(S("い"), S("う")), 0);
    EXPECT_LT(CompareText("a", "b"), 0);
    EXPECT_LT(CompareText("abc", "abd"), 0);
    EXPECT_GT(CompareText("b", "a"), 0);
    // Sort keys order as the comparison does.
    const std::vector<std::string> texts = {S("店"), S("あい"), S("アイ"), "a", "A", "B", "", S("ｱｲ"), S("Ａ")};
    // Every ordered pair of the nine texts, the empty string and each text with itself included,
    // must compare with the same sign by SortKey byte order as by CompareText.
    for (const std::string& x : texts)
        for (const std::string& y : texts) {
            int byKey = locale_jp::SortKey(x).compare(locale_jp::SortKey(y));
            int cmp = CompareText(x, y);
            EXPECT_EQ(byKey < 0, cmp < 0) << sjis::ToUtf8(x) << " / " << sjis::ToUtf8(y);
            EXPECT_EQ(byKey == 0, cmp == 0) << sjis::ToUtf8(x) << " / " << sjis::ToUtf8(y);
        }
}

TEST(SameTextIgnoreCase, OnlyCaseIsIgnored) {
    using sjis::S;
    EXPECT_TRUE(locale_jp::SameTextIgnoreCase("Abc", "aBC"));
    EXPECT_TRUE(locale_jp::SameTextIgnoreCase(S("Ａｂ"), S("ａＢ")));
    // Only letter case is ignored: width and kana kind still count, and texts of different lengths
    // never match.
    EXPECT_FALSE(locale_jp::SameTextIgnoreCase(S("ｱ"), S("ア")));
    EXPECT_FALSE(locale_jp::SameTextIgnoreCase(S("あ"), S("ア")));
    EXPECT_FALSE(locale_jp::SameTextIgnoreCase("ab", "abc"));
}

TEST(Sjis, ConvertsBothWaysAndRefusesWhatItCannotHold) {
    std::string out;
    ASSERT_TRUE(sjis::FromUtf8("〜−", out));
    EXPECT_EQ(out, "\x81\x60\x81\x7C");
    EXPECT_TRUE(sjis::FromUtf8("", out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(sjis::FromUtf8("\xFF\xFE", out)) << "not UTF-8";
    EXPECT_EQ(out, "");
    EXPECT_EQ(sjis::ToUtf8("\x5C"), "\\") << "the yen sign becomes ¥ only at the glass";
    EXPECT_EQ(sjis::ToUtf8("\xB1\xB2"), "ｱｲ");
    // Damaged bytes decode to something, never fail or crash.
    EXPECT_FALSE(sjis::ToUtf8("\x81").empty());
    // The length 5 is passed explicitly so the embedded NUL and the bytes after it are part of the
    // input.
    EXPECT_FALSE(sjis::ToUtf8(std::string("\xFF\xFD\x00\x81\x20", 5)).empty());
}

TEST(Sjis, CutNeverSplitsACharacter) {
    const std::string mixed = "a\x93\x58" "b";  // a 店 b
    // Cut returns the longest prefix of at most n bytes that does not end inside a two-byte
    // character: with a limit of 2 the two-byte character would be split, so only "a" remains.
    EXPECT_EQ(sjis::Cut(mixed, 2), "a");
    EXPECT_EQ(sjis::Cut(mixed, 3), "a\x93\x58");
    EXPECT_EQ(sjis::Cut(mixed, 10), mixed);
    // A lead byte with no byte after it counts as one byte, so a limit of 3 keeps it.
    EXPECT_EQ(sjis::Cut("ab\x93", 3), "ab\x93") << "a lone lead byte at the end counts as one byte";
    EXPECT_EQ(sjis::Cut("ab\x93", 2), "ab");
    EXPECT_EQ(sjis::Cut("", 5), "");
}

// Name matching groups texts by EqualityGroup and compares only within a
// group: every character of the code page must land in the same group as
// exactly the characters the comparison calls equal to it (the NEC and IBM
// rows repeat some characters under other codes).
TEST(EqualityGroup, GroupsExactlyTheCharactersTheComparisonCallsEqual) {
    std::vector<std::string> texts;
    // The single-byte characters are the printable ASCII bytes and the half-width range from 0xA1
    // to 0xDF.
    for (int b = 0x20; b <= 0xDF; ++b)
        if (b <= 0x7E || b >= 0xA1) texts.push_back(std::string(1, static_cast<char>(b)));
    // Lead bytes 0x81 to 0x9F and 0xE0 to 0xFC, with trail bytes 0x40 to 0xFC except 0x7F, span
    // every two-byte code CP932 can hold.
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            std::string t{static_cast<char>(lead), static_cast<char>(trail)};
            std::string u = sjis::ToUtf8(t);
            if (u.empty() || u == "\xEF\xBF\xBD" || u == "\x1A") continue;  // unassigned codes
            texts.push_back(t);
        }
    }
    // With both maps, each sort key may lead to one group only and each group to one key only.
    // Together this makes EqualityGroup match exactly the equality CompareText gives through
    // SortKey.
    std::map<std::string, std::set<std::string>> groupsByKey, keysByGroup;
    for (const std::string& t : texts) {
        std::string key = locale_jp::SortKey(t), group = locale_jp::EqualityGroup(t);
        groupsByKey[key].insert(group);
        keysByGroup[group].insert(key);
    }
    for (const auto& [key, groups] : groupsByKey) EXPECT_EQ(groups.size(), 1u);
    for (const auto& [group, keys] : keysByGroup) EXPECT_EQ(keys.size(), 1u);
    // The lower bound guards against the loop above skipping nearly every code, which would let
    // the checks pass on almost nothing.
    EXPECT_GT(texts.size(), 7000u);
    // The repeated characters are there and fall together: ∵ at 81E6 and 879A.
    EXPECT_EQ(locale_jp::EqualityGroup("\x81\xE6"), locale_jp::EqualityGroup("\x87\x9A"));
    EXPECT_EQ(locale_jp::CompareText("\x81\xE6", "\x87\x9A"), 0);
    EXPECT_NE(locale_jp::EqualityGroup("A"), locale_jp::EqualityGroup("a"));
}

// The table behind AppendUtf8 gives what the converter gives: every byte and
// every pair of bytes alone, and random texts of valid and broken characters
// (a text with anything unusual goes to the converter whole).
TEST(Sjis, AppendUtf8IsToUtf8) {
    // out starts with "kept" and is cut back to those four bytes before each call, so AppendUtf8
    // must append after existing text and leave it alone. All 256 single bytes and all 65536 byte
    // pairs are compared.
    std::string out = "kept";
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        out.resize(4);
        sjis::AppendUtf8(out, one);
        ASSERT_EQ(out.substr(4), sjis::ToUtf8(one)) << b;
        for (int t = 0; t < 256; ++t) {
            const std::string two = one + static_cast<char>(t);
            out.resize(4);
            sjis::AppendUtf8(out, two);
            ASSERT_EQ(out.substr(4), sjis::ToUtf8(two)) << b << " " << t;
        }
    }
    // A fixed seed makes each round reproducible, so a failing round number can be replayed.
    std::mt19937 rng(932);
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 12);
        for (int i = 0; i < n; ++i) {
            switch (rng() % 5) {
                case 0: text += static_cast<char>(0x20 + rng() % 0x5F); break;
                case 1: text += static_cast<char>(0xA1 + rng() % 0x3F); break;
                case 2: text += static_cast<char>(rng()); break;
                default:
                    // Leads 0x81 to 0x9F with trails 0x40 to 0xFC; 0x7F can be drawn as a trail,
                    // which gives broken pairs too.
                    text += static_cast<char>(0x81 + rng() % 0x1F);
                    text += static_cast<char>(0x40 + rng() % 0xBD);
            }
        }
        std::string got;
        sjis::AppendUtf8(got, text);
        ASSERT_EQ(got, sjis::ToUtf8(text)) << round;
    }
}

// The same for the other way: every character of the Basic Multilingual Plane
// alone (those without a CP932 form too), and random texts of such
// characters, characters of other planes and broken UTF-8.
TEST(Sjis, AppendCp932IsFromUtf8) {
    // Encodes a code point in one to four bytes. Values 0xD800 to 0xDFFF come out as three-byte
    // forms that are not valid UTF-8, so the full loop also checks that both functions agree on
    // those.
    auto utf8Of = [](std::uint32_t c) {
        std::string s;
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | c >> 6);
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | c >> 12);
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | c >> 18);
            s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
        return s;
    };
    // On success AppendCp932 must add exactly what FromUtf8 produced after "kept"; on failure it
    // must add nothing, leaving "kept" as it was.
    auto same = [](const std::string& text) {
        std::string want, got = "kept";
        const bool ok = sjis::FromUtf8(text, want);
        const bool gotOk = sjis::AppendCp932(got, text);
        return ok == gotOk && got == (ok ? "kept" + want : std::string("kept"));
    };
    for (std::uint32_t c = 0; c < 0x10000; ++c) ASSERT_TRUE(same(utf8Of(c))) << c;
    std::mt19937 rng(31);
    // Two draws in three come from this fixed list of code points and the rest from anywhere in
    // the Basic Multilingual Plane, so characters with and without a CP932 form mix in one text.
    const std::uint32_t kinds[] = {0x41, 0x5C, 0x7E, 0xA5, 0x3042, 0x4E9C, 0xFF71, 0x2460, 0x301C, 0x2212, 0x1F600, 0xE9};
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 10);
        for (int i = 0; i < n; ++i) {
            if (rng() % 10 == 0)
                text += static_cast<char>(rng());  // anything, broken sequences too
            else
                text += utf8Of(rng() % 3 ? kinds[rng() % std::size(kinds)] : rng() % 0x10000);
        }
        ASSERT_TRUE(same(text)) << round;
    }
}
