/*
 * Runs the built exporter as a separate program for the year, month and week kinds and checks each
 * output file byte for byte against the core writers fed the same records. SetUp writes two Shift
 * JIS name lists and a ledger into a temporary folder, and Export passes that folder with
 * --folder.
 */
#include "core/platform/Sjis.h"
#include "core/stats/MonthStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace solbeck;

namespace {

// The command is not quoted, so this relies on temporary paths without spaces; std::system returns
// a raw wait status, which is zero only for a clean exit 0.
int RunExport(const std::string& args) { return std::system((std::string(SOLBECK_EXPORT) + " " + args).c_str()); }

class ExportKinds : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(tmp.File("店名.TBL"), sjis::S("港\r\n駅前\r\n"));
        WriteAll(tmp.File("台名.TBL"), sjis::S("海\r\n"));
        // The July record uses machine 山, which is not in 台名.TBL.
        records = {MakeRecord(2026, 3, 1, "駅前", "海", 10000, 15000), MakeRecord(2026, 3, 2, "港", "海", 2000, 0),
                   MakeRecord(2026, 7, 4, "駅前", "山", 500, 700)};
        WriteLedger(tmp.File("ledger.TLR"), records);
    }
    std::string Export(const char* kind) {
        std::string out = tmp.File(std::string(kind) + ".txt");
        // EXPECT rather than ASSERT, so the output is still read and compared after a failed run.
        EXPECT_EQ(RunExport("--folder " + tmp.Path() + " " + kind + " " + tmp.File("ledger.TLR") + " " + out), 0);
        return ReadAll(out);
    }
    TempFolder tmp;
    std::vector<ResultRecord> records;
};

TEST_F(ExportKinds, WriteWhatTheWindowsWrite) {
    TempFolder expect;
    ASSERT_TRUE(WriteYearText(expect.File("y"), ComputeYearInfo(records, {sjis::S("港"), sjis::S("駅前")},
                                                                  {sjis::S("海")})));
    ASSERT_TRUE(WriteMonthText(expect.File("m"), ComputeMonthStats(records)));
    ASSERT_TRUE(WriteWeekdayText(expect.File("w"), ComputeWeekdayStats(records)));
    std::string year = Export("year");
    EXPECT_EQ(year, ReadAll(expect.File("y")));
    // The name lists came from --folder.
    EXPECT_NE(year.find(sjis::S("優秀店,駅前")), std::string::npos);
    EXPECT_NE(year.find(sjis::S("最低店,港")), std::string::npos);
    EXPECT_EQ(Export("month"), ReadAll(expect.File("m")));
    EXPECT_EQ(Export("week"), ReadAll(expect.File("w")));
}

// The output's parent folders do not exist; stderr is discarded, and only a nonzero status is
// required.
TEST_F(ExportKinds, UnwritableOutputFails) {
    EXPECT_NE(RunExport("--folder " + tmp.Path() + " week " + tmp.File("ledger.TLR") + " " + tmp.File("no/dir/x.txt") +
                        " 2>/dev/null"),
              0);
}

}  // namespace
