/*
 * Tests of csv::ImportVisits, which reads CSV bytes, checks every row, matches rows against the
 * per-year ledgers in a folder and appends the new visits, returning an ImportReport with counts,
 * problems and written versions. Most tests export records with csv::VisitsCsv, import them, and
 * compare the raw ledger bytes with LedgerBytes of the expected records. Tests that depend on
 * version names fix the clock first and reset it afterwards. Other tests use a thread and a held
 * flock to check waiting on a ledger's lock, and fork a child that is killed at each file call to
 * check that the result is all or nothing.
 */
#include "core/csv/VisitImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ScriptedFileCalls.h"
#include "core/storage/Weekday.h"
#include "support/FullYear.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;
using csv::ImportOptions;
using csv::ImportReport;

namespace {

// A UTF-8 byte-order mark followed by five column names; rows appended to it have no 来店ID column,
// so they are matched by their fields only.
const char* const kRequiredHeader = "\xEF\xBB\xBF日付,店名,台名,投資額,換金額\r\n";

// Concatenates each record's bytes in order, giving the exact file a ledger holding those records
// should be; comparing whole files catches wrong order, padding or a torn tail that a per-record
// check could miss.
std::string LedgerBytes(const std::vector<ResultRecord>& records) {
    std::string bytes;
    for (const ResultRecord& r : records) bytes += RecordBytes(r);
    return bytes;
}

// Names of the files directly in a folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
    // Only the top level is listed, so a backup folder shows up as a single name.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // directory_iterator gives no fixed order, so sorting lets the result be compared with a
    // literal vector.
    std::sort(names.begin(), names.end());
    return names;
}

// Used as the failure message of assertions, so a failed import prints its whole report.
std::string Problems(const ImportReport& report) { return csv::ReportText(report); }

// A file as an earlier build wrote it: no 来店ID, the last column.
std::string WithoutIdentity(const std::string& csvBytes) {
    // Relies on every line, the last one included, ending in CRLF and on no quoted field holding a
    // CRLF or a comma in the last column; the header loses its last name too.
    std::string out;
    std::size_t at = 0;
    while (at < csvBytes.size()) {
        const std::size_t end = csvBytes.find("\r\n", at);
        const std::string line = csvBytes.substr(at, end - at);
        // Keeps everything before the last comma, e.g. "2024-05-01,A,B,100,200,X" becomes
        // "2024-05-01,A,B,100,200".
        out += line.substr(0, line.rfind(',')) + "\r\n";
        at = end + 2;
    }
    return out;
}

}  // namespace

TEST(VisitImport, ExportThenImportIntoAnEmptyFolderGivesTheSameLedger) {
    // Every field used, at its limits; rows of two years go to two ledgers.
    std::vector<ResultRecord> y2024 = DatedYear(2024, 60);
    std::vector<ResultRecord> y2025 = DatedYear(2025, 7);
    // Every third 2024 record gets a nonzero VisitId, so the file mixes rows whose identity is
    // stored with rows whose identity comes from the fingerprint.
    for (std::size_t i = 0; i < y2024.size(); i += 3) y2024[i].VisitId = 0x5EED0000 + i;  // V rows beside F rows
    // These guards fail loudly if DatedYear stops producing texts of these lengths, rather than
    // letting the test quietly cover less.
    ASSERT_EQ(FieldText(y2024[1].MemoLines[0]).size(), 59u);
    ASSERT_EQ(FieldText(y2024[1].MemoLines[1]).size(), 57u);
    ASSERT_EQ(FieldText(y2024[3].ShopName).size(), 63u);

    TempFolder source, target;
    WriteLedger(source.File(LedgerFileName(2024)), y2024);
    std::vector<ResultRecord> both = y2024;
    // Putting the 2025 rows at position 30 means the import has to split rows by year, not by runs
    // of rows.
    both.insert(both.begin() + 30, y2025.begin(), y2025.end());  // years mixed in one file
    const std::string csvBytes = csv::VisitsCsv(both);

    const ImportReport report = csv::ImportVisits(csvBytes, target.Path(), {});
    ASSERT_TRUE(report.Ok()) << Problems(report);
    // 67 = 60 rows of 2024 plus 7 of 2025.
    EXPECT_EQ(report.Rows, 67);
    EXPECT_EQ(report.Added, 67);
    EXPECT_EQ(report.Duplicates, 0);
    EXPECT_TRUE(report.Written);
    // Byte equality with the source ledger shows that every field, VisitId included, survives
    // export and import, and that the 2025 rows in between do not change the order of the 2024
    // rows.
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2024))), LedgerBytes(y2024));
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2025))), LedgerBytes(y2025));
    // New ledgers need no versions.
    EXPECT_EQ(FilesIn(target.Path()), (std::vector<std::string>{LedgerFileName(2024), LedgerFileName(2025)}));
}

TEST(VisitImport, FixtureLedgerSurvivesTheRoundTrip) {
    const std::string fixture = ReadAll(SOLBECK_SOURCE_DIR "/fuzz/seeds/fuzz_ledger/three.tlr");
    // Checking the size first ensures the memcpy below fills exactly three records and no more.
    ASSERT_EQ(fixture.size(), 3 * kRecordSize);
    std::vector<ResultRecord> records(3);
    std::memcpy(records.data(), fixture.data(), fixture.size());
    TempFolder target;
    const ImportReport report = csv::ImportVisits(csv::VisitsCsv(records), target.Path(), {});
    ASSERT_TRUE(report.Ok()) << Problems(report);
    // The ledger is named after the first record's year, so this comparison also requires all
    // three fixture records to share that year.
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(records[0].Year))), fixture);
}

TEST(VisitImport, SameFileTwiceAddsNothingAndCountsDuplicates) {
    TempFolder dir;
    const std::vector<ResultRecord> year = FullYear(2024, 10);
    const std::string csvBytes = csv::VisitsCsv(year);
    ASSERT_TRUE(csv::ImportVisits(csvBytes, dir.Path(), {}).Ok());
    const std::string once = ReadAll(dir.File(LedgerFileName(2024)));

    // The second import of the same bytes finds each row already in the ledger.
    const ImportReport again = csv::ImportVisits(csvBytes, dir.Path(), {});
    ASSERT_TRUE(again.Ok()) << Problems(again);
    EXPECT_EQ(again.Added, 0);
    EXPECT_EQ(again.Duplicates, 10);
    // With nothing to add, the ledger file is left alone: Written stays false and, as checked
    // below, no version is made.
    EXPECT_FALSE(again.Written);
    EXPECT_EQ(ReadAll(dir.File(LedgerFileName(2024))), once);
    EXPECT_NE(csv::ReportText(again).find("重複: 10 件"), std::string::npos) << csv::ReportText(again);
    // Nothing changed, so no version was kept.
    EXPECT_TRUE(backup::ListVersions(dir.Path(), LedgerFileName(2024)).empty());
}

TEST(VisitImport, EachVisitOfTheLedgerMatchesOneRow) {
    // The ledger holds the visit once and some other visit; the file holds it
    // twice and one new visit: one copy is a duplicate, the other is added.
    const ResultRecord a = MakeRecord(2024, 5, 1, "A", "B", 100, 200);
    const ResultRecord b = MakeRecord(2024, 5, 2, "A", "B", 100, 300);
    ResultRecord aWithJunk = a;  // bytes after a text's end and FileIndex do not make it different
    // A byte after the name's terminating NUL and a FileIndex are both outside the fingerprint, so
    // aWithJunk still matches a.
    aWithJunk.ShopName[10] = 'j';
    aWithJunk.FileIndex = 7;
    const ResultRecord c = MakeRecord(2024, 5, 3, "A", "B", 100, 400);
    TempFolder dir;
    WriteLedger(dir.File(LedgerFileName(2024)), {aWithJunk, b});
    // Rows without 来店ID (a file of an earlier build) are matched by their fields.
    const ImportReport report = csv::ImportVisits(WithoutIdentity(csv::VisitsCsv({a, c, a})), dir.Path(), {});
    ASSERT_TRUE(report.Ok()) << Problems(report);
    EXPECT_EQ(report.Duplicates, 1);
    EXPECT_EQ(report.Added, 2);
    // Each added row gets an identity of its own.
    std::vector<ResultRecord> now;
    ASSERT_TRUE(DataStore(dir.Path()).ReadLedger(dir.File(LedgerFileName(2024)), now));
    // New visits are appended in row order after the existing two: c at index 2, then the second a
    // at index 3.
    ASSERT_EQ(now.size(), 4u);
    EXPECT_NE(now[2].VisitId, 0u);
    EXPECT_NE(now[3].VisitId, 0u);
    EXPECT_NE(now[2].VisitId, now[3].VisitId);
    // The identities are random, so the expected bytes take them from what was read; aWithJunk
    // must still be there byte for byte, junk included.
    ResultRecord c2 = c, a2 = a;
    c2.VisitId = now[2].VisitId;
    a2.VisitId = now[3].VisitId;
    EXPECT_EQ(ReadAll(dir.File(LedgerFileName(2024))), LedgerBytes({aWithJunk, b, c2, a2}));
}

// Visits are matched by a hash of their fields and then compared whole: a
// visit differing from a ledger's visit in one field only is added, the
// ledger's own visits again are duplicates, however many the ledger holds.
TEST(VisitImport, OneFieldMakesAnotherVisit) {
    const std::vector<ResultRecord> ledger = FullYear(2024, 60);
    std::vector<ResultRecord> rows, added;
    for (std::size_t i = 0; i < ledger.size(); ++i) {
        rows.push_back(ledger[i]);
        ResultRecord v = ledger[i];
        // i % 6 picks one field to change per visit, each kept in range: Day 28 becomes 1 and Day
        // 5 becomes 6; Spins stays within 1..99999; CoinCount goes down unless it is 0; EndMinute
        // cycles through 0..11; the shop name's first byte switches between 'p' and 'q'.
        switch (i % 6) {
            case 0: v.Day = static_cast<std::uint16_t>(v.Day % 28 + 1); break;
            case 1: SetFieldText(v.MemoLines[1], "z"); break;
            case 2: v.Spins = v.Spins % 99999 + 1; break;
            case 3: v.CoinCount = v.CoinCount == 0 ? 1 : v.CoinCount - 1; break;
            case 4: v.EndMinute = static_cast<std::uint16_t>((v.EndMinute + 1) % 12); break;
            default: v.ShopName[0] = v.ShopName[0] == 'p' ? 'q' : 'p'; break;
        }
        // Changing Day can change the weekday, and the added visit is stored with the weekday of
        // its date, so the expected record recomputes it.
        v.Weekday = static_cast<std::uint16_t>(WeekdayOf(v.Year, v.Month, v.Day));  // as an added visit takes it
        rows.push_back(v);
        added.push_back(v);
    }
    TempFolder dir;
    WriteLedger(dir.File(LedgerFileName(2024)), ledger);
    const ImportReport report = csv::ImportVisits(csv::VisitsCsv(rows), dir.Path(), {});
    ASSERT_TRUE(report.Ok()) << Problems(report);
    // Each original row is a duplicate (60) and each changed copy is new (60), however many visits
    // the ledger holds.
    EXPECT_EQ(report.Duplicates, 60);
    EXPECT_EQ(report.Added, 60);
    std::vector<ResultRecord> all = ledger;
    all.insert(all.end(), added.begin(), added.end());
    // The added copies follow the ledger's visits in the order of the rows.
    EXPECT_EQ(ReadAll(dir.File(LedgerFileName(2024))), LedgerBytes(all));
}

TEST(VisitImport, AppendingKeepsAVersionAndTheLedgerStaysWholeRecords) {
    // A fixed clock makes the version name below predictable.
    clock_seam::SetFixedUnixSeconds(1797447174);  // 2026-12-16 18:52:54 UTC
    const ResultRecord old = MakeRecord(2024, 1, 1, "A", "B", 100, 200);
    const ResultRecord added = MakeRecord(2024, 1, 2, "A", "B", 100, 250);
    TempFolder dir;
    // A write cut short earlier left half a record behind.
    const std::string before = RecordBytes(old) + std::string(250, 'T');
    WriteAll(dir.File(LedgerFileName(2024)), before);

    const ImportReport report = csv::ImportVisits(csv::VisitsCsv({added}), dir.Path(), {});
    // The clock is reset before any ASSERT can return early, so a failure here does not leave a
    // fixed clock for later tests.
    clock_seam::SetFixedUnixSeconds(std::nullopt);
    ASSERT_TRUE(report.Ok()) << Problems(report);
    // The new record starts at a record boundary; the tail is in the version.
    EXPECT_EQ(ReadAll(dir.File(LedgerFileName(2024))), RecordBytes(old) + RecordBytes(added));
    ASSERT_EQ(report.Ledgers.size(), 1u);
    // The name is built from the ledger name, a counter, the fixed time in UTC and the reason
    // "import".
    EXPECT_EQ(report.Ledgers[0].Version, LedgerFileName(2024) + ".000001.20261216-185254Z.import");
    // The version keeps the ledger exactly as it was before the import, torn tail included.
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + report.Ledgers[0].Version), before);
}

TEST(VisitImport, DryRunWritesNothing) {
    TempFolder dir;
    // A dry run counts as if it were writing but creates nothing: no ledger, no backup folder.
    const ImportReport report = csv::ImportVisits(csv::VisitsCsv(FullYear(2024, 5)), dir.Path(), {.DryRun = true});
    ASSERT_TRUE(report.Ok()) << Problems(report);
    EXPECT_EQ(report.Added, 5);
    EXPECT_FALSE(report.Written);
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
    EXPECT_NE(csv::ReportText(report).find("何も書き込んでいません"), std::string::npos);
}

TEST(VisitImport, OneBadRowAndNothingIsWrittenTheReportNamesEveryLine) {
    TempFolder dir;
    const ResultRecord kept = MakeRecord(2024, 1, 1, "A", "B", 100, 200);
    WriteLedger(dir.File(LedgerFileName(2024)), {kept});
    // Two good rows are not enough: any refused row stops the whole import, so nothing is written.
    const std::string csvBytes = std::string(kRequiredHeader) +
                                 "2024-03-01,A,B,100,200\r\n"        // line 2: good
                                 "2024-02-30,A,B,100,200\r\n"        // 3: no such day
                                 "\"2024-03-02\",\"A\r\nB\",B,1,2\r\n"  // 4-5: a line end in a name
                                 "2024-03-03,A,B,99999999,abc\r\n"   // 6: money, twice
                                 "2025-01-01,A,B,100,200\r\n";       // 7: good, another year
    const ImportReport report = csv::ImportVisits(csvBytes, dir.Path(), {});
    EXPECT_FALSE(report.Ok());
    ASSERT_EQ(report.ProblemCount, 4) << Problems(report);
    EXPECT_EQ(report.RefusedRows, 3);
    EXPECT_EQ(report.Problems[0].Line, 3);
    EXPECT_EQ(report.Problems[1].Line, 4);
    EXPECT_EQ(report.Problems[2].Line, 6);
    EXPECT_EQ(report.Problems[3].Line, 6);
    EXPECT_FALSE(report.Written);
    // The existing ledger is unchanged, and no version or backup folder was created.
    EXPECT_EQ(ReadAll(dir.File(LedgerFileName(2024))), RecordBytes(kept));
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{LedgerFileName(2024)});
    const std::string text = csv::ReportText(report);
    EXPECT_NE(text.find("3 行目: 日付「2024-02-30」はない日付です"), std::string::npos) << text;
    EXPECT_NE(text.find("6 行目: 投資額「99999999」"), std::string::npos) << text;
    EXPECT_NE(text.find("6 行目: 換金額「abc」は整数ではありません"), std::string::npos) << text;
    EXPECT_NE(text.find("読み込めない行: 3 行（問題 4 件）"), std::string::npos) << text;
    EXPECT_NE(text.find("台帳は何も変わっていません"), std::string::npos) << text;
}

// What a spreadsheet saves on a Japanese desktop: the same rows in Shift_JIS
// make the same ledgers, byte for byte.
TEST(VisitImport, ShiftJisFileGivesTheSameLedgersAsItsUtf8Twin) {
    // 12 visits of 2024 and 3 of 2025, so both files must be split into two ledgers.
    std::vector<ResultRecord> visits = FullYear(2024, 12);
    const std::vector<ResultRecord> y2025 = FullYear(2025, 3);
    visits.insert(visits.end(), y2025.begin(), y2025.end());
    const std::string utf8 = csv::VisitsCsv(visits);
    std::string cp932;
    // The first three bytes are the UTF-8 mark; it is dropped because a mark would make the reader
    // treat the whole file as UTF-8.
    ASSERT_TRUE(sjis::FromUtf8(std::string_view(utf8).substr(3), cp932));  // without the mark
    // Without such bytes both files could be the same plain ASCII, and the comparison would prove
    // nothing about decoding.
    ASSERT_NE(cp932.find('\x88'), std::string::npos) << "kanji in the twin";
    TempFolder fromUtf8, fromCp932;
    const ImportReport a = csv::ImportVisits(utf8, fromUtf8.Path(), {});
    const ImportReport b = csv::ImportVisits(cp932, fromCp932.Path(), {});
    ASSERT_TRUE(a.Ok()) << Problems(a);
    ASSERT_TRUE(b.Ok()) << Problems(b);
    // 15 = 12 + 3, all of them new in an empty folder.
    EXPECT_EQ(b.Added, 15);
    for (int year : {2024, 2025})
        EXPECT_EQ(ReadAll(fromCp932.File(LedgerFileName(year))), ReadAll(fromUtf8.File(LedgerFileName(year)))) << year;
}

// The question before the import names every ledger it will change.
TEST(VisitImport, QuestionNamesTheYearsItChanges) {
    TempFolder dir;
    const std::vector<ResultRecord> old2026 = FullYear(2026, 4);
    WriteLedger(dir.File(LedgerFileName(2026)), old2026);
    // The four 2026 visits already in the ledger come back as duplicates; one 2025 visit and two
    // further 2026 visits are new.
    std::vector<ResultRecord> rows = old2026;  // four duplicates
    rows.push_back(FullYear(2025, 1)[0]);
    rows.push_back(FullYear(2026, 6)[4]);
    rows.push_back(FullYear(2026, 6)[5]);
    const ImportReport dry = csv::ImportVisits(csv::VisitsCsv(rows), dir.Path(), {.DryRun = true});
    ASSERT_TRUE(dry.Ok()) << Problems(dry);
    // Years are named in ascending order with their added counts; 2024 is left out because nothing
    // is added to it.
    EXPECT_EQ(csv::ImportQuestion(dry), "2025年に 1 件、2026年に 2 件を追加します（重複: 4 件）。よろしいですか");
}

// Decided per file: UTF-8 when it all is, else Shift_JIS when it all is,
// else refused at the line of the bad byte.
TEST(VisitImport, FileThatIsNeitherEncodingIsRefusedWithItsLine) {
    // The same header in Shift_JIS and in UTF-8 without a mark, so each case tests detection from
    // the bytes alone.
    std::string sjisHeader;
    ASSERT_TRUE(sjis::FromUtf8("日付,店名,台名,投資額,換金額\r\n", sjisHeader));
    const std::string plainHeader = "日付,店名,台名,投資額,換金額\r\n";
    const std::string good = "2024-01-05,A,B,1,2\r\n";
    const struct {
        const char* name;
        std::string bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"Shift_JIS with a stray 0x80", sjisHeader + good + good + "2024-01-06,\x80,B,1,2\r\n", 4,
         "UTF-8 としても Shift_JIS としても"},
        {"Shift_JIS with a pair no character has", sjisHeader + good + "2024-01-06,\x85\x40,B,1,2\r\n", 3,
         "UTF-8 としても Shift_JIS としても"},
        {"UTF-8 with a damaged byte after kanji", plainHeader + good + "2024-01-06,日本\xFF,B,1,2\r\n", 3,
         "UTF-8 としても Shift_JIS としても"},
        {"lone CR lines count", sjisHeader + "2024-01-05,A,B,1,2\r" + good + "2024-01-06,\xFD,B,1,2\n", 4,
         "UTF-8 としても Shift_JIS としても"},
        {"a mark that says UTF-8", "\xEF\xBB\xBF" + sjisHeader + good + "2024-01-06,\x93\xFA,B,1,2\r\n", 1,
         "UTF-8 として読めない"},
    };
    // A fresh folder per case; each must be refused with exactly one problem and leave no files
    // behind.
    for (const auto& c : cases) {
        TempFolder dir;
        const ImportReport report = csv::ImportVisits(c.bytes, dir.Path(), {});
        EXPECT_TRUE(report.Refused()) << c.name;
        EXPECT_TRUE(FilesIn(dir.Path()).empty()) << c.name;
        ASSERT_EQ(report.Problems.size(), 1u) << c.name;
        EXPECT_EQ(report.Problems[0].Line, c.line) << c.name;
        EXPECT_NE(report.Problems[0].Reason.find(c.reason), std::string::npos) << c.name << ": " << report.Problems[0].Reason;
    }
}

TEST(VisitImport, HostileFilesEndInAReportAndWriteNothing) {
    const std::string header = kRequiredHeader;
    const std::string good = "2024-01-05,A,B,1,2\r\n";
    std::string manyRows = header;
    // About twenty megabytes of valid rows: the row limit is reported at the first row past it,
    // 100002 being the header plus 100000 rows plus one.
    manyRows.reserve(header.size() + 1000000 * good.size());
    for (int i = 0; i < 1000000; ++i) manyRows += good;
    const struct {
        const char* name;
        std::string bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"empty", "", 0, "見出しの行がありません"},
        {"huge line", header + good + std::string(5u * 1024 * 1024, 'x') + "\r\n" + good, 3, "行が長すぎます"},
        {"NUL bytes", header + good + std::string("2024-01-06,A\0,B,1,2\r\n", 21), 3, "NUL 文字"},
        {"quote never closed", header + good + "2024-01-06,\"A,B,1,2\r\n" + good, 3, "引用符「\"」が閉じられていません"},
        {"quote in a plain field", header + "2024-01-06,A\"x,B,1,2\r\n", 2, "引用符「\"」の使い方"},
        {"Shift_JIS file", header + "2024-01-06,\x93\xFA\x96\x7B,B,1,2\r\n", 2, "UTF-8 として読めない"},
        {"two files joined", header + good + header, 3, "BOM（U+FEFF）"},
        {"mark in a name", header + "2024-01-06,A\xEF\xBB\xBF,B,1,2\r\n", 2, "BOM（U+FEFF）"},
        {"header of another program", "Date,Shop\r\n" + good, 1, "見出しの「Date」は知らない列です"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 1, "見出しの"},  // bytes that are Shift_JIS, too
        {"a million rows", manyRows, 100002, "行が多すぎます"},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const ImportReport report = csv::ImportVisits(c.bytes, dir.Path(), {});
        EXPECT_TRUE(report.Refused()) << c.name;
        EXPECT_FALSE(report.Written) << c.name;
        EXPECT_TRUE(FilesIn(dir.Path()).empty()) << c.name;
        // A hostile file can give several problems, so the test looks for the one whose reason
        // holds the expected text and checks its line.
        const auto named = std::find_if(report.Problems.begin(), report.Problems.end(),
                                        [&](const csv::ImportProblem& p) { return p.Reason.find(c.reason) != std::string::npos; });
        ASSERT_NE(named, report.Problems.end()) << c.name << ":\n" << Problems(report);
        EXPECT_EQ(named->Line, c.line) << c.name << ": " << named->Reason;
    }
}

TEST(VisitImport, ManyBadRowsAreCountedButTheListStaysBounded) {
    std::string bytes = kRequiredHeader;
    // Every row has an impossible date, so each one is refused.
    for (int i = 0; i < 5000; ++i) bytes += "2024-02-30,A,B,1,2\r\n";
    TempFolder dir;
    const ImportReport report = csv::ImportVisits(bytes, dir.Path(), {});
    EXPECT_EQ(report.ProblemCount, 5000);
    EXPECT_EQ(report.RefusedRows, 5000);
    EXPECT_EQ(report.Problems.size(), csv::kMaxListedProblems);
    EXPECT_EQ(report.Problems.back().Line, static_cast<int>(csv::kMaxListedProblems) + 1);
    // 5000 problems with 4000 unlisted mean the listed cap is 1000.
    EXPECT_NE(csv::ReportText(report).find("ほかに 4000 件の問題があります"), std::string::npos);
}

TEST(VisitImport, FilesThatCannotBeReadAreIoErrors) {
    TempFolder dir;
    std::filesystem::create_directory(dir.File("folder.csv"));
    // A missing file and a folder named like a CSV both fail at reading, so they are I/O errors,
    // not refusals of the content.
    for (const std::string& path : {dir.File("missing.csv"), dir.File("folder.csv")}) {
        const ImportReport report = csv::ImportVisitsFile(path, dir.Path(), {});
        EXPECT_FALSE(report.Ok()) << path;
        EXPECT_FALSE(report.Refused()) << path;
        EXPECT_NE(report.IoError.find("を読めません"), std::string::npos) << path;
    }
    // A ledger in the way that is not a file: nothing is written anywhere.
    std::filesystem::create_directory(dir.File(LedgerFileName(2025)));
    const std::string csvBytes = std::string(kRequiredHeader) + "2024-01-01,A,B,1,2\r\n2025-01-01,A,B,1,2\r\n";
    const ImportReport report = csv::ImportVisits(csvBytes, dir.Path(), {});
    EXPECT_NE(report.IoError.find(LedgerFileName(2025)), std::string::npos) << report.IoError;
    EXPECT_FALSE(report.Written);
    // The 2024 ledger, which on its own could be created, is not written either: all years are
    // written or none.
    EXPECT_FALSE(std::filesystem::exists(dir.File(LedgerFileName(2024))));
}

TEST(VisitImport, AVisitEnteredWhileTheImportWaitsIsKept) {
    // The program is appending a visit and holds the ledger's lock: the import
    // waits for it and then appends after that visit instead of writing over it.
    const std::vector<ResultRecord> old = FullYear(2024, 2);
    const std::vector<ResultRecord> entered = FullYear(2024, 3);  // its third visit is new
    const ResultRecord imported = FullYear(2024, 4)[3];
    TempFolder dir;
    const std::string ledger = dir.File(LedgerFileName(2024));
    WriteLedger(ledger, old);
    std::vector<ResultRecord> rows = old;
    rows.push_back(imported);

    // O_APPEND and an exclusive flock stand for the program in the middle of appending a visit.
    const int fd = ::open(ledger.c_str(), O_RDWR | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ImportReport report;
    std::thread importer([&] { report = csv::ImportVisits(csv::VisitsCsv(rows), dir.Path(), {}); });
    // Gives the importer thread time to read the file and block on the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string third = RecordBytes(entered[2]);
    // The record is appended while the lock is held, after the importer has started.
    ASSERT_EQ(::write(fd, third.data(), third.size()), static_cast<ssize_t>(third.size()));
    ::close(fd);  // the lock goes with it
    importer.join();

    ASSERT_TRUE(report.Ok()) << Problems(report);
    // The import counts and appends against the ledger as it is once the lock is free: 2
    // duplicates, 1 added after the entered visit.
    EXPECT_EQ(report.Added, 1);
    EXPECT_EQ(report.Duplicates, 2);
    EXPECT_EQ(ReadAll(ledger), LedgerBytes(old) + third + RecordBytes(imported));
}

// An import into three years killed at every one of its file calls in turn:
// after the next start every year holds its old visits and all the new ones,
// or every year holds only its old visits; never some years written and
// others not, never an empty ledger, no temporary or journal left.
TEST(VisitImport, KilledAtAnyCallAllOrNothingAfterTheNextStart) {
    const ResultRecord old2024 = MakeRecord(2024, 3, 1, "A", "B", 100, 200);
    const ResultRecord old2025 = MakeRecord(2025, 3, 1, "A", "B", 100, 200);
    std::vector<ResultRecord> added;
    for (int year : {2024, 2025, 2026})
        for (int day = 2; day < 5; ++day) added.push_back(MakeRecord(year, 4, day, "C", "D", 1000 * day, 10));
    const std::string csvText = csv::VisitsCsv(added);
    // The 2026 ledger does not exist beforehand, so its old contents are empty.
    const auto oldOf = [&](int year) {
        return year == 2024 ? RecordBytes(old2024) : year == 2025 ? RecordBytes(old2025) : std::string();
    };
    // The expected bytes after a completed import: the old visit of that year followed by its
    // added visits in row order.
    const auto newOf = [&](int year) {
        std::string bytes = oldOf(year);
        for (const ResultRecord& r : added)
            if (r.Year == year) bytes += RecordBytes(r);
        return bytes;
    };

    int callCount = 0;
    {
        TempFolder dir;
        WriteAll(dir.File(LedgerFileName(2024)), oldOf(2024));
        WriteAll(dir.File(LedgerFileName(2025)), oldOf(2025));
        // While calls is alive it records every file call the import makes; the count sets the
        // kill points below.
        ScriptedFileCalls calls;
        ASSERT_TRUE(csv::ImportVisits(csvText, dir.Path(), {}).Ok());
        callCount = static_cast<int>(calls.Calls().size());
    }
    // Guards that the loop covers many kill points, not a handful.
    ASSERT_GT(callCount, 20);
    int whole = 0, none = 0;
    // killAt goes up to callCount itself, a point that never fires, so the last child completes
    // and must leave every year with its new visits.
    for (int killAt = 0; killAt <= callCount; ++killAt) {
        TempFolder dir;
        WriteAll(dir.File(LedgerFileName(2024)), oldOf(2024));
        WriteAll(dir.File(LedgerFileName(2025)), oldOf(2025));
        // The kill happens in a child process so it ends only the child, not the test.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ScriptedFileCalls calls;
            int n = 0;
            calls.before = [&](const ScriptedFileCalls::Call&) {
                // _Exit skips destructors and atexit handlers, so nothing is flushed or tidied, as
                // with a kill.
                if (n++ == killAt) std::_Exit(9);  // as a SIGKILL: no clean-up of any kind
            };
            csv::ImportVisits(csvText, dir.Path(), {});
            // Also _Exit on success, so the child does not run the TempFolder destructor and
            // remove the folder, nor the test framework's exit code.
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // Stands for the next start of the program, which has to finish or undo the interrupted
        // import.
        RemoveStaleTemporaries(dir.Path());  // the next start

        bool allNew = true, allOld = true;
        for (int year : {2024, 2025, 2026}) {
            const std::string path = dir.File(LedgerFileName(year));
            // "(none)" is distinct from an empty file, so an empty 2026 ledger left behind matches
            // neither outcome.
            const std::string now = std::filesystem::exists(path) ? ReadAll(path) : std::string("(none)");
            allNew = allNew && now == newOf(year);
            allOld = allOld && (year == 2026 ? now == "(none)" : now == oldOf(year));
        }
        EXPECT_TRUE(allNew || allOld) << "killed at call " << killAt;
        // Both counts must be nonzero: early kill points leave every year old, later ones leave
        // every year new.
        whole += allNew;
        none += allOld;
        // Only ledgers and the backup folder may remain; any temporary or journal file fails here.
        for (const std::string& name : FilesIn(dir.Path()))
            EXPECT_TRUE(IsLedgerFileName(name) || name == "バックアップ") << "killed at call " << killAt << ": " << name;
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(none, 0);
}
