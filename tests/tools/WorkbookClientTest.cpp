// The program's workbooks beside an outside client, openpyxl (run with the
// system's python3): it sees every cell of a written year with its type and
// value, and a workbook it writes, with dates, times, numbers and
// numeric-looking texts, imports exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/csv/VisitWorkbook.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "support/FullYear.h"
#include "support/TempFolder.h"

using namespace solbeck;
using csv::VisitColumn;

namespace {

// Wraps the text in single quotes for the shell and turns each quote inside it into '\'' (close,
// escaped quote, reopen), so a path with spaces or quotes reaches popen as one word; for example
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs the client; its output, or nothing with ok false.
std::string Client(const std::string& mode, const std::string& book, bool& ok) {
    // Only the two paths are quoted; mode is pasted in as it stands, so callers pass a plain word
    // such as "read" or "write".
    const std::string command = "/usr/bin/python3 " + Quoted(WORKBOOK_CLIENT) + " " + mode + " " + Quoted(book);
    // popen hands the line to the shell and with "r" captures only the client's standard output;
    // its error output is not part of the returned text.
    FILE* p = ::popen(command.c_str(), "r");
    std::string out;
    // When popen fails, ok is left untouched, so callers set it to false before the call and the
    // empty result reads as a failure.
    if (!p) return out;
    char buf[4096];
    std::size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // pclose gives the child's wait status, which is zero only for a normal exit with code 0; any
    // other exit or a signal makes ok false, while the text read so far is still returned for the
    // failure message.
    ok = ::pclose(p) == 0;
    return out;
}

using Cell = std::pair<std::string, std::string>;  // type, value

// The type a cell of that column and CSV text must have for a spreadsheet.
Cell Expected(std::size_t column, const std::string& text) {
    // Compares the field position with the enum's value, so this relies on each VisitColumn value
    // being that column's position in VisitFields.
    const auto is = [&](VisitColumn c) { return column == static_cast<std::size_t>(c); };
    // True only for non-empty text made of digits and minus signs: "-30000" and "0123" qualify,
    // while "202,115,295" (commas) and "1E10" (a letter) do not.
    const bool digits = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
    if (is(VisitColumn::Date)) return {"date", text};
    // A start or end time is expected as a time unless its text holds a '-', as "--:30" does, and
    // then it stays a string.
    if ((is(VisitColumn::Start) || is(VisitColumn::End)) && text.find('-') == std::string::npos) return {"time", text};
    // A numeric column is an int only when its text passes the digits test; anything else there
    // falls through and stays a string.
    for (VisitColumn c : {VisitColumn::Investment, VisitColumn::Exchange, VisitColumn::Balance, VisitColumn::Big,
                          VisitColumn::Reg, VisitColumn::Streak, VisitColumn::Punk, VisitColumn::Coins,
                          VisitColumn::BestOk, VisitColumn::BestHot, VisitColumn::Spins})
        if (is(c) && digits) return {"int", text};
    // Every other column, Played and the memos among them, must stay text, so "0123" keeps its
    // zero and "=1+1" stays a literal rather than a formula.
    return {"str", text};
}

// Gives a single letter counted from A, so 1 gives "A" and 20 gives "T"; it covers counts from 1
// to 26.
std::string ColumnLetter(std::size_t count) { return std::string(1, static_cast<char>('A' + count - 1)); }

}  // namespace

TEST(WorkbookClient, OpenpyxlSeesEveryCellWithItsTypeAndValue) {
    TempFolder tmp;
    // The next lines change four records so that the written book holds a comma list, a leading
    // zero, a text that looks like a formula and a time with no hour.
    std::vector<ResultRecord> records = FullYear(2026, 12);
    SetFieldText(records[0].PlayedMachines, "202,115,295");
    SetFieldText(records[1].PlayedMachines, "0123");
    SetFieldText(records[2].MemoLines[0], "=1+1");
    records[3].StartHour = 0xFFFF;  // "--:30": a time with its hour not chosen stays text
    // The pointers point into records, so records must not grow or shrink after this loop.
    std::vector<const ResultRecord*> order;
    for (const ResultRecord& r : records) order.push_back(&r);
    const std::string book = tmp.File("2026.xlsx");
    ASSERT_TRUE(csv::WriteVisitsWorkbook(book, order, 2026));

    bool ok = false;
    const std::string out = Client("read", book, ok);
    ASSERT_TRUE(ok) << out;
    const auto& names = csv::VisitColumnNames();
    // Keys are (row, column), both counted from 1 as the client reports them; row 1 is the header.
    std::map<std::pair<int, int>, Cell> expected, seen;
    std::map<std::pair<int, int>, std::string> formats;
    for (std::size_t c = 0; c < names.size(); ++c) expected[{1, static_cast<int>(c) + 1}] = {"str", names[c]};
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Record i lands in row i + 2, under the header; empty fields are left out, so the client
        // must not list empty cells either, or the two maps differ.
        const std::vector<std::string> fields = csv::VisitFields(records[i]);
        for (std::size_t c = 0; c < fields.size(); ++c)
            if (!fields[c].empty()) expected[{static_cast<int>(i) + 2, static_cast<int>(c) + 1}] = Expected(c, fields[c]);
    }
    std::istringstream lines(out);
    std::string line, sheetLine;
    // The first line describes the sheet as tab-separated fields: its name, "A2" and the used
    // range from A1 to the last column and the last row, which is records.size() + 1 because of
    // the header.
    std::getline(lines, sheetLine);
    EXPECT_EQ(sheetLine, "sheet\t2026年\tA2\tA1:" + ColumnLetter(names.size()) + std::to_string(records.size() + 1));
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream parts(line);
        // Each later line must split into exactly five fields: row, column, type, value and number
        // format. getline drops a trailing empty field, so an empty format would leave four and
        // fail.
        for (std::string part; std::getline(parts, part, '\t');) f.push_back(part);
        ASSERT_EQ(f.size(), 5u) << line;
        // stoi throws on text that is not a number, which fails the test rather than skipping the
        // line.
        const std::pair<int, int> at = {std::stoi(f[0]), std::stoi(f[1])};
        seen[at] = {f[2], f[3]};
        formats[at] = f[4];
    }
    EXPECT_EQ(seen, expected);
    const int investment = static_cast<int>(VisitColumn::Investment) + 1;
    // The first data row is row 2, and column 1 is the date.
    EXPECT_EQ(formats[std::make_pair(2, 1)], "yyyy/mm/dd");
    EXPECT_EQ(formats[std::make_pair(2, investment)], "#,##0;[Red]-#,##0");
    EXPECT_EQ(formats[std::make_pair(2, static_cast<int>(VisitColumn::Played) + 1)], "@");
}

TEST(WorkbookClient, AWorkbookOpenpyxlWroteImportsExactly) {
    TempFolder tmp, target;
    const std::string book = tmp.File("typed.xlsx");
    bool ok = false;
    const std::string out = Client("write", book, ok);
    ASSERT_TRUE(ok) << out;

    // The target folder starts empty, so every row in the book counts as added.
    const csv::ImportReport report = csv::ImportVisitsFile(book, target.Path(), {});
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    ASSERT_EQ(report.Added, 2);
    DataStore store(target.Path());
    LoadedYear year;
    ASSERT_TRUE(ReadYear(year, store, target.File(LedgerFileName(2026))));
    ASSERT_EQ(year.Records.size(), 2u);
    // The CSV text each of the two imported visits must give back in that column; "" means the
    // field stays empty.
    const struct {
        VisitColumn column;
        const char* first;
        const char* second;
    } cases[] = {
        {VisitColumn::Date, "2026-03-01", "2026-03-02"}, {VisitColumn::Weekday, "日", "月"},
        {VisitColumn::Shop, "港ホール", "海"},          {VisitColumn::Machine, "北斗", "=1+1"},
        {VisitColumn::Investment, "10000", "30000"},     {VisitColumn::Balance, "15000", "-30000"},
        {VisitColumn::Start, "09:05", ""},               {VisitColumn::End, "22:30", ""},
        {VisitColumn::Big, "3", ""},                     {VisitColumn::Played, "202,115,295", "0001"},
        {VisitColumn::Memo1, "0123", "1E10"},            {VisitColumn::Spins, "1234", ""},
    };
    // Both sides are compared through VisitFields, the same text the CSV export writes, so "0001",
    // "1E10" and "=1+1" must arrive as typed text rather than being read as numbers or a formula.
    const std::vector<std::string> first = csv::VisitFields(year.Records[0]);
    const std::vector<std::string> second = csv::VisitFields(year.Records[1]);
    for (const auto& c : cases) {
        const auto at = static_cast<std::size_t>(c.column);
        EXPECT_EQ(first[at], c.first) << csv::ColumnName(c.column);
        EXPECT_EQ(second[at], c.second) << csv::ColumnName(c.column);
    }
}
