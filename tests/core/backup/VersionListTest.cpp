// What the backup window is told of the versions: what made each (in its
// name), the order across files, the visits a version holds and what a
// restore would take from the current file.
#include "core/backup/VersionList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/storage/ProgramFiles.h"
#include "support/TempFolder.h"

using namespace solbeck;
using backup::VersionReason;

namespace {

// Every version name in this file carries the time label of this moment, plus whatever offset Keep
// is given.
constexpr long long kMoment = 1797447174;  // 2026-12-16 18:52:54 UTC

// A 600-byte record: its day in the Year/Month/Day fields and a mark beyond.
std::string Record(int day, char mark) {
    // Bytes 0 and 1 hold the year low byte first, byte 2 the month, byte 4 the day, and byte 100
    // the mark. All other bytes are zero, so two records with the same day and mark are
    // byte-for-byte the same visit.
    std::string r(kRecordSize, '\0');
    r[0] = static_cast<char>(2026 & 0xFF);
    r[1] = static_cast<char>(2026 >> 8);
    r[2] = 12;
    r[4] = static_cast<char>(day);
    r[100] = mark;
    return r;
}

// Concatenates whole records in the given order: {{1,'a'},{2,'b'}} gives two records, one
// kRecordSize block after the other.
std::string Records(std::initializer_list<std::pair<int, char>> visits) {
    std::string bytes;
    for (const auto& [day, mark] : visits) bytes += Record(day, mark);
    return bytes;
}

// SetUp pins the clock and TearDown releases it, so no fixed time leaks into other tests.
class VersionList : public ::testing::Test {
protected:
    void SetUp() override { clock_seam::SetFixedUnixSeconds(kMoment); }
    void TearDown() override { clock_seam::SetFixedUnixSeconds(std::nullopt); }
    std::string Keep(const std::string& file, const std::string& bytes, VersionReason reason,
                     long long seconds = 0) {
        // The clock stays at this offset after Keep returns, until the next Keep or TearDown moves
        // it.
        clock_seam::SetFixedUnixSeconds(kMoment + seconds);
        WriteAll(dir.File(file), bytes);
        const backup::Result r = backup::KeepVersion(dir.Path(), file, reason);
        // A failed keep is recorded but the test goes on; the returned name is then whatever
        // r.Version holds.
        EXPECT_TRUE(r.Ok) << r.Message;
        return r.Version;
    }
    TempFolder dir;
};

}  // namespace

// Each reason keeps its tag in the version's name and is read back from it;
// untagged names of earlier builds and tags of later builds list as unknown.
TEST_F(VersionList, TheReasonTravelsInTheNameAndOldNamesStillList) {
    const std::string ledger = LedgerFileName(2026);
    struct Case {
        VersionReason reason;
        const char* suffix;
        const char* shown;
    } cases[] = {
        {VersionReason::Deletion, ".del", "削除"},
        {VersionReason::Correction, ".fix", "修正"},
        {VersionReason::Undo, ".undo", "元に戻す"},
        {VersionReason::Restore, ".restore", "復元"},
        {VersionReason::Import, ".import", "CSV読み込み"},
        {VersionReason::NameList, ".names", "名前の保存"},
        {VersionReason::BorderTable, ".border", "ボーダー表の保存"},
        {VersionReason::Unknown, "", "―"},
    };
    std::vector<std::string> made;
    for (const Case& c : cases) {
        // The content is taken from made.size() before the push, so case i's version holds "v"
        // followed by i.
        made.push_back(Keep(ledger, std::string("v").append(std::to_string(made.size())), c.reason));
        // made.size() here runs from 1 to 8, so the number is always padded to six digits with
        // "00000". The Unknown case has an empty suffix, so its name carries no tag at all.
        EXPECT_EQ(made.back(), ledger + "." + (made.size() < 10 ? "00000" : "0000") + std::to_string(made.size()) +
                                   ".20261216-185254Z" + c.suffix);
        EXPECT_EQ(backup::ReasonText(c.reason), c.shown);
    }
    const std::string folder = backup::BackupFolder(dir.Path());
    // Number 20 is the highest in the folder and its tag is not one this build knows, so it lists
    // first, as Unknown.
    WriteAll(folder + ledger + ".000020.20261216-185254Z.later", "a later build's reason");
    // A name with only a time and no number lists with number 0, below every numbered version.
    WriteAll(folder + ledger + ".20251216-185254", "an earlier build's");
    // These are an empty tag, an upper-case tag, a tag with a digit, an over-long tag, a time
    // without Z and a doubled tag. None of them may list.
    for (const char* stray : {".000021.20261216-185254Z.", ".000022.20261216-185254Z.DEL",
                              ".000023.20261216-185254Z.del1", ".000024.20261216-185254Z.abcdefghijklm",
                              ".000025.20261216-185254.del", ".000026.20261216-185254Z.del.del"})
        WriteAll(folder + ledger + stray, "not a version");

    const std::vector<backup::VersionInfo> list = backup::ListVersions(dir.Path(), ledger);
    // The eight kept versions, plus number 20 and the numberless one.
    ASSERT_EQ(list.size(), std::size(cases) + 2);
    EXPECT_EQ(list[0].Number, 20);
    EXPECT_EQ(list[0].Reason, VersionReason::Unknown);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Newest first: index 0 is number 20, index 1 is made[7], and so on down to made[0] at
        // index 8.
        const backup::VersionInfo& v = list[std::size(cases) - i];
        EXPECT_EQ(v.FileName, made[i]);
        EXPECT_EQ(v.Reason, cases[i].reason) << v.FileName;
        EXPECT_EQ(ReadAll(v.Path), std::string("v").append(std::to_string(i)));
    }
    EXPECT_EQ(list.back().Number, 0) << "the earlier build's is the oldest";

    // The counter reads tagged names: after its file goes, the next number
    // is still above every version's.
    std::filesystem::remove(folder + ".sequence");
    // With its file gone, the counter is taken from the names in the folder. The highest is the
    // unknown-tagged 20, so the next number is 21.
    EXPECT_EQ(Keep(ledger, "next", VersionReason::Deletion), ledger + ".000021.20261216-185254Z.del");

    // A tagged version restores, and the oldest go beyond 30 whatever their tags.
    ASSERT_TRUE(backup::RestoreVersion(dir.Path(), ledger, made[0]).Ok);
    EXPECT_EQ(ReadAll(dir.File(ledger)), "v0");
    // Thirty more versions push every earlier one out, whatever its tag or number, so "p0" becomes
    // the oldest of the 30 kept.
    for (int i = 0; i < 30; ++i) Keep(ledger, std::string("p").append(std::to_string(i)), VersionReason::Correction);
    const auto kept = backup::ListVersions(dir.Path(), ledger);
    ASSERT_EQ(kept.size(), 30u);
    EXPECT_EQ(ReadAll(kept.back().Path), "p0");
}

// What a kill leaves while a tagged version is written goes at the next start.
TEST_F(VersionList, PartialTaggedVersionsGoAtStart) {
    const std::string ledger = LedgerFileName(2026);
    const std::string kept = Keep(ledger, "whole", VersionReason::Deletion);
    const std::string folder = backup::BackupFolder(dir.Path());
    const std::string partial = "." + ledger + ".000002.20261216-185254Z.fix.new-q1W2e3";
    // Here ".notes" stands between the tag and ".new-", so this name is not a version's temporary
    // and must survive.
    const std::string mine = "." + ledger + ".000002.20261216-185254Z.fix.notes.new-q1W2e3";
    WriteAll(folder + partial, "cut off");
    WriteAll(folder + mine, "mine");
    // The return value is the number of files removed: only the partial one.
    EXPECT_EQ(RemoveStaleTemporaries(dir.Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder + partial));
    EXPECT_TRUE(std::filesystem::exists(folder + mine));
    EXPECT_TRUE(std::filesystem::exists(folder + kept));
}

// Deletion, correction and undo each name their version by what they did,
// and undo still finds the very version its change made.
TEST_F(VersionList, DeletionCorrectionAndUndoTagTheirVersions) {
    // This is a full path for the change calls; ListVersions below takes the folder and the bare
    // file name instead.
    const std::string ledger = dir.File(LedgerFileName(2026));
    DataStore store{dir.Path()};
    backup::ChangeHistory history;
    ResultRecord a{}, b{};
    // a and b carry the same bytes as the two records written below, so the calls can name the
    // visit they act on.
    std::memcpy(&a, Record(1, 'a').data(), kRecordSize);
    std::memcpy(&b, Record(2, 'b').data(), kRecordSize);
    WriteAll(ledger, Records({{1, 'a'}, {2, 'b'}}));
    ResultRecord c = b;
    // c differs from b only in Investment, making this a correction of the second visit.
    c.Investment = 500;
    ASSERT_EQ(backup::CorrectVisit(store, history, ledger, 1, b, c).Change, LedgerChange::Done);
    ASSERT_EQ(backup::DeleteVisit(store, history, ledger, 0, a).Change, LedgerChange::Done);
    // Undoing the deletion keeps a version of its own, tagged Undo, so the list reads Undo,
    // Deletion, Correction, newest first.
    ASSERT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
    std::vector<VersionReason> reasons;
    for (const backup::VersionInfo& v : backup::ListVersions(dir.Path(), LedgerFileName(2026)))
        reasons.push_back(v.Reason);
    EXPECT_EQ(reasons, (std::vector{VersionReason::Undo, VersionReason::Deletion, VersionReason::Correction}));
    // The second undo reverts the correction, which needs the version that the correction kept,
    // not the one the undo just made.
    ASSERT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
    EXPECT_EQ(ReadAll(ledger), Records({{1, 'a'}, {2, 'b'}}));
}

// Newest first across files: in one folder by the numbers even when the
// clock went back; another folder's versions by their times between them.
TEST_F(VersionList, NewestFirstAcrossFilesAndFolders) {
    TempFolder elsewhere;
    const std::string y2025 = LedgerFileName(2025), y2026 = LedgerFileName(2026);
    Keep(y2025, "1", VersionReason::Deletion, 100);
    // An offset of 50 is earlier than the 100 before it, yet this keep takes number 2. Within one
    // folder, "2" must still list above "1".
    Keep("店名.TBL", "2", VersionReason::NameList, 50);  // the clock set back
    Keep(y2026, "3", VersionReason::Correction, 200);
    Keep(y2025, "4", VersionReason::Import, 300);
    clock_seam::SetFixedUnixSeconds(kMoment + 250);
    WriteAll(elsewhere.File(y2026), "elsewhere");
    // Kept at +250, this version has no number shared with dir, so it is placed by time: between
    // "4" at +300 and "3" at +200.
    ASSERT_TRUE(backup::KeepVersion(elsewhere.Path(), y2026).Ok);

    const auto list = backup::ListNewestFirst({{dir.Path(), y2025},
                                               {dir.Path(), y2026},
                                               {elsewhere.Path(), y2026},
                                               {dir.Path(), "店名.TBL"}});
    std::vector<std::string> contents;
    for (const backup::ListedVersion& v : list) contents.push_back(ReadAll(v.Version.Path));
    EXPECT_EQ(contents, (std::vector<std::string>{"4", "elsewhere", "3", "2", "1"}));
    EXPECT_EQ(list[1].Folder, elsewhere.Path());
    EXPECT_EQ(list[3].File, "店名.TBL");

    // The years come from the version names in dir's backup folder; 店名.TBL adds none.
    EXPECT_EQ(backup::YearsWithVersions(dir.Path()), (std::vector<int>{2025, 2026}));
    WriteAll(backup::BackupFolder(dir.Path()) + "2024度成績.TLR.notes", "not a version");
    // Neither a non-version name nor a version name without a four-digit year adds a year.
    WriteAll(backup::BackupFolder(dir.Path()) + "12度成績.TLR.000009.20261216-185254Z", "no year");
    EXPECT_EQ(backup::YearsWithVersions(dir.Path()), (std::vector<int>{2025, 2026}));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(backup::YearsWithVersions(elsewhere.File("none/")).empty());
}

TEST(VisitCount, WholeRecordsAndATornTail) {
    EXPECT_EQ(backup::VisitsOf(0).Visits, 0u);
    // 1800 bytes is exactly three 600-byte records, so nothing is torn.
    EXPECT_EQ(backup::VisitsOf(1800).Visits, 3u);
    EXPECT_EQ(backup::VisitsOf(1800).TornBytes, 0u);
    // The one byte past the third record is reported as torn, not as a visit.
    EXPECT_EQ(backup::VisitsOf(1801).Visits, 3u);
    EXPECT_EQ(backup::VisitsOf(1801).TornBytes, 1u);
    // Fewer bytes than one record make no visit.
    EXPECT_EQ(backup::VisitsOf(599).Visits, 0u);
}

// What a restore takes: visits compared as whole records, the same visit
// twice counting twice; a visit of a day the version holds otherwise counts
// as changed.
TEST(RestoreLoss, CountsWhatGoesAndWhatComesBack) {
    struct Case {
        const char* what;
        std::string current, version;
        std::size_t entered, changed, returning;
        std::uint64_t torn;
        // This is a fragment that the question text must contain, not the whole text.
        const char* question;  // a part of it
    } cases[] = {
        {"the same file", Records({{1, 'a'}, {2, 'b'}}), Records({{1, 'a'}, {2, 'b'}}), 0, 0, 0, 0,
         "この版に戻しても、今のファイルから消える記録はありません"},
        {"two entered since", Records({{1, 'a'}, {2, 'b'}, {3, 'c'}}), Records({{1, 'a'}}), 2, 0, 0, 0,
         "この版に戻すと、この版のあとに入力した 2 件が今のファイルから消えます（今のファイルはバックアップに残ります）。"},
        {"order does not matter", Records({{2, 'b'}, {1, 'a'}}), Records({{1, 'a'}, {2, 'b'}}), 0, 0, 0, 0,
         "消える記録はありません"},
        {"a visit twice, once in the version", Records({{1, 'a'}, {1, 'a'}}), Records({{1, 'a'}}), 1, 0, 0, 0,
         "入力した 1 件が"},
        {"one corrected, one entered", Records({{1, 'A'}, {2, 'b'}, {3, 'c'}}), Records({{1, 'a'}, {2, 'b'}}), 1, 1,
         0, 0, "この版のあとに入力した 1 件と、修正した 1 件の今の内容が今のファイルから消えます"},
        {"one deleted since", Records({{1, 'a'}}), Records({{1, 'a'}, {2, 'b'}}), 0, 0, 1, 0,
         "消える記録はありません（今のファイルはバックアップに残ります）。\nこの版にあって今のファイルにない 1 件が戻ります。"},
        {"no current file", "", Records({{1, 'a'}}), 0, 0, 1, 0, "消える記録はありません"},
        {"a torn tail", Records({{1, 'a'}}) + "xyz", Records({{1, 'a'}}), 0, 0, 0, 3,
         "末尾の壊れた 3 バイトが今のファイルから消えます"},
        {"torn version", Records({{1, 'a'}, {2, 'b'}}), Records({{1, 'a'}}) + "xyz", 1, 0, 0, 0, "入力した 1 件が"},
    };
    for (const Case& c : cases) {
        // The current bytes come first and the version second. A day present in both with
        // different bytes counts as Changed: day 1 as 'A' against 'a' gives Changed 1, and day 3
        // gives Entered 1. Only the current file's torn tail is counted; in the torn-version case,
        // TornBytes stays 0.
        const backup::RestoreLoss loss = backup::CompareForRestore(c.current, c.version);
        EXPECT_EQ(loss.Entered, c.entered) << c.what;
        EXPECT_EQ(loss.Changed, c.changed) << c.what;
        EXPECT_EQ(loss.Returning, c.returning) << c.what;
        EXPECT_EQ(loss.TornBytes, c.torn) << c.what;
        const std::string question = backup::RestoreQuestion(loss);
        EXPECT_NE(question.find(c.question), std::string::npos) << c.what << ": " << question;
    }
}

TEST_F(VersionList, TheLossIsReadFromDisk) {
    const std::string ledger = LedgerFileName(2026);
    const std::string version = Keep(ledger, Records({{1, 'a'}}), VersionReason::Deletion);
    // The current file now holds three visits against the version's one, so two would be lost as
    // entered.
    WriteAll(dir.File(ledger), Records({{1, 'a'}, {2, 'b'}, {3, 'c'}}));
    std::string message;
    const auto loss = backup::LossOfRestore(dir.Path(), ledger, version, message);
    ASSERT_TRUE(loss) << message;
    EXPECT_EQ(loss->Entered, 2u);
    // No version 99 exists, so no loss is returned, and the message must name that number.
    EXPECT_FALSE(backup::LossOfRestore(dir.Path(), ledger, ledger + ".000099.20261216-185254Z", message));
    EXPECT_NE(message.find("000099"), std::string::npos) << message;
}
