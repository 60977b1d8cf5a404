// The exporter's calendar kind run as scripts run it: the year from the
// ledger's file name, --month choosing one month or the whole year.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportRun.h"

using namespace solbeck;

namespace {

// Counts the CR LF pairs and drops one for the header; for example, a header plus 29 day lines
// gives 30 pairs and returns 29.
int Rows(const std::string& bytes) {
    int n = 0;
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n - 1;  // the header
}

TEST(CalendarExport, MonthOrYearOfTheLedgersYear) {
    TempFolder tmp;
    // The same three records, all dated 2024, go into both ledgers, so the 2023 ledger shows that
    // the year comes from the file name. February 2023 has no 29th, so that visit gets no row.
    const std::vector<ResultRecord> records = {MakeRecord(2024, 2, 29, "港", "北斗", 3000, 0),
                                               MakeRecord(2024, 2, 3, "港", "北斗", 1000, 5000),
                                               MakeRecord(2024, 2, 3, "駅前", "海", 500, 0)};
    WriteLedger(tmp.File("2024度成績.TLR"), records);
    WriteLedger(tmp.File("2023度成績.TLR"), records);
    // The first three bytes are the UTF-8 byte order mark.
    const std::string header = "\xEF\xBB\xBF日付,曜日,回数,投資額,換金額,収支額\r\n";
    struct Case {
        const char* ledger;
        std::vector<std::string> month;
        int rows;
        std::string firstRow;
        bool leapDay;  // the visit of 29 February has a row
    } const cases[] = {
        {"2024度成績.TLR", {"--month", "02"}, 29, "2024-02-01,木,0,0,0,0\r\n", true},
        {"2024度成績.TLR", {}, 366, "2024-01-01,月,0,0,0,0\r\n", true},
        {"2024度成績.TLR", {"--month", "all"}, 366, "2024-01-01,月,0,0,0,0\r\n", true},
        {"2023度成績.TLR", {"--month", "02"}, 28, "2023-02-01,水,0,0,0,0\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ledger + std::string(" ") + (c.month.empty() ? "" : c.month[1]));
        std::vector<std::string> args = c.month;
        // The three operands follow the optional --month pair.
        for (const std::string& a : {std::string("calendar"), tmp.File(c.ledger), tmp.File("out.csv")}) args.push_back(a);
        const ExportRun run = RunExporter(tmp, args);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string bytes = ReadAll(tmp.File("out.csv"));
        EXPECT_EQ(bytes.substr(0, header.size() + c.firstRow.size()), header + c.firstRow);
        EXPECT_EQ(Rows(bytes), c.rows);
        // std::string(c.ledger, 4) takes the file name's first four characters, which is the year.
        EXPECT_EQ(bytes.find(std::string(c.ledger, 4) + "-02-29,木,1,3000,0,-3000\r\n") != std::string::npos, c.leapDay);
        // The name's fourth character tells the ledgers apart: '4' for 2024, where 3 February is a
        // Saturday, and otherwise 2023, where it is a Friday.
        const std::string third = std::string(c.ledger, 4) + (c.ledger[3] == '4' ? "-02-03,土," : "-02-03,金,");
        // The two visits of 3 February are summed: 1000 + 500 = 1500 invested, 5000 exchanged and
        // a balance of 3500.
        EXPECT_NE(bytes.find(third + "2,1500,5000,3500\r\n"), std::string::npos);
    }
}

TEST(CalendarExport, RefusesAMonthOutOfRangeAndAnUnwritableFile) {
    TempFolder tmp;
    WriteLedger(tmp.File("2024度成績.TLR"), {MakeRecord(2024, 1, 1, "港", "北斗", 0, 0)});
    // An out-of-range month is refused with status 2, and an output file in a folder that does not
    // exist with status 1.
    EXPECT_EQ(RunExporter(tmp, {"--month", "13", "calendar", tmp.File("2024度成績.TLR"), tmp.File("o.csv")}).status, 2);
    EXPECT_EQ(RunExporter(tmp, {"calendar", tmp.File("2024度成績.TLR"), tmp.File("no/dir/o.csv")}).status, 1);
}

}  // namespace
