#include "core/backup/ChangeHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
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
