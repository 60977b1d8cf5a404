// Every reader of a ledger refuses a file over the one bound by its size,
// before reading it; a change that is on disk is done, even when the folder
// could not be synced after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/platform/Sjis.h"
#include "core/spins/BorderTable.h"
#include "core/storage/DataStore.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/ScriptedFileCalls.h"
#include "core/year/Lifetime.h"
#include "core/year/LoadedYear.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// The product is 8 × 1024 × 1024 × 1024 bytes, far over the bound. The long long literal keeps the
// multiplication out of int range.
constexpr off_t kHuge = 8ll * 1024 * 1024 * 1024;  // a sparse 8 GB file: nothing behind it

void MakeHuge(const std::string& path) {
    // An empty file is made first, since truncate needs an existing path. Extending it allocates
    // no data.
    WriteAll(path, "");
    ASSERT_EQ(::truncate(path.c_str(), kHuge), 0);
}

bool Mentions(const std::string& message, const std::string& what) { return message.find(what) != std::string::npos; }

}  // namespace

// An 8 GB ledger, to each reader in turn: refused with the file and the limit
// named, and not one read of it made.
TEST(LedgerBound, AHugeLedgerIsRefusedByItsSizeByEveryReader) {
    TempFolder dir;
    const std::string name = LedgerFileName(2026);
    const std::string ledger = dir.File(name);
    MakeHuge(ledger);
    // The refusal messages must give the limit as whole megabytes, kMaxLedgerBytes divided by 1024
    // × 1024, followed by MB.
    const std::string limit = std::to_string(kMaxLedgerBytes / (1024 * 1024)) + " MB";
    const ResultRecord visit = MakeRecord(2026, 3, 1, "A", "B", 100, 200);
    // A version of the same size, for a restore of another year.
    std::filesystem::create_directory(dir.File("バックアップ"));
    // This is a version name for the other year's ledger, in the backup folder's form. It is made
    // huge too, so a restore meets the bound on the version side.
    const std::string version = LedgerFileName(2025) + ".000099.20261216-185254Z.del";
    MakeHuge(dir.File("バックアップ/" + version));

    // The calls it records are checked after every reader has run, so it is created before the
    // first of them.
    ScriptedFileCalls calls;
    DataStore store(dir.Path());
    {
        SCOPED_TRACE("the year list, the calendar and every exporter kind read through ReadYear");
        LoadedYear year;
        EXPECT_FALSE(ReadYear(year, store, ledger));
        EXPECT_TRUE(year.Records.empty());
        // errno is taken right after the refused ReadYear. The message must name both the limit
        // and the ledger path.
        EXPECT_TRUE(Mentions(LedgerReadProblem(ledger, errno), limit));
        EXPECT_TRUE(Mentions(LedgerReadProblem(ledger, errno), ledger));
    }
    {
        SCOPED_TRACE("the running copy's open request");
        const std::string why = LedgerOpenProblem(ledger, true);
        EXPECT_TRUE(Mentions(why, ledger) && Mentions(why, limit)) << why;
    }
    {
        SCOPED_TRACE("the importer");
        // A one-visit CSV for the same year as the huge ledger. The report names the ledger file
        // and the limit, and nothing is written.
        const csv::ImportReport report = csv::ImportVisits(csv::VisitsCsv({visit}), dir.Path(), {});
        EXPECT_TRUE(Mentions(report.IoError, name) && Mentions(report.IoError, limit)) << report.IoError;
        EXPECT_FALSE(report.Written);
    }
    {
        SCOPED_TRACE("the lifetime view");
        const LifetimeFigures f = ComputeLifetime(dir.Path());
        // Exactly one file is skipped, for its size; the huge version in the backup folder does
        // not add a second entry.
        ASSERT_EQ(f.Skipped.size(), 1u);
        EXPECT_EQ(f.Skipped[0].Reason, SkipReason::TooLarge);
    }
    {
        SCOPED_TRACE("entry, correction, deletion, version, restore");
        // Entry, correction and deletion of record 0 all fail on the huge ledger, and keeping a
        // version of it fails as well.
        EXPECT_FALSE(store.AppendRecord(ledger, visit));
        EXPECT_EQ(store.ReplaceRecord(ledger, 0, visit, visit), LedgerChange::Failed);
        EXPECT_EQ(store.DeleteRecord(ledger, 0, visit), LedgerChange::Failed);
        EXPECT_FALSE(backup::KeepVersion(dir.Path(), name).Ok);
        // A small ledger exists for the other year, so the restore's refusal can only come from
        // the huge version, and its message must give the limit.
        WriteAll(dir.File(LedgerFileName(2025)), RecordBytes(visit));
        const backup::Result restored = backup::RestoreVersion(dir.Path(), LedgerFileName(2025), version);
        EXPECT_FALSE(restored.Ok);
        EXPECT_TRUE(Mentions(restored.Message, limit)) << restored.Message;
    }
    // No read or write may reach the ledger, compared by its canonical path, or any path
    // containing the version's name. Calls with other names are not checked.
    for (const ScriptedFileCalls::Call& c : calls.Calls()) {
        EXPECT_FALSE((c.name == "read" || c.name == "write") && (c.path == std::filesystem::canonical(ledger).string() ||
                                                                 c.path.find(version) != std::string::npos))
            << c.name << " " << c.path;
    }
    struct stat st {};
    // The size is still 8 GB and fewer than 16 blocks are allocated, so the sparse file gained no
    // data.
    ASSERT_EQ(::stat(ledger.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, kHuge);
    EXPECT_LT(st.st_blocks, 16) << "nothing was written into it";
}

// Undo too: a ledger that became huge since the change is refused unread.
TEST(LedgerBound, UndoRefusesALedgerOverTheBound) {
    TempFolder dir;
    const std::string ledger = dir.File(LedgerFileName(2026));
    const ResultRecord a = MakeRecord(2026, 3, 1, "A", "B", 100, 200);
    const ResultRecord b = MakeRecord(2026, 3, 2, "C", "D", 100, 200);
    WriteLedger(ledger, {a, b});
    DataStore store(dir.Path());
    backup::ChangeHistory history;
    // The deletion succeeds on a normal ledger first, so the history has a change to undo.
    ASSERT_EQ(backup::DeleteVisit(store, history, ledger, 0, a).Change, LedgerChange::Done);
    // The file then grows past the bound, so the undo must refuse it by size and name it in the
    // message.
    ASSERT_EQ(::truncate(ledger.c_str(), kHuge), 0);
    const backup::UndoOutcome undone = history.UndoLast(ledger);
    EXPECT_EQ(undone.Status, backup::UndoStatus::Failed);
    EXPECT_TRUE(Mentions(undone.Message, ledger)) << undone.Message;
}

// The folder cannot be synced after the rename: each change is on disk, so it
// is reported done with a warning, and the run's history follows it.
TEST(Durability, AChangeOnDiskIsDoneWhenOnlyTheFolderSyncFailed) {
    enum class Op { Deletion, Correction, Undo, Restore, NameList, BorderTable };
    for (const Op op : {Op::Deletion, Op::Correction, Op::Undo, Op::Restore, Op::NameList, Op::BorderTable}) {
        SCOPED_TRACE(static_cast<int>(op));
        // Each operation runs in a fresh folder holding a two-record ledger, a then b.
        TempFolder dir;
        const std::string ledger = dir.File(LedgerFileName(2026));
        const ResultRecord a = MakeRecord(2026, 3, 1, "A", "B", 100, 200);
        const ResultRecord b = MakeRecord(2026, 3, 2, "C", "D", 300, 400);
        WriteLedger(ledger, {a, b});
        DataStore store(dir.Path());
        backup::ChangeHistory history;
        std::string version;
        // Undo needs an earlier deletion of b at index 1 to revert. Restore keeps a version of a,
        // b and then cuts the ledger down to a, so restoring brings b back.
        if (op == Op::Undo) {
            ASSERT_EQ(backup::DeleteVisit(store, history, ledger, 1, b).Change, LedgerChange::Done);
        }
        if (op == Op::Restore) {
            version = backup::KeepVersion(dir.Path(), LedgerFileName(2026)).Version;
            WriteLedger(ledger, {a});
        }

        // This is the folder in canonical form, which is what the failure rule compares against.
        const std::string folder = std::filesystem::canonical(dir.Path()).string();
        ScriptedFileCalls calls;
        // Only the sync of the folder itself fails. The preparatory steps above ran before this
        // rule was set.
        calls.fail = [&](const ScriptedFileCalls::Call& c) { return c.name == "fsync" && c.path == folder; };
        std::string warning;
        switch (op) {
            case Op::Deletion: {
                const backup::ChangeOutcome o = backup::DeleteVisit(store, history, ledger, 0, a);
                EXPECT_EQ(o.Change, LedgerChange::Done);
                warning = o.Warning;
                // Deleting index 0 leaves only b's bytes.
                EXPECT_EQ(ReadAll(ledger), RecordBytes(b));
                EXPECT_NE(history.Last(ledger), nullptr) << "the history follows the change";
                break;
            }
            case Op::Correction: {
                const backup::ChangeOutcome o = backup::CorrectVisit(store, history, ledger, 0, a, b);
                EXPECT_EQ(o.Change, LedgerChange::Done);
                warning = o.Warning;
                // Correcting index 0 from a to b leaves b twice.
                EXPECT_EQ(ReadAll(ledger), RecordBytes(b) + RecordBytes(b));
                EXPECT_NE(history.Last(ledger), nullptr);
                break;
            }
            case Op::Undo: {
                const backup::UndoOutcome o = history.UndoLast(ledger);
                EXPECT_EQ(o.Status, backup::UndoStatus::Done);
                warning = o.Warning;
                // Undoing the deletion of b gives a, b again, and the history then holds nothing
                // more to undo.
                EXPECT_EQ(ReadAll(ledger), RecordBytes(a) + RecordBytes(b));
                EXPECT_EQ(history.Last(ledger), nullptr) << "the undone change is no longer to undo";
                break;
            }
            case Op::Restore: {
                const backup::Result r = backup::RestoreVersion(dir.Path(), LedgerFileName(2026), version);
                EXPECT_TRUE(r.Ok) << r.Message;
                warning = r.Warning;
                EXPECT_EQ(ReadAll(ledger), RecordBytes(a) + RecordBytes(b));
                break;
            }
            case Op::NameList: {
                bool unsynced = false;
                EXPECT_TRUE(store.SaveNameList(dir.File("店名.TBL"), {"店"}, &unsynced));
                // SaveNameList reports the missed sync through its out flag rather than as a
                // warning text, so the test builds the warning from that flag.
                if (unsynced) warning = NotDurableWarning(dir.File("店名.TBL"));
                break;
            }
            case Op::BorderTable: {
                const backup::Result r = spins::SaveBorderTable(dir.Path(), {{sjis::S("台"), spins::MachineKind::Pachislot, 0}});
                EXPECT_TRUE(r.Ok) << r.Message;
                warning = r.Warning;
                // Reading the table back gives the one saved machine, so the save reached the
                // file.
                EXPECT_EQ(spins::ReadBorderTable(dir.Path()).Machines.size(), 1u);
                break;
            }
        }
        EXPECT_FALSE(warning.empty()) << "the player is told it may not survive a power cut";
    }
}

// The machine table is read in Shift_JIS as well as in UTF-8, as the visits'
// CSV is; a Shift_JIS name reads as the same name.
TEST(BorderTableEncoding, ShiftJisIsReadAsUtf8Is) {
    const std::string utf8 = "台名,種別,ボーダー\r\n海物語,P,18.5\r\nジャグラー,S,\r\n";
    for (const std::string& bytes : {std::string("\xEF\xBB\xBF") + utf8, sjis::S(utf8)}) {
        // The prefixed UTF-8 bytes and the CP932 bytes must parse alike.
        const spins::BorderTableRead read = spins::ParseBorderTable(bytes);
        // The second row's empty border field does not count as a problem.
        EXPECT_EQ(read.ProblemCount, 0);
        ASSERT_EQ(read.Machines.size(), 2u);
        EXPECT_EQ(read.Machines[0].Name, sjis::S("海物語"));
        // The border 18.5 is kept in tenths, as 185.
        EXPECT_EQ(read.Machines[0].Border10, 185);
    }
}

// A planted link in place of the versions' counter stops a deletion (no
// version, no change), and the refusal names the file to look at.
TEST(Durability, ARefusedVersionNamesTheCounterFile) {
    TempFolder dir, outside;
    const std::string ledger = dir.File(LedgerFileName(2026));
    const ResultRecord a = MakeRecord(2026, 3, 1, "A", "B", 100, 200);
    WriteLedger(ledger, {a});
    std::filesystem::create_directory(dir.File("バックアップ"));
    // The counter file in the backup folder is a symbolic link to a path in another folder.
    ASSERT_EQ(::symlink(outside.File("n").c_str(), dir.File("バックアップ/.sequence").c_str()), 0);
    DataStore store(dir.Path());
    backup::ChangeHistory history;
    const backup::ChangeOutcome o = backup::DeleteVisit(store, history, ledger, 0, a);
    // NotKept means no version was made, so the ledger keeps only a, exactly as before.
    EXPECT_EQ(o.Change, LedgerChange::NotKept);
    EXPECT_NE(o.Message.find(dir.File("バックアップ/.sequence")), std::string::npos) << o.Message;
    EXPECT_EQ(ReadAll(ledger), RecordBytes(a));
}
