#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/platform/Sjis.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

int RunExporter(const std::string& args) {
    std::string cmd = std::string(SOLBECK_EXPORT) + " " + args + " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

TEST(ExportAdvice, FiveLinesInCp932WithCrLf) {
    TempFolder dir;
    // Name lists as the editor writes them: CP932 lines ending in CR LF.
    WriteAll(dir.File("店名.TBL"), sjis::S("駅前店\r\n本町店\r\n"));
    WriteAll(dir.File("台名.TBL"), sjis::S("海物語\r\n"));
    std::vector<ResultRecord> recs;
    // 本町店, 海物語, Tuesday 2026-03-03: three wins of 5000 and a loss of 2500.
    for (int i = 0; i < 3; ++i) recs.push_back(MakeRecord(2026, 3, 3, "本町店", "海物語", 10000, 15000));
    recs.push_back(MakeRecord(2026, 3, 3, "本町店", "海物語", 10000, 7500));
    // 駅前店: one loss; and one visit to a shop the list does not know.
    recs.push_back(MakeRecord(2026, 3, 4, "駅前店", "海物語", 20000, 0));
    recs.push_back(MakeRecord(2026, 3, 5, "隣町店", "海物語", 1000, 2000));
    const std::string ledger = dir.File("2026度成績.TLR");
    WriteLedger(ledger, recs);

    const std::string out = dir.File("advice.txt");
    ASSERT_EQ(RunExporter("--folder " + Quoted(dir.Path()) + " advice " + Quoted(ledger) + " " + Quoted(out)), 0);

    // Six records, total 15000 - 2500 - 20000 + 1000 = -6500: "がんばろうや".
    const std::string expected =
        "\x82\xA8\x8A\xA9\x82\xDF\x93\x58,"  // お勧め店,
        "\x96\x7B\x92\xAC\x93\x58\r\n"       // 本町店
        "\x82\xA8\x8A\xA9\x82\xDF\x91\xE4,"  // お勧め台,
        "\x8A\x43\x95\xA8\x8C\xEA\r\n"       // 海物語
        "\x82\xA8\x8A\xA9\x82\xDF\x97\x6A\x93\xFA,"  // お勧め曜日,
        "\x89\xCE\x97\x6A\x93\xFA\r\n"               // 火曜日
        "\x82\xB1\x82\xCC\x8F\x9F\x97\xA6,"          // この勝率,
        "\x8F\x9F\x82\xBF\x8B\xE0\x8A\x7A\x81\x46"   // 勝ち金額：
        "\x5C" "12,500" "     "                      // %-12.0m: 7 bytes, 5 blanks
        " \x8F\x9F\x97\xA6\x81\x46"                  //  勝率：
        "75.0%\x82\xC5\x82\xB7\r\n"                  // 75.0%です
        "\x88\xEA\x8C\xBE,"                          // 一言,
        "\x82\xAA\x82\xF1\x82\xCE\x82\xEB\x82\xA4\x82\xE2\r\n";  // がんばろうや
    EXPECT_EQ(ReadAll(out), expected);
}

TEST(ExportAdvice, NoNameListsAndAnEmptyYear) {
    TempFolder dir;
    const std::string ledger = dir.File("2026度成績.TLR");
    WriteAll(ledger, "");
    const std::string out = dir.File("advice.txt");
    ASSERT_EQ(RunExporter("--folder " + Quoted(dir.Path()) + " advice " + Quoted(ledger) + " " + Quoted(out)), 0);
    const std::string expected = sjis::S("お勧め店,\r\nお勧め台,\r\nお勧め曜日,\r\n") +
                                 sjis::S("この勝率,君には何もお勧めできん！\r\n") +
                                 sjis::S("一言,まだ、何とも言えん！\r\n");
    EXPECT_EQ(ReadAll(out), expected);

    EXPECT_EQ(RunExporter("--folder " + Quoted(dir.Path()) + " advice " + Quoted(ledger) + " " +
                          Quoted(dir.File("no/such/folder/advice.txt"))),
              1);
}
