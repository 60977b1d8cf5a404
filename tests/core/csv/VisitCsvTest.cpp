/*
 * Tests the visit CSV in both directions. VisitsCsv and VisitFields turn ResultRecords into the 25
 * named columns. MapHeader builds a ColumnMap from a header, and VisitFromFields reads one row
 * through that map into a record, collecting a reason for each refusal. Parse chains the two the
 * way an import does, and ImportVisits is used where line numbers, refusal of the whole file or
 * the written ledger bytes matter. The remaining tests fix the order WriteLedgerCsv writes records
 * in, and check that spins and visit identities survive a round trip.
 */
#include "core/csv/VisitCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/csv/CsvWriter.h"
#include "core/csv/VisitImport.h"
#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "support/FullYear.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;
using csv::ColumnMap;
using csv::VisitColumn;

namespace {

// The exact header the export writes: 25 names ending in 総回転数 and 来店ID, followed by CRLF.
const char* const kHeaderLine =
    "日付,曜日,店名,台名,投資額,換金額,収支額,イベント等,開始,終了,ＢＩＧ回数,ＲＥＧ回数,連ちゃん数,パンク回数,"
    "交換コイン枚数,今日一番ＯＫ出た台,今日一番きてた台,プレイした台番号,あやしい台番号,やっちまった回数,評価,"
    "メモ1,メモ2,総回転数,来店ID\r\n";

// Copies VisitColumnNames into a vector so it can serve as a header for Parse and as the column
// order for rowOf.
std::vector<std::string> Header() {
    const auto& names = csv::VisitColumnNames();
    return {names.begin(), names.end()};
}

// A good row by column name; tests change single cells of it.
std::map<std::string, std::string> GoodCells() {
    // The cells agree with each other: 収支額 18500 is 30500 − 12000, and 曜日 matches the date. So a
    // test that changes one cell sees only the effect of that change.
    return {{"日付", "2024-12-07"},  {"曜日", "土"},       {"店名", "ザオルホール"}, {"台名", "ヒダ"},
            {"投資額", "12000"},     {"換金額", "30500"},  {"収支額", "18500"}, {"イベント等", "新装開店"},
            {"開始", "10:05"},       {"終了", "22:55"},    {"ＢＩＧ回数", "3"},  {"ＲＥＧ回数", "0"},
            {"連ちゃん数", ""},      {"パンク回数", "99"}, {"交換コイン枚数", "1234"},
            {"今日一番ＯＫ出た台", "0"}, {"今日一番きてた台", "-5"}, {"プレイした台番号", "101,102"},
            {"あやしい台番号", ""},  {"やっちまった回数", "2回"}, {"評価", "2度と行くかー！"},
            {"メモ1", "朝から"},     {"メモ2", ""},        {"総回転数", "2870"},
            {"来店ID", ""}};
}

// Maps the header of the given names and reads one row of those cells.
struct Parsed {
    // When headerOk is false the row is never read and ok stays false.
    bool headerOk = false;
    bool ok = false;
    ResultRecord record{};
    std::vector<std::string> reasons;
};

// reasons collects the messages from both MapHeader and VisitFromFields, in that order.
Parsed Parse(const std::vector<std::string>& header, const std::map<std::string, std::string>& cells) {
    Parsed p;
    ColumnMap map;
    p.headerOk = csv::MapHeader(header, map, p.reasons);
    if (!p.headerOk) return p;
    std::vector<std::string> fields;
    // Cells are laid out in header order, and a name missing from the map gives an empty cell, so
    // a reordered header tests the map rather than fixed positions.
    for (const std::string& h : header) fields.push_back(cells.count(h) ? cells.at(h) : std::string());
    p.ok = csv::VisitFromFields(fields, map, p.record, p.reasons);
    return p;
}

// Every reason is followed by " / ", including the last one, so a single reason reads "reason / ".
std::string Joined(const std::vector<std::string>& reasons) {
    std::string s;
    for (const std::string& r : reasons) s += r + " / ";
    return s;
}

std::string Repeat(const char* piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

}  // namespace

// The record is built byte by byte at fixed offsets and copied into a ResultRecord, and the test
// checks the whole exported text. The times show the encoding: hour 10 with minute value 1 becomes
// 10:05, and 22 with 11 becomes 22:55, so minutes are stored in steps of five. Evaluation 12 is
// exported as its list text and weekday 6 as 土. The field holding -1 at 232 comes out empty. Texts
// with commas or quotes are quoted with the quotes doubled, and VisitId is written as V plus 16
// upper-case hex digits.
TEST(VisitCsv, ExportWritesEveryFieldByName) {
    GoldenRecord g;
    g.U16(0, 2024);
    g.U16(2, 12);
    g.U16(4, 7);
    g.U16(6, 6);
    g.Text(8, sjis::S("ザ,オル\"ホール\""));
    g.Text(72, "\x8A\x43\x95\xA8\x8C\xEA\x5C");  // 海物語 and the byte 0x5C
    g.I32(136, 12000);
    g.I32(140, 30500);
    g.I32(144, 18500);
    g.U16(212, 10);
    g.U16(214, 1);
    g.U16(218, 22);
    g.U16(220, 11);
    g.I32(224, 3);
    g.I32(228, 0);
    g.I32(232, -1);
    g.I32(236, 99);
    g.I32(240, 1234);
    g.I32(244, 0);
    g.I32(248, -5);
    g.Text(252, "101,102");
    g.Text(380, sjis::S("2回"));
    g.I32(444, 12);
    g.Text(448, sjis::S("朝から\"満席\""));
    g.I32(572, 2870);
    g.I32(576, static_cast<std::int32_t>(0x89ABCDEFu));  // VisitId 0x0123456789ABCDEF, low half first
    g.I32(580, 0x01234567);
    ResultRecord r;
    std::memcpy(&r, g.bytes.data(), sizeof r);

    EXPECT_EQ(csv::VisitsCsv({r}), std::string("\xEF\xBB\xBF") + kHeaderLine +
                                       "2024-12-07,土,\"ザ,オル\"\"ホール\"\"\",海物語¥,12000,30500,18500,,10:05,22:55,"
                                       "3,0,,99,1234,0,-5,\"101,102\",,2回,2度と行くかー！,\"朝から\"\"満席\"\"\",,2870,"
                                       "V0123456789ABCDEF\r\n");
}

// An hour or minute of 0xFFFF means nothing was chosen: both give an empty cell, and one alone
// gives "--" for that half. A count or evaluation of -1 is empty. A value outside its list or
// range is exported as its plain number. The exception is spins, where 0 and anything outside
// 0..99999 are exported empty.
TEST(VisitCsv, ExportShowsUnchosenItemsEmptyAndDamagedValuesAsNumbers) {
    const struct {
        const char* name;
        void (*set)(ResultRecord&);
        VisitColumn column;
        const char* text;
    } cases[] = {
        {"no time", [](ResultRecord& r) { r.StartHour = r.StartMinute = 0xFFFF; }, VisitColumn::Start, ""},
        {"hour only", [](ResultRecord& r) { r.StartMinute = 0xFFFF; }, VisitColumn::Start, "10:--"},
        {"minute only", [](ResultRecord& r) { r.EndHour = 0xFFFF; }, VisitColumn::End, "--:55"},
        {"midnight", [](ResultRecord& r) { r.EndHour = r.EndMinute = 0; }, VisitColumn::End, "00:00"},
        {"no count", [](ResultRecord& r) { r.PunkCount = -1; }, VisitColumn::Punk, ""},
        {"no evaluation", [](ResultRecord& r) { r.Evaluation = -1; }, VisitColumn::Evaluation, ""},
        {"first evaluation", [](ResultRecord& r) { r.Evaluation = 0; }, VisitColumn::Evaluation, "オールＯＫ"},
        {"damaged evaluation", [](ResultRecord& r) { r.Evaluation = 13; }, VisitColumn::Evaluation, "13"},
        {"damaged weekday", [](ResultRecord& r) { r.Weekday = 7; }, VisitColumn::Weekday, "7"},
        {"damaged hour", [](ResultRecord& r) { r.StartHour = 30; }, VisitColumn::Start, "30:05"},
        {"damaged count", [](ResultRecord& r) { r.BigCount = 150; }, VisitColumn::Big, "150"},
        {"no spins", [](ResultRecord& r) { r.Spins = 0; }, VisitColumn::Spins, ""},
        {"most spins", [](ResultRecord& r) { r.Spins = 99999; }, VisitColumn::Spins, "99999"},
        // Spins out of range count as not entered, unlike the other damaged values.
        {"spins beyond the range", [](ResultRecord& r) { r.Spins = 100000; }, VisitColumn::Spins, ""},
        {"negative spins", [](ResultRecord& r) { r.Spins = -7; }, VisitColumn::Spins, ""},
        {"text without its NUL", [](ResultRecord& r) { std::memset(r.EventName, 'e', 64); }, VisitColumn::Event,
         nullptr},
    };
    for (const auto& c : cases) {
        // The base times are 10:05 and 22:55, so a case that changes one half still shows the
        // other, as in "10:--" and "--:55".
        ResultRecord r = EmptyRecord();
        r.Year = 2024;
        r.Month = 1;
        r.Day = 5;
        r.StartHour = 10;
        r.StartMinute = 1;
        r.EndHour = 22;
        r.EndMinute = 11;
        c.set(r);
        // VisitFields returns cells in VisitColumn order, so a column's enum value is its index.
        const std::string got = csv::VisitFields(r)[static_cast<std::size_t>(c.column)];
        // A null text means the expected cell is the 64 'e' bytes of an EventName with no NUL: the
        // export stops at the end of the field.
        EXPECT_EQ(got, c.text ? std::string(c.text) : std::string(64, 'e')) << c.name;
    }
}

// Only the five required columns are present, in reverse order. The record must equal, through
// RecordBytes, an EmptyRecord carrying the same date and texts. It also carries 0xFFFF times, -1
// counts and evaluation, weekday 6 from 2024-12-07, and 収支額 computed as 250 − 100 = 150.
TEST(VisitCsv, HeaderInAnyOrderWithOptionalColumnsLeftOut) {
    // Only the required columns, backwards: the rest takes the values of
    // nothing chosen (counts and times none, numbers 0, weekday from the date).
    const Parsed p = Parse({"換金額", "投資額", "台名", "店名", "日付"},
                           {{"日付", "2024-12-07"}, {"店名", "A"}, {"台名", "B"}, {"投資額", "100"}, {"換金額", "250"}});
    ASSERT_TRUE(p.ok) << Joined(p.reasons);
    ResultRecord want = EmptyRecord();
    want.Year = 2024;
    want.Month = 12;
    want.Day = 7;
    want.Weekday = 6;
    SetFieldText(want.ShopName, "A");
    SetFieldText(want.MachineName, "B");
    want.Investment = 100;
    want.Exchange = 250;
    want.Balance = 150;
    want.StartHour = want.StartMinute = want.EndHour = want.EndMinute = 0xFFFF;
    want.BigCount = want.RegCount = want.StreakCount = want.PunkCount = -1;
    want.Evaluation = -1;
    EXPECT_EQ(RecordBytes(p.record), RecordBytes(want));
}

// Each header is refused by MapHeader with a named reason. "メモ１" with a full-width digit counts as
// unknown, not as メモ1.
TEST(VisitCsv, HeaderThatWouldLoseDataIsRefused) {
    const struct {
        const char* name;
        std::vector<std::string> header;
        const char* reason;
    } cases[] = {
        {"unknown column", {"日付", "店名", "台名", "投資額", "換金額", "備考"}, "見出しの「備考」は知らない列です"},
        {"column twice", {"日付", "店名", "台名", "投資額", "換金額", "店名"}, "見出しの「店名」が2回あります"},
        {"required missing", {"日付", "店名", "台名", "投資額"}, "必ず要る列「換金額」が見出しにありません"},
        {"misspelt memo", {"日付", "店名", "台名", "投資額", "換金額", "メモ１"}, "見出しの「メモ１」は知らない列です"},
    };
    for (const auto& c : cases) {
        // The cells are empty because a refused header means no row is read.
        const Parsed p = Parse(c.header, {});
        EXPECT_FALSE(p.headerOk) << c.name;
        EXPECT_NE(Joined(p.reasons).find(c.reason), std::string::npos) << c.name << ": " << Joined(p.reasons);
    }
}

// Each case changes one cell of GoodCells and checks one field. The weekday always comes from the
// date: 2024-12-07 gives 6 whether 曜日 says 土曜日, 月 or nothing. Times are checked as hour * 100 +
// minute step, so "9:05" and "09:05:00" both give 901. "23:--" gives 23 * 100000 + 65535 =
// 2365535. Both ¥ and a backslash in a name read as the same Shift_JIS byte, and " 99999 " and
// "00287" show that spaces and leading zeros are taken.
TEST(VisitCsv, SpreadsheetSpellingsAreTaken) {
    const struct {
        const char* column;
        const char* text;
        void (*check)(const ResultRecord&);
    } cases[] = {
        {"日付", "2024/1/5", [](const ResultRecord& r) { EXPECT_EQ(r.Year * 10000 + r.Month * 100 + r.Day, 20240105); }},
        {"日付", "2024-02-29", [](const ResultRecord& r) { EXPECT_EQ(r.Day, 29); }},
        {"曜日", "土曜日", [](const ResultRecord& r) { EXPECT_EQ(r.Weekday, 6); }},
        {"曜日", "月", [](const ResultRecord& r) { EXPECT_EQ(r.Weekday, 6); }},  // the date's, whatever the column says
        {"曜日", "月曜", [](const ResultRecord& r) { EXPECT_EQ(r.Weekday, 6); }},
        {"来店ID", "v00000000000000ff", [](const ResultRecord& r) { EXPECT_EQ(r.VisitId, 0xFFu); }},
        {"来店ID", " F0123456789ABCDEF ", [](const ResultRecord& r) { EXPECT_EQ(r.VisitId, 0u); }},
        {"来店ID", "", [](const ResultRecord& r) { EXPECT_EQ(r.VisitId, 0u); }},
        {"曜日", "", [](const ResultRecord& r) { EXPECT_EQ(r.Weekday, 6); }},
        {"開始", "9:05", [](const ResultRecord& r) { EXPECT_EQ(r.StartHour * 100 + r.StartMinute, 901); }},
        {"開始", "09:05:00", [](const ResultRecord& r) { EXPECT_EQ(r.StartHour * 100 + r.StartMinute, 901); }},
        {"開始", "--:--", [](const ResultRecord& r) { EXPECT_EQ(r.StartHour & r.StartMinute, 0xFFFF); }},
        {"終了", "23:--", [](const ResultRecord& r) { EXPECT_EQ(r.EndHour * 100000 + r.EndMinute, 2365535); }},
        {"ＢＩＧ回数", "07", [](const ResultRecord& r) { EXPECT_EQ(r.BigCount, 7); }},
        {"投資額", " -999999 ", [](const ResultRecord& r) { EXPECT_EQ(r.Investment, -999999); }},
        {"換金額", "9999999", [](const ResultRecord& r) { EXPECT_EQ(r.Balance, 9999999 - 12000); }},
        {"店名", "¥ショップ\\", [](const ResultRecord& r) { EXPECT_EQ(FieldText(r.ShopName), sjis::S("\\ショップ\\")); }},
        {"評価", "", [](const ResultRecord& r) { EXPECT_EQ(r.Evaluation, -1); }},
        {"評価", "オールＯＫ", [](const ResultRecord& r) { EXPECT_EQ(r.Evaluation, 0); }},
        {"総回転数", "", [](const ResultRecord& r) { EXPECT_EQ(r.Spins, 0); }},
        {"総回転数", "0", [](const ResultRecord& r) { EXPECT_EQ(r.Spins, 0); }},
        {"総回転数", " 99999 ", [](const ResultRecord& r) { EXPECT_EQ(r.Spins, 99999); }},
        {"総回転数", "00287", [](const ResultRecord& r) { EXPECT_EQ(r.Spins, 287); }},
    };
    for (const auto& c : cases) {
        auto cells = GoodCells();
        cells[c.column] = c.text;
        // When an amount changes, 収支額 is blanked so the row is not refused as a mismatch and the
        // balance is computed instead. For example, 9999999 − 12000.
        if (std::string(c.column).find("額") != std::string::npos) cells["収支額"] = "";
        const Parsed p = Parse(Header(), cells);
        ASSERT_TRUE(p.ok) << c.column << "=" << c.text << ": " << Joined(p.reasons);
        c.check(p.record);
    }
}

// One file with a row for every reason: each is refused at its own line and
// nothing is written.
TEST(VisitCsv, EveryReasonARowIsRefusedForWithItsLine) {
    // ア takes two bytes in Shift_JIS, so 32 of them make 64 bytes, one past the 63-byte name
    // limit.
    const std::string name64 = Repeat("ア", 32);                // 64 bytes in Shift_JIS
    // 31 × 2 + 1 = 63 bytes, exactly the limit.
    const std::string name63 = Repeat("ア", 31) + "a";          // 63: fits
    const std::string played31 = Repeat("1", 31);
    const std::string memo60 = Repeat("メ", 30);
    // 29 × 2 + 1 = 59 bytes, the largest single memo. With memo58 the pair is 117 bytes, one over
    // the combined limit of 116.
    const std::string memo59 = Repeat("メ", 29) + "m";
    const std::string memo58 = Repeat("モ", 29);
    const struct {
        std::map<std::string, std::string> change;
        const char* reason;
    } cases[] = {
        {{{"日付", ""}}, "日付がありません"},
        {{{"日付", "20241207"}}, "日付「20241207」は日付ではありません"},
        {{{"日付", "2024/12-07"}}, "は日付ではありません"},
        {{{"日付", "2023-02-29"}}, "日付「2023-02-29」はない日付です"},
        {{{"日付", "2024-04-31"}}, "はない日付です"},
        {{{"日付", "2024-13-01"}}, "はない日付です"},
        {{{"日付", "1989-12-31"}}, "は 1990〜2107 年の範囲外です"},
        {{{"日付", "2108-01-01"}}, "は 1990〜2107 年の範囲外です"},
        {{{"来店ID", "1E+10"}}, "来店ID「1E+10」は来店IDではありません"},
        {{{"来店ID", "V0000000000000000"}}, "来店ID「V0000000000000000」は来店IDではありません"},
        {{{"来店ID", "X0123456789ABCDEF"}}, "は来店IDではありません"},
        {{{"来店ID", "V0123456789ABCDEG"}}, "は来店IDではありません"},
        {{{"店名", ""}}, "店名がありません"},
        {{{"台名", ""}}, "台名がありません"},
        {{{"店名", name64}}, "は 64 バイトで、上限の 63 バイトを超えています"},
        {{{"イベント等", name64}}, "イベント等「"},
        {{{"台名", "ホール😀"}}, "台名「ホール😀」に Shift_JIS で表せない文字があります"},
        {{{"店名", "二行の\n店"}}, "店名「二行の 店」に改行やタブなどの制御文字があります"},
        {{{"投資額", ""}}, "投資額がありません"},
        {{{"投資額", "10000000"}}, "投資額「10000000」は -999999〜9999999 の範囲を超えています"},
        {{{"投資額", "-1000000"}}, "の範囲を超えています"},
        {{{"換金額", "1,000"}}, "換金額「1,000」は整数ではありません"},
        {{{"換金額", "¥1000"}}, "は整数ではありません"},
        {{{"換金額", "12.5"}}, "は整数ではありません"},
        {{{"収支額", "18000"}}, "収支額「18000」が 換金額 − 投資額（18500）と合いません"},
        {{{"収支額", "x"}}, "収支額「x」は整数ではありません"},
        {{{"開始", "24:00"}}, "開始「24:00」は時刻ではありません"},
        {{{"開始", "10:03"}}, "は時刻ではありません"},
        {{{"開始", "10:60"}}, "は時刻ではありません"},
        {{{"終了", "1005"}}, "終了「1005」は時刻ではありません"},
        {{{"終了", "9:5"}}, "は時刻ではありません"},
        {{{"ＢＩＧ回数", "100"}}, "ＢＩＧ回数「100」は 0〜99 の整数ではありません"},
        {{{"ＲＥＧ回数", "-1"}}, "ＲＥＧ回数「-1」は 0〜99"},
        {{{"パンク回数", "3回"}}, "パンク回数「3回」は 0〜99"},
        {{{"交換コイン枚数", "10000000"}}, "交換コイン枚数「10000000」は"},
        {{{"今日一番ＯＫ出た台", "12番"}}, "今日一番ＯＫ出た台「12番」は整数ではありません"},
        {{{"評価", "最高"}}, "評価「最高」は評価の一覧にありません"},
        {{{"総回転数", "100000"}}, "総回転数「100000」は 0〜99999 の整数ではありません"},
        {{{"総回転数", "2,870"}}, "総回転数「2,870」は 0〜99999"},
        {{{"総回転数", "-1"}}, "総回転数「-1」は 0〜99999"},
        {{{"プレイした台番号", played31}}, "は 31 バイトで、上限の 30 バイトを超えています"},
        {{{"メモ1", memo60}}, "は 60 バイトで、上限の 59 バイトを超えています"},
        {{{"メモ1", memo59}, {"メモ2", memo58}}, "メモ1とメモ2は合わせて 117 バイトで、メモ欄の上限 116 バイトを超えています"},
    };
    // Builds a row in Header order. at() would throw if GoodCells lacked a name, so every header
    // name must be in it.
    auto rowOf = [](const std::map<std::string, std::string>& cells) {
        std::vector<std::string> fields;
        for (const std::string& h : Header()) fields.push_back(cells.at(h));
        return csv::Line(fields);
    };
    std::string file = "\xEF\xBB\xBF" + csv::Line(Header()) + rowOf(GoodCells());
    int line = 3;
    std::vector<int> lines;
    for (const auto& c : cases) {
        auto cells = GoodCells();
        for (const auto& [k, v] : c.change) cells[k] = v;
        const std::string row = rowOf(cells);
        lines.push_back(line);
        // Counting '\n' in the joined row gives the number of lines it takes. That is 1 for a
        // normal CRLF row and 2 for the row whose 店名 holds a newline, so later rows' expected
        // lines shift by one.
        line += static_cast<int>(std::count(row.begin(), row.end(), '\n'));
        file += row;
    }
    TempFolder dir;
    const csv::ImportReport report = csv::ImportVisits(file, dir.Path(), {});
    EXPECT_EQ(report.RefusedRows, static_cast<int>(std::size(cases)));
    EXPECT_EQ(report.ProblemCount, static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto hit = std::find_if(report.Problems.begin(), report.Problems.end(), [&](const csv::ImportProblem& p) {
            return p.Line == lines[i] && p.Reason.find(cases[i].reason) != std::string::npos;
        });
        EXPECT_NE(hit, report.Problems.end()) << "line " << lines[i] << ": " << cases[i].reason << "\n"
                                              << csv::ReportText(report);
    }
    // Any refused row stops the whole import, so no 2024 ledger is created, not even for the good
    // row.
    EXPECT_FALSE(report.Written);
    EXPECT_FALSE(std::filesystem::exists(dir.File(LedgerFileName(2024))));

    // The limits themselves are taken.
    auto cells = GoodCells();
    cells["店名"] = name63;
    cells["プレイした台番号"] = Repeat("1", 30);
    cells["メモ1"] = memo59;
    cells["メモ2"] = Repeat("モ", 28) + "m";  // 57: 116 together
    const Parsed p = Parse(Header(), cells);
    EXPECT_TRUE(p.ok) << Joined(p.reasons);
}

// All three faults of one row are reported, not just the first. The second part shows that a row
// whose field count differs from the header's 25 is refused with that count.
TEST(VisitCsv, EveryProblemOfARowIsListedAndTheCountMustMatch) {
    auto cells = GoodCells();
    cells["日付"] = "2024-02-30";
    cells["投資額"] = "abc";
    cells["評価"] = "?";
    Parsed p = Parse(Header(), cells);
    EXPECT_FALSE(p.ok);
    EXPECT_EQ(p.reasons.size(), 3u) << Joined(p.reasons);

    ColumnMap map;
    std::vector<std::string> reasons;
    ASSERT_TRUE(csv::MapHeader(Header(), map, reasons));
    ResultRecord r;
    // The map was built for 25 columns, so a two-field row cannot be read by position.
    EXPECT_FALSE(csv::VisitFromFields({"2024-01-01", "月"}, map, r, reasons));
    EXPECT_EQ(Joined(reasons), "列が 2 個あります（見出しは 25 個） / ");
}

// LoadYear reports 6 records. Reversing them stands in for a sorted list, and the export must
// still come out in the order the ledger file holds them.
TEST(VisitCsv, LedgerExportIsInFileOrderWhateverOrderTheListShows) {
    TempFolder dir;
    const std::vector<ResultRecord> records = FullYear(2024, 6);
    const std::string ledger = dir.File(LedgerFileName(2024));
    WriteLedger(ledger, records);
    DataStore store(dir.Path());
    LoadedYear year;
    ASSERT_EQ(LoadYear(year, store, ledger), 6);
    std::reverse(year.Records.begin(), year.Records.end());  // as a sort of the list leaves them
    ASSERT_TRUE(csv::WriteLedgerCsv(dir.File("out.csv"), year));
    EXPECT_EQ(ReadAll(dir.File("out.csv")), csv::VisitsCsv(records));
}

// The file is written field by field, names converted once: its rows are
// exactly the fields of VisitFields joined as csv::Line joins them, for
// records with any bytes at all (broken Shift_JIS, control bytes, no NUL,
// numbers out of every range), names repeating from row to row.
TEST(VisitCsv, FileRowsAreTheJoinedFieldsForAnyBytes) {
    // The fixed seed makes every run see the same 3000 records.
    std::mt19937 rng(1217);
    const std::vector<std::string> names = {sjis::S("駅前ホール"), sjis::S("ザ,オル\"ホール\""), sjis::S("海物語¥2000"),
                                            sjis::S("ｶﾀｶﾅ①～"), "", "\x81", "a\x1F\x7F\x80\xA0\xFD\xFF"};
    // Fills a text field in one of four ways: a listed name, random bytes, printable ASCII shorter
    // than the field, or random two-byte pairs. sizeof works here because each field is an array.
    auto text = [&](auto& field) {
        const std::size_t n = sizeof field;
        switch (rng() % 4) {
            case 0: SetFieldText(field, names[rng() % names.size()]); break;
            // Random bytes may contain no NUL, which tests that the export stops at the field's
            // size.
            case 1: for (std::size_t i = 0; i < n; ++i) field[i] = static_cast<char>(rng()); break;  // maybe no NUL
            case 2: SetFieldText(field, std::string(rng() % n, static_cast<char>(0x20 + rng() % 0x5F))); break;
            default: {
                std::string s;
                while (s.size() + 2 < n && rng() % 8) s += static_cast<char>(0x81 + rng() % 0x7C), s += static_cast<char>(0x40 + rng() % 0xBD);
                SetFieldText(field, s);
            }
        }
    };
    std::vector<ResultRecord> records;
    for (int i = 0; i < 3000; ++i) {
        ResultRecord r = EmptyRecord();
        auto* bytes = reinterpret_cast<unsigned char*>(&r);
        // Every third record is entirely random bytes, so counts, times and dates fall outside
        // every range. The others are copies of 14 dated visits.
        if (i % 3 == 0)
            for (std::size_t k = 0; k < sizeof r; ++k) bytes[k] = static_cast<unsigned char>(rng());
        else
            r = FullYear(2024, 14)[static_cast<std::size_t>(i % 14)];
        text(r.ShopName);
        text(r.MachineName);
        text(r.EventName);
        text(r.PlayedMachines);
        text(r.SuspectMachines);
        text(r.BlunderCount);
        text(r.MemoLines[0]);
        text(r.MemoLines[1]);
        records.push_back(r);
    }
    // The expected file is built field by field from VisitFields and csv::Line, so VisitsCsv may
    // write it differently but must produce the same bytes.
    std::string want = "\xEF\xBB\xBF" + csv::Line(Header());
    for (const ResultRecord& r : records) want += csv::Line(csv::VisitFields(r));
    EXPECT_EQ(csv::VisitsCsv(records), want);
}

// Each record goes to the place its FileIndex gives; records numbered
// otherwise than 0..n-1 (not as loaded) keep the order of a stable sort by
// their numbers, as before.
TEST(VisitCsv, LedgerExportPlacesByFileIndexOrSortsThemStably) {
    // A permutation places each record at its FileIndex: 0 is records[1], 1 is records[3], 2 is
    // records[4], 3 is records[0], and so on. Otherwise the records are sorted stably by
    // FileIndex. With 1 twice, records[0] comes before records[4]. With -1 and 9, records[8] goes
    // first and records[7] last.
    TempFolder dir;
    std::vector<ResultRecord> records = FullYear(2024, 9);
    struct Case {
        const char* what;
        std::vector<int> indexes;  // FileIndex of records[i]
        std::vector<int> order;    // the written order, as indexes into records
    } cases[] = {
        {"a permutation", {3, 0, 8, 1, 2, 7, 6, 5, 4}, {1, 3, 4, 0, 8, 7, 6, 5, 2}},
        {"all zero", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a number twice", {1, 0, 2, 3, 1, 5, 6, 7, 8}, {1, 0, 4, 2, 3, 5, 6, 7, 8}},
        {"past the end and negative", {1, 0, 2, 3, 4, 5, 6, 9, -1}, {8, 1, 0, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedYear year;
        year.Records = records;
        // Only the copies in year.Records get the indexes, so records stays the same across cases.
        for (std::size_t i = 0; i < records.size(); ++i) year.Records[i].FileIndex = c.indexes[i];
        std::vector<ResultRecord> expected;
        for (int i : c.order) expected.push_back(year.Records[static_cast<std::size_t>(i)]);
        ASSERT_TRUE(csv::WriteLedgerCsv(dir.File("out.csv"), year));
        EXPECT_EQ(ReadAll(dir.File("out.csv")), csv::VisitsCsv(expected));
    }
}

TEST(VisitCsv, SpinsSurviveTheRoundTripAndOlderFilesWithoutTheColumnReadAsNone) {
    // Export, import into an empty folder, export again: the same bytes.
    const std::vector<ResultRecord> records = DatedYear(2024, 40);
    // Records with and without spins are both in the data, so the round trip covers a written
    // count and an empty cell.
    ASSERT_EQ(records[1].Spins, 978);
    ASSERT_EQ(records[4].Spins, 0);
    const std::string first = csv::VisitsCsv(records);
    TempFolder dir;
    // Importing into an empty folder writes a fresh ledger for 2024, which is read back and
    // exported again.
    const csv::ImportReport report = csv::ImportVisits(first, dir.Path(), {});
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    std::vector<ResultRecord> back;
    ASSERT_TRUE(DataStore(dir.Path()).ReadLedger(dir.File(LedgerFileName(2024)), back));
    EXPECT_EQ(csv::VisitsCsv(back), first);

    // A file written before the column existed: 23 columns, every visit without spins.
    const std::string older = std::string("\xEF\xBB\xBF") +
                              "日付,曜日,店名,台名,投資額,換金額,収支額,イベント等,開始,終了,ＢＩＧ回数,ＲＥＧ回数,"
                              "連ちゃん数,パンク回数,交換コイン枚数,今日一番ＯＫ出た台,今日一番きてた台,"
                              "プレイした台番号,あやしい台番号,やっちまった回数,評価,メモ1,メモ2\r\n"
                              "2024-12-07,土,A,B,1000,2500,1500,,10:00,12:00,1,2,,,0,0,0,,,,,,\r\n";
    TempFolder old;
    const csv::ImportReport oldReport = csv::ImportVisits(older, old.Path(), {});
    ASSERT_TRUE(oldReport.Ok()) << csv::ReportText(oldReport);
    const std::string ledger = ReadAll(old.File(LedgerFileName(2024)));
    // A single row gives a single record of kRecordSize bytes.
    ASSERT_EQ(ledger.size(), kRecordSize);
    // 572 is the offset ExportWritesEveryFieldByName fills with spins, and four zero bytes there
    // mean no spins.
    EXPECT_EQ(ledger.substr(572, 4), std::string(4, '\0'));
    // 576 begins the eight visit-identity bytes, low half first. They are non-zero because a row
    // without 来店ID is given an identity.
    EXPECT_NE(ledger.substr(576, 8), std::string(8, '\0')) << "a row without identity gets one";
    // The 16 bytes after the identity, up to the end of the record, stay zero.
    EXPECT_EQ(ledger.substr(584), std::string(16, '\0'));
}
