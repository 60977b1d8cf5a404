// solbeck-export list: the bytes of the year list's text file, and the exit
// status a script can rely on.
#include <gtest/gtest.h>

#include <fstream>

#include "ExportRun.h"
#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"
#include "core/platform/Sjis.h"

using namespace solbeck;

namespace {

// Literals are UTF-8 in the source and are converted to the Shift JIS bytes the exporter writes.
std::string S(const char* utf8) { return sjis::S(utf8); }
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Three of the four records are in March, and the two 03/08 records differ only in their exchange
// (0 and 100).
std::vector<ResultRecord> Ledger() {
    return {MakeRecord(2026, 3, 8, "駅前", "海", 5000, 0), MakeRecord(2026, 4, 1, "北口", "山", 1000, 2000),
            MakeRecord(2026, 3, 1, "北口", "川", 2000, 9000), MakeRecord(2026, 3, 8, "駅前", "海", 5000, 100)};
}

}  // namespace

TEST(ExportList, MonthAndClicksAsInTheWindow) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    const std::string out = tmp.File("out.txt");
    // 投資額 twice (ascending, then descending), March only.
    const ExportRun run = RunExporter(tmp, {"--month", "03", "--sort", "3", "--sort", "3", "list", ledger, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Written out from the format strings: the two 03/08 records of 5000 end
    // in the order the exchanges leave them (file order here), then 03/01.
    const std::string heading = S("日付     ,店名                ,台名                ,      投資額,      換金額,      収支額,"
                                  "イベント等          ");
    // Shop and machine columns are padded to 20 bytes: 駅前 and 北口 are 4 Shift JIS bytes plus 16
    // blanks, and 海 and 川 are 2 bytes plus 18.
    auto row = [](const char* date, const char* shop, const char* machine, const char* inv, const char* exch,
                  const char* bal) {
        return S(date) + "," + S(shop) + Blanks(16) + "," + S(machine) + Blanks(18) + "," + inv + "," + exch + "," +
               bal + "," + Blanks(20) + "\r\n";
    };
    // Totals over the three March rows: invested 5000+5000+2000=12000, exchanged 0+100+9000=9100,
    // balance -2900.
    const std::string expected =
        heading + "\r\n" +
        row("03/08(日)", "駅前", "海", "        5000", "           0", "       -5000") +
        row("03/08(日)", "駅前", "海", "        5000", "         100", "       -4900") +
        row("03/01(日)", "北口", "川", "        2000", "        9000", "        7000") + S("合計金額 ,") + Blanks(20) +
        "," + Blanks(20) + "," + "       12000," + "        9100," + "       -2900,\r\n";
    EXPECT_EQ(ReadAll(out), expected);

    // The same as the core writer after the same clicks.
    LoadedYear year;
    year.Records = Ledger();
    // The core writer is given the records directly rather than through LoadYear, so each record's
    // position in the file is set by hand.
    for (std::size_t i = 0; i < year.Records.size(); ++i) year.Records[i].FileIndex = static_cast<int>(i);
    SortDirections dirs;
    // Both calls share dirs, which holds the direction for the column, so the second click on
    // column 3 reverses the first.
    SortByColumn(year, 3, dirs);
    SortByColumn(year, 3, dirs);
    // The 3 given to ListRows pairs with --month 03; the test below passes 0 when no month is
    // given.
    ASSERT_TRUE(WriteYearListFile(tmp.File("core.txt"), year.Records, ListRows(year.Records, 3)));
    EXPECT_EQ(ReadAll(out), ReadAll(tmp.File("core.txt")));
}

// With no --month and no --sort, the tool must match LoadYear followed by ListRows with 0.
TEST(ExportList, DefaultsToAllMonthsInFileOrder) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    ASSERT_EQ(RunExporter(tmp, {"list", ledger, tmp.File("all.txt")}).status, 0);
    LoadedYear year;
    DataStore store(tmp.Path());
    LoadYear(year, store, ledger);
    ASSERT_TRUE(WriteYearListFile(tmp.File("core.txt"), year.Records, ListRows(year.Records, 0)));
    EXPECT_EQ(ReadAll(tmp.File("all.txt")), ReadAll(tmp.File("core.txt")));
}

// Each call is malformed: missing or extra operands, an unknown kind, a sort column that is out of
// range or not a number, a month that is not two digits or not between 01 and 12, an unknown
// option, and an option placed after the operands.
TEST(ExportList, WrongCallsGiveUsageAndStatusTwo) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    const std::string out = tmp.File("out.txt");
    const std::vector<std::vector<std::string>> calls = {
        {},
        {"list", ledger},
        {"list", ledger, out, "extra"},
        {"lists", ledger, out},
        {"--sort", "7", "list", ledger, out},
        {"--sort", "-1", "list", ledger, out},
        {"--sort", "x", "list", ledger, out},
        {"--month", "5", "list", ledger, out},
        {"--month", "13", "list", ledger, out},
        {"--month", "00", "list", ledger, out},
        {"--bogus", "list", ledger, out},
        {"list", ledger, out, "--sort"},
    };
    for (const auto& args : calls) {
        const ExportRun run = RunExporter(tmp, args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("使い方: solbeck-export"), std::string::npos);
    }
    // None of the refused calls may create OUT.
    EXPECT_FALSE(std::ifstream(out).good());
}

// A ledger that is missing or is a directory, and an OUT in a missing folder or that is a
// directory, all give status 1, which is kept apart from the usage status 2.
TEST(ExportList, UnreadableLedgerOrUnwritableOutGiveStatusOne) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    struct Case {
        std::string ledger, out, message;
    } cases[] = {
        {tmp.File("1999度成績.TLR"), tmp.File("a.txt"), "を読めません"},
        {tmp.Path(), tmp.File("b.txt"), "を読めません"},
        {ledger, tmp.File("no/such/folder/c.txt"), "に書き込めません"},
        {ledger, tmp.Path(), "に書き込めません"},
    };
    for (const Case& c : cases) {
        const ExportRun run = RunExporter(tmp, {"list", c.ledger, c.out});
        EXPECT_EQ(run.status, 1) << c.ledger << " " << c.out;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}
