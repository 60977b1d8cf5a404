// The one rule for files the program keeps, and the writes of files the player
// names: refused by name, by inode and through links; written whole, never
// emptied in place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// The data folder with one of each kept file.
struct DataFolder {
    DataFolder() {
        for (const char* name : {"2026度成績.TLR", "店名.TBL", "台名.TBL", "イベント.TBL", "Tolmira.INI",
                                 "システム.DAT", "Tolmira.lock", "ボーダー.csv"})
            WriteAll(data.File(name), std::string("kept ") + name);
        std::filesystem::create_directory(data.File("バックアップ"));
        WriteAll(data.File("バックアップ/2026度成績.TLR.000001.20261216-185254Z"), "a version");
    }
    TempFolder data, elsewhere;
};

}  // namespace

TEST(KeptFiles, EveryKeptFileIsRefusedByNameInodeAndLink) {
    DataFolder f;
    const std::string& data = f.data.Path();
    const TempFolder& out = f.elsewhere;
    ASSERT_EQ(::link(f.data.File("Tolmira.lock").c_str(), out.File("hard-lock.txt").c_str()), 0);
    ASSERT_EQ(::link(f.data.File("2026度成績.TLR").c_str(), out.File("hard-ledger.csv").c_str()), 0);
    ASSERT_EQ(::link(f.data.File("バックアップ/2026度成績.TLR.000001.20261216-185254Z").c_str(),
                     out.File("hard-version.txt").c_str()),
              0);
    // The program's own work files: a cut-off import's journal and staged ledger.
    WriteAll(f.data.File(".joint-Ab12Cd.journal"), "commit\n");
    WriteAll(f.data.File(".2026度成績.TLR.new-XyZ123"), "staged");
    ASSERT_EQ(::link(f.data.File(".joint-Ab12Cd.journal").c_str(), out.File("hard-journal.txt").c_str()), 0);
    ASSERT_EQ(::symlink(f.data.File("Tolmira.lock").c_str(), out.File("sym-lock.txt").c_str()), 0);
    ASSERT_EQ(::symlink(f.data.File("システム.DAT").c_str(), out.File("sym-system.txt").c_str()), 0);
    ASSERT_EQ(::symlink(out.File("sym-lock.txt").c_str(), out.File("sym-sym.txt").c_str()), 0);
    ASSERT_EQ(::symlink(f.data.File("バックアップ").c_str(), out.File("versions").c_str()), 0);
    ASSERT_EQ(::symlink("loop-b", out.File("loop-a").c_str()), 0);
    ASSERT_EQ(::symlink("loop-a", out.File("loop-b").c_str()), 0);

    const struct {
        std::string path;
        bool kept;
    } cases[] = {
        {f.data.File("2026度成績.TLR"), true},
        {f.data.File("2031度成績.tlr"), true},  // a new ledger's name
        {out.File("1999度成績.TLR"), true},     // the name anywhere
        {f.data.File("店名.TBL"), true},
        {f.data.File("台名.tbl"), true},
        {f.data.File("イベント.TBL"), true},
        {f.data.File("Tolmira.INI"), true},
        {f.data.File("システム.DAT"), true},
        {f.data.File("Tolmira.lock"), true},
        {f.data.File("TOLMIRA.LOCK"), true},
        {f.data.File("ボーダー.csv"), true},
        {f.data.File("バックアップ/2026度成績.TLR.000001.20261216-185254Z"), true},
        {f.data.File("バックアップ/new.txt"), true},
        {out.File("versions/new.txt"), true},
        {out.File("hard-lock.txt"), true},
        {out.File("hard-ledger.csv"), true},
        {out.File("hard-version.txt"), true},
        {out.File("sym-lock.txt"), true},
        {out.File("sym-system.txt"), true},
        {out.File("sym-sym.txt"), true},
        {out.File("loop-a"), true},
        {f.data.File(".joint-Ab12Cd.journal"), true},
        {f.data.File(".2026度成績.TLR.new-XyZ123"), true},
        {f.data.File(".店名.TBL.new-abc123"), true},
        {f.data.File("店名.TBL.partial-Ab12Cd"), true},
        {f.data.File("バックアップ/.sequence"), true},
        {out.File(".sequence"), true},
        {out.File("hard-journal.txt"), true},
        {f.data.File("joint.journal"), false},
        {f.data.File(".notes.txt.new-abcdef"), false},
        {out.File("export.csv"), false},
        {f.data.File("2026度成績.csv"), false},
        {f.data.File("年間情報.txt"), false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsKeptFile(c.path, data), c.kept) << c.path;
    WriteAll(out.File("export.csv"), "old export");
    EXPECT_FALSE(IsKeptFile(out.File("export.csv"), data));

    // Refused writes leave every kept file byte-identical, with its inode.
    struct stat lockBefore {};
    ASSERT_EQ(::stat(f.data.File("Tolmira.lock").c_str(), &lockBefore), 0);
    for (const auto& c : cases) {
        if (!c.kept) continue;
        const UserFileWrite w = WriteUserFile(c.path, "overwritten", data);
        EXPECT_FALSE(w.Ok) << c.path;
        EXPECT_TRUE(w.Refused) << c.path;
        EXPECT_NE(w.Message.find(c.path), std::string::npos) << w.Message;
    }
    for (const char* name : {"2026度成績.TLR", "店名.TBL", "台名.TBL", "イベント.TBL", "Tolmira.INI", "システム.DAT",
                             "Tolmira.lock", "ボーダー.csv"})
        EXPECT_EQ(ReadAll(f.data.File(name)), std::string("kept ") + name);
    EXPECT_FALSE(std::filesystem::exists(f.data.File("2031度成績.tlr")));
    struct stat lockAfter {};
    ASSERT_EQ(::stat(f.data.File("Tolmira.lock").c_str(), &lockAfter), 0);
    EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino);
}

// A file the player names is replaced whole by a new file: a reader holding
// the old one (or a hard link to it) still sees all of it.
TEST(KeptFiles, AUserFileIsWrittenWholeNeverEmptiedInPlace) {
    DataFolder f;
    const std::string target = f.elsewhere.File("export.csv");
    WriteAll(target, "old export");
    ASSERT_EQ(::link(target.c_str(), f.elsewhere.File("old-copy").c_str()), 0);
    const UserFileWrite w = WriteUserFile(target, "new export", f.data.Path());
    ASSERT_TRUE(w.Ok) << w.Message;
    EXPECT_EQ(ReadAll(target), "new export");
    EXPECT_EQ(ReadAll(f.elsewhere.File("old-copy")), "old export");
    // A write that fails part way leaves the old file.
    {
        ScriptedFileCalls calls;
        calls.writeBudget = 3;
        EXPECT_FALSE(WriteUserFile(target, "a longer export", f.data.Path()).Ok);
    }
    EXPECT_EQ(ReadAll(target), "new export");
}

// A failed sync of the folder after the rename is a failure, not a success.
TEST(KeptFiles, AFailedFolderSyncIsReported) {
    TempFolder dir;
    const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);
    ScriptedFileCalls calls;
    calls.fail = [&](const ScriptedFileCalls::Call& c) { return c.name == "fsync" && c.path == folder; };
    EXPECT_FALSE(WriteFileAtomically(dir.File("a.txt"), "bytes"));
    EXPECT_FALSE(WriteUserFile(dir.File("b.txt"), "bytes", dir.Path()).Ok);
}

// A ledger name that is a link leading nowhere (outside the data folder):
// neither an import nor an entry makes the file it points to.
TEST(KeptFiles, ADanglingLedgerLinkMakesNothingOutside) {
    TempFolder data, outside;
    const std::string target = outside.File("victim");
    ASSERT_EQ(::symlink(target.c_str(), data.File("2027度成績.TLR").c_str()), 0);
    const ResultRecord visit = MakeRecord(2027, 1, 2, "A", "B", 100, 200);
    const csv::ImportReport report = csv::ImportVisits(csv::VisitsCsv({visit}), data.Path(), {});
    EXPECT_FALSE(report.Ok());
    EXPECT_FALSE(report.IoError.empty());
    EXPECT_FALSE(DataStore(data.Path()).AppendRecord(data.File("2027度成績.TLR"), visit));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(data.File("2027度成績.TLR")));
    // And nothing was left in the data folder either.
    RemoveStaleTemporaries(data.Path());
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data.Path())) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"2027度成績.TLR"});
}

// Temporaries and journals that are links planted to outside files: the
// start-up clean-up removes nothing outside and follows none of them.
TEST(KeptFiles, PlantedLinksOfTemporaryNamesLeaveOutsideFilesAlone) {
    TempFolder data, outside;
    WriteAll(outside.File("precious"), "outside");
    WriteAll(data.File("2026度成績.TLR"), "ledger");
    for (const char* name : {".2026度成績.TLR.new-abc123", ".joint-abc123.journal", "DataFile.Tmp"})
        ASSERT_EQ(::symlink(outside.File("precious").c_str(), data.File(name).c_str()), 0);
    std::filesystem::create_directory(data.File("バックアップ"));
    ASSERT_EQ(::symlink(outside.File("precious").c_str(), data.File("バックアップ/店名.TBL.partial-abc123").c_str()),
              0);
    EXPECT_EQ(RemoveStaleTemporaries(data.Path()), 0);
    EXPECT_EQ(ReadAll(outside.File("precious")), "outside");
    EXPECT_EQ(ReadAll(data.File("2026度成績.TLR")), "ledger");
}
