// The command-line programs at the edges of recovery and size: a huge ledger
// is refused by each of them at once, no export writes onto the program's own
// work files, and solbeck-import finishes an import cut off earlier without
// losing what was entered since.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "ExportRun.h"
#include "core/csv/VisitCsv.h"
#include "core/storage/CutOffImport.h"
#include "core/storage/DataStore.h"
#include "core/storage/LedgerBound.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

ExportRun RunImporter(const TempFolder& tmp, const std::vector<std::string>& args) {
    std::string cmd = Quoted(SOLBECK_IMPORT);
    for (const std::string& a : args) cmd += " " + Quoted(a);
    cmd += " 2> " + Quoted(tmp.File("stderr.txt")) + " > /dev/null";
    ExportRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = ReadAll(tmp.File("stderr.txt"));
    return run;
}

const std::string kLimit = std::to_string(kMaxLedgerBytes / (1024 * 1024)) + " MB";

}  // namespace

// A sparse 8 GB ledger: every kind of the exporter, lifetime and the importer
// refuse it with its name and the limit; the file is never read (its blocks
// stay unallocated and nothing is written anywhere).
TEST(RecoveryTools, EveryReaderRefusesAHugeLedger) {
    TempFolder dir, work;
    const std::string ledger = dir.File(LedgerFileName(2026));
    WriteAll(ledger, "");
    ASSERT_EQ(::truncate(ledger.c_str(), 8ll * 1024 * 1024 * 1024), 0);
    for (const char* kind : {"list", "year", "month", "week", "shop", "stan", "even", "advice", "calendar", "time",
                             "csv", "spins"}) {
        SCOPED_TRACE(kind);
        const ExportRun run = RunExporter(work, {"--folder", dir.Path(), kind, ledger, work.File("out.txt")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(kLimit), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(ledger), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(work.File("out.txt")));
    }
    const ExportRun lifetime = RunExporter(work, {"--folder", dir.Path(), "lifetime", work.File("life.txt")});
    EXPECT_EQ(lifetime.status, 1);

    WriteAll(work.File("visits.csv"), csv::VisitsCsv({MakeRecord(2026, 3, 1, "A", "B", 100, 200)}));
    const ExportRun import = RunImporter(work, {"--folder", dir.Path(), work.File("visits.csv")});
    EXPECT_EQ(import.status, 2);
    EXPECT_NE(import.err.find(kLimit), std::string::npos) << import.err;
    struct stat st {};
    ASSERT_EQ(::stat(ledger.c_str(), &st), 0);
    EXPECT_LT(st.st_blocks, 16);
}

// An export named onto a journal or a staged temporary of a cut-off import is
// refused, and the import is still finished whole at the next start.
TEST(RecoveryTools, NoExportWritesOntoAJournalOrAStagedTemporary) {
    TempFolder dir, work;
    std::vector<ResultRecord> rows;
    for (int year : {2025, 2026}) {
        WriteLedger(dir.File(LedgerFileName(year)), {MakeRecord(year, 1, 1, "old", "M", 1, 1)});
        rows.push_back(MakeRecord(year, 2, 2, "new", "M", 2, 2));
    }
    ImportKilledAtRename(dir.Path(), csv::VisitsCsv(rows), 0);
    std::vector<std::string> own;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.') own.push_back(dir.File(name));
    }
    ASSERT_EQ(own.size(), 3u) << "the journal and two staged ledgers";
    for (const std::string& path : own) {
        SCOPED_TRACE(path);
        const std::string before = ReadAll(path);
        const ExportRun run = RunExporter(work, {"--folder", dir.Path(), "list", dir.File(LedgerFileName(2025)), path});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(ReadAll(path), before);
    }
    RemoveStaleTemporaries(dir.Path());
    for (const ResultRecord& r : rows)
        EXPECT_NE(ReadAll(dir.File(LedgerFileName(r.Year))).find(RecordBytes(r)), std::string::npos);
}

// solbeck-import finds an import cut off before it, with visits entered in
// between by a writer that knows nothing of journals: it finishes that import
// onto the ledger as it is, then adds its own rows; nothing is lost.
TEST(RecoveryTools, TheImporterFinishesACutOffImportFirst) {
    TempFolder dir, work;
    std::vector<ResultRecord> first, entered, second;
    for (int year : {2025, 2026}) {
        WriteLedger(dir.File(LedgerFileName(year)), {MakeRecord(year, 1, 1, "old", "M", 1, 1)});
        first.push_back(MakeRecord(year, 2, 2, "first", "M", 2, 2));
        entered.push_back(MakeRecord(year, 3, 3, "entered", "M", 3, 3));
        second.push_back(MakeRecord(year, 4, 4, "second", "M", 4, 4));
    }
    ImportKilledAtRename(dir.Path(), csv::VisitsCsv(first), 1);
    DataStore unaware("");
    for (const ResultRecord& r : entered) ASSERT_TRUE(unaware.AppendRecord(dir.File(LedgerFileName(r.Year)), r));
    WriteAll(work.File("second.csv"), csv::VisitsCsv(second));
    const ExportRun run = RunImporter(work, {"--folder", dir.Path(), work.File("second.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const std::vector<ResultRecord>* group : {&first, &entered, &second})
        for (const ResultRecord& r : *group) {
            const std::string bytes = ReadAll(dir.File(LedgerFileName(r.Year)));
            EXPECT_NE(bytes.find(RecordBytes(r)), std::string::npos) << FieldText(r.ShopName) << " " << r.Year;
            EXPECT_EQ(bytes.size(), 4 * kRecordSize);
        }
}

// spins tells a script when the machine table was refused as a whole.
TEST(RecoveryTools, SpinsExitsOneWhenTheMachineTableIsRefused) {
    TempFolder dir, work;
    const std::string ledger = dir.File(LedgerFileName(2026));
    WriteLedger(ledger, {MakeRecord(2026, 3, 1, "A", "B", 100, 200)});
    WriteAll(dir.File("ボーダー.csv"), "not,a,table\r\n");
    EXPECT_EQ(RunExporter(work, {"--folder", dir.Path(), "spins", ledger, work.File("s.csv")}).status, 1);
    WriteAll(dir.File("ボーダー.csv"), "台名,種別,ボーダー\r\nB,S,\r\n");
    EXPECT_EQ(RunExporter(work, {"--folder", dir.Path(), "spins", ledger, work.File("s.csv")}).status, 0);
}
