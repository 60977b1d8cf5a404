// The year list's text file and printed page layout. Expected bytes are
// written out from the format strings by hand.
#include <gtest/gtest.h>

#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"
#include "core/platform/Sjis.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Passes a UTF-8 literal through sjis::S so expectations have the same bytes as the output; as the
// test comments show, each full-width character then takes two bytes.
std::string S(const char* utf8) { return sjis::S(utf8); }
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Each field is blank-padded to a fixed width and the fields are joined by commas, 111 bytes in
// all once converted.
const char* const kTextHeading =
    "日付     ,店名                ,台名                ,      投資額,      換金額,      収支額,イベント等          ";

// In file order: April 5, May 1, April 12; each FileIndex is the record's position.
std::vector<ResultRecord> AprilAndMay() {
    std::vector<ResultRecord> recs = {
        // 24 bytes of shop name: cut after the 20th byte
        MakeRecord(2026, 4, 5, "ABCDEFGHIJKLMNOPQRSTUVWX", "海物語", 20000, 5000, "新装"),
        MakeRecord(2026, 5, 1, "駅前", "ジャグ", 3000, 0),
        MakeRecord(2026, 4, 12, "駅前", "ABC", 1000, 46000, "ＡＢＣＤＥＦＧＨＩＪＫ"),
    };
    for (std::size_t i = 0; i < recs.size(); ++i) recs[i].FileIndex = static_cast<int>(i);
    return recs;
}

}  // namespace

TEST(YearListTextFile, EmptyListHasHeadingAndZeroTotals) {
    TempFolder tmp;
    const std::string path = tmp.File("out.txt");
    ASSERT_TRUE(WriteYearListFile(path, {}, {}));
    // With no rows each total is right-aligned in 12 characters: 11 blanks then 0.
    const std::string expected = S(kTextHeading) + "\r\n" + S("合計金額 ,") + Blanks(20) + "," + Blanks(20) + "," +
                                 Blanks(11) + "0," + Blanks(11) + "0," + Blanks(11) + "0,\r\n";
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(S(kTextHeading).size(), 111u);
}

TEST(YearListTextFile, FilteredSortedRowsAsPlainIntegers) {
    TempFolder tmp;
    std::vector<ResultRecord> recs = AprilAndMay();
    // Rows for month 4 only, so the May record is left out of both the rows and the totals: 21000
    // invested, 51000 exchanged, 30000 balance.
    SortRecords(recs, 5, true);  // balance, descending
    const std::vector<int> rows = ListRows(recs, 4);
    const std::string expected =
        S(kTextHeading) + "\r\n" +
        // 04/12 Sunday: balance 45000; event of 22 bytes cut to 20
        S("04/12(日),") + S("駅前") + Blanks(16) + ",ABC" + Blanks(17) + "," + Blanks(8) + "1000," + Blanks(7) +
        "46000," + Blanks(7) + "45000," + S("ＡＢＣＤＥＦＧＨＩＪ") + "\r\n" +
        // 04/05 Sunday: a negative balance
        S("04/05(日),") + "ABCDEFGHIJKLMNOPQRST," + S("海物語") + Blanks(14) + "," + Blanks(7) + "20000," +
        Blanks(8) + "5000," + Blanks(6) + "-15000," + S("新装") + Blanks(16) + "\r\n" +
        S("合計金額 ,") + Blanks(20) + "," + Blanks(20) + "," + Blanks(7) + "21000," + Blanks(7) + "51000," +
        Blanks(7) + "30000,\r\n";
    // The extension does not change what is written.
    for (const char* name : {"a.txt", "a.csv", "a.doc"}) {
        ASSERT_TRUE(WriteYearListFile(tmp.File(name), recs, rows));
        EXPECT_EQ(ReadAll(tmp.File(name)), expected) << name;
    }
}

TEST(YearListTextFile, RefusesEmptyOrUncreatableNames) {
    TempFolder tmp;
    EXPECT_FALSE(WriteYearListFile("", {}, {}));
    EXPECT_FALSE(WriteYearListFile(tmp.File("no/such/folder.txt"), {}, {}));
    // Empty name, a missing folder and a path that is itself a folder all make the write fail.
    EXPECT_FALSE(WriteYearListFile(tmp.Path(), {}, {}));
}

TEST(YearListPrint, EmptyListIsOnePageOfHeadingsAndTotals) {
    // Line height 40 and page height 3000: title with page number, blank line, heading and totals,
    // placed at Y = 0, 40, 80 and 120.
    const auto lines = YearListPrintLines({}, {}, S("1999年度一覧表"), 40, 3000);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(PageCount(lines), 1);
    EXPECT_EQ(lines[0].Text, S("1999年度一覧表   Page:1"));
    EXPECT_EQ(lines[1].Text, "");
    EXPECT_EQ(lines[2].Text, S("日付      店名                 台名                      投資額      換金額      収支額 "
                               "イベント等          "));
    EXPECT_EQ(lines[2].Text.size(), 108u);
    EXPECT_EQ(lines[3].Text, S("合計金額") + Blanks(43) + Blanks(10) + "\\0" + Blanks(10) + "\\0" + Blanks(10) + "\\0");
    for (int j = 0; j < 4; ++j) EXPECT_EQ(lines[static_cast<std::size_t>(j)].Y, j * 40);
}

TEST(YearListPrint, RowsInMoneyFormatWithTotals) {
    std::vector<ResultRecord> recs = AprilAndMay();
    const auto lines = YearListPrintLines(recs, ListRows(recs, 4), S("2026年度一覧表"), 10, 1000);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3].Text, S("04/05(日) ") + "ABCDEFGHIJKLMNOPQRST " + S("海物語") + Blanks(14) + "     \\20,000" +
                                 "      \\5,000" + "    -\\15,000" + " " + S("新装") + Blanks(16) + " ");
    EXPECT_EQ(lines[4].Text.substr(0, 10), S("04/12(日) "));
    EXPECT_EQ(lines[5].Text, S("合計金額") + Blanks(43) + "     \\21,000" + "     \\51,000" + "     \\30,000");
}

TEST(YearListPrint, LongListRepeatsHeadingsOnEveryPage) {
    // Line height 10, page 100: lines 0..8 fit (8 + 2) x 10 is not below 100),
    // so six rows per page.
    std::vector<ResultRecord> recs;
    // Ten records dated January 1 to 10, each 100 invested and nothing exchanged, so the totals
    // come to 1000, 0 and -1000.
    for (int i = 0; i < 10; ++i) recs.push_back(MakeRecord(2026, 1, i + 1, "A", "X", 100, 0));
    for (std::size_t i = 0; i < recs.size(); ++i) recs[i].FileIndex = static_cast<int>(i);
    const auto lines = YearListPrintLines(recs, ListRows(recs, 0), S("2026年度一覧表"), 10, 100);
    // Page 1: three heading lines and six rows; page 2: three heading lines, four rows and the
    // totals, which sit at Y = 70.
    ASSERT_EQ(lines.size(), 9u + 8u);
    EXPECT_EQ(PageCount(lines), 2);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(lines[i].Page, 1);
        EXPECT_EQ(lines[i].Y, static_cast<std::int64_t>(i) * 10);
    }
    EXPECT_EQ(lines[8].Text.substr(0, 10), S("01/06(火) "));
    EXPECT_EQ(lines[9].Text, S("2026年度一覧表   Page:2"));
    EXPECT_EQ(lines[9].Y, 0);
    EXPECT_EQ(lines[11].Text.substr(0, 4), S("日付"));
    EXPECT_EQ(lines[12].Text.substr(0, 10), S("01/07(水) "));
    EXPECT_EQ(lines[16].Page, 2);
    EXPECT_EQ(lines[16].Y, 70);
    EXPECT_EQ(lines[16].Text.substr(0, 8), S("合計金額"));
    // Offset 51 skips 合計金額 (8 bytes) and the 43 blanks that follow it.
    EXPECT_EQ(lines[16].Text.substr(51), "      \\1,000          \\0     -\\1,000");
}

TEST(YearListPrint, PageTooShortForARowStillEnds) {
    std::vector<ResultRecord> recs = AprilAndMay();
    // Even a page too short for a row holds one row after its headings, so three rows and the
    // totals make 4 pages of 4 lines each.
    for (int height : {0, 10, 30, 39}) {
        const auto lines = YearListPrintLines(recs, ListRows(recs, 0), "x", 10, height);
        // three rows and the totals, one per page after its headings
        EXPECT_EQ(PageCount(lines), 4) << height;
        EXPECT_EQ(lines.size(), 16u);
    }
    // Zero line height and zero page height still end with four pages.
    EXPECT_EQ(PageCount(YearListPrintLines(recs, ListRows(recs, 0), "x", 0, 0)), 4);
}
