#include "core/storage/JointWrite.h"
#include "core/platform/Paths.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/ProgramFiles.h"

namespace solbeck {

namespace {

constexpr std::string_view kJournalHead = ".joint-";
constexpr std::string_view kJournalTail = ".journal";
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kMaxJournalBytes = 1024 * 1024;

bool Plain(const std::string& path) { return path.find_first_of("\n\t") == std::string::npos; }

// Removes a file made only to be locked, when it is still an empty regular
// file that nobody is writing.
bool RemoveIfEmpty(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
    const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    const bool idle = calls.Flock(fd, LOCK_EX | LOCK_NB) == 0;
    struct stat held {};
    const bool empty = ::fstat(fd, &held) == 0 && held.st_size == 0;
    const bool removed = idle && empty && calls.Unlink(path.c_str()) == 0;
    calls.Close(fd);
    if (removed) SyncFolder(FolderOf(path));
    return removed;
}

}  // namespace

bool IsJointJournalName(std::string_view name) {
    const std::size_t size = kJournalHead.size() + 6 + kJournalTail.size();
    return name.size() == size && name.substr(0, kJournalHead.size()) == kJournalHead &&
           name.substr(size - kJournalTail.size()) == kJournalTail &&
           name.substr(kJournalHead.size(), 6).find_first_not_of(kLetters) == std::string_view::npos;
}

JointWrite::JointWrite(const std::string& folder, const std::vector<std::string>& created)
    : folder_(folder), created_(created) {
    for (const std::string& path : created_)
        if (!Plain(path)) {
            errno = EINVAL;
            return;
        }
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    FileCalls& calls = ActiveFileCalls();
    for (int attempt = 0; attempt < 100 && journal_ < 0; ++attempt) {
        std::string name(kJournalHead);
        for (int i = 0; i < 6; ++i) name += kLetters[pick(random)];
        name += kJournalTail;
        journalPath_ = folder_ + name;
        journal_ = OpenRegularFile(journalPath_, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (journal_ < 0 && errno != EEXIST) break;
    }
    if (journal_ < 0) return;
    if (calls.Flock(journal_, LOCK_EX) != 0) {
        Abandon();
        return;
    }
    std::string text = "begin\n";
    for (const std::string& path : created_) text += "created\t" + path + "\n";
    if (!WriteJournal(text) || !SyncFolder(FolderOf(journalPath_))) Abandon();
}

JointWrite::~JointWrite() {
    staged_.clear();  // uncommitted temporaries go
    if (!committed_)
        for (const std::string& path : created_) RemoveIfEmpty(path);
    Abandon();
}

void JointWrite::Abandon() {
    if (journal_ < 0) return;
    FileCalls& calls = ActiveFileCalls();
    calls.Unlink(journalPath_.c_str());
    SyncFolder(FolderOf(journalPath_));
    calls.Close(journal_);  // the lock goes last: the journal is gone by then
    journal_ = -1;
}

bool JointWrite::WriteJournal(const std::string& text) {
    FileCalls& calls = ActiveFileCalls();
    return WriteAt(journal_, text.data(), text.size(), 0) &&
           calls.Ftruncate(journal_, static_cast<off_t>(text.size())) == 0 && calls.Fsync(journal_) == 0;
}

bool JointWrite::Stage(const std::string& path, std::string_view bytes) {
    if (journal_ < 0) return false;
    auto writer = std::make_unique<AtomicFileWriter>(path);
    if (!writer->IsOpen() || !Plain(writer->TargetPath()) || !Plain(writer->TempPath()) || !writer->Append(bytes) ||
        !writer->Prepare())
        return false;
    staged_.push_back(std::move(writer));
    return true;
}

bool JointWrite::Commit(std::size_t* renamed) {
    if (renamed) *renamed = 0;
    if (journal_ < 0) return false;
    std::string text = "commit\n";
    for (const std::string& path : created_) text += "created\t" + path + "\n";
    for (const auto& w : staged_) text += "replace\t" + w->TargetPath() + "\t" + w->TempPath() + "\n";
    text += "end\n";
    if (!WriteJournal(text)) return false;
    // From here on the write is decided: a kill leaves it for the next start.
    committed_ = true;
    bool ok = true;
    for (auto& w : staged_) {
        const bool put = w->Commit();
        // A failed folder sync comes after the rename: the file is in place.
        if (w->InPlace() && renamed) ++*renamed;
        if (!put) {
            ok = false;
            break;
        }
    }
    if (!ok) committed_ = false;  // the caller puts back what was renamed
    staged_.clear();
    for (const std::string& path : created_) RemoveIfEmpty(path);
    Abandon();
    return ok;
}

int FinishJointWrites(const std::string& folder) {
    int done = 0;
    std::vector<std::string> journals;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (IsJointJournalName(e->d_name)) journals.emplace_back(e->d_name);
        ::closedir(d);
    }
    FileCalls& calls = ActiveFileCalls();
    for (const std::string& name : journals) {
        const std::string path = folder + name;
        const int fd = OpenRegularFile(path, O_RDWR | O_NOFOLLOW);
        if (fd < 0) continue;
        if (calls.Flock(fd, LOCK_EX | LOCK_NB) != 0) {  // still being written
            calls.Close(fd);
            continue;
        }
        struct stat st {};
        std::string text;
        if (::fstat(fd, &st) != 0 || st.st_nlink == 0 || static_cast<std::size_t>(st.st_size) > kMaxJournalBytes ||
            !ReadToEnd(fd, text)) {
            calls.Close(fd);
            continue;
        }
        const bool committed = text.rfind("commit\n", 0) == 0 && text.size() >= 4 &&
                               text.compare(text.size() - 4, 4, "end\n") == 0;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos) continue;
            const std::string kind = line.substr(0, tab);
            const std::string rest = line.substr(tab + 1);
            if (kind == "created" && !committed) {
                // Only ledgers are ever made to be locked.
                if (IsLedgerFileName(FileNameOf(rest)) && RemoveIfEmpty(rest)) ++done;
            } else if (kind == "replace" && committed) {
                const std::size_t tab2 = rest.find('\t');
                if (tab2 == std::string::npos) continue;
                const std::string target = rest.substr(0, tab2);
                const std::string temp = rest.substr(tab2 + 1);
                // Only a temporary of that very file, beside it, and a real file.
                struct stat ts {};
                if (FolderOf(temp) != FolderOf(target) ||
                    !IsTemporaryNameOf(FileNameOf(temp), FileNameOf(target)) || ::lstat(temp.c_str(), &ts) != 0 ||
                    !S_ISREG(ts.st_mode))
                    continue;
                if (calls.Rename(temp.c_str(), target.c_str()) == 0) {
                    SyncFolder(FolderOf(target));
                    ++done;
                }
            }
        }
        if (calls.Unlink(path.c_str()) == 0) SyncFolder(FolderOf(path));
        calls.Close(fd);
    }
    return done;
}

}  // namespace solbeck
