/*
 * Tests path and number helpers: FolderOf, FileNameOf, JoinPath and WithSlash split and build
 * paths at '/' only; LedgerYearOf checks file names strictly and YearOfLedger takes the year
 * loosely from a ledger path; DigitsValue and AllDigits accept plain ASCII digits only;
 * DaysInMonth gives the length of a month.
 */
#include "core/platform/Digits.h"
#include "core/platform/Paths.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/Weekday.h"

#include <gtest/gtest.h>

using namespace solbeck;

TEST(Paths, SplitAtTheLastSlashOnly) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/user/solbeck/2026度成績.TLR", "/home/user/solbeck/", "2026度成績.TLR"},
        {"/solbeck", "/", "solbeck"},
        {"/opt/x/", "/opt/x/", ""},
        {"2026度成績.TLR", "./", "2026度成績.TLR"},
        {"", "./", ""},
        // "あ" ends in 0x82, a Shift_JIS lead byte: the '/' after it still splits.
        {"/data/あ/2026度成績.TLR", "/data/あ/", "2026度成績.TLR"},
        // A backslash is a character of a name here, not a separator.
        {"/data/a\\b.TLR", "/data/", "a\\b.TLR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
        const std::string path = c.path;
        // Joining the two halves must give the path back, except that a bare name gains "./"
        // because its folder is reported as "./".
        EXPECT_EQ(JoinPath(FolderOf(path), FileNameOf(path)), path.find('/') == std::string::npos ? "./" + path : path)
            << c.path;
    }
    EXPECT_EQ(JoinPath("/d", "x"), "/d/x");
    EXPECT_EQ(JoinPath("/d/", "x"), "/d/x");
    EXPECT_EQ(JoinPath("", "x"), "./x");
    EXPECT_EQ(WithSlash("/d"), "/d/");
    EXPECT_EQ(WithSlash("/d/"), "/d/");
    EXPECT_EQ(WithSlash(""), "./") << "never the root for no folder at all";
}

TEST(Paths, YearOfALedgerName) {
    // The strict rule lists the data folder; the loose one names any ledger opened.
    EXPECT_EQ(LedgerYearOf("2026度成績.TLR"), 2026);
    EXPECT_EQ(LedgerYearOf("0999度成績.TLR"), 999);
    // The strict rule wants four ASCII digits, the exact suffix in upper case and nothing after
    // it; each of these names breaks one of those.
    for (const char* name : {"2026度成績.tlr", "26度成績.TLR", "２０２６度成績.TLR", "+202度成績.TLR", "2026度成績.TLR.bak"})
        EXPECT_FALSE(LedgerYearOf(name)) << name;
    EXPECT_EQ(YearOfLedger("/data/あ/2026度成績.TLR"), 2026);
    // The loose rule takes the year from leading digits of the file name alone, so digits that
    // appear only in the folder give 0.
    EXPECT_EQ(YearOfLedger("/data/2026 copy.TLR"), 2026);
    EXPECT_EQ(YearOfLedger("/data/20x6度成績.TLR"), 0);
    EXPECT_EQ(YearOfLedger("/2026/a.TLR"), 0);
}

TEST(Digits, OnlyPlainDigitsHaveAValue) {
    EXPECT_EQ(DigitsValue("0"), 0u);
    EXPECT_EQ(DigitsValue("007"), 7u);
    // The largest 64-bit unsigned value is accepted and one more is refused, so overflow yields no
    // value rather than a wrapped one.
    EXPECT_EQ(DigitsValue("18446744073709551615"), 18446744073709551615ull);
    for (const char* text : {"", "-1", "+1", " 1", "1 ", "1a", "１", "18446744073709551616"})
        EXPECT_FALSE(DigitsValue(text)) << text;
    EXPECT_TRUE(AllDigits("123456789012345678901234567890"));
    EXPECT_FALSE(AllDigits(""));
}

TEST(Dates, LengthsOfMonths) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    // Leap years follow the Gregorian rule: 2100 is a century not divisible by 400, while 2000 is.
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2026, 4), 30);
    // A month outside 1 to 12 gives 0 rather than failing.
    EXPECT_EQ(DaysInMonth(2026, 0), 0);
    EXPECT_EQ(DaysInMonth(2026, 13), 0);
}
