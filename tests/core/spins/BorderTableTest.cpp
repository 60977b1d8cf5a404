/*
 * Checks the border table, a UTF-8 CSV with a byte order mark and a header row, whose rows give a
 * machine name, a kind letter P or S, and a border with at most one decimal. ParseBorderTable
 * turns names into Shift_JIS and borders into tenths (Border10). It keeps reading past a bad row
 * and records that row's number and reason as a problem, while faults in the file as a whole end
 * in a single problem. BorderTableBytes writes the table back in the same form, and
 * SaveBorderTable keeps the file it replaces as a backup version. BorderRows merges the name list,
 * the year's records and the table into the rows the window edits.
 */
#include "core/spins/BorderTable.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "support/TempFolder.h"

using namespace solbeck;
using namespace solbeck::spins;

namespace {

// The UTF-8 byte order mark, which also opens the bytes BorderTableBytes writes.
const std::string kBom = "\xEF\xBB\xBF";

// Joins the text of every listed problem, one per line, to show when an expectation fails.
std::string Problems(const BorderTableRead& read) {
    std::string s;
    for (const BorderProblem& p : read.Problems) s += ProblemText(p) + "\n";
    return s;
}

}  // namespace

// A quoted name keeps its comma, an empty border is allowed, and a row may end in LF alone. A
// pachislot row may have only two columns, and the kind letter may be lower case.
TEST(BorderTable, ReadsKindAndBorderByTheNameTheRecordsHold) {
    const BorderTableRead read = ParseBorderTable(kBom +
                                                  "台名,種別,ボーダー\r\n"
                                                  "海物語¥2000,P,18.5\r\n"
                                                  "\"エヴァ,覚醒\",P,17\r\n"
                                                  "新台,P,\r\n"
                                                  "ジャグラー,S,\r\n"
                                                  "ハナハナ,s\n");
    ASSERT_EQ(read.ProblemCount, 0) << Problems(read);
    ASSERT_EQ(read.Machines.size(), 5u);
    // Names are held in Shift_JIS, as sjis::S gives them, so they compare with record names byte
    // for byte.
    EXPECT_EQ(read.Machines[0].Name, sjis::S("海物語") + "\\2000") << "¥ is the byte 0x5C";
    EXPECT_EQ(read.Machines[0].Kind, MachineKind::Pachinko);
    // Borders are held in tenths: 18.5 becomes 185 and 17 becomes 170.
    EXPECT_EQ(read.Machines[0].Border10, 185);
    EXPECT_EQ(read.Machines[1].Name, sjis::S("エヴァ,覚醒"));
    EXPECT_EQ(read.Machines[1].Border10, 170);
    EXPECT_EQ(read.Machines[2].Border10, 0) << "a pachinko machine without a border yet";
    EXPECT_EQ(read.Machines[3].Kind, MachineKind::Pachislot);
    EXPECT_EQ(read.Machines[4].Kind, MachineKind::Pachislot) << "two columns, lower case";
}

TEST(BorderTable, BadRowsAreLeftOutAndListedWithTheirLineAndReason) {
    const std::string file = kBom +
                             "台名,種別,ボーダー\r\n"      // 1
                             "良い台,P,20.0\r\n"           // 2
                             ",P,18\r\n"                   // 3
                             "台A,X,18\r\n"                // 4
                             "台B,P,18.55\r\n"             // 5
                             "台C,P,0.9\r\n"               // 6
                             "台D,P,100\r\n"               // 7
                             "台E,P,abc\r\n"               // 8
                             "台F,S,18\r\n"                // 9
                             "良い台,S,\r\n"               // 10
                             "台G,P,18,余り\r\n"           // 11
                             "台😀,P,18\r\n"               // 12
                             "台\xFF,P,18\r\n"             // 13
                             "アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア,P,18\r\n"  // 14: 64 bytes
                             "最後の台,P,99.9\r\n";        // 15
    // Rows count from the header as row 1. Each bad row is skipped and adds one problem, so the
    // good rows on either side are still read. The second use of the name from row 2 is a
    // duplicate even with another kind. The 32 full-width katakana of row 14 take two bytes each
    // in Shift_JIS, 64 in all, one past the 63-byte limit.
    const BorderTableRead read = ParseBorderTable(file);
    const struct {
        int line;
        const char* reason;
    } expected[] = {
        {3, "台名がありません"},
        {4, "種別「X」は P（パチンコ）か S（スロット）ではありません"},
        {5, "ボーダー「18.55」は 1.0〜99.9 の数"},
        {6, "ボーダー「0.9」は"},
        {7, "ボーダー「100」は"},
        {8, "ボーダー「abc」は"},
        {9, "スロット（S）の台にボーダー「18」は書けません"},
        {10, "台名「良い台」は 2 行目にもあります"},
        {11, "列が 4 個あります"},
        {12, "Shift_JIS で表せない文字があります"},
        {13, "UTF-8 として読めないバイトがあります"},
        {14, "は 64 バイトで、上限の 63 バイトを超えています"},
    };
    // Twelve problems, one per bad row and in row order; each reason is matched as a substring, so
    // its wording may carry more than is checked.
    ASSERT_EQ(read.ProblemCount, static_cast<int>(std::size(expected))) << Problems(read);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(read.Problems[i].Line, expected[i].line) << Problems(read);
        EXPECT_NE(read.Problems[i].Reason.find(expected[i].reason), std::string::npos) << read.Problems[i].Reason;
    }
    // Only rows 2 and 15 survive: 20.0 as 200 and 99.9, the top of the allowed range, as 999.
    ASSERT_EQ(read.Machines.size(), 2u);
    EXPECT_EQ(read.Machines[0].Border10, 200);
    EXPECT_EQ(read.Machines[1].Border10, 999);
}

// Faults in the whole file give exactly one problem and no machines: a header other than the
// expected one, bytes that are not text, a quote left open, or a file over kMaxBorderTableBytes.
// The last is reported at row 0 because no row was read.
TEST(BorderTable, FilesThatAreNoTableEndInAProblemNeverInACrash) {
    const struct {
        const char* what;
        std::string bytes;
        int line;
    } cases[] = {
        {"another header", "name,kind,border\r\n海,P,18\r\n", 1},
        {"a ledger's bytes", std::string(600, '\0'), 1},
        {"an unterminated quote", "台名,種別,ボーダー\r\n\"海,P,18\r\n", 2},
        {"too large", std::string(kMaxBorderTableBytes + 1, 'a'), 0},
    };
    for (const auto& c : cases) {
        const BorderTableRead read = ParseBorderTable(c.bytes);
        EXPECT_TRUE(read.Machines.empty()) << c.what;
        ASSERT_EQ(read.ProblemCount, 1) << c.what << ": " << Problems(read);
        EXPECT_EQ(read.Problems[0].Line, c.line) << c.what;
    }
    // An empty file, with no mark and no header, reads as a table with no rows and no problems.
    EXPECT_EQ(ParseBorderTable("").ProblemCount, 0) << "an empty file is an empty table";

    // Many bad rows: all counted, a bounded list.
    std::string many = "台名,種別,ボーダー\r\n";
    // Kind Q is neither P nor S, so every one of these rows is bad.
    for (int i = 0; i < 1000; ++i) many += "x,Q,1\r\n";
    const BorderTableRead read = ParseBorderTable(many);
    EXPECT_EQ(read.ProblemCount, 1000);
    // ProblemCount counts every bad row, but the list itself stops at kMaxListedBorderProblems
    // entries.
    EXPECT_EQ(read.Problems.size(), kMaxListedBorderProblems);
}

// Writing turns Shift_JIS names back into UTF-8 and quotes a name that holds a comma. A whole
// border is written with ".0" and no border as an empty field, and a machine of Unknown kind is
// left out. Reading the bytes back and writing them again gives the same bytes.
TEST(BorderTable, WrittenAsTheHandWrittenBytesAndReadBack) {
    const std::vector<MachineBorder> machines = {
        {sjis::S("海物語") + "\\2000", MachineKind::Pachinko, 185},
        {sjis::S("エヴァ,覚醒"), MachineKind::Pachinko, 170},
        {sjis::S("未設定"), MachineKind::Unknown, 0},  // no kind: not in the file
        {sjis::S("新台"), MachineKind::Pachinko, 0},
        {sjis::S("ジャグラー"), MachineKind::Pachislot, 0},
    };
    const std::string expected =
        "\xEF\xBB\xBF"
        "\xE5\x8F\xB0\xE5\x90\x8D,\xE7\xA8\xAE\xE5\x88\xA5,\xE3\x83\x9C\xE3\x83\xBC\xE3\x83\x80\xE3\x83\xBC\r\n"  // 台名,種別,ボーダー
        "\xE6\xB5\xB7\xE7\x89\xA9\xE8\xAA\x9E\xC2\xA5" "2000,P,18.5\r\n"                                         // 海物語¥2000
        "\"\xE3\x82\xA8\xE3\x83\xB4\xE3\x82\xA1,\xE8\xA6\x9A\xE9\x86\x92\",P,17.0\r\n"                           // "エヴァ,覚醒"
        "\xE6\x96\xB0\xE5\x8F\xB0,P,\r\n"                                                                           // 新台
        "\xE3\x82\xB8\xE3\x83\xA3\xE3\x82\xB0\xE3\x83\xA9\xE3\x83\xBC,S,\r\n";                                    // ジャグラー
    EXPECT_EQ(BorderTableBytes(machines), expected);
    const BorderTableRead back = ParseBorderTable(expected);
    ASSERT_EQ(back.ProblemCount, 0) << Problems(back);
    // Four, not five: the machine with no kind was never written.
    ASSERT_EQ(back.Machines.size(), 4u);
    EXPECT_EQ(back.Machines[0].Name, machines[0].Name);
    EXPECT_EQ(back.Machines[3].Kind, MachineKind::Pachislot);
    EXPECT_EQ(BorderTableBytes(back.Machines), expected);
}

TEST(BorderTable, SavingKeepsTheFileAsItWasAsAVersion) {
    TempFolder dir;
    // The clock is fixed so the version the second save keeps has a known time.
    clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 17, 4}, 1, 2, 3});
    const BorderTableRead none = ReadBorderTable(dir.Path());
    EXPECT_TRUE(none.Missing);
    EXPECT_EQ(none.ProblemCount, 0);

    const std::vector<MachineBorder> first = {{"A", MachineKind::Pachinko, 180}};
    // The first save finds no file, so there is nothing to keep as a version.
    ASSERT_TRUE(SaveBorderTable(dir.Path(), first).Ok);
    EXPECT_TRUE(backup::ListVersions(dir.Path(), kBorderTableFile).empty()) << "nothing was there to keep";
    const std::vector<MachineBorder> second = {{"A", MachineKind::Pachinko, 175}, {"B", MachineKind::Pachislot, 0}};
    const backup::Result saved = SaveBorderTable(dir.Path(), second);
    ASSERT_TRUE(saved.Ok) << saved.Message;
    const auto versions = backup::ListVersions(dir.Path(), kBorderTableFile);
    ASSERT_EQ(versions.size(), 1u);
    // The one version holds the bytes of the first save, while the file itself holds the second.
    EXPECT_EQ(ReadAll(versions[0].Path), BorderTableBytes(first));
    EXPECT_EQ(ReadAll(dir.File(kBorderTableFile)), BorderTableBytes(second));
    const BorderTableRead read = ReadBorderTable(dir.Path());
    EXPECT_FALSE(read.Missing);
    ASSERT_EQ(read.Machines.size(), 2u);
    EXPECT_EQ(read.Machines[0].Border10, 175);

    // A folder where the file should be: read as a problem, never replaced.
    TempFolder other;
    // A folder at the file's path: reading counts one problem, and saving reports failure and
    // leaves the folder in place.
    std::filesystem::create_directory(other.File(kBorderTableFile));
    EXPECT_EQ(ReadBorderTable(other.Path()).ProblemCount, 1);
    EXPECT_FALSE(SaveBorderTable(other.Path(), second).Ok);
    EXPECT_TRUE(std::filesystem::is_directory(other.File(kBorderTableFile)));
    // Clears the fixed time so later code reads the real clock again.
    clock_seam::SetFixedNow(std::nullopt);
}

// ParseBorder accepts 1.0 to 99.9 with at most one decimal digit and trims surrounding spaces. It
// refuses a bare point on either side, an exponent, a sign, an empty text and a second decimal
// digit. BorderText turns tenths back into text, with 0 as an empty text.
TEST(BorderTable, BorderTextBothWays) {
    const struct {
        const char* text;
        bool ok;
        int border10;
    } cases[] = {{"18.5", true, 185}, {"18", true, 180}, {" 7.0 ", true, 70}, {"1.0", true, 10}, {"99.9", true, 999},
                 {"0.9", false, 0},   {"100", false, 0}, {"18.", false, 0},   {".5", false, 0},  {"1e1", false, 0},
                 {"-18", false, 0},   {"", false, 0},    {"18.50", false, 0}};
    for (const auto& c : cases) {
        int b = 0;
        EXPECT_EQ(ParseBorder(c.text, b), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(b, c.border10) << c.text;
        }
    }
    EXPECT_EQ(BorderText(185), "18.5");
    EXPECT_EQ(BorderText(70), "7.0");
    EXPECT_EQ(BorderText(0), "");
}

// Rows come from the name list first, with a name listed twice kept once, then from record names
// not yet seen, then from table entries not yet seen. Each row takes its kind and border from the
// table, or Unknown and 0 when the table lacks the name.
TEST(BorderTable, RowsOfTheWindowAreTheNameListTheYearAndTheRestOfTheTable) {
    const std::vector<std::string> list = {sjis::S("海物語"), sjis::S("ジャグラー"), sjis::S("海物語")};
    std::vector<ResultRecord> records = {MakeRecord(2026, 1, 1, "s", "新台", 0, 0),
                                         MakeRecord(2026, 1, 2, "s", "海物語", 0, 0),
                                         MakeRecord(2026, 1, 3, "s", "新台", 0, 0)};
    const std::vector<MachineBorder> table = {{sjis::S("撤去台"), MachineKind::Pachinko, 190},
                                              {sjis::S("海物語"), MachineKind::Pachinko, 185}};
    const std::vector<MachineBorder> rows = BorderRows(list, records, table);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Name, sjis::S("海物語"));
    EXPECT_EQ(rows[0].Border10, 185);
    // The second listed name has no table entry, so its row has no kind.
    EXPECT_EQ(rows[1].Kind, MachineKind::Unknown);
    // The records name 新台 twice but it gives one row, and the 海物語 of the records is already
    // listed.
    EXPECT_EQ(rows[2].Name, sjis::S("新台"));
    EXPECT_EQ(rows[3].Name, sjis::S("撤去台")) << "kept, so that saving does not drop it";
    EXPECT_EQ(rows[3].Border10, 190);
}
