// The play-time and lifetime windows write the same bytes as the exporter's
// kinds time and lifetime, over the same ledgers.
#include <gtest/gtest.h>

#include <QApplication>

#include "ExportRun.h"
#include "core/settings/Settings.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "support/TestProgram.h"

using namespace solbeck;

TEST(TimeExportMatchesWindow, SameBytes) {
    TempFolder tmp;
    std::vector<std::vector<ResultRecord>> years(2);
    for (int y = 0; y < 2; ++y)
        for (int i = 0; i < 40; ++i) {
            // Shop names mix a comma and doubled quotes with a backslash, so both writers must
            // quote and escape the same way; the last argument is non-empty only when i is a
            // multiple of 4.
            ResultRecord r = MakeRecord(2025 + y, 1 + i % 12, 1 + i % 28, i % 3 ? "駅前,\"本店\"" : "港\\", "海",
                                        1000 * (i % 7), 900 * (i % 9), i % 4 ? "" : "新装");
            // Visits with i a multiple of 5 (8 of 40) keep no times; others may end at an earlier
            // hour than they start, e.g. i=7 runs from 15:07 to 01:01.
            if (i % 5) {
                r.StartHour = static_cast<std::uint16_t>((8 + i) % 24);
                r.StartMinute = static_cast<std::uint16_t>(i % 12);
                r.EndHour = static_cast<std::uint16_t>((11 + 2 * i) % 24);
                r.EndMinute = static_cast<std::uint16_t>((i * 7) % 12);
            }
            years[static_cast<std::size_t>(y)].push_back(r);
        }
    WriteLedger(tmp.File("2025度成績.TLR"), years[0]);
    WriteLedger(tmp.File("2026度成績.TLR"), years[1]);

    TestProgram program(tmp.Path());
    // Only the 2026 ledger is opened, so the window and the time kind cover the same single year.
    program.document.open(tmp.File("2026度成績.TLR"));
    TimeStatsWindow time(program.document);
    ASSERT_TRUE(time.writeTextFile(tmp.File("time-window.csv")));
    ExportRun run = RunExporter(tmp, {"time", tmp.File("2026度成績.TLR"), tmp.File("time-tool.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(tmp.File("time-window.csv")), ReadAll(tmp.File("time-tool.csv")));

    // The lifetime window takes the program's context, not the open document, matching the
    // exporter's lifetime kind given the folder.
    LifetimeWindow life(program.context);
    ASSERT_TRUE(life.writeTextFile(tmp.File("life-window.csv")));
    run = RunExporter(tmp, {"--folder", tmp.Path(), "lifetime", tmp.File("life-tool.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(tmp.File("life-window.csv")), ReadAll(tmp.File("life-tool.csv")));
    // Two equal but empty files would also match, so the 2026 row must count all 40 visits.
    EXPECT_NE(ReadAll(tmp.File("life-tool.csv")).find("2026,40,"), std::string::npos);
}
