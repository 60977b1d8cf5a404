// The workbook both ways: what the writer's cells read back as, what the
// reader makes of the cells spreadsheets store, and the workbooks it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "WorkbookFixture.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/csv/VisitWorkbook.h"
#include "core/csv/WorkbookCells.h"
#include "core/csv/WorkbookReader.h"
#include "core/platform/Sjis.h"
#include "core/storage/ProgramFiles.h"
#include "support/FullYear.h"
#include "support/TempFolder.h"

using namespace solbeck;
using namespace solbeck::csv::workbook;
using solbeck::test::BookSheet;
using solbeck::test::TextRow;
using solbeck::test::Workbook;

namespace {

// Everything one pass of WorkbookRows yields: the rows, the problem if reading stopped early, and
// the name of the sheet it read.
struct ReadBack {
    std::vector<csv::Row> rows;
    std::optional<csv::ImportProblem> stopped;
    std::string sheet;
};

// The source is drained with Next until it returns false; only then are Stopped and SheetName
// asked, so they reflect the whole pass.
ReadBack ReadRows(const std::string& bytes) {
    csv::WorkbookRows source(bytes);
    ReadBack out;
    csv::Row row;
    while (source.Next(row)) out.rows.push_back(row);
    out.stopped = source.Stopped();
    out.sheet = source.SheetName();
    return out;
}

// Copies the visit column names into a vector so they can be compared directly with Row::Fields.
std::vector<std::string> Header() {
    const auto& names = csv::VisitColumnNames();
    return {names.begin(), names.end()};
}

// A minimal visits header; the sheet-choice test expects a row holding only the first two of these
// not to count.
std::vector<std::string> Required() { return {"日付", "店名", "台名", "投資額", "換金額"}; }

}  // namespace

// ---- the cells' values --------------------------------------------------------

TEST(WorkbookCells, NumberFormatsSayWhatANumberIs) {
    // Quoted literals and escaped characters must not count as date letters, so "\"day\" 0" and
    // "0\\d" stay Plain although they contain d, while bracketed sections such as [$-411] and
    // [Red] are looked past.
    const struct {
        const char* code;
        NumberKind kind;
    } cases[] = {
        {"General", NumberKind::Plain},        {"#,##0;[Red]-#,##0", NumberKind::Plain},
        {"0.00E+00", NumberKind::Plain},       {"@", NumberKind::Plain},
        {"yyyy/mm/dd", NumberKind::Date},      {"yyyy\"年\"m\"月\"d\"日\"", NumberKind::Date},
        {"[$-411]ggge\"年\"m\"月\"d\"日\"", NumberKind::Date}, {"m/d", NumberKind::Date},
        {"h:mm", NumberKind::Time},            {"[h]:mm:ss", NumberKind::Time},
        {"mm:ss", NumberKind::Time},           {"h\"時\"mm\"分\"", NumberKind::Time},
        {"yyyy/m/d h:mm", NumberKind::DateTime}, {"\"day\" 0", NumberKind::Plain},
        {"[Red]0;[Blue]-0", NumberKind::Plain}, {"0\\d", NumberKind::Plain},
    };
    for (const auto& c : cases) EXPECT_EQ(KindOfFormatCode(c.code), c.kind) << c.code;
    // Built-in formats are referred to by id without a formatCode, so their kind comes from the
    // number alone.
    EXPECT_EQ(KindOfBuiltInFormat(14), NumberKind::Date);
    EXPECT_EQ(KindOfBuiltInFormat(20), NumberKind::Time);
    EXPECT_EQ(KindOfBuiltInFormat(22), NumberKind::DateTime);
    EXPECT_EQ(KindOfBuiltInFormat(3), NumberKind::Plain);
    EXPECT_EQ(KindOfBuiltInFormat(57), NumberKind::Date);
}

TEST(WorkbookCells, NumbersAsTheCsvsTexts) {
    // In the 1900 system serial 60 is the nonexistent February 29 and 61 is March 1. The 1904
    // serial 44634 is 1462 days below the 1900 serial 46096, and both give the same date. A time
    // fraction such as 545/1440 gives 09:05, and seconds appear only when they are not zero.
    // DateTime drops the time at midnight and the date when the day part is 0. A negative date
    // serial falls back to the plain number.
    const struct {
        double value;
        NumberKind kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {-1200, NumberKind::Plain, false, "-1200"},
        {202115295, NumberKind::Plain, false, "202115295"},
        {1.5, NumberKind::Plain, false, "1.5"},
        // The 1900 system counts a 29th of February 1900 that never was.
        {1, NumberKind::Date, false, "1900-01-01"},
        {59, NumberKind::Date, false, "1900-02-28"},
        {60, NumberKind::Date, false, "1900-02-29"},
        {61, NumberKind::Date, false, "1900-03-01"},
        {46096, NumberKind::Date, false, "2026-03-15"},
        {44634, NumberKind::Date, true, "2026-03-15"},
        {0, NumberKind::Date, true, "1904-01-01"},
        {(9 * 60 + 5) / 1440.0, NumberKind::Time, false, "09:05"},
        {(23 * 60 + 55) / 1440.0, NumberKind::Time, false, "23:55"},
        {0.5 + 30 / 86400.0, NumberKind::Time, false, "12:00:30"},
        {46096 + 0.375, NumberKind::Time, false, "09:00"},  // a time format shows the time of day
        {46096, NumberKind::DateTime, false, "2026-03-15"},
        {0.375, NumberKind::DateTime, false, "09:00"},
        {46096.375, NumberKind::DateTime, false, "2026-03-15 09:00"},
        {-3, NumberKind::Date, false, "-3"},
    };
    // The failure message shows the kind as its integer, because NumberKind does not print on its
    // own.
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value, c.kind, c.date1904), c.text) << c.value << " " << static_cast<int>(c.kind);
    // An ISO date-time text is cut to what the kind shows, so a time drops its 1899-12-31 day.
    EXPECT_EQ(IsoDateText("2026-03-15T00:00:00", NumberKind::Date), "2026-03-15");
    EXPECT_EQ(IsoDateText("1899-12-31T09:05:00", NumberKind::Time), "09:05");
}

TEST(WorkbookCells, EscapesOfCharactersReadBackAsWritten) {
    // Texts already shaped like _xHHHH_ escapes, and ill-formed ones such as _x12_, must survive
    // EscapeText followed by UnescapeText unchanged.
    for (const char* text : {"plain", "_x0041_", "a_x000D_b", "_x005F_x0041_", "_x12_", "__x0041__"}) {
        std::string back = EscapeText(text);
        UnescapeText(back);
        EXPECT_EQ(back, text);
    }
    // Stored text decodes _x000D__x000A_ to CR LF and a trailing _x005F_ to an underscore.
    std::string stored = "行1_x000D__x000A_行2_x005F_";
    UnescapeText(stored);
    EXPECT_EQ(stored, "行1\r\n行2_");
}

// ---- the writer, read back ----------------------------------------------------------

TEST(Workbook, WrittenYearReadsBackAsTheCsvRowsAndImportsByteForByte) {
    TempFolder tmp, target;
    std::vector<ResultRecord> records = DatedYear(2026, 50);  // an import takes the weekday from the date
    // Texts a spreadsheet would take for numbers or formulas stay texts.
    const char* odd[] = {"202,115,295", "0123", "=1+1", "_x0041_", "1E10", "2026-01-01", " 7 "};
    // Each odd text goes into one record's machines field, and the next one, wrapping round, into
    // that record's second memo line, so the first seven records carry all seven texts twice.
    for (std::size_t i = 0; i < std::size(odd); ++i) {
        SetFieldText(records[i].PlayedMachines, odd[i]);
        SetFieldText(records[i].MemoLines[1], odd[(i + 1) % std::size(odd)]);
    }
    // The ledger is written and then read back through ReadYear, so the workbook writer starts
    // from a LoadedYear rather than from the records themselves.
    const std::string ledger = tmp.File(LedgerFileName(2026));
    WriteLedger(ledger, records);
    LoadedYear year;
    DataStore store(tmp.Path());
    ASSERT_TRUE(ReadYear(year, store, ledger));
    const std::string book = tmp.File("2026.xlsx");
    ASSERT_TRUE(csv::WriteLedgerWorkbook(book, year));

    // Row 1 is the header, so data row i must report Line i + 2 and fields equal to VisitFields of
    // record i; this shows the odd texts were stored as strings.
    const ReadBack back = ReadRows(ReadAll(book));
    // gtest evaluates the streamed message only when the check fails, which is exactly when
    // stopped holds a value.
    EXPECT_FALSE(back.stopped) << back.stopped->Reason;
    EXPECT_EQ(back.sheet, "2026年");
    ASSERT_EQ(back.rows.size(), records.size() + 1);
    EXPECT_EQ(back.rows[0].Fields, Header());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(back.rows[i + 1].Line, static_cast<int>(i) + 2);
        EXPECT_EQ(back.rows[i + 1].Fields, csv::VisitFields(records[i])) << "visit " << i;
    }

    // Importing into an empty target must recreate the ledger byte for byte, and a second import
    // of the same book must count all 50 visits as duplicates.
    csv::ImportReport report = csv::ImportVisitsFile(book, target.Path(), {});
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.Added, 50);
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2026))), ReadAll(ledger));
    report = csv::ImportVisitsFile(book, target.Path(), {});
    EXPECT_EQ(report.Duplicates, 50);
}

TEST(Workbook, AYearOfNoVisitsIsAHeaderAlone) {
    TempFolder tmp;
    LoadedYear year;
    // The ledger path is the only place 2025 appears, yet the sheet is expected to be named for
    // that year.
    year.LedgerPath = tmp.File(LedgerFileName(2025));
    ASSERT_TRUE(csv::WriteLedgerWorkbook(tmp.File("empty.xlsx"), year));
    const ReadBack back = ReadRows(ReadAll(tmp.File("empty.xlsx")));
    EXPECT_EQ(back.sheet, "2025年");
    ASSERT_EQ(back.rows.size(), 1u);
    EXPECT_EQ(back.rows[0].Fields, Header());
}

// ---- what spreadsheets store -----------------------------------------------------------

TEST(Workbook, CellsAreReadByTheirTypesAndFormats) {
    // Shared strings with runs and a phonetic reading, a date and a time by
    // built-in and custom formats, a plain number, a numeric-looking text.
    const std::string shared =
        "<si><t>日付</t></si><si><t>店名</t></si><si><t>台名</t></si><si><t>投資額</t></si><si><t>換金額</t></si>"
        "<si><r><t>港</t></r><r><t>ホール</t></r><rPh sb=\"0\" eb=\"1\"><t>ミナト</t></rPh></si>"
        "<si><t>0123</t></si><si><t>開始</t></si>";
    // A cell's s attribute indexes cellXfs, not cellStyleXfs: s=1 is custom format 164 (a date),
    // s=2 is built-in 20 (a time), s=3 is built-in 14 (a date) and s=0 is General.
    const std::string styles =
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy/mm/dd\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"14\"/></cellStyleXfs>"
        "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"20\"/><xf numFmtId=\"14\"/></cellXfs>";
    // Row 2 is absent, so Line must come from r rather than from counting. F1 uses shared string 7
    // out of list order, and C3's 0123 is stored text, so it stays as written. F3 holds 545/1440,
    // which is 09:05. Row 4 has no D4, and row 5 holds only styled empty cells.
    const std::string rows =
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c><c r=\"F1\" t=\"s\"><v>7</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" s=\"1\"><v>46096</v></c><c r=\"B3\" t=\"s\"><v>5</v></c><c r=\"C3\" t=\"s\"><v>6</v></c>"
        "<c r=\"D3\"><v>1000</v></c><c r=\"E3\" s=\"0\"><v>-500</v></c><c r=\"F3\" s=\"2\"><v>0.37847222222222221</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" s=\"3\"><v>46097</v></c><c r=\"B4\" t=\"inlineStr\"><is><t>海</t></is></c>"
        "<c r=\"C4\" t=\"str\"><v>X</v></c><c r=\"E4\"><v>3</v></c></row>"
        "<row r=\"5\" spans=\"1:6\"><c r=\"A5\" s=\"1\"/><c r=\"B5\" s=\"1\"/></row>";
    ReadBack back = ReadRows(Workbook({{"来店", rows}}, shared, styles));
    EXPECT_FALSE(back.stopped);
    ASSERT_EQ(back.rows.size(), 3u);  // the row of styled empty cells is no row
    EXPECT_EQ(back.rows[0].Fields, (std::vector<std::string>{"日付", "店名", "台名", "投資額", "換金額", "開始"}));
    EXPECT_EQ(back.rows[1].Line, 3);
    // The runs of shared string 5 are joined and its phonetic reading is left out.
    EXPECT_EQ(back.rows[1].Fields, (std::vector<std::string>{"2026-03-15", "港ホール", "0123", "1000", "-500", "09:05"}));
    // The missing D4 and F4 come back as empty fields, padding the row to the header's six.
    EXPECT_EQ(back.rows[2].Fields, (std::vector<std::string>{"2026-03-16", "海", "X", "", "3", ""}));

    // The 1904 system counts from 1904-01-01.
    back = ReadRows(Workbook({{"来店", rows}}, shared, styles, true));
    // In the 1904 system the same serial 46096 lands 1462 days later, on 2030-03-16.
    ASSERT_EQ(back.rows.size(), 3u);
    EXPECT_EQ(back.rows[1].Fields[0], "2030-03-16");
}

TEST(Workbook, TheFirstSheetWithAVisitsHeaderIsRead) {
    // The first sheet holds only two header names and is passed over, the second is empty, the
    // third is read with its header on row 2, and the fourth is never reached even though its
    // header would qualify.
    const std::vector<BookSheet> sheets = {
        {"メモ", TextRow(1, {"覚え書き"}) + TextRow(2, {"日付", "店名"})},
        {"空", ""},
        {"2026年", TextRow(2, Required()) + TextRow(3, {"2026-05-01", "港", "北斗", "1000", "2000"})},
        {"控え", TextRow(1, Required())},
    };
    const ReadBack back = ReadRows(Workbook(sheets));
    EXPECT_EQ(back.sheet, "2026年");
    ASSERT_EQ(back.rows.size(), 2u);
    EXPECT_EQ(back.rows[0].Line, 2);
    EXPECT_EQ(back.rows[1].Fields[1], "港");
}

// Cells that hold no value refuse their row, naming the column and the cell;
// nothing is written.
TEST(Workbook, FormulasTruthValuesAndErrorsAreRefusedByCell) {
    TempFolder tmp, target;
    // Row 2 has a formula in D2 even though it carries a cached value; row 3 has a boolean in B3
    // and an error in C3; row 4 is valid.
    const std::string rows = TextRow(1, Required()) +
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>2026-05-01</t></is></c>"
                             "<c r=\"B2\" t=\"inlineStr\"><is><t>港</t></is></c><c r=\"C2\" t=\"inlineStr\"><is><t>北斗</t></is></c>"
                             "<c r=\"D2\"><f>100*10</f><v>1000</v></c><c r=\"E2\"><v>2000</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>2026-05-02</t></is></c>"
                             "<c r=\"B3\" t=\"b\"><v>1</v></c><c r=\"C3\" t=\"e\"><v>#N/A</v></c>"
                             "<c r=\"D3\"><v>1</v></c><c r=\"E3\"><v>2</v></c></row>" +
                             TextRow(4, {"2026-05-03", "港", "北斗", "1000", "2000"});
    const std::string book = tmp.File("book.xlsx");
    WriteAll(book, Workbook({{"来店", rows}}));
    const csv::ImportReport report = csv::ImportVisitsFile(book, target.Path(), {});
    EXPECT_FALSE(report.Written);
    // Row 3 names its first bad cell and counts the others, here one; the valid row 4 is still not
    // written.
    ASSERT_EQ(report.Problems.size(), 2u) << csv::ReportText(report);
    EXPECT_EQ(report.Problems[0].Line, 2);
    EXPECT_NE(report.Problems[0].Reason.find("投資額（D2）は数式です"), std::string::npos) << report.Problems[0].Reason;
    EXPECT_EQ(report.Problems[1].Line, 3);
    EXPECT_NE(report.Problems[1].Reason.find("店名（B3）は真偽値"), std::string::npos) << report.Problems[1].Reason;
    EXPECT_NE(report.Problems[1].Reason.find("ほかに 1 個のセル"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(target.File(LedgerFileName(2026))));
}

// ---- hostile workbooks ---------------------------------------------------------------

TEST(Workbook, HostileWorkbooksAreRefusedWithAReasonAndNothingWritten) {
    const std::string header = TextRow(1, Required());
    const std::string visit = TextRow(2, {"2026-05-01", "港", "北斗", "1000", "2000"});
    // Three hundred numeric cells with two-letter references, from AA2 (c = 0) up to LN2 (c =
    // 299).
    std::string wideRow = "<row r=\"2\">";
    for (int c = 0; c < 300; ++c)
        wideRow += "<c r=\"" + std::string(1, static_cast<char>('A' + c / 26 % 26)) +
                   std::string(1, static_cast<char>('A' + c % 26)) + "2\"><v>1</v></c>";
    wideRow += "</row>";
    // Whitespace that deflates to almost nothing: a bomb in small.
    const std::string bomb = header + std::string(12u * 1024 * 1024, ' ') + visit;
    // A sheet whose DTD declares nested entities and then uses one inside a cell.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">]>"
        "<worksheet xmlns=\"" + std::string(solbeck::test::kMain) + "\"><sheetData>" + header +
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>&lol2;</t></is></c></row></sheetData></worksheet>";
    // A bare package with no content types or root relationships, and only the workbook, its
    // relationships and the sheet.
    std::map<std::string, std::string> laughParts = {
        {"xl/workbook.xml", "<workbook xmlns=\"" + std::string(solbeck::test::kMain) + "\" xmlns:r=\"" +
                                solbeck::test::kRel + "\"><sheets><sheet name=\"a\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", laughs}};
    // The same package with a clean sheet plus a relationship to an external link part that is
    // itself absent, so the refusal is expected from the relationship alone.
    std::map<std::string, std::string> externalParts = laughParts;
    externalParts["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData>" + header + visit + "</sheetData></worksheet>";
    externalParts["xl/_rels/workbook.xml.rels"] =
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"x/externalLink\" Target=\"externalLinks/externalLink1.xml\"/></Relationships>";

    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a zip", "日付,店名\r\n", "zip 形式"},
        {"an old or protected book", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'), "パスワード"},
        {"no sheet of visits", Workbook({{"表", TextRow(1, {"名前", "値"}) + visit}}), "来店の表が見つかりません"},
        {"broken XML", Workbook({{"来店", header + "<row r=\"2\"><c r=\"A2\"><v>1</c></row>"}}), "XML として壊れています"},
        {"rows out of order", Workbook({{"来店", header + TextRow(5, Required()) + TextRow(4, Required())}}), "行番号 4"},
        {"too many columns", Workbook({{"来店", header + wideRow}}), "列が多すぎます"},
        {"a zip bomb", Workbook({{"来店", bomb}}), "倍を超えます"},
        {"entities", solbeck::test::ZipOf(laughParts), "DTD"},
        {"a link to another book", solbeck::test::ZipOf(externalParts), "外部参照"},
        {"a shared string not there", Workbook({{"来店", header + "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>9</v></c></row>"}},
                                               "<si><t>x</t></si>"),
         "共有文字列の番号「9」"},
    };
    for (const auto& c : cases) {
        // Fresh folders for each case, so a ledger left by one case can never satisfy or hide
        // another.
        TempFolder tmp, target;
        const std::string book = tmp.File("book.xlsx");
        WriteAll(book, c.bytes);
        const csv::ImportReport report = csv::ImportVisitsFile(book, target.Path(), {});
        EXPECT_TRUE(report.Refused()) << c.name;
        EXPECT_FALSE(report.Written) << c.name;
        EXPECT_NE(csv::ReportText(report).find(c.reason), std::string::npos) << c.name << ": " << csv::ReportText(report);
        // Many cases hold a visit dated 2026, so a 2026 ledger would appear if any of them were
        // partly imported.
        EXPECT_FALSE(std::filesystem::exists(target.File(LedgerFileName(2026)))) << c.name;
    }
}

TEST(Workbook, AWorkbookIsKnownByItsBytesOrItsName) {
    // The bytes decide before the name: four signature bytes under a .csv name count as a
    // workbook, empty content under an upper-case .XLSX name counts, a .csv name over other text
    // does not, and two signature bytes with no extension do not.
    EXPECT_TRUE(csv::IsWorkbookFile(std::string("PK\x03\x04", 4), "renamed.csv"));
    EXPECT_TRUE(csv::IsWorkbookFile("", "2026年.XLSX"));
    EXPECT_FALSE(csv::IsWorkbookFile("\xEF\xBB\xBF日付", "2026.csv"));
    EXPECT_FALSE(csv::IsWorkbookFile("PK", "x"));
}
