#include "core/backup/ChangeHistory.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

#include "core/backup/Versions.h"
#include "core/platform/FileHead.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/LedgerLock.h"

namespace solbeck::backup {

namespace {

constexpr std::size_t kMaxLedgerBytes = 256u * 1024 * 1024;

// "/a/b/2026度成績.TLR" → "/a/b/" and "2026度成績.TLR".
std::string FolderPart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}
std::string NamePart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::size_t HashOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

// The ledger's bytes under a shared lock; empty when there is no ledger.
std::string LedgerBytes(const std::string& path) {
    std::string bytes;
    LedgerLock ledger(path, O_RDONLY, LOCK_SH);
    if (ledger.IsOpen() && !ReadToEnd(ledger.Fd(), bytes)) bytes.clear();
    return bytes;
}

ChangeOutcome Change(ChangeHistory& history, const std::string& ledgerPath, ChangeKind kind,
                     const ResultRecord& shown, const std::function<LedgerChange(const BeforeRewrite&)>& change) {
    ChangeOutcome outcome;
    const std::string folder = FolderPart(ledgerPath);
    const std::string fileName = NamePart(ledgerPath);
    std::string version;
    outcome.Change = change([&] {
        const Result kept = KeepVersion(folder, fileName);
        if (!kept.Ok) outcome.Message = kept.Message;
        version = kept.Version;
        return kept.Ok;
    });
    if (outcome.Change == LedgerChange::Done && !version.empty()) {
        LedgerStep step;
        step.LedgerPath = ledgerPath;
        step.Version = version;
        step.Kind = kind;
        step.Visit = shown;
        history.Remember(std::move(step));
    }
    return outcome;
}

}  // namespace

const LedgerStep* ChangeHistory::Last(const std::string& ledgerPath) const {
    const auto it = std::find_if(steps_.rbegin(), steps_.rend(),
                                 [&](const LedgerStep& s) { return s.LedgerPath == ledgerPath; });
    return it == steps_.rend() ? nullptr : &*it;
}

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

    const std::string folder = FolderPart(ledgerPath);
    const std::string fileName = NamePart(ledgerPath);
    const std::string versionPath = BackupFolder(folder) + step.Version;
    std::optional<std::string> restored = ReadFileHead(versionPath, kMaxLedgerBytes + 1);
    if (!restored || restored->size() > kMaxLedgerBytes) {
        outcome.Status = UndoStatus::Failed;
        outcome.Message = "バックアップ「" + versionPath + "」を読めません";
        return outcome;
    }
    // A deletion of the only visit removed the ledger; a visit entered since
    // has made it anew.
    LedgerLock ledger(ledgerPath, step.SizeAfter == 0 ? O_RDWR | O_CREAT : O_RDWR, LOCK_EX);
    std::string now;
    if (!ledger.IsOpen() || !ReadToEnd(ledger.Fd(), now)) {
        outcome.Status = UndoStatus::Failed;
        outcome.Message = "「" + ledgerPath + "」を読めません";
        return outcome;
    }
    // Visits appended since stay; anything else changed means this run's
    // changes no longer apply, and only the backup window can go back.
    if (now.size() < step.SizeAfter || (now.size() - step.SizeAfter) % kRecordSize != 0 ||
        HashOf(std::string_view(now).substr(0, step.SizeAfter)) != step.HashAfter) {
        dropThisLedger();
        outcome.Status = UndoStatus::ChangedSince;
        return outcome;
    }
    if (!now.empty()) {
        const Result kept = KeepVersion(folder, fileName);
        if (!kept.Ok) {
            outcome.Status = UndoStatus::Failed;
            outcome.Message = kept.Message;
            return outcome;
        }
    }
    restored->append(now, step.SizeAfter, std::string::npos);
    if (!WriteFileAtomically(ledgerPath, *restored)) {
        if (now.empty()) ::unlink(ledgerPath.c_str());  // made only to be locked
        outcome.Status = UndoStatus::Failed;
        outcome.Message = "「" + ledgerPath + "」を書き換えられません";
        return outcome;
    }
    steps_.erase(std::next(it).base());
    outcome.Status = UndoStatus::Done;
    return outcome;
}

ChangeOutcome DeleteVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                          const ResultRecord& shown) {
    return Change(history, ledgerPath, ChangeKind::Deletion, shown, [&](const BeforeRewrite& before) {
        return store.DeleteRecord(ledgerPath, index, shown, before);
    });
}

ChangeOutcome CorrectVisit(const DataStore& store, ChangeHistory& history, const std::string& ledgerPath, int index,
                           const ResultRecord& shown, const ResultRecord& record) {
    return Change(history, ledgerPath, ChangeKind::Correction, shown, [&](const BeforeRewrite& before) {
        return store.ReplaceRecord(ledgerPath, index, shown, record, before);
    });
}

}  // namespace solbeck::backup
