// Golden bytes of the statistics text files, written from the format strings.
#include "core/platform/Sjis.h"
#include "core/stats/MonthStats.h"
#include "core/stats/StatsText.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace solbeck;

namespace {

// Lines in UTF-8 as written here, to CP932, each ended by CR LF.
std::string Lines(std::initializer_list<std::string> lines) {
    // Each line is converted on its own and given CR LF, so the result compares byte for byte with
    // what the writers produce.
    std::string out;
    for (const std::string& l : lines) out += sjis::S(l) + "\r\n";
    return out;
}

// Runs of blanks used to pad name columns out to their byte width.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Sunday +5000, Sunday 0, Monday -2000 (all in March 2026).
std::vector<ResultRecord> SmallMarch() {
    // Balances are +5000, 0 and -2000. Day 1 holds two records, which lets the maximum row show
    // whether it takes single records or day sums.
    return {MakeRecord(2026, 3, 1, "駅前", "海", 10000, 15000), MakeRecord(2026, 3, 1, "駅前", "山", 3000, 3000),
            MakeRecord(2026, 3, 2, "本町", "海", 2000, 0)};
}

// Totals are 15000/18000/3000 and their thirds 5000/6000/1000. The maximum row shows investment
// 10000, not the 13000 of day 1's two records, so maxima come from single records. One win in
// three prints as 33.3.
const std::initializer_list<std::string> kSmallMarchSummary = {
    "今年回数,3",
    "勝　　率,33.3",
    "",
    "      ,    投資金額,    換金金額,    収支金額",
    "合計  ,       15000,       18000,        3000",
    "平均  ,        5000,        6000,        1000",
    "日最大,       10000,       15000,        5000",
};

std::string SmallMarchSummary() { return Lines(kSmallMarchSummary); }

TEST(StatsText, WeekdayFile) {
    TempFolder tmp;
    std::string path = tmp.File("week.txt");
    // Stale text is written first, so the exact match below proves the file is replaced rather
    // than appended to.
    WriteAll(path, "old contents that must go");
    ASSERT_TRUE(WriteWeekdayText(path, ComputeWeekdayStats(SmallMarch())));
    // Sunday has two visits and one win, since the 0 balance is not a win, giving 50.0%. Every
    // weekday gets a line, even with zero visits.
    std::string want = SmallMarchSummary() + Lines({
                                                 "",
                                                 "曜日,回数,    投資金額,    換金金額,    収支金額,  勝率",
                                                 " 日 ,   2,       13000,       18000,        5000, 50.0%",
                                                 " 月 ,   1,        2000,           0,       -2000,  0.0%",
                                                 " 火 ,   0,           0,           0,           0,  0.0%",
                                                 " 水 ,   0,           0,           0,           0,  0.0%",
                                                 " 木 ,   0,           0,           0,           0,  0.0%",
                                                 " 金 ,   0,           0,           0,           0,  0.0%",
                                                 " 土 ,   0,           0,           0,           0,  0.0%",
                                             });
    EXPECT_EQ(ReadAll(path), want);
}

TEST(StatsText, MonthFileListsEveryMonthAndRoundsLikeTheScreen) {
    // May: 16 visits, one win (6.25 %); one record of a damaged month 13 counts
    // in the summary lines only.
    std::vector<ResultRecord> recs;
    // Fifteen losses of 1000 and one +4000 win, all in May: 16 visits, 16000 invested, 5000
    // exchanged.
    for (int d = 1; d <= 15; ++d) recs.push_back(MakeRecord(2026, 5, d, "A", "X", 1000, 0));
    recs.push_back(MakeRecord(2026, 5, 16, "A", "X", 1000, 5000));
    ResultRecord damaged = MakeRecord(2026, 5, 17, "A", "X", 500, 0);
    // Month 13 keeps the record in the summary's count of 17 and its totals of 16500/5000/-11500,
    // but it enters no month line.
    damaged.Month = 13;
    recs.push_back(damaged);
    TempFolder tmp;
    std::string path = tmp.File("month.txt");
    ASSERT_TRUE(WriteMonthText(path, ComputeMonthStats(recs)));
    // Averages truncate: 16500/17 is 970.6 and prints 970; -11500/17 is -676.5 and prints -676.
    // The year's rate of 1/17 prints 5.9, and May's 1/16 (6.25) prints 6.3.
    std::string want = Lines({
        "今年回数,17",
        "勝　　率,5.9",
        "",
        "      ,    投資金額,    換金金額,    収支金額",
        "合計  ,       16500,        5000,      -11500",
        "平均  ,         970,         294,        -676",
        "日最大,        1000,        5000,        4000",
        "",
        "  月,回数,    投資金額,    換金金額,    収支金額,  勝率",
        "01月,   0,           0,           0,           0,  0.0%",
        "02月,   0,           0,           0,           0,  0.0%",
        "03月,   0,           0,           0,           0,  0.0%",
        "04月,   0,           0,           0,           0,  0.0%",
        "05月,  16,       16000,        5000,      -11000,  6.3%",
        "06月,   0,           0,           0,           0,  0.0%",
        "07月,   0,           0,           0,           0,  0.0%",
        "08月,   0,           0,           0,           0,  0.0%",
        "09月,   0,           0,           0,           0,  0.0%",
        "10月,   0,           0,           0,           0,  0.0%",
        "11月,   0,           0,           0,           0,  0.0%",
        "12月,   0,           0,           0,           0,  0.0%",
    });
    EXPECT_EQ(ReadAll(path), want);
}

TEST(StatsText, YearFile) {
    TempFolder tmp;
    std::string path = tmp.File("year.txt");
    // Best shop is 駅前 at 5000 and worst is 本町 at -2000. Machine 海 sums 5000-2000 to 3000, while 山
    // sums to 0, so no machine is worst. Aaa has no records at all.
    YearFigures f = ComputeYearInfo(SmallMarch(), {sjis::S("駅前"), sjis::S("本町"), "Aaa"},
                                    {sjis::S("海"), sjis::S("山")});
    ASSERT_TRUE(WriteYearText(path, f));
    std::string want = SmallMarchSummary() + Lines({
                                                 "",
                                                 "      ,名　前" + Blanks(34) + ",    収支金額",
                                                 "優秀店,駅前" + Blanks(36) + ",        5000",
                                                 "優秀台,海" + Blanks(38) + ",        3000",
                                                 "最低店,本町" + Blanks(36) + ",       -2000",
                                                 "最低台," + Blanks(40) + ",           0",
                                                 "",
                                                 "        ,  月,    投資金額,    換金金額,    収支金額",
                                                 "勝った月,03月,       15000,       18000,        3000",
                                                 "負けた月,00月,           0,           0,           0",
                                             });
    EXPECT_EQ(ReadAll(path), want);
}

TEST(StatsText, EmptyYearFiles) {
    TempFolder tmp;
    const std::string summary = Lines({
        "今年回数,0",
        "勝　　率,0.0",
        "",
        "      ,    投資金額,    換金金額,    収支金額",
        "合計  ,           0,           0,           0",
        "平均  ,           0,           0,           0",
        "日最大,           0,           0,           0",
    });
    ASSERT_TRUE(WriteWeekdayText(tmp.File("w"), ComputeWeekdayStats({})));
    std::string week = ReadAll(tmp.File("w"));
    EXPECT_EQ(week.substr(0, summary.size()), summary);
    // The last line is 55 bytes (5 for the label with its double-byte character, 5 for the count,
    // three money fields of 13, and 6 for the rate), plus CR LF: 57.
    EXPECT_EQ(week.substr(week.size() - 57), sjis::S(" 土 ,   0,           0,           0,           0,  0.0%") + "\r\n");
    ASSERT_TRUE(WriteYearText(tmp.File("y"), ComputeYearInfo({}, {}, {})));
    std::string year = ReadAll(tmp.File("y"));
    EXPECT_EQ(year.substr(0, summary.size()), summary);
    // A missing name prints as 40 blanks followed by a 0 balance.
    EXPECT_NE(year.find(sjis::S("優秀店,") + Blanks(40) + ",           0\r\n"), std::string::npos);
    EXPECT_NE(year.find(sjis::S("勝った月,00月,           0,           0,           0\r\n")), std::string::npos);
}

TEST(StatsText, RefusesEmptyNameAndUncreatableFile) {
    TempFolder tmp;
    WeekdayFigures w = ComputeWeekdayStats(SmallMarch());
    // Each writer returns false for an empty path, for a path inside a folder that does not exist,
    // and for a path that is itself a folder.
    EXPECT_FALSE(WriteWeekdayText("", w));
    EXPECT_FALSE(WriteWeekdayText(tmp.File("no/such/folder.txt"), w));
    EXPECT_FALSE(WriteMonthText("", ComputeMonthStats({})));
    EXPECT_FALSE(WriteYearText(tmp.Path(), ComputeYearInfo({}, {}, {})));  // a folder, not a file
}

TEST(StatsText, PadRightCountsBytesAndNeverSplitsACharacter) {
    // Width counts bytes: a 4-byte double-byte name gets 2 blanks to reach 6, and longer text is
    // cut to the width.
    EXPECT_EQ(PadRight("", 4), "    ");
    EXPECT_EQ(PadRight(sjis::S("店名"), 6), sjis::S("店名") + "  ");
    EXPECT_EQ(PadRight("abcdef", 4), "abcd");
    // "a" and 20 double-byte characters: 41 bytes; byte 40 would be half a
    // character, so it is dropped and a blank keeps the width.
    std::string name = "a";
    for (int i = 0; i < 20; ++i) name += sjis::S("海");
    std::string cut = PadRight(name, 40);
    EXPECT_EQ(cut.size(), 40u);
    EXPECT_EQ(cut, name.substr(0, 39) + " ");
}

}  // namespace
