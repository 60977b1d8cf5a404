#include "core/backup/ChangeHistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ScriptedFileCalls.h"
#include "core/storage/Weekday.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

ResultRecord Visit(int day, std::int32_t investment = 1000) {
    ResultRecord r = EmptyRecord();
    r.Year = 2026;
    r.Month = 12;
    r.Day = static_cast<std::uint16_t>(day);
    r.Weekday = static_cast<std::uint16_t>(WeekdayOf(2026, 12, day));
    SetFieldText(r.ShopName, "\x83\x55\x83\x49\x83\x8B");  // ザオル
    SetFieldText(r.MachineName, "\x83\x71\x83\x5F");      // ヒダ
    r.Investment = investment;
    r.Balance = -investment;
    return r;
}

std::string Bytes(const std::vector<ResultRecord>& records) {
    std::string bytes;
    for (ResultRecord r : records) {
        r.FileIndex = 0;
        bytes.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return bytes;
}

class ChangeHistoryTest : public ::testing::Test {
protected:
    void SetUp() override { clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 16, 3}, 21, 0, 0}); }
    void TearDown() override { clock_seam::SetFixedNow(std::nullopt); }

    void Write(const std::vector<ResultRecord>& records) { WriteAll(ledger, Bytes(records)); }
    std::string Now() const { return std::filesystem::exists(ledger) ? ReadAll(ledger) : "(none)"; }
    backup::ChangeOutcome Delete(int index, const ResultRecord& shown) {
        return backup::DeleteVisit(store, history, ledger, index, shown);
    }
    backup::ChangeOutcome Correct(int index, const ResultRecord& shown, const ResultRecord& record) {
        return backup::CorrectVisit(store, history, ledger, index, shown, record);
    }

    TempFolder dir;
    std::string ledger = dir.File("2026度成績.TLR");
    DataStore store{dir.Path()};
    backup::ChangeHistory history;
    const ResultRecord a = Visit(1), b = Visit(2), c = Visit(3), d = Visit(4);
};

}  // namespace

TEST_F(ChangeHistoryTest, UndoStepsBackThroughTheRunsChangesOfTheLedger) {
    Write({a, b, c});
    const std::string original = Now();
    ASSERT_EQ(Delete(1, b).Change, LedgerChange::Done);
    ResultRecord corrected = c;
    corrected.Investment = 5000;
    ASSERT_EQ(Correct(1, c, corrected).Change, LedgerChange::Done);
    ASSERT_EQ(Now(), Bytes({a, corrected}));

    // The last change is named by the visit as it was and what was done.
    const backup::LedgerStep* last = history.Last(ledger);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Kind, backup::ChangeKind::Correction);
    EXPECT_EQ(last->Visit.Investment, 1000);
    EXPECT_EQ(history.Last(dir.File("2025度成績.TLR")), nullptr) << "another ledger has nothing to undo";

    EXPECT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
    EXPECT_EQ(Now(), Bytes({a, c}));
    ASSERT_NE(history.Last(ledger), nullptr);
    EXPECT_EQ(history.Last(ledger)->Kind, backup::ChangeKind::Deletion);
    EXPECT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
    EXPECT_EQ(Now(), original);
    EXPECT_EQ(history.Last(ledger), nullptr);
    EXPECT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::NothingToUndo);

    // Two versions from the changes and two of the ledger as each undo found
    // it: every state can still be reached from the backup window.
    EXPECT_EQ(backup::ListVersions(dir.Path(), "2026度成績.TLR").size(), 4u);
}

TEST_F(ChangeHistoryTest, VisitsEnteredAfterTheChangeSurviveItsUndo) {
    struct Case {
        const char* name;
        std::vector<ResultRecord> before;
        int deleted;
        std::vector<ResultRecord> afterUndo;
    };
    const Case cases[] = {
        {"a visit among others", {a, b, c}, 1, {a, b, c, d}},
        // Deleting the only visit removes the ledger; the new visit made it anew.
        {"the only visit", {b}, 0, {b, d}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        history.Clear();
        Write(k.before);
        ASSERT_EQ(Delete(k.deleted, k.before[static_cast<std::size_t>(k.deleted)]).Change, LedgerChange::Done);
        ASSERT_TRUE(store.AppendRecord(ledger, d));
        EXPECT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done);
        EXPECT_EQ(Now(), Bytes(k.afterUndo));
    }
}

TEST_F(ChangeHistoryTest, ALedgerChangedOtherwiseIsLeftAsItIs) {
    Write({a, b, c});
    ASSERT_EQ(Delete(0, a).Change, LedgerChange::Done);
    // Another copy of the program corrects a visit: undoing would lose it.
    ResultRecord corrected = b;
    corrected.Investment = 7000;
    ASSERT_EQ(DataStore(dir.Path()).ReplaceRecord(ledger, 0, b, corrected), LedgerChange::Done);
    const std::string changed = Now();
    EXPECT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::ChangedSince);
    EXPECT_EQ(Now(), changed);
    EXPECT_EQ(history.Last(ledger), nullptr) << "the run's older changes no longer apply either";
}

TEST_F(ChangeHistoryTest, NoVersionNoChange) {
    Write({a, b});
    const std::string original = Now();
    WriteAll(dir.File(backup::kBackupFolderName), "a file where the folder should be");
    ResultRecord corrected = b;
    corrected.Investment = 9000;
    for (const backup::ChangeOutcome& outcome : {Delete(0, a), Correct(1, b, corrected)}) {
        EXPECT_EQ(outcome.Change, LedgerChange::NotKept);
        EXPECT_NE(outcome.Message.find("バックアップ"), std::string::npos) << outcome.Message;
    }
    EXPECT_EQ(Now(), original);
    EXPECT_EQ(history.Last(ledger), nullptr);
}

TEST_F(ChangeHistoryTest, AVersionGoneMissingFailsTheUndoAndChangesNothing) {
    Write({a, b});
    ASSERT_EQ(Delete(0, a).Change, LedgerChange::Done);
    std::filesystem::remove(backup::BackupFolder(dir.Path()) + history.Last(ledger)->Version);
    const std::string now = Now();
    const backup::UndoOutcome undone = history.UndoLast(ledger);
    EXPECT_EQ(undone.Status, backup::UndoStatus::Failed);
    EXPECT_FALSE(undone.Message.empty());
    EXPECT_EQ(Now(), now);
    EXPECT_NE(history.Last(ledger), nullptr);
}

namespace {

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

// Undo puts back the very version its change made: not one picked by a time
// that a change of zone, a clock set back or two changes in one second make
// ambiguous.
TEST_F(ChangeHistoryTest, UndoHoldsAcrossAZoneChangeAClockSetBackAndOneSecond) {
    std::vector<ResultRecord> visits;
    for (int i = 0; i < 44; ++i) visits.push_back(Visit(1 + i % 28, 1000 + i));
    Write(visits);
    std::vector<std::string> states{Now()};
    clock_seam::SetFixedUnixSeconds(1797447174);
    {
        Zone tokyo("Asia/Tokyo");
        for (int i = 0; i < 31; ++i) {
            ASSERT_EQ(Delete(0, visits[static_cast<std::size_t>(i)]).Change, LedgerChange::Done);
            states.push_back(Now());
        }
    }
    {
        Zone utc("UTC");
        clock_seam::SetFixedUnixSeconds(1797447174 - 86400);  // set back a day, and the same second twice
        ASSERT_EQ(Delete(0, visits[31]).Change, LedgerChange::Done);
        ASSERT_EQ(Delete(0, visits[32]).Change, LedgerChange::Done);
        ASSERT_EQ(Now(), Bytes(std::vector<ResultRecord>(visits.begin() + 33, visits.end())));
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ(history.UndoLast(ledger).Status, backup::UndoStatus::Done) << k;
            // Back to the ledger after n deletions.
            const std::size_t n = 32 - static_cast<std::size_t>(k);
            const std::string expected =
                n <= 31 ? states[n] : Bytes(std::vector<ResultRecord>(visits.begin() + static_cast<long>(n), visits.end()));
            EXPECT_EQ(Now(), expected) << k;
        }
    }
    clock_seam::SetFixedUnixSeconds(std::nullopt);
}

// A ledger made again by an undo (its only visit had been deleted) takes the
// mode it had, under any umask.
TEST_F(ChangeHistoryTest, ALedgerMadeAgainKeepsItsMode) {
    for (mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}}) {
        history.Clear();
        Write({a});
        ::chmod(ledger.c_str(), 0600);
        const mode_t old = ::umask(mask);
        ASSERT_EQ(Delete(0, a).Change, LedgerChange::Done);
        ASSERT_FALSE(std::filesystem::exists(ledger));
        const backup::UndoOutcome undone = history.UndoLast(ledger);
        ::umask(old);
        ASSERT_EQ(undone.Status, backup::UndoStatus::Done) << undone.Message;
        EXPECT_EQ(Now(), Bytes({a}));
        struct stat st {};
        ASSERT_EQ(::stat(ledger.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << "umask " << mask;
    }
}

// A deletion whose version fails at any one of the version's file calls:
// either the version is whole and the deletion done, or the deletion is
// refused and the ledger untouched; the versions are whole either way.
TEST_F(ChangeHistoryTest, AVersionFailingAtAnyCallLeavesTheLedgerAndTheVersionsWhole) {
    Write({a, b, c});
    const std::string original = Now();
    const std::string folder = backup::BackupFolder(dir.Path());
    int failures = 0;
    for (int failAt = 0;; ++failAt) {
        history.Clear();
        Write({a, b, c});
        backup::ChangeOutcome outcome;
        bool failed = false;
        {
            ScriptedFileCalls calls;
            int n = -1;
            calls.fail = [&](const ScriptedFileCalls::Call& call) {
                // Only the calls made in the versions folder (the version's own).
                if (call.path.rfind(folder.substr(0, folder.size() - 1), 0) != 0) return false;
                if (++n != failAt) return false;
                failed = true;
                return true;
            };
            outcome = Delete(1, b);
        }
        if (!failed) break;  // past the last call
        ++failures;
        if (outcome.Change == LedgerChange::Done) {
            EXPECT_EQ(Now(), Bytes({a, c})) << failAt;
        } else {
            EXPECT_EQ(outcome.Change, LedgerChange::NotKept) << failAt;
            EXPECT_FALSE(outcome.Message.empty()) << failAt;
            EXPECT_EQ(Now(), original) << failAt;
        }
        RemoveStaleTemporaries(dir.Path());
        for (const backup::VersionInfo& v : backup::ListVersions(dir.Path(), "2026度成績.TLR"))
            EXPECT_EQ(ReadAll(v.Path), original) << failAt << ": " << v.FileName;
    }
    EXPECT_GT(failures, 8);
}
