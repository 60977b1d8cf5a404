// The play-time and lifetime kinds, run as a script runs them.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/stats/PlayTime.h"
#include "core/year/Lifetime.h"
#include "support/TempFolder.h"
#include "ExportRun.h"

using namespace solbeck;

namespace {

ResultRecord Timed(ResultRecord r, unsigned sh, unsigned sm, unsigned eh, unsigned em) {
    r.StartHour = static_cast<std::uint16_t>(sh);
    r.StartMinute = static_cast<std::uint16_t>(sm);
    r.EndHour = static_cast<std::uint16_t>(eh);
    r.EndMinute = static_cast<std::uint16_t>(em);
    return r;
}

}  // namespace

TEST(TimeExport, TimeKindWritesTheTimeFile) {
    TempFolder dir;
    WriteLedger(dir.File("2026度成績.TLR"),
                {Timed(MakeRecord(2026, 4, 4, "Alpha, \"B\"", "m", 1000, 3000), 23, 0, 0, 6),
                 MakeRecord(2026, 4, 5, "Beta", "m", 500, 0)});
    const ExportRun run =
        RunExporter(dir, {"--folder", dir.Path(), "time", dir.File("2026度成績.TLR"), dir.File("time.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string file = ReadAll(dir.File("time.csv"));
    EXPECT_EQ(file.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(file.find("年間,全体,2,1,90,2000,1333\r\n"), std::string::npos);
    EXPECT_NE(file.find("店,\"Alpha, \"\"B\"\"\",1,1,90,2000,1333\r\n"), std::string::npos);
    EXPECT_NE(file.find("開始時刻,23,1,1,90,2000,1333\r\n"), std::string::npos);
    // A missing ledger is an error, as for every kind that reads one.
    EXPECT_EQ(RunExporter(dir, {"time", dir.File("2025度成績.TLR"), dir.File("x.csv")}).status, 1);
}

TEST(TimeExport, LifetimeKindReadsTheFolderAndReportsSkippedLedgers) {
    TempFolder dir;
    WriteLedger(dir.File("2025度成績.TLR"), {MakeRecord(2025, 6, 1, "s", "m", 1000, 0)});
    WriteLedger(dir.File("2026度成績.TLR"), {MakeRecord(2026, 1, 1, "s", "m", 0, 4000)});
    const std::string golden =
        "\xEF\xBB\xBF"
        "年,回数,投資額,換金額,収支額,勝ち回数,勝率,時間のある回数,プレイ分,時給,累計収支\r\n"
        "2025,1,1000,0,-1000,0,0.0,0,0,,-1000\r\n"
        "2026,1,0,4000,4000,1,100.0,0,0,,3000\r\n"
        "合計,2,1000,4000,3000,1,50.0,0,0,,3000\r\n";
    ExportRun run = RunExporter(dir, {"--folder", dir.Path(), "lifetime", dir.File("life.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(dir.File("life.csv")), golden);

    // A record of another year counts under its file's year: still status 0.
    WriteLedger(dir.File("2024度成績.TLR"), {MakeRecord(2023, 6, 1, "s", "m", 1000, 0)});
    run = RunExporter(dir, {"--folder", dir.Path(), "lifetime", dir.File("life1.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadAll(dir.File("life1.csv")).find("2024,1,1000,0,-1000,0,0.0,0,0,,-1000\r\n"), std::string::npos);

    // A ledger that cannot be read: the file is written without it, and the
    // status and stderr say so.
    std::filesystem::remove(dir.File("2024度成績.TLR"));
    std::filesystem::create_directory(dir.File("2024度成績.TLR"));
    run = RunExporter(dir, {"--folder", dir.Path(), "lifetime", dir.File("life2.csv")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("2024度成績.TLR"), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(dir.File("life2.csv")), golden);

    // lifetime takes no ledger.
    run = RunExporter(dir, {"--folder", dir.Path(), "lifetime", dir.File("2025度成績.TLR"), dir.File("x.csv")});
    EXPECT_EQ(run.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.csv")));
    EXPECT_EQ(RunExporter(dir, {"--folder", dir.Path(), "lifetime"}).status, 2);
    // Nor does it write over a ledger.
    const std::string ledger = ReadAll(dir.File("2025度成績.TLR"));
    EXPECT_EQ(RunExporter(dir, {"--folder", dir.Path(), "lifetime", dir.File("2025度成績.TLR")}).status, 2);
    EXPECT_EQ(ReadAll(dir.File("2025度成績.TLR")), ledger);
}
