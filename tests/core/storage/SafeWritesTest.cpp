// Every write of the program's files: a failure at any step leaves the old
// file whole, a success is on disk before it is reported, and a rewrite keeps
// the replaced file's mode, owner and link.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "core/settings/Settings.h"
#include "core/storage/DataStore.h"
#include "ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

using Call = ScriptedFileCalls::Call;

std::string Bytes(const std::vector<ResultRecord>& records) {
    std::string out;
    for (const ResultRecord& r : records) out.append(reinterpret_cast<const char*>(&r), sizeof r);
    return out;
}

std::string SettingsBytes(const SystemSettings& s) { return std::string(reinterpret_cast<const char*>(&s), sizeof s); }

const ResultRecord kA = MakeRecord(2026, 1, 1, "A", "m", 1, 2);
const ResultRecord kB = MakeRecord(2026, 1, 2, "B", "m", 3, 4);
const ResultRecord kC = MakeRecord(2026, 1, 3, "C", "m", 5, 6);
const ResultRecord kB2 = MakeRecord(2026, 1, 2, "B2", "m", 7, 8);

SystemSettings ChangedSettings() {
    SystemSettings s = DefaultSystemSettings();
    s.MainLeft = 123;
    s.KeepMainSize = 1;
    return s;
}

// One write of a program file: the file it writes, what that holds before and
// after, and the write itself.
struct Write {
    const char* what;
    const char* file;
    std::string before, after;
    std::function<bool(const std::string& folder)> run;
    bool rewrites;  // through a temporary file renamed over the old one
};

std::vector<Write> Writes() {
    return {
        {"append", "2026度成績.TLR", Bytes({kA, kB}), Bytes({kA, kB, kC}),
         [](const std::string& f) { return DataStore(f).AppendRecord(f + "2026度成績.TLR", kC); }, false},
        {"correction", "2026度成績.TLR", Bytes({kA, kB, kC}), Bytes({kA, kB2, kC}),
         [](const std::string& f) {
             return DataStore(f).ReplaceRecord(f + "2026度成績.TLR", 1, kB, kB2) == LedgerChange::Done;
         },
         true},
        {"deletion", "2026度成績.TLR", Bytes({kA, kB, kC}), Bytes({kB, kC}),
         [](const std::string& f) { return DataStore(f).DeleteRecord(f + "2026度成績.TLR", 0, kA) == LedgerChange::Done; },
         true},
        {"name list", "店名.TBL", "OLD1\r\nOLD2\r\n", "NEW\r\n",
         [](const std::string& f) { return DataStore(f).SaveNameList(f + "店名.TBL", {"NEW"}); }, true},
        {"settings block", "システム.DAT", SettingsBytes(DefaultSystemSettings()), SettingsBytes(ChangedSettings()),
         [](const std::string& f) { return WriteSystemSettings(ChangedSettings(), f); }, true},
    };
}

std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A write that fails at any step reports it and leaves the file as it was:
// never half a record, never a temporary file left behind.
TEST(SafeWrites, AFailureAtAnyStepLeavesTheOldFileWhole) {
    struct Failure {
        const char* what;
        std::function<void(ScriptedFileCalls&)> arrange;
        bool hitsAppends;
    } failures[] = {
        {"a disk full after 3 bytes", [](ScriptedFileCalls& c) { c.writeBudget = 3; }, true},
        {"a failing sync", [](ScriptedFileCalls& c) { c.fail = [](const Call& k) { return k.name == "fsync"; }; }, true},
        {"a failing rename", [](ScriptedFileCalls& c) { c.fail = [](const Call& k) { return k.name == "rename"; }; },
         false},
    };
    for (const Write& w : Writes()) {
        for (const Failure& f : failures) {
            TempFolder tmp;
            WriteAll(tmp.File(w.file), w.before);
            bool ok;
            {
                ScriptedFileCalls calls;
                f.arrange(calls);
                ok = w.run(tmp.Path());
            }
            const bool fails = w.rewrites || f.hitsAppends;
            EXPECT_EQ(ok, !fails) << w.what << " with " << f.what;
            EXPECT_EQ(ReadAll(tmp.File(w.file)), fails ? w.before : w.after) << w.what << " with " << f.what;
            EXPECT_EQ(FolderNames(tmp.Path()), std::vector<std::string>{w.file}) << w.what << " with " << f.what;
        }
    }
}

// Once the data is synced the write has happened: a close that complains
// afterwards must not make the player save the visit a second time.
TEST(SafeWrites, ACloseFailingAfterTheSyncIsNoFailure) {
    for (const Write& w : Writes()) {
        TempFolder tmp;
        WriteAll(tmp.File(w.file), w.before);
        ScriptedFileCalls calls;
        calls.fail = [](const Call& k) { return k.name == "close"; };
        EXPECT_TRUE(w.run(tmp.Path())) << w.what;
        EXPECT_EQ(ReadAll(tmp.File(w.file)), w.after) << w.what << ": stored once";
    }
}

// Reported means on disk: the data is synced before the write returns, and a
// rename is followed by a sync of the folder that holds the new name.
TEST(SafeWrites, EveryWriteIsSyncedBeforeItIsReported) {
    for (const Write& w : Writes()) {
        TempFolder tmp;
        const std::string target = tmp.File(w.file);
        WriteAll(target, w.before);
        ScriptedFileCalls calls;
        ASSERT_TRUE(w.run(tmp.Path())) << w.what;
        const std::string folder = tmp.Path().substr(0, tmp.Path().size() - 1);
        if (!w.rewrites) {
            const int write = calls.Find("write", [&](const Call& c) { return c.path == target; });
            ASSERT_GE(write, 0) << w.what;
            EXPECT_GT(calls.Find("fsync", [&](const Call& c) { return c.path == target; }, write), write) << w.what;
            continue;
        }
        const int rename = calls.Find("rename", [&](const Call& c) { return c.to == target; });
        ASSERT_GE(rename, 0) << w.what;
        const std::string temp = calls.Calls()[static_cast<std::size_t>(rename)].path;
        const int synced = calls.Find("fsync", [&](const Call& c) { return c.path == temp; });
        EXPECT_GE(synced, 0) << w.what << ": the new file is synced";
        EXPECT_LT(synced, rename) << w.what << ": before it takes the old one's place";
        EXPECT_GT(calls.Find("fsync", [&](const Call& c) { return c.path == folder; }, rename), rename)
            << w.what << ": the folder is synced after the rename";
    }

    // A new ledger's name is made durable too.
    TempFolder tmp;
    ScriptedFileCalls calls;
    ASSERT_TRUE(DataStore(tmp.Path()).AppendRecord(tmp.File("2027度成績.TLR"), kA));
    const int fileSync = calls.Find("fsync", [&](const Call& c) { return c.path == tmp.File("2027度成績.TLR"); });
    ASSERT_GE(fileSync, 0);
    EXPECT_GT(calls.Find("fsync", [&](const Call& c) { return c.path + "/" == tmp.Path(); }, fileSync), fileSync);
}

// A ledger kept private (0600), or owned by someone else, stays so after a
// rewrite; the new file takes the old one's mode and owner.
TEST(SafeWrites, RewritesKeepTheModeAndOwnerOfTheFile) {
    for (const Write& w : Writes()) {
        for (mode_t mode : {0600, 0640, 0604}) {
            TempFolder tmp;
            const std::string target = tmp.File(w.file);
            WriteAll(target, w.before);
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
            const bool root = ::geteuid() == 0;
            if (root) {
                ASSERT_EQ(::chown(target.c_str(), 4321, 4322), 0);
            }
            ASSERT_TRUE(w.run(tmp.Path())) << w.what;
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode) << w.what;
            if (root) {
                EXPECT_EQ(st.st_uid, 4321u) << w.what;
                EXPECT_EQ(st.st_gid, 4322u) << w.what;
            }
        }
    }
}

// A file kept on another disk behind a link: the file it points to receives
// the change, and the link stays a link.
TEST(SafeWrites, WritesGoThroughALinkToItsTarget) {
    for (const Write& w : Writes()) {
        for (bool relative : {false, true}) {
            TempFolder program, elsewhere;
            const std::string real = elsewhere.File(w.file);
            WriteAll(real, w.before);
            const std::string link = program.File(w.file);
            const std::string pointsTo = relative ? "../" + std::filesystem::path(elsewhere.Path()).parent_path().filename().string() + "/" + w.file : real;
            ASSERT_EQ(::symlink(pointsTo.c_str(), link.c_str()), 0);
            ASSERT_TRUE(w.run(program.Path())) << w.what;
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << w.what;
            EXPECT_EQ(ReadAll(real), w.after) << w.what << (relative ? " through a relative link" : "");
            EXPECT_EQ(FolderNames(elsewhere.Path()), std::vector<std::string>{w.file}) << w.what;
            EXPECT_EQ(FolderNames(program.Path()), std::vector<std::string>{w.file}) << w.what;
        }
    }
}

// Deleting the only record of a linked ledger empties the file it points to;
// the link stays, and the next visit of that year is written through it.
TEST(SafeWrites, TheOnlyRecordOfALinkedLedger) {
    TempFolder program, elsewhere;
    const std::string real = elsewhere.File("2026度成績.TLR");
    const std::string link = program.File("2026度成績.TLR");
    WriteAll(real, Bytes({kA}));
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    DataStore store(program.Path());
    ASSERT_EQ(store.DeleteRecord(link, 0, kA), LedgerChange::Done);
    // Emptied, not removed: a link that leads nowhere is never written through.
    EXPECT_EQ(ReadAll(real), "");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    ASSERT_TRUE(store.AppendRecord(link, kB));
    EXPECT_EQ(ReadAll(real), Bytes({kB}));
}
