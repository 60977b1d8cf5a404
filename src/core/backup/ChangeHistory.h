#pragma once
// The deletions and corrections made during this run, and their undoing.
//
// A deletion or a correction keeps a version of the ledger first (Versions.h,
// in the ledger folder's バックアップ) while it holds the ledger's lock; a
// version that cannot be written stops the change. Once done, the change is
// remembered with the ledger as it left it (size and hash).
//
// Undoing the last change of a ledger puts back the very version that change
// made (by its file name), all under the ledger's exclusive lock, provided the
// ledger is still as the change left it, or only has visits appended since
// (those stay, after the restored ones). The ledger as it was before the undo
// becomes a version itself, so an undo can be undone from the backup window.
// Several undos step back through the run's changes of that ledger.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/DataStore.h"
#include "core/storage/ResultRecord.h"

namespace solbeck::backup {

enum class ChangeKind { Deletion, Correction };

struct LedgerStep {
    std::string LedgerPath;  // full path of the ledger
    std::string Version;     // the version kept just before the change
    ChangeKind Kind = ChangeKind::Deletion;
    ResultRecord Visit{};    // the visit deleted, or as it was before the correction
    // The ledger as the change left it (0 bytes when the change removed it).
    std::uint64_t SizeAfter = 0;
    std::size_t HashAfter = 0;
};

struct ChangeOutcome {
    LedgerChange Change = LedgerChange::Failed;
    std::string Message;  // with NotKept: what failed, Japanese UTF-8
    // Done, but the folder could not be synced after it: Warning tells the
    // player (the change is remembered all the same).
    std::string Warning;
};

enum class UndoStatus {
    Done,
    NothingToUndo,
    ChangedSince,  // the ledger was changed otherwise since: nothing written
    Failed,        // a file could not be read or written: nothing changed
};

struct UndoOutcome {
    UndoStatus Status = UndoStatus::NothingToUndo;
    std::string Message;  // with Failed: what failed, Japanese UTF-8
    std::string Warning;  // with Done: on disk, but the folder could not be synced
};

class ChangeHistory {
public:
    // The change undo would take back for this ledger, or null.
    const LedgerStep* Last(const std::string& ledgerPath) const;
    UndoOutcome UndoLast(const std::string& ledgerPath);

    // Adds a change just made; reads the ledger as it now is.
    void Remember(LedgerStep step);
    // Adds a change just made whose SizeAfter and HashAfter are filled in.
    void RememberAsIs(LedgerStep step);
    void Clear() { steps_.clear(); }

private:
    std::vector<LedgerStep> steps_;  // oldest first
};

// Whether undoing step would be done now: the ledger is as the change left
// it, or has only visits appended since. Read under a shared lock; the undo
// itself checks again under the exclusive one.
bool StillApplies(const LedgerStep& step);

// DataStore::DeleteRecord and ReplaceRecord with a version kept first and the
// change remembered in history.
ChangeOutcome DeleteVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                          const ResultRecord& shown);
ChangeOutcome CorrectVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                           const ResultRecord& shown, const ResultRecord& record);

}  // namespace solbeck::backup
