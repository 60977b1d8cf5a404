// The spins kind, run as a script runs it, against bytes written by hand.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "ExportRun.h"

using namespace solbeck;

namespace {

ResultRecord WithSpins(ResultRecord r, std::int32_t spins, std::int32_t big = 0, std::int32_t reg = 0) {
    r.Spins = spins;
    r.BigCount = big;
    r.RegCount = reg;
    return r;
}

void WriteFixtureLedger(const TempFolder& dir) {
    WriteLedger(dir.File("2026度成績.TLR"),
                {WithSpins(MakeRecord(2026, 3, 1, "駅前, 本店", "海物語¥", 20000, 30000), 400),
                 WithSpins(MakeRecord(2026, 3, 2, "ホール", "ジャグラー", 10000, 0), 2874, 7, 3),
                 MakeRecord(2026, 3, 3, "ホール", "海物語¥", 20000, 0),  // no spins: no row
                 WithSpins(MakeRecord(2026, 3, 4, "ホール", "謎台", 0, 5000), 300),
                 WithSpins(MakeRecord(2026, 3, 5, "ホール", "海物語¥", 20000, 0), 360)});
}

}  // namespace

TEST(SpinsExport, VisitsWithSpinsThenTheSums) {
    TempFolder dir;
    WriteFixtureLedger(dir);
    WriteAll(dir.File("ボーダー.csv"),
             "\xEF\xBB\xBF台名,種別,ボーダー\r\n海物語¥,P,18.5\r\nジャグラー,S,\r\n壊れ,X,1\r\n");
    const ExportRun run =
        RunExporter(dir, {"--folder", dir.Path(), "spins", dir.File("2026度成績.TLR"), dir.File("spins.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    // 400 spins for 20,000 yen at a border of 18.5: (4,000,000 - 3,700,000) / 185 = 1,621.6 -> 1621;
    // 360 spins: -540.5 toward zero -> -540. The sums' 回転率 leaves out the visit
    // without investment: 3,634 spins / 50,000 yen = 72.68 -> 72.7.
    const std::string golden =
        "\xEF\xBB\xBF"
        "日付,店名,台名,種別,投資額,総回転数,回転率,ボーダー,期待値,収支額,BIG確率,REG確率,合算確率\r\n"
        "2026-03-01,\"駅前, 本店\",海物語¥,P,20000,400,20.0,18.5,1621,10000,,,\r\n"
        "2026-03-02,ホール,ジャグラー,S,10000,2874,287.4,,,-10000,410.6,958.0,287.4\r\n"
        "2026-03-04,ホール,謎台,,0,300,,,,5000,,,\r\n"
        "2026-03-05,ホール,海物語¥,P,20000,360,18.0,18.5,-540,-20000,,,\r\n"
        "合計,,,,50000,3934,72.7,,1081,-15000,410.6,958.0,287.4\r\n";
    EXPECT_EQ(ReadAll(dir.File("spins.csv")), golden);
    // The machine table's bad row is named; the file is written without it.
    EXPECT_NE(run.err.find("ボーダー.csv: 4 行目: 種別「X」は"), std::string::npos) << run.err;
}

TEST(SpinsExport, WithoutAMachineTableThereAreNoBordersAndNo期待値) {
    TempFolder dir;
    WriteFixtureLedger(dir);
    const ExportRun run =
        RunExporter(dir, {"--folder", dir.Path(), "spins", dir.File("2026度成績.TLR"), dir.File("spins.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string golden =
        "\xEF\xBB\xBF"
        "日付,店名,台名,種別,投資額,総回転数,回転率,ボーダー,期待値,収支額,BIG確率,REG確率,合算確率\r\n"
        "2026-03-01,\"駅前, 本店\",海物語¥,,20000,400,20.0,,,10000,,,\r\n"
        "2026-03-02,ホール,ジャグラー,,10000,2874,287.4,,,-10000,410.6,958.0,287.4\r\n"
        "2026-03-04,ホール,謎台,,0,300,,,,5000,,,\r\n"
        "2026-03-05,ホール,海物語¥,,20000,360,18.0,,,-20000,,,\r\n"
        "合計,,,,50000,3934,72.7,,,-15000,410.6,958.0,287.4\r\n";
    EXPECT_EQ(ReadAll(dir.File("spins.csv")), golden);
    // The machine table is a kept file: never written over.
    EXPECT_EQ(RunExporter(dir, {"--folder", dir.Path(), "spins", dir.File("2026度成績.TLR"), dir.File("ボーダー.csv")})
                  .status,
              2);
}
