/*
 * Carries out the all-or-none replacement of several ledgers, and the recovery of one cut off by a
 * kill. A JointWrite makes a locked journal with a random name and records in it the files made
 * only to be locked. It stages each new content through an AtomicFileWriter, then rewrites the
 * journal as a complete commit list before renaming the temporaries in place; Commit or
 * destruction removes the journal again. FinishJointWrites runs before any ledger write and reads
 * every unlocked journal left in the folder. An uncommitted journal only drops its empty created
 * files, while a committed one has each ledger renamed in place or merged into under its ledger
 * lock.
 */
#include "core/storage/JointWrite.h"
#include "core/platform/FixedHash.h"
#include "core/platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/LedgerMerge.h"
#include "core/backup/Versions.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

namespace {

// A journal name is these two around six characters drawn from kLetters, 7 + 6 + 8 = 21 bytes in
// all.
constexpr std::string_view kJournalHead = ".joint-";
constexpr std::string_view kJournalTail = ".journal";
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Journals larger than 1 MiB are left unread and in place by FinishJointWrites.
constexpr std::size_t kMaxJournalBytes = 1024 * 1024;
// When it cannot be told whether anyone still has an empty journal open, the journal is taken as a
// live writer's until it is 600 seconds old.
constexpr time_t kYoungJournalSeconds = 10 * 60;

// Journal lines are split on newlines and tabs, so a path holding either would break its line;
// such paths are refused.
bool Plain(const std::string& path) { return path.find_first_of("\n\t") == std::string::npos; }

// Removes a file made only to be locked, when it is still an empty regular
// file that nobody is writing.
bool RemoveIfEmpty(const std::string& path) {
    struct stat st {};
    // Checked by name first without following a link, so a link, a folder or a file with content
    // is never opened.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
    const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    // The nonblocking exclusive lock succeeds only when no other descriptor holds a lock on the
    // file, so a writer that has locked it keeps it.
    const bool idle = calls.Flock(fd, LOCK_EX | LOCK_NB) == 0;
    struct stat held {};
    // The size is read again through the locked descriptor, so content written between the lstat
    // and the lock keeps the file.
    const bool empty = ::fstat(fd, &held) == 0 && held.st_size == 0;
    const bool removed = idle && empty && calls.Unlink(path.c_str()) == 0;
    calls.Close(fd);
    // The folder sync makes the removal durable.
    if (removed) SyncFolder(FolderOf(path));
    return removed;
}

}  // namespace

bool IsJointJournalName(std::string_view name) {
    // The size is 7 + 6 + 8 = 21 bytes, and only the six middle bytes are checked against
    // kLetters.
    const std::size_t size = kJournalHead.size() + 6 + kJournalTail.size();
    return name.size() == size && name.substr(0, kJournalHead.size()) == kJournalHead &&
           name.substr(size - kJournalTail.size()) == kJournalTail &&
           name.substr(kJournalHead.size(), 6).find_first_not_of(kLetters) == std::string_view::npos;
}

JointWrite::JointWrite(const std::string& folder, const std::vector<std::string>& created)
    : folder_(folder), created_(created) {
    // A created path that is not plain leaves the journal unmade, so IsOpen is false and errno is
    // EINVAL.
    for (const std::string& path : created_)
        if (!Plain(path)) {
            errno = EINVAL;
            return;
        }
    // The engine is seeded once per process and shared by every JointWrite.
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    FileCalls& calls = ActiveFileCalls();
    // With O_EXCL, a name already taken fails with EEXIST and a fresh name is tried, at most 100
    // times; any other error ends the attempts.
    for (int attempt = 0; attempt < 100 && journal_ < 0; ++attempt) {
        std::string name(kJournalHead);
        for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
        name += kJournalTail;
        // folder_ is joined directly, so it must end in '/'.
        journalPath_ = folder_ + name;
        journal_ = OpenRegularFile(journalPath_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (journal_ < 0 && errno != EEXIST) break;
    }
    if (journal_ < 0) return;
    // Between the create and this lock, the journal is empty and unlocked. FinishJointWrites
    // leaves such a journal alone while it is open for writing or young.
    if (calls.Flock(journal_, LOCK_EX) != 0) {
        Abandon();
        return;
    }
    // The begin record lists the created files, so a kill before commit still lets
    // FinishJointWrites remove them while they are empty.
    std::string text = "begin\n";
    for (const std::string& path : created_) text += "created\t" + path + "\n";
    // Both the journal's content and its folder entry are synced; without this, a crash could lose
    // the record of the created files.
    if (!WriteJournal(text) || !SyncFolder(FolderOf(journalPath_))) Abandon();
}

JointWrite::~JointWrite() {
    staged_.clear();  // uncommitted temporaries go
    // Only an uncommitted write drops the created files, because a committed one may have renamed
    // a new ledger over them.
    if (!committed_)
        for (const std::string& path : created_) RemoveIfEmpty(path);
    Abandon();
}

void JointWrite::Abandon() {
    if (journal_ < 0) return;
    FileCalls& calls = ActiveFileCalls();
    // The journal is unlinked while its lock is still held, so a reader that locks it afterwards
    // sees st_nlink zero and skips it.
    calls.Unlink(journalPath_.c_str());
    SyncFolder(FolderOf(journalPath_));
    calls.Close(journal_);  // the lock goes last: the journal is gone by then
    journal_ = -1;
}

bool JointWrite::WriteJournal(const std::string& text) {
    FileCalls& calls = ActiveFileCalls();
    // The text is written at offset 0 and truncated to its exact length, so no tail of the earlier
    // 6-byte begin text can remain. The fsync makes it durable before the caller goes on.
    return WriteAt(journal_, text.data(), text.size(), 0) &&
           calls.Ftruncate(journal_, static_cast<off_t>(text.size())) == 0 && calls.Fsync(journal_) == 0;
}

bool JointWrite::Stage(const std::string& path, std::string_view bytes, std::string_view asRead,
                       const std::string& version) {
    if (journal_ < 0) return false;
    auto writer = std::make_unique<AtomicFileWriter>(path);
    // The target path, the temp path and the version all go into a tab-separated journal line, so
    // each must be plain. Prepare must also succeed before the file counts as staged.
    if (!writer->IsOpen() || !Plain(writer->TargetPath()) || !Plain(writer->TempPath()) || !Plain(version) ||
        !writer->Append(bytes) || !writer->Prepare())
        return false;
    char hash[17];
    // Sixteen hex digits plus the NUL fill the 17 bytes. With an asRead of 128 bytes, the identity
    // reads 128, a tab, the hash, a tab and the version.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(FixedHash(asRead)));
    staged_.push_back({std::move(writer), std::to_string(asRead.size()) + "\t" + hash + "\t" + version});
    return true;
}

bool JointWrite::Commit(std::size_t* renamed) {
    if (renamed) *renamed = 0;
    if (journal_ < 0) return false;
    std::string text = "commit\n";
    for (const std::string& path : created_) text += "created\t" + path + "\n";
    // Each replace line has six fields (kind, target, temp, size, hash, version), which is the
    // count IdentityOf expects.
    for (const Staged& s : staged_)
        text += "replace\t" + s.Writer->TargetPath() + "\t" + s.Writer->TempPath() + "\t" + s.Identity + "\n";
    // FinishJointWrites treats the journal as committed only when it starts with commit and ends
    // with end, so a commit text cut off mid-write stays uncommitted.
    text += "end\n";
    if (!WriteJournal(text)) return false;
    // From here on the write is decided: a kill leaves it for the next start.
    committed_ = true;
    bool ok = true;
    // Renames run in staged order and stop at the first failure. renamed then counts the files
    // already in place, for example 1 when the second of three fails.
    for (Staged& s : staged_) {
        const bool put = s.Writer->Commit();
        // A failed folder sync comes after the rename: the file is in place.
        if (s.Writer->InPlace() && renamed) ++*renamed;
        if (!put) {
            ok = false;
            break;
        }
    }
    if (!ok) committed_ = false;  // the caller puts back what was renamed
    staged_.clear();
    // A created file that a rename replaced usually holds content and so stays; a created file
    // that was never staged goes.
    for (const std::string& path : created_) RemoveIfEmpty(path);
    // A kill before this point leaves a committed journal whose renamed temporaries are gone, so
    // recovery skips those lines.
    Abandon();
    return ok;
}

namespace {

// Splits on every tab and keeps empty fields: a, tab, tab, b gives three fields, and a line
// without a tab gives one.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string RealPathOf(const std::string& path) {
    char buf[PATH_MAX];
    // The result is empty on any failure, and NameInFolder rejects an empty real folder.
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}

// The name of path when it lies directly in the folder whose real path is
// realFolder and is itself no link (a missing file is no link); empty otherwise.
std::string NameInFolder(const std::string& path, const std::string& realFolder) {
    const std::string name = FileNameOf(path);
    // The folder part is compared after resolving links, so a folder path that is a link resolving
    // to the data folder still counts, while one leading elsewhere does not.
    if (name.empty() || name == "." || name == ".." || realFolder.empty() || RealPathOf(FolderOf(path)) != realFolder)
        return "";
    struct stat st {};
    // A missing file passes. An existing link, folder or device does not, since lstat does not
    // follow links.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "";
    return name;
}

// A regular file read whole within the ledger bound, never through a link.
bool ReadBounded(const std::string& path, std::string& bytes) {
    const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    // The size bound is checked on the open descriptor before reading, so an oversized file takes
    // no memory.
    const bool ok = WithinLedgerBound(fd) && ReadToEnd(fd, bytes);
    ActiveFileCalls().Close(fd);
    return ok;
}

struct Identity {
    std::uint64_t Size = 0;
    std::uint64_t Hash = 0;
    std::string Version;
};

std::optional<Identity> IdentityOf(const std::vector<std::string>& fields) {
    if (fields.size() != 6) return std::nullopt;  // a journal of an earlier build
    Identity id;
    char* end = nullptr;
    // The size field must be non-empty and consumed whole as decimal. The hash field must be
    // exactly 16 characters, all taken by strtoull in base 16.
    id.Size = std::strtoull(fields[3].c_str(), &end, 10);
    if (fields[3].empty() || *end != '\0') return std::nullopt;
    id.Hash = std::strtoull(fields[4].c_str(), &end, 16);
    if (fields[4].size() != 16 || *end != '\0') return std::nullopt;
    id.Version = fields[5];
    return id;
}

bool Matches(std::string_view bytes, const Identity& id) {
    return bytes.size() == id.Size && FixedHash(bytes) == id.Hash;
}

// Puts one ledger of a committed journal in place: by rename when the ledger
// is still the one the write read, else by applying the write's changes onto
// it. folder ends in '/'; name and tempName lie directly in it.
bool FinishLedger(const std::string& folder, const std::string& name, const std::string& tempName,
                  const std::optional<Identity>& id, std::vector<std::string>& notes) {
    const std::string target = folder + name;
    const std::string temp = folder + tempName;
    FileCalls& calls = ActiveFileCalls();
    // The ledger is locked exclusively (and created when missing) for the whole finish, so no
    // other writer changes it between this read and the rename or the merge.
    LedgerLock lock(target, O_RDWR | O_CREAT | O_NOFOLLOW, LOCK_EX);
    std::string now;
    if (!lock.IsOpen() || !WithinLedgerBound(lock.Fd()) || !ReadToEnd(lock.Fd(), now)) {
        notes.push_back("途中で止まった読み込みを「" + target + "」に書けませんでした（" + LedgerReadProblem(target, errno) +
                        "）。読み込み前の台帳はバックアップにあります");
        return false;
    }
    // When the ledger is unchanged since the write read it, the staged temporary is simply renamed
    // over it.
    if (id && Matches(now, *id)) {
        if (calls.Rename(temp.c_str(), target.c_str()) != 0) {
            notes.push_back("途中で止まった読み込みを「" + target + "」に書けませんでした（" + std::strerror(errno) +
                            "）。読み込み前の台帳はバックアップにあります");
            return false;
        }
        SyncFolder(folder);
        return true;
    }
    std::string staged;
    // Without the staged bytes there is nothing to apply, so the temporary is kept.
    if (!ReadBounded(temp, staged)) return false;
    // The ledger as the write read it: nothing, the start of the new file
    // (an import only adds), or the version kept of it.
    std::optional<std::string> asRead;
    // The first match wins. A recorded size of 0 means an empty base; staged bytes starting with a
    // prefix of the recorded size and hash mean an append-only import; otherwise the named kept
    // version is used if it matches; else there is no base. A version name holding a slash is
    // never looked up.
    if (id && id->Size == 0) {
        asRead = std::string();
    } else if (id && id->Size <= staged.size() && Matches(std::string_view(staged).substr(0, id->Size), *id)) {
        asRead = staged.substr(0, id->Size);
    } else if (id && !id->Version.empty() && id->Version.find('/') == std::string::npos) {
        std::string message;
        if (std::optional<backup::VersionContent> kept = backup::ReadVersion(folder, id->Version, message);
            kept && Matches(kept->Bytes, *id))
            asRead = std::move(kept->Bytes);
    }
    const MergeResult merged =
        MergeLedgerChanges(now, asRead ? std::optional<std::string_view>(*asRead) : std::nullopt, staged);
    bool ok = true;
    // now is cut to whole records before comparing: with records of R bytes and now holding 3R + 5
    // bytes, only the first 3R count. An equal merge writes nothing and keeps no version.
    if (merged.Bytes != now.substr(0, now.size() / kRecordSize * kRecordSize)) {
        // A version of the current ledger is kept before it is overwritten; if none can be kept,
        // the ledger is left untouched.
        const backup::Result kept = backup::KeepVersion(folder, name, backup::VersionReason::Import);
        if (!kept.Ok) {
            notes.push_back(kept.Message + "。途中で止まった読み込みを「" + target + "」に足していません");
            ok = false;
        } else if (!WriteFileAtomically(target, merged.Bytes)) {
            notes.push_back("途中で止まった読み込みを「" + target + "」に足せませんでした（" + std::strerror(errno) + "）");
            ok = false;
        }
    }
    if (merged.Superseded > 0)
        notes.push_back("「" + target + "」: 途中で止まった読み込みの修正 " + std::to_string(merged.Superseded) +
                        " 件は、その後に変わった記録のものなので、後の変更のままにしました");
    // The temporary is removed whatever the merge's outcome, so the same changes are never applied
    // twice.
    calls.Unlink(temp.c_str());
    SyncFolder(folder);
    return ok;
}

}  // namespace

int FinishJointWrites(const std::string& folderIn, std::vector<std::string>* notesOut) {
    const std::string folder = WithSlash(folderIn);
    const std::string realFolder = RealPathOf(folder);
    std::vector<std::string> notes;
    int done = 0;
    std::vector<std::string> journals;
    // A folder that cannot be opened yields no journals.
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (IsJointJournalName(e->d_name)) journals.emplace_back(e->d_name);
        ::closedir(d);
    }
    // Sorting makes journals run in name order, independent of readdir order.
    std::sort(journals.begin(), journals.end());
    FileCalls& calls = ActiveFileCalls();
    for (const std::string& journalName : journals) {
        const std::string path = folder + journalName;
        // Read only: the lock needs no more, and a writer still holding it
        // open is told apart from this reader.
        const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
        if (fd < 0) continue;
        if (calls.Flock(fd, LOCK_EX | LOCK_NB) != 0) {  // still being written
            calls.Close(fd);
            continue;
        }
        struct stat st {};
        std::string text;
        // st_nlink zero means the writer removed the journal after this open. An oversized or
        // unreadable journal is skipped and left in place.
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0 || static_cast<std::size_t>(st.st_size) > kMaxJournalBytes ||
            !ReadToEnd(fd, text)) {
            calls.Close(fd);
            continue;
        }
        // Empty: perhaps a writer between making its journal and locking it,
        // which still has it open.
        const int open = text.empty() ? OpenForWritingByAnyone(path) : 0;
        // The journal is skipped while a writer has it open, or, when that cannot be told, while
        // it is younger than 600 seconds. Otherwise an empty journal has no lines and is just
        // removed below.
        if (open == 1 || (open < 0 && ::time(nullptr) - st.st_mtime < kYoungJournalSeconds)) {
            calls.Close(fd);
            continue;
        }
        // Both markers are required, so begin text, or a commit text cut off before its end line,
        // counts as uncommitted.
        const bool committed = text.rfind("commit\n", 0) == 0 && text.size() >= 4 &&
                               text.compare(text.size() - 4, 4, "end\n") == 0;
        bool strange = false;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const std::vector<std::string> fields = Fields(line);
            if (fields.size() == 1) continue;  // begin, commit, end
            const std::string& kind = fields[0];
            if (kind == "created" && fields.size() == 2) {
                // Only ledgers are ever made to be locked.
                const std::string name = NameInFolder(fields[1], realFolder);
                if (name.empty() || !IsLedgerFileName(name)) {
                    strange = true;
                } else if (!committed && RemoveIfEmpty(folder + name)) {
                    ++done;
                }
            } else if (kind == "replace" && (fields.size() == 3 || fields.size() == 6)) {
                // Only a ledger of the folder and a temporary of that very
                // file beside it, both real files.
                const std::string name = NameInFolder(fields[1], realFolder);
                const std::string tempName = NameInFolder(fields[2], realFolder);
                struct stat ts {};
                if (name.empty() || tempName.empty() || !IsLedgerFileName(name) ||
                    !IsTemporaryNameOf(tempName, name)) {
                    strange = true;
                } else if (committed && ::lstat((folder + tempName).c_str(), &ts) == 0 && S_ISREG(ts.st_mode) &&
                           FinishLedger(folder, name, tempName, IdentityOf(fields), notes)) {
                    ++done;
                }
            } else {
                strange = true;
            }
        }
        // One note is written per journal, however many of its lines were out of bounds.
        if (strange)
            notes.push_back("「" + path +
                            "」はデータフォルダの外のファイルやリンク、台帳でないファイルを指しているので、その部分には手を付けずに消しました");
        // The journal is removed whatever each line's outcome, so it is acted on once. Its lock is
        // held until it is gone, as in Abandon.
        if (calls.Unlink(path.c_str()) == 0) SyncFolder(folder);
        calls.Close(fd);
    }
    // Notes are appended after any the caller already holds.
    if (notesOut) notesOut->insert(notesOut->end(), notes.begin(), notes.end());
    return done;
}
}  // namespace solbeck
