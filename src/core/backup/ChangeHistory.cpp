#include "core/backup/ChangeHistory.h"
#include "core/platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/backup/Versions.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/LedgerLock.h"

namespace solbeck::backup {

namespace {

std::size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The ledger's bytes under a shared lock; empty when there is no ledger.
std::string LedgerBytes(const std::string& path) {
    std::string bytes;
    LedgerLock ledger(path, O_RDONLY, LOCK_SH);
    if (ledger.IsOpen() && (!WithinLedgerBound(ledger.Fd()) || !ReadToEnd(ledger.Fd(), bytes))) bytes.clear();
    return bytes;
}

// The rule of UndoLast: the bytes the change left, then whole records.
bool StillAppliesTo(const LedgerStep& step, std::string_view now) {
    return now.size() >= step.SizeAfter && (now.size() - step.SizeAfter) % kRecordSize == 0 &&
           HashOf(now.substr(0, step.SizeAfter)) == step.HashAfter;
}

ChangeOutcome Change(ChangeHistory& history, const std::string& ledgerPath, ChangeKind kind,
                     const ResultRecord& shown,
                     const std::function<LedgerChange(const BeforeRewrite&, std::string*, bool*)>& change) {
    ChangeOutcome outcome;
    const std::string folder = FolderOf(ledgerPath);
    const std::string fileName = FileNameOf(ledgerPath);
    std::string version;
    std::string after;  // the ledger as the change left it, taken under its lock
    bool unsynced = false;
    outcome.Change = change([&] {
        const Result kept = KeepVersion(
            folder, fileName, kind == ChangeKind::Deletion ? VersionReason::Deletion : VersionReason::Correction);
        if (!kept.Ok) outcome.Message = kept.Message;
        version = kept.Version;
        return kept.Ok;
    }, &after, &unsynced);
    if (outcome.Change == LedgerChange::Done && unsynced) outcome.Warning = NotDurableWarning(ledgerPath);
    if (outcome.Change == LedgerChange::Done && !version.empty()) {
        LedgerStep step;
        step.LedgerPath = ledgerPath;
        step.Version = version;
        step.Kind = kind;
        step.Visit = shown;
        // Not read again afterwards: a visit another writer appended in
        // between would count as part of the change, and an undo would drop it.
        step.SizeAfter = after.size();
        step.HashAfter = HashOf(after);
        history.RememberAsIs(std::move(step));
    }
    return outcome;
}

}  // namespace

const LedgerStep* ChangeHistory::Last(const std::string& ledgerPath) const {
    const auto it = std::find_if(steps_.rbegin(), steps_.rend(),
                                 [&](const LedgerStep& s) { return s.LedgerPath == ledgerPath; });
    return it == steps_.rend() ? nullptr : &*it;
}

void ChangeHistory::RememberAsIs(LedgerStep step) { steps_.push_back(std::move(step)); }

void ChangeHistory::Remember(LedgerStep step) {
    const std::string bytes = LedgerBytes(step.LedgerPath);
    step.SizeAfter = bytes.size();
    step.HashAfter = HashOf(bytes);
    steps_.push_back(std::move(step));
}

UndoOutcome ChangeHistory::UndoLast(const std::string& ledgerPath) {
    UndoOutcome outcome;
    const auto it = std::find_if(steps_.rbegin(), steps_.rend(),
                                 [&](const LedgerStep& s) { return s.LedgerPath == ledgerPath; });
    if (it == steps_.rend()) return outcome;
    const LedgerStep step = *it;
    const auto dropThisLedger = [&] {
        std::erase_if(steps_, [&](const LedgerStep& s) { return s.LedgerPath == ledgerPath; });
    };
    const auto fail = [&](std::string message) {
        outcome.Status = UndoStatus::Failed;
        outcome.Message = std::move(message);
        return outcome;
    };

    const std::string folder = FolderOf(ledgerPath);
    const std::string fileName = FileNameOf(ledgerPath);
    FinishJointWrites(folder);  // as every writer does, before it writes
    // Everything from here on under the ledger's exclusive lock: the check that
    // the ledger is as the change left it, the visits appended since (read
    // from the file as it is now), the version kept and the rewrite. A
    // deletion of the only visit removed the ledger; the lock makes it again
    // (never through a link that leads nowhere) unless a visit entered since
    // has.
    struct stat before {};
    const bool existed = ::lstat(ledgerPath.c_str(), &before) == 0;
    LedgerLock ledger(ledgerPath, step.SizeAfter == 0 ? O_RDWR | O_CREAT : O_RDWR, LOCK_EX);
    std::string now;
    if (!ledger.IsOpen() || !WithinLedgerBound(ledger.Fd()) || !ReadToEnd(ledger.Fd(), now))
        return fail(LedgerReadProblem(ledgerPath, errno));
    const bool madeEmpty = !existed && now.empty();
    const auto removeMade = [&] {
        if (madeEmpty) ::unlink(ledgerPath.c_str());  // made only to be locked
    };
    // Visits appended since stay; anything else changed means this run's
    // changes no longer apply, and only the backup window can go back.
    if (!StillAppliesTo(step, now)) {
        removeMade();
        dropThisLedger();
        outcome.Status = UndoStatus::ChangedSince;
        return outcome;
    }
    // The very version the change made, read under the lock too.
    std::string message;
    std::optional<VersionContent> restored = ReadVersion(folder, step.Version, message);
    if (!restored) {
        removeMade();
        return fail(message);
    }
    if (!now.empty()) {
        const Result kept = KeepVersion(folder, fileName, VersionReason::Undo);
        if (!kept.Ok) return fail(kept.Message);
    } else if (madeEmpty) {
        ::fchmod(ledger.Fd(), restored->Mode);  // made anew with the mode it had
    }
    restored->Bytes.append(now, step.SizeAfter, std::string::npos);
    bool inPlace = false;
    if (!WriteFileAtomically(ledgerPath, restored->Bytes, {}, &inPlace)) {
        if (!inPlace) {
            removeMade();
            return fail("「" + ledgerPath + "」を書き換えられません");
        }
        // On disk all the same: the undo is done and the history follows it.
        outcome.Warning = NotDurableWarning(ledgerPath);
    }
    steps_.erase(std::next(it).base());
    outcome.Status = UndoStatus::Done;
    return outcome;
}

ChangeOutcome DeleteVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                          const ResultRecord& shown) {
    return Change(history, ledgerPath, ChangeKind::Deletion, shown,
                  [&](const BeforeRewrite& before, std::string* after, bool* unsynced) {
                      return store.DeleteRecord(ledgerPath, index, shown, before, after, unsynced);
                  });
}

ChangeOutcome CorrectVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                           const ResultRecord& shown, const ResultRecord& record) {
    return Change(history, ledgerPath, ChangeKind::Correction, shown,
                  [&](const BeforeRewrite& before, std::string* after, bool* unsynced) {
                      return store.ReplaceRecord(ledgerPath, index, shown, record, before, after, unsynced);
                  });
}

bool StillApplies(const LedgerStep& step) { return StillAppliesTo(step, LedgerBytes(step.LedgerPath)); }

}  // namespace solbeck::backup
