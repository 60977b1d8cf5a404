// What the import does with each row of a file that comes back from a
// spreadsheet: known visits equal (重複) or corrected (修正, into another year
// too), unknown ones added, rows that would double or undo a visit refused.
#include "core/csv/VisitImport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/csv/CsvWriter.h"
#include "core/csv/VisitCsv.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/VisitIdentity.h"
#include "core/storage/Weekday.h"
#include "support/TempFolder.h"

using namespace solbeck;
using csv::ImportReport;
using csv::VisitColumn;

namespace {

using Cells = std::vector<std::string>;

std::string& CellOf(Cells& row, VisitColumn c) { return row[static_cast<std::size_t>(c)]; }

// A file of rows as texts, with the export's header (or a narrower one).
std::string File(const std::vector<Cells>& rows, std::vector<std::string> header = {}) {
    if (header.empty()) header.assign(csv::VisitColumnNames().begin(), csv::VisitColumnNames().end());
    std::string out = "\xEF\xBB\xBF" + csv::Line(header);
    for (const Cells& r : rows) out += csv::Line(r);
    return out;
}

// Keeps only the named columns of rows made by VisitFields.
std::vector<Cells> Narrowed(const std::vector<Cells>& rows, const std::vector<VisitColumn>& keep) {
    std::vector<Cells> out;
    for (const Cells& r : rows) {
        Cells n;
        for (VisitColumn c : keep) n.push_back(r[static_cast<std::size_t>(c)]);
        out.push_back(n);
    }
    return out;
}

std::vector<std::string> NamesOf(const std::vector<VisitColumn>& columns) {
    std::vector<std::string> names;
    for (VisitColumn c : columns) names.push_back(csv::ColumnName(c));
    return names;
}

class ImportDecisions : public ::testing::Test {
protected:
    void SetUp() override {
        clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 16, 3}, 21, 0, 0});
        a = MakeRecord(2026, 1, 4, "ザオルホール", "ヒダ", 10000, 15000);
        a.VisitId = 0x0000000000001E10ull;  // a number to a spreadsheet without its letter
        a.Spins = 2870;
        b = MakeRecord(2026, 2, 8, "ザオルホール", "海物語", 20000, 0);  // of the earlier program: no identity
        c = MakeRecord(2026, 3, 1, "Ｂ店", "ヒダ", 5000, 9000);
        c.VisitId = 0x7FFF0000AAAA5555ull;
        WriteLedger(ledger2026(), {a, b, c});
    }
    void TearDown() override { clock_seam::SetFixedNow(std::nullopt); }

    std::string ledger2026() const { return dir.File(LedgerFileName(2026)); }
    std::vector<ResultRecord> Ledger(int year) const {
        std::vector<ResultRecord> records;
        DataStore(dir.Path()).ReadLedger(dir.File(LedgerFileName(year)), records);
        for (ResultRecord& r : records) r.FileIndex = 0;
        return records;
    }
    ImportReport Import(const std::string& file, csv::ImportOptions options = {.DryRun = false, .Correct = true}) {
        return csv::ImportVisits(file, dir.Path(), options);
    }

    TempFolder dir;
    ResultRecord a{}, b{}, c{};
};

}  // namespace

TEST_F(ImportDecisions, EachRowIsADuplicateACorrectionOrAnAddition) {
    std::vector<Cells> rows = {csv::VisitFields(a), csv::VisitFields(b), csv::VisitFields(c)};
    CellOf(rows[0], VisitColumn::Exchange) = "18000";  // a corrected in the spreadsheet
    CellOf(rows[0], VisitColumn::Balance) = "8000";
    CellOf(rows[1], VisitColumn::Memo1) = "朝から";    // b (known by its fingerprint) too
    Cells fresh = csv::VisitFields(MakeRecord(2026, 4, 1, "Ｃ店", "ヒダ", 1000, 0));
    CellOf(fresh, VisitColumn::VisitId) = "";          // a row the player added
    Cells elsewhere = csv::VisitFields(MakeRecord(2026, 5, 1, "Ｃ店", "ヒダ", 2000, 0));
    CellOf(elsewhere, VisitColumn::VisitId) = "v00000000DEADBEEF";  // another folder's visit, lower case
    rows.push_back(fresh);
    rows.push_back(elsewhere);
    const std::string file = File(rows);

    // Without leave to correct, nothing is written and the corrections are listed.
    const ImportReport held = Import(file, {});
    ASSERT_FALSE(held.Refused()) << csv::ReportText(held);
    EXPECT_TRUE(held.CorrectionsHeld);
    EXPECT_FALSE(held.Written);
    EXPECT_EQ(Ledger(2026).size(), 3u);
    EXPECT_TRUE(backup::ListVersions(dir.Path(), LedgerFileName(2026)).empty());
    const std::string heldText = csv::ReportText(held);
    EXPECT_NE(heldText.find("2 行目 2026-01-04 ザオルホール ヒダ: 換金額 15000 → 18000、収支額 5000 → 8000"),
              std::string::npos) << heldText;
    EXPECT_NE(heldText.find("3 行目 2026-02-08 ザオルホール 海物語: メモ1 （空） → 朝から"), std::string::npos);
    EXPECT_NE(heldText.find("--correct"), std::string::npos);

    const ImportReport report = Import(file);
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_TRUE(report.Written);
    EXPECT_EQ(report.Corrected, 2);
    EXPECT_EQ(report.Duplicates, 1);
    EXPECT_EQ(report.Added, 2);
    EXPECT_EQ(report.UnknownIdentityCount, 1);  // the V row the folder does not have
    ASSERT_EQ(report.Corrections.size(), 2u);
    EXPECT_EQ(report.Corrections[0].Identity, "V0000000000001E10");

    const std::vector<ResultRecord> now = Ledger(2026);
    ASSERT_EQ(now.size(), 5u);
    // Corrected in place, identity kept; a field the file does not change stays.
    EXPECT_EQ(now[0].VisitId, a.VisitId);
    EXPECT_EQ(now[0].Exchange, 18000);
    EXPECT_EQ(now[0].Balance, 8000);
    EXPECT_EQ(now[0].Spins, 2870);
    // The earlier program's visit gets its identity with its first correction.
    EXPECT_NE(now[1].VisitId, 0u);
    EXPECT_EQ(FieldText(now[1].MemoLines[0]), sjis::S("朝から"));
    EXPECT_EQ(std::memcmp(&now[2], &c, sizeof c), 0);
    // The added rows: a new identity for the one without, its own for the other.
    EXPECT_NE(now[3].VisitId, 0u);
    EXPECT_EQ(now[4].VisitId, 0xDEADBEEFull);
    // One version, kept first, named for the import.
    const std::vector<backup::VersionInfo> versions = backup::ListVersions(dir.Path(), LedgerFileName(2026));
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].Reason, backup::VersionReason::Import);

    // The same file again: the corrected visits are now equal, the added ones
    // there (b's row by all its fields, since b has an identity of its own now).
    const ImportReport again = Import(file);
    ASSERT_TRUE(again.Ok()) << csv::ReportText(again);
    EXPECT_EQ(again.Duplicates, 5);
    EXPECT_EQ(again.Corrected + again.Added, 0);
}

TEST_F(ImportDecisions, ADateCorrectedIntoAnotherYearMovesTheVisitInOneWrite) {
    std::vector<Cells> rows = {csv::VisitFields(a), csv::VisitFields(c)};
    CellOf(rows[1], VisitColumn::Date) = "2025-12-31";
    CellOf(rows[1], VisitColumn::Weekday) = "日";  // as it was; the date's is 水
    const ImportReport report = Import(File(rows));
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.Corrected, 1);
    ASSERT_EQ(report.Corrections.size(), 1u);
    EXPECT_EQ(report.Corrections[0].FromYear, 2026);
    EXPECT_EQ(report.Corrections[0].ToYear, 2025);
    EXPECT_EQ(report.Untouched, 1);  // b: not in the file, left as it is
    const std::string text = csv::ReportText(report);
    EXPECT_NE(text.find("ファイルにない来店 1 件はそのまま"), std::string::npos) << text;
    EXPECT_NE(text.find("曜日が日付と合わない行: 3 行目"), std::string::npos) << text;

    const std::vector<ResultRecord> y2026 = Ledger(2026), y2025 = Ledger(2025);
    ASSERT_EQ(y2026.size(), 2u);
    EXPECT_EQ(y2026[0].VisitId, a.VisitId);
    EXPECT_EQ(y2026[1].VisitId, 0u);  // b
    ASSERT_EQ(y2025.size(), 1u);
    EXPECT_EQ(y2025[0].VisitId, c.VisitId);
    EXPECT_EQ(y2025[0].Year, 2025);
    EXPECT_EQ(y2025[0].Weekday, WeekdayOf(2025, 12, 31));
    // Both years read back as one import wrote them: a dry run finds it all there.
    const ImportReport check = Import(File(rows), {.DryRun = true});
    EXPECT_EQ(check.Duplicates, 2);
    EXPECT_EQ(check.Corrected + check.Added, 0);
}

TEST_F(ImportDecisions, RowsThatWouldDoubleOrUndoAVisitAreRefusedAndNothingIsWritten) {
    const std::string exported = File({csv::VisitFields(a), csv::VisitFields(b)});
    // b corrected in the program after the file was written: its fingerprint
    // is now only in the version the correction kept.
    DataStore store(dir.Path());
    backup::ChangeHistory history;
    ResultRecord bFixed = b;
    bFixed.Exchange = 3000;
    bFixed.Balance = -17000;
    ASSERT_EQ(backup::CorrectVisit(store, history, ledger2026(), 1, b, CorrectedVisit(b, bFixed)).Change,
              LedgerChange::Done);
    const std::string corrected = ReadAll(ledger2026());

    struct Case {
        const char* name;
        std::string file;
        int line;
        const char* reason;
    } cases[] = {
        {"a visit changed since", exported, 3, "この来店はファイルを書き出したあとに修正されています"},
        {"one identity twice", File({csv::VisitFields(c), csv::VisitFields(a), csv::VisitFields(c)}), 4,
         "2 行目にもあります"},
        {"a malformed identity", File({[&] {
              Cells r = csv::VisitFields(a);
              CellOf(r, VisitColumn::VisitId) = "1E+10";
              return r;
          }()}),
         2, "来店IDではありません"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ImportReport report = Import(k.file);
        EXPECT_TRUE(report.Refused());
        EXPECT_FALSE(report.Written);
        bool found = false;
        for (const csv::ImportProblem& p : report.Problems)
            found = found || (p.Line == k.line && p.Reason.find(k.reason) != std::string::npos);
        EXPECT_TRUE(found) << csv::ReportText(report);
        EXPECT_EQ(ReadAll(ledger2026()), corrected);
    }
}

TEST_F(ImportDecisions, AColumnTheFileLacksIsNoDifference) {
    // A file of an earlier build: no 総回転数 and no 来店ID. Visits with spins
    // now are the same visits, not new ones.
    const std::vector<VisitColumn> old = {VisitColumn::Date,       VisitColumn::Weekday, VisitColumn::Shop,
                                          VisitColumn::Machine,    VisitColumn::Investment, VisitColumn::Exchange,
                                          VisitColumn::Balance};
    const std::vector<Cells> rows = Narrowed({csv::VisitFields(a), csv::VisitFields(b), csv::VisitFields(c)}, old);
    const ImportReport report = Import(File(rows, NamesOf(old)));
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.Duplicates, 3);
    EXPECT_EQ(report.Added, 0);
    EXPECT_EQ(report.Untouched, 0);

    // With 来店ID but without 総回転数, a corrected amount keeps the stored spins.
    std::vector<VisitColumn> withId = old;
    withId.push_back(VisitColumn::VisitId);
    std::vector<Cells> fixed = Narrowed({csv::VisitFields(a)}, withId);
    fixed[0][5] = "16000";  // 換金額
    fixed[0][6] = "6000";   // 収支額
    const ImportReport corrected = Import(File(fixed, NamesOf(withId)));
    ASSERT_TRUE(corrected.Ok()) << csv::ReportText(corrected);
    ASSERT_EQ(corrected.Corrected, 1);
    EXPECT_EQ(corrected.Corrections[0].Changes.size(), 2u);  // 換金額 and 収支額, nothing else
    EXPECT_EQ(Ledger(2026)[0].Spins, 2870);
    EXPECT_EQ(Ledger(2026)[0].Exchange, 16000);
}

TEST_F(ImportDecisions, TheWeekdayComesFromTheDateAndADisagreeingColumnIsReported) {
    Cells fresh = csv::VisitFields(MakeRecord(2026, 12, 16, "Ｃ店", "ヒダ", 1000, 0));
    CellOf(fresh, VisitColumn::VisitId) = "";
    CellOf(fresh, VisitColumn::Weekday) = "金";  // 2026-12-16 is a Wednesday
    Cells right = csv::VisitFields(MakeRecord(2026, 12, 17, "Ｃ店", "ヒダ", 1000, 0));
    CellOf(right, VisitColumn::VisitId) = "";
    CellOf(right, VisitColumn::Weekday) = "木曜日";  // the entry window's item is taken too
    const ImportReport report = Import(File({fresh, right}));
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.WeekdayLines, std::vector<int>{2});
    const std::vector<ResultRecord> now = Ledger(2026);
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(now[3].Weekday, 3);  // 水
    EXPECT_EQ(now[4].Weekday, 4);
}

TEST_F(ImportDecisions, AYearComesBackIntoAnEmptyFolderByteForByte) {
    TempFolder empty;
    ResultRecord stale = b;  // a name shortened by the earlier program: a stale tail
    std::memcpy(stale.MachineName, "\x8A\x43\x95\xA8\x8C\xEA\0old", 11);
    WriteLedger(ledger2026(), {a, stale, c});
    const std::string bytes = ReadAll(ledger2026());
    std::vector<ResultRecord> records = Ledger(2026);
    const std::string file = csv::VisitsCsv(records);
    ASSERT_NE(file.find("\xEF\xBB\xBF日付,"), std::string::npos);
    ASSERT_NE(file.find(",総回転数,来店ID\r\n"), std::string::npos);

    const ImportReport report = csv::ImportVisits(file, empty.Path(), {});
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.Added, 3);
    // The stale tail is no part of the visit and no file carries it.
    std::string expected = bytes;
    std::memset(expected.data() + 600 + 72 + 7, 0, 3);
    EXPECT_EQ(ReadAll(empty.File(LedgerFileName(2026))), expected);
    // And the visits are the same ones to a second import into either folder.
    EXPECT_EQ(csv::ImportVisits(file, empty.Path(), {}).Duplicates, 3);
    EXPECT_EQ(csv::ImportVisits(file, dir.Path(), {}).Duplicates, 3);
}

TEST_F(ImportDecisions, ASpreadsheetsGuessIsShownAsACorrectionNotAddedAsAnotherVisit) {
    // Opened without text columns, "202,115,295" comes back as a number.
    ResultRecord played = a;
    SetFieldText(played.PlayedMachines, "202,115,295");
    WriteLedger(ledger2026(), {played, b, c});
    Cells row = csv::VisitFields(played);
    CellOf(row, VisitColumn::Played) = "202115295";
    const ImportReport report = Import(File({row, csv::VisitFields(b), csv::VisitFields(c)}), {.DryRun = true});
    ASSERT_TRUE(report.Ok()) << csv::ReportText(report);
    EXPECT_EQ(report.Added, 0);
    EXPECT_EQ(report.Duplicates, 2);
    ASSERT_EQ(report.Corrections.size(), 1u);
    EXPECT_EQ(csv::CorrectionText(report.Corrections[0]),
              "2 行目 2026-01-04 ザオルホール ヒダ: プレイした台番号 202,115,295 → 202115295");
}
