#include "core/backup/Versions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/platform/Clock.h"
#include "core/storage/FileIo.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;
using Call = ScriptedFileCalls::Call;

namespace {

const std::string kLedger = "2024度成績.TLR";
constexpr long long kMoment = 1797447174;  // 2026-12-16 18:52:54 UTC

class Versions : public ::testing::Test {
protected:
    void SetUp() override { clock_seam::SetFixedUnixSeconds(kMoment); }
    void TearDown() override { clock_seam::SetFixedUnixSeconds(std::nullopt); }

    // Writes the file with content, then keeps a version of it.
    backup::Result Change(const std::string& content, const std::string& file = kLedger) {
        WriteAll(dir.File(file), content);
        return backup::KeepVersion(dir.Path(), file);
    }

    std::vector<std::string> Names(const std::string& file = kLedger) const {
        std::vector<std::string> names;
        for (const backup::VersionInfo& v : backup::ListVersions(dir.Path(), file)) names.push_back(v.FileName);
        return names;
    }

    // Every name in the backup folder.
    std::vector<std::string> Everything() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(backup::BackupFolder(dir.Path()), ec))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder dir;
};

// Sets TZ for its lifetime.
class Zone {
public:
    explicit Zone(const char* tz) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~Zone() {
        if (old_)
            ::setenv("TZ", old_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(Versions, NumberedByTheFolderWithTheUtcTimeAsALabel) {
    EXPECT_EQ(Change("one").Version, kLedger + ".000001.20261216-185254Z");
    // Two in one second, and another file between: one counter for the folder.
    EXPECT_EQ(Change("two").Version, kLedger + ".000002.20261216-185254Z");
    EXPECT_EQ(Change("names", "店名.TBL").Version, "店名.TBL.000003.20261216-185254Z");
    clock_seam::SetFixedUnixSeconds(kMoment + 14 * 3600 + 12 * 60 + 13);
    EXPECT_EQ(Change("three").Version, kLedger + ".000004.20261217-090507Z");

    const std::vector<backup::VersionInfo> list = backup::ListVersions(dir.Path(), kLedger);
    ASSERT_EQ(list.size(), 3u);
    const char* contents[] = {"three", "two", "one"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ReadAll(list[i].Path), contents[i]);
        EXPECT_EQ(list[i].Size, std::string(contents[i]).size());
    }
    EXPECT_EQ(list[0].Number, 4);
    // The label is local time.
    Zone tokyo("Asia/Tokyo");
    const backup::VersionInfo newest = backup::ListVersions(dir.Path(), kLedger).front();
    EXPECT_EQ(newest.Time.Date.Day, 17);
    EXPECT_EQ(newest.Time.Hour, 18);
    EXPECT_EQ(newest.Time.Minute * 100 + newest.Time.Second, 507);
}

// The order and the names hold whatever the zone or the clock says: a clock
// set back, a change of zone, many versions in one second.
TEST_F(Versions, OrderHoldsAcrossZonesAndAClockSetBack) {
    std::vector<std::string> made;
    {
        Zone tokyo("Asia/Tokyo");
        for (int i = 0; i < 3; ++i) made.push_back(Change("tokyo " + std::to_string(i)).Version);
    }
    {
        Zone utc("UTC");
        clock_seam::SetFixedUnixSeconds(kMoment - 86400 * 30);  // set back a month
        for (int i = 0; i < 3; ++i) made.push_back(Change("utc " + std::to_string(i)).Version);
    }
    std::vector<std::string> newestFirst(made.rbegin(), made.rend());
    EXPECT_EQ(Names(), newestFirst);
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + made.back()), "utc 2");

    // Pruning goes by the numbers too: after 30 more in one second the newest
    // 30 stay, and the oldest six (made at the "later" time) are gone.
    for (int i = 0; i < 30; ++i) made.push_back(Change("v" + std::to_string(i)).Version);
    const std::vector<std::string> names = Names();
    ASSERT_EQ(names.size(), 30u);
    EXPECT_EQ(names.front(), made.back());
    EXPECT_EQ(names.back(), made[6]);
}

TEST_F(Versions, EarlierBuildsVersionsListedAsOlderAndLookAlikesNot) {
    const std::string folder = backup::BackupFolder(dir.Path());
    std::filesystem::create_directory(folder);
    WriteAll(folder + kLedger + ".20991216-185254", "old");  // an earlier build's, far "later"
    WriteAll(folder + kLedger + ".20261216-185254-1", "old-1");
    Change("new");
    for (const char* stray : {"2024度成績.TLR.2026121-185254", "2024度成績.TLR.20261216-185254-0",
                              "2024度成績.TLR.20261216-185254-x", "X2024度成績.TLR.20261216-185254",
                              "2024度成績.TLR.20261216-185254.bak", "2024度成績.TLR.partial-abc123",
                              "2024度成績.TLR.000000.20261216-185254Z", "2024度成績.TLR.7.20261216-185254",
                              ".2024度成績.TLR.000009.20261216-185254Z.new-abc123"})
        WriteAll(folder + stray, "stray");
    // A link is never a version.
    ASSERT_EQ(::symlink((dir.Path() + kLedger).c_str(), (folder + kLedger + ".000050.20261216-185254Z").c_str()), 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{kLedger + ".000001.20261216-185254Z", kLedger + ".20991216-185254",
                                                 kLedger + ".20261216-185254-1"}));
}

TEST_F(Versions, NoFileNoVersion) {
    const backup::Result r = backup::KeepVersion(dir.Path(), kLedger);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Version.empty());
    EXPECT_FALSE(std::filesystem::exists(backup::BackupFolder(dir.Path())));
}

// A name list or a ledger that is a FIFO, a link to /dev/zero or over the
// size cap: a message naming it at once, no hang, nothing left behind.
TEST_F(Versions, HostileFilesAreRefusedWithAMessageAndNothingLeft) {
    std::vector<std::string> files = {kLedger, kIniFile, kSystemSettingsFile};
    for (NameField list : kNameFields) files.emplace_back(NameListFileName(list));
    const std::string folder = backup::BackupFolder(dir.Path());
    for (const std::string& file : files) {
        const std::string path = dir.File(file);
        struct Case {
            const char* what;
            std::function<void()> make;
            const char* message;
        } cases[] = {
            {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "普通のファイルではない"},
            {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); },
             "普通のファイルではない"},
            {"over the cap",
             [&] {
                 const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
                 ASSERT_GE(fd, 0);
                 ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(backup::kMaxVersionBytes) + 1), 0);  // sparse
                 ::close(fd);
             },
             "大きすぎる"},
        };
        for (const Case& c : cases) {
            std::filesystem::remove(path);
            c.make();
            const backup::Result r = backup::KeepVersion(dir.Path(), file);
            EXPECT_FALSE(r.Ok) << file << ", " << c.what;
            EXPECT_NE(r.Message.find(file), std::string::npos) << r.Message;
            EXPECT_NE(r.Message.find(c.message), std::string::npos) << r.Message;
            for (const std::string& left : Everything())
                EXPECT_EQ(left, ".sequence") << file << ", " << c.what << ": " << left << " left behind";
        }
        std::filesystem::remove(path);
    }
}

// バックアップ must be a real folder inside the data folder: in place of a
// link, nothing outside is written, listed, pruned or restored from.
TEST_F(Versions, TheBackupFolderAsALinkIsRefusedAndNothingOutsideIsTouched) {
    TempFolder outside;
    for (int i = 0; i < 40; ++i) WriteAll(outside.File(kLedger + ".2026121" + std::to_string(i % 10) + "-00000" +
                                                       std::to_string(i / 10)),
                                          "outside " + std::to_string(i));
    const auto snapshot = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : std::filesystem::directory_iterator(outside.Path()))
            files.emplace_back(e.path().filename().string(), ReadAll(e.path().string()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto before = snapshot();
    ASSERT_EQ(::symlink(outside.Path().c_str(), dir.File("バックアップ").c_str()), 0);
    const backup::Result r = Change("ledger");
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("リンク"), std::string::npos) << r.Message;
    EXPECT_TRUE(backup::ListVersions(dir.Path(), kLedger).empty());
    EXPECT_FALSE(backup::RestoreVersion(dir.Path(), kLedger, kLedger + ".20261210-000000").Ok);
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(Versions, AVersionThatCannotBeWrittenSaysWhat) {
    // Something that is not a folder stands where the versions go.
    WriteAll(dir.File("バックアップ"), "a file");
    WriteAll(dir.File(kLedger), "ledger");
    const backup::Result r = backup::KeepVersion(dir.Path(), kLedger);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find("バックアップ"), std::string::npos) << r.Message;
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
    EXPECT_EQ(ReadAll(dir.File("バックアップ")), "a file");
}

// The folder is made private; a version takes its file's mode, whatever the
// umask; a ledger made again by a restore takes the mode it had.
TEST_F(Versions, ModesOfTheFolderAndTheVersions) {
    for (mode_t mask : {mode_t{022}, mode_t{077}}) {
        TempFolder d;
        const mode_t old = ::umask(mask);
        WriteAll(d.File(kLedger), "private");
        ::chmod(d.File(kLedger).c_str(), 0600);
        WriteAll(d.File("店名.TBL"), "shared");
        ::chmod(d.File("店名.TBL").c_str(), 0644);
        const backup::Result ledger = backup::KeepVersion(d.Path(), kLedger);
        const backup::Result names = backup::KeepVersion(d.Path(), "店名.TBL");
        ::umask(old);
        ASSERT_TRUE(ledger.Ok && names.Ok) << ledger.Message << names.Message;
        struct stat st {};
        ASSERT_EQ(::lstat(d.File("バックアップ").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        ASSERT_EQ(::stat((backup::BackupFolder(d.Path()) + ledger.Version).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "umask " << mask;
        ASSERT_EQ(::stat((backup::BackupFolder(d.Path()) + names.Version).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0644u) << "umask " << mask;

        // The ledger removed, then restored under a loose umask: private again.
        std::filesystem::remove(d.File(kLedger));
        const mode_t loose = ::umask(0);
        ASSERT_TRUE(backup::RestoreVersion(d.Path(), kLedger, ledger.Version).Ok);
        ::umask(loose);
        ASSERT_EQ(::stat(d.File(kLedger).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

// Every call a version makes fails in turn: each time the version is
// reported as not kept (or kept whole), the file is untouched, and after the
// next start nothing but whole versions and the counter is in the folder.
TEST_F(Versions, AFaultAtAnyCallLeavesTheFileAndTheVersionsWhole) {
    WriteAll(dir.File(kLedger), "first");
    ASSERT_TRUE(backup::KeepVersion(dir.Path(), kLedger).Ok);
    WriteAll(dir.File(kLedger), "second");
    std::size_t count;
    {
        ScriptedFileCalls probe;
        ASSERT_TRUE(backup::KeepVersion(dir.Path(), kLedger).Ok);
        count = probe.Calls().size();
    }
    ASSERT_GT(count, 8u);
    for (std::size_t failAt = 0; failAt < count; ++failAt) {
        backup::Result r;
        std::string failed;
        {
            ScriptedFileCalls calls;
            std::size_t n = 0;
            calls.fail = [&](const Call& c) {
                if (n++ != failAt) return false;
                failed = c.name + " " + c.path;
                return true;
            };
            r = backup::KeepVersion(dir.Path(), kLedger);
        }
        EXPECT_EQ(ReadAll(dir.File(kLedger)), "second") << failed;
        // A temporary whose removal failed goes at the next start.
        RemoveStaleTemporaries(dir.Path());
        for (const std::string& name : Everything()) {
            if (name == ".sequence") continue;
            backup::VersionInfo unused;
            const std::string content = ReadAll(backup::BackupFolder(dir.Path()) + name);
            EXPECT_TRUE(content == "first" || content == "second") << failed << ": " << name << " holds " << content;
            EXPECT_NE(name[0], '.') << failed << ": temporary " << name << " left";
        }
        if (!r.Ok) {
            EXPECT_FALSE(r.Message.empty()) << failed;
        }
        // A failed folder sync is a failure, and the version then does not count.
        if (failed.rfind("fsync " + dir.Path() + "バックアップ", 0) == 0 && failed.find(".sequence") == std::string::npos &&
            failed.find(".new-") == std::string::npos) {
            EXPECT_FALSE(r.Ok) << failed;
        }
    }
    EXPECT_EQ(ReadAll(backup::ListVersions(dir.Path(), kLedger).back().Path), "first");
}

TEST_F(Versions, RestoreKeepsTheCurrentFileFirstSoItCanBeUndone) {
    const std::string first = Change("first").Version;
    WriteAll(dir.File(kLedger), "second");

    const backup::Result restored = backup::RestoreVersion(dir.Path(), kLedger, first);
    ASSERT_TRUE(restored.Ok) << restored.Message;
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "first");
    EXPECT_EQ(restored.Version, kLedger + ".000002.20261216-185254Z.restore");
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + restored.Version), "second");

    // And back again.
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), kLedger, restored.Version).Ok);
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "second");
    EXPECT_EQ(Names().size(), 3u);
}

TEST_F(Versions, RestoreOfADeletedFileAndOfTheOldestVersion) {
    // The ledger was removed (its last visit deleted): the restore brings it back.
    const std::string only = Change("only visit").Version;
    std::filesystem::remove(dir.File(kLedger));
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), kLedger, only).Ok);
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "only visit");

    // With 30 versions, keeping the current file removes the oldest, which is
    // the one being restored: it is read first.
    for (int i = 1; i < 30; ++i) Change("v" + std::to_string(i));
    ASSERT_EQ(Names().back(), only);
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), kLedger, only).Ok);
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "only visit");
}

// A version that is a link planted in the folder is never read: nothing
// outside is copied into the ledger.
TEST_F(Versions, RestoreNeverReadsThroughAPlantedLink) {
    TempFolder outside;
    WriteAll(outside.File("secret"), "outside bytes");
    Change("ledger");
    const std::string planted = kLedger + ".000099.20261216-185254Z";
    ASSERT_EQ(::symlink(outside.File("secret").c_str(), (backup::BackupFolder(dir.Path()) + planted).c_str()), 0);
    const backup::Result r = backup::RestoreVersion(dir.Path(), kLedger, planted);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
    EXPECT_EQ(ReadAll(outside.File("secret")), "outside bytes");
}

TEST_F(Versions, RestoreTakesOnlyVersionsOfThatFile) {
    Change("ledger");
    Change("names", "店名.TBL");
    for (const std::string& wrong :
         {std::string("店名.TBL.000002.20261216-185254Z"), std::string("../") + kLedger,
          kLedger + ".000001.20261216-185254Z/../../x", kLedger + ".000077.20261216-185254Z"}) {
        const backup::Result r = backup::RestoreVersion(dir.Path(), kLedger, wrong);
        EXPECT_FALSE(r.Ok) << wrong;
        EXPECT_FALSE(r.Message.empty()) << wrong;
    }
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
    EXPECT_EQ(Names().size(), 1u);
}

// What a kill leaves while a version is written goes at the next start,
// matched exactly; nothing else in the folder does.
TEST_F(Versions, PartialVersionsGoAtStartAndAreNeverVersions) {
    const std::string kept = Change("whole").Version;
    const std::string folder = backup::BackupFolder(dir.Path());
    const std::vector<std::string> partial = {kLedger + ".partial-Ab12Cd", "店名.TBL.partial-XXXXXX",
                                              "." + kLedger + ".000002.20261216-185254Z.new-q1W2e3",
                                              ".Tolmira.INI.000003.20261216-185254Z.new-zzzzzz"};
    const std::vector<std::string> others = {kLedger + ".partial-Ab12C", "x.partial-Ab12Cd", "notes.txt",
                                             kLedger + ".partial-Ab12Cd.keep", ".sequence"};
    for (const std::string& name : partial) WriteAll(folder + name, "cut off");
    for (const std::string& name : others) WriteAll(folder + name, "mine");
    for (const std::string& name : partial) MakeOld(folder + name);
    EXPECT_EQ(Names(), std::vector<std::string>{kept});
    // A link of a partial's name is not followed, nor removed.
    TempFolder outside;
    WriteAll(outside.File("f"), "outside");
    ASSERT_EQ(::symlink(outside.File("f").c_str(), (folder + kLedger + ".partial-Zz99Zz").c_str()), 0);

    EXPECT_EQ(RemoveStaleTemporaries(dir.Path()), static_cast<int>(partial.size()));
    for (const std::string& name : partial) EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + kLedger + ".partial-Zz99Zz"));
    EXPECT_EQ(ReadAll(outside.File("f")), "outside");
    EXPECT_EQ(Names(), std::vector<std::string>{kept});
}

// On a file system without hard links (a portable copy on a memory stick)
// versions are still made, and still never overwrite one another.
TEST_F(Versions, AFileSystemWithoutHardLinksStillKeepsVersions) {
    struct NoHardLinks : FileCalls {
        int Link(const char*, const char*) override {
            errno = EPERM;
            return -1;
        }
    } noHardLinks;
    ScopedFileCalls installed(noHardLinks);
    const std::string one = Change("one").Version;
    const std::string two = Change("two").Version;
    EXPECT_EQ(one, kLedger + ".000001.20261216-185254Z");
    EXPECT_EQ(two, kLedger + ".000002.20261216-185254Z");
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + one), "one");
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + two), "two");
    EXPECT_EQ(Everything(), (std::vector<std::string>{".sequence", one, two}));
}
