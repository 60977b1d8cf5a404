#include "core/backup/Versions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

const std::string kLedger = "2024度成績.TLR";

clock_seam::LocalTime At(int day, int hour, int minute, int second) {
    return clock_seam::LocalTime{{2026, 12, day, 0}, hour, minute, second};
}

class Versions : public ::testing::Test {
protected:
    void SetUp() override { Now(At(16, 18, 52, 54)); }
    void TearDown() override { clock_seam::SetFixedNow(std::nullopt); }
    static void Now(const clock_seam::LocalTime& t) { clock_seam::SetFixedNow(t); }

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

    TempFolder dir;
};

}  // namespace

TEST_F(Versions, NamedByTheSecondWithACounterNeverOverwriting) {
    EXPECT_EQ(Change("one").Version, kLedger + ".20261216-185254");
    EXPECT_EQ(Change("two").Version, kLedger + ".20261216-185254-1");
    EXPECT_EQ(Change("three").Version, kLedger + ".20261216-185254-2");
    Now(At(17, 9, 5, 7));
    EXPECT_EQ(Change("four").Version, kLedger + ".20261217-090507");

    const std::vector<backup::VersionInfo> list = backup::ListVersions(dir.Path(), kLedger);
    ASSERT_EQ(list.size(), 4u);
    // Newest first, each with its own content, its time and size.
    const char* contents[] = {"four", "three", "two", "one"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ReadAll(list[i].Path), contents[i]);
        EXPECT_EQ(list[i].Size, std::string(contents[i]).size());
    }
    EXPECT_EQ(list[0].Time.Date.Day, 17);
    EXPECT_EQ(list[0].Time.Hour * 10000 + list[0].Time.Minute * 100 + list[0].Time.Second, 90507);
    EXPECT_EQ(list[1].Sequence, 2);
    EXPECT_EQ(list[3].Sequence, 0);
}

TEST_F(Versions, OnlyTheVersionsOfThatFileAreListed) {
    Change("ledger");
    Change("names", "店名.TBL");
    // Look-alikes that are not versions of the ledger.
    const std::string folder = backup::BackupFolder(dir.Path());
    for (const char* stray : {"2024度成績.TLR.2026121-185254", "2024度成績.TLR.20261216-185254-0",
                              "2024度成績.TLR.20261216-185254-x", "X2024度成績.TLR.20261216-185254",
                              "2024度成績.TLR.20261216-185254.bak", "2024度成績.TLR.partial-abc123"})
        WriteAll(folder + stray, "stray");
    EXPECT_EQ(Names(), std::vector<std::string>{kLedger + ".20261216-185254"});
    EXPECT_EQ(Names("店名.TBL"), std::vector<std::string>{"店名.TBL.20261216-185254"});
}

TEST_F(Versions, TheNewestThirtyAreKept) {
    for (int i = 0; i < 35; ++i) {
        Now(At(16, 10, i / 60, i % 60));
        ASSERT_TRUE(Change("v" + std::to_string(i)).Ok);
    }
    const std::vector<backup::VersionInfo> list = backup::ListVersions(dir.Path(), kLedger);
    ASSERT_EQ(list.size(), 30u);
    EXPECT_EQ(ReadAll(list.front().Path), "v34");
    EXPECT_EQ(ReadAll(list.back().Path), "v5");
    // Other files' versions are not counted against this one.
    EXPECT_TRUE(Change("names", "店名.TBL").Ok);
    EXPECT_EQ(backup::ListVersions(dir.Path(), kLedger).size(), 30u);

    // A clock set back does not cost the version just made.
    Now(At(1, 0, 0, 0));
    const backup::Result kept = Change("back in time");
    ASSERT_TRUE(kept.Ok);
    const std::vector<std::string> names = Names();
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(names.back(), kept.Version);
}

TEST_F(Versions, NoFileNoVersion) {
    const backup::Result r = backup::KeepVersion(dir.Path(), kLedger);
    EXPECT_TRUE(r.Ok);
    EXPECT_TRUE(r.Version.empty());
    EXPECT_FALSE(std::filesystem::exists(backup::BackupFolder(dir.Path())));
}

TEST_F(Versions, AVersionThatCannotBeWrittenSaysWhat) {
    // Something that is not a folder stands where the versions go.
    WriteAll(dir.File("バックアップ"), "a file");
    WriteAll(dir.File(kLedger), "ledger");
    const backup::Result r = backup::KeepVersion(dir.Path(), kLedger);
    EXPECT_FALSE(r.Ok);
    EXPECT_NE(r.Message.find(kLedger), std::string::npos) << r.Message;
    EXPECT_NE(r.Message.find("書き込めません"), std::string::npos) << r.Message;
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
}

TEST_F(Versions, RestoreKeepsTheCurrentFileFirstSoItCanBeUndone) {
    const std::string first = Change("first").Version;
    WriteAll(dir.File(kLedger), "second");
    Now(At(16, 19, 0, 0));

    const backup::Result restored = backup::RestoreVersion(dir.Path(), kLedger, first);
    ASSERT_TRUE(restored.Ok) << restored.Message;
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "first");
    EXPECT_EQ(restored.Version, kLedger + ".20261216-190000");
    EXPECT_EQ(ReadAll(backup::BackupFolder(dir.Path()) + restored.Version), "second");

    // And back again.
    Now(At(16, 19, 0, 1));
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
    for (int i = 1; i < 30; ++i) {
        Now(At(17, 0, 0, i));
        Change("v" + std::to_string(i));
    }
    ASSERT_EQ(Names().back(), only);
    Now(At(18, 0, 0, 0));
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), kLedger, only).Ok);
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "only visit");
}

TEST_F(Versions, RestoreTakesOnlyVersionsOfThatFile) {
    Change("ledger");
    Change("names", "店名.TBL");
    for (const std::string& wrong : {std::string("店名.TBL.20261216-185254"), std::string("../") + kLedger,
                                     kLedger + ".20261216-185254/../../x", kLedger + ".20990101-000000"}) {
        const backup::Result r = backup::RestoreVersion(dir.Path(), kLedger, wrong);
        EXPECT_FALSE(r.Ok) << wrong;
        EXPECT_FALSE(r.Message.empty()) << wrong;
    }
    EXPECT_EQ(ReadAll(dir.File(kLedger)), "ledger");
    EXPECT_EQ(Names().size(), 1u);
}
