#include "core/storage/ProgramFiles.h"

#include "core/platform/Digits.h"
#include "core/platform/Paths.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"
#include "core/storage/JointWrite.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <cstring>
#include <ctime>
#include <optional>
#include <utility>
#include <vector>

namespace solbeck {

namespace {

constexpr std::string_view kLedgerSuffix = "度成績.TLR";

// ASCII letters only, whatever the process locale says of other bytes.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The fixed names earlier versions used for their temporaries.
bool IsEarlierTemporaryName(std::string_view name) {
    if (name == "DataFile.Tmp") return true;
    for (NameField list : kNameFields)
        if (name == std::string(NameListFileName(list)) + ".new") return true;
    return name == std::string(kSystemSettingsFile) + ".new";
}

// The file a temporary of this program was made for, or empty.
std::string TemporaryTarget(std::string_view name) {
    constexpr std::size_t kTail = 11;  // ".new-" and six letters
    if (name.size() <= 1 + kTail || name[0] != '.') return "";
    const std::string target(name.substr(1, name.size() - 1 - kTail));
    // Tolmira.INI is only ever read: no temporary is made for it.
    const bool kept = IsProgramDataFileName(target) && !SameAsciiIgnoringCase(target, kIniFile);
    return kept && IsTemporaryNameOf(name, target) ? target : "";
}

// Whether some process holds the lock of the ledger at path (it is writing).
bool LedgerBusy(const std::string& path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    const bool busy = calls.Flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    calls.Close(fd);
    return busy;
}

// A temporary or a partial version younger than this may still be written
// by a writer that holds no lock we could ask (a name list's, the machine
// table's): it is left for a later start.
constexpr time_t kStaleAgeSeconds = 10 * 60;

// Whether the writer of the temporary or partial version at path is gone: the
// ledger it belongs to (ledgerPath, empty for another file) is locked by
// nobody, and nobody has the file open for writing; one of another file must
// be old as well.
bool WriterGone(const std::string& path, const std::string& ledgerPath) {
    if (!ledgerPath.empty() && LedgerBusy(ledgerPath)) return false;
    if (ledgerPath.empty()) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || ::time(nullptr) - st.st_mtime < kStaleAgeSeconds) return false;
    }
    return OpenForWritingByAnyone(path) != 1;
}

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Removes the stale temporaries in folder (ending in '/'): of every file of
// the program, or only those made for onlyTarget (a ledger's real file).
int RemoveIn(const std::string& folder, const std::string& onlyTarget) {
    int removed = 0;
    for (const std::string& name : Entries(folder)) {
        std::string target = onlyTarget;
        if (onlyTarget.empty()) {
            target = TemporaryTarget(name);
            if (target.empty() && !IsEarlierTemporaryName(name)) continue;
        } else if (!IsTemporaryNameOf(name, onlyTarget)) {
            continue;
        }
        const std::string path = folder + name;
        if (!IsRegularFile(path)) continue;
        const bool ledger = !onlyTarget.empty() || IsLedgerFileName(target);
        if (!WriterGone(path, ledger && !target.empty() ? folder + target : std::string())) continue;
        if (ActiveFileCalls().Unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

constexpr std::string_view kMkstempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A kept name, '.' and the rest of a version's name: digits, '-', '.', 'Z',
// and after the 'Z' perhaps a reason: '.' and a few lowercase ASCII letters.
bool IsOwnDataFileName(std::string_view name) {
    return IsProgramDataFileName(name) || SameAsciiIgnoringCase(name, kLockFile) ||
           SameAsciiIgnoringCase(name, kBorderTableFile);
}

bool IsVersionLikeName(std::string_view name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0 && name[dot - 1] == 'Z' &&
                                                 name.size() - dot - 1 >= 1 && name.size() - dot - 1 <= 12 &&
                                                 name.find_first_not_of("abcdefghijklmnopqrstuvwxyz", dot + 1) ==
                                                     std::string_view::npos)
        name = name.substr(0, dot);
    for (std::size_t at = name.find('.'); at != std::string_view::npos; at = name.find('.', at + 1)) {
        const std::string_view head = name.substr(0, at);
        const std::string_view rest = name.substr(at + 1);
        if (!rest.empty() && IsOwnDataFileName(head) && rest.find_first_not_of("0123456789-.Z") == std::string_view::npos)
            return true;
    }
    return false;
}

// What a version write cut off leaves in バックアップ: "<kept name>.partial-"
// and six letters (earlier builds), or the atomic writer's temporary of a
// version, "." + version name + ".new-" and six letters.
bool IsPartialVersionName(std::string_view name) {
    constexpr std::string_view kPartial = ".partial-";
    const std::size_t mark = name.rfind(kPartial);
    if (mark != std::string_view::npos && name.size() == mark + kPartial.size() + 6 &&
        name.substr(mark + kPartial.size()).find_first_not_of(kMkstempLetters) == std::string_view::npos &&
        IsOwnDataFileName(name.substr(0, mark)))
        return true;
    constexpr std::size_t kTail = 11;  // ".new-" and six letters
    if (name.size() <= 1 + kTail || name[0] != '.') return false;
    const std::string_view version = name.substr(1, name.size() - 1 - kTail);
    return IsTemporaryNameOf(name, version) && IsVersionLikeName(version);
}

// The ledger a partial version is a version of, or empty for another file.
std::string LedgerOfPartial(std::string_view name) {
    if (!name.empty() && name[0] == '.') name.remove_prefix(1);
    const std::size_t suffix = name.find(kLedgerSuffix);
    return suffix == std::string_view::npos ? std::string() : std::string(name.substr(0, suffix + kLedgerSuffix.size()));
}

// Removes the partial versions in the versions folder whose writer is gone
// (a version of a ledger is written under the ledger's lock); never inside a
// link.
int RemovePartialVersions(const std::string& folder) {
    const std::string versions = folder + kVersionsFolder;
    struct stat st {};
    if (::lstat(versions.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
    int removed = 0;
    for (const std::string& name : Entries(versions)) {
        if (!IsPartialVersionName(name)) continue;
        const std::string path = versions + "/" + name;
        const std::string ledger = LedgerOfPartial(name);
        if (IsRegularFile(path) && WriterGone(path, ledger.empty() ? ledger : folder + ledger) &&
            ActiveFileCalls().Unlink(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

// The (device, inode) of the file at path, following links.
std::optional<std::pair<dev_t, ino_t>> IdOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::make_pair(st.st_dev, st.st_ino);
}

// The real path of a folder, or empty.
std::string RealFolder(const std::string& folder) {
    char buf[PATH_MAX];
    return ::realpath(folder.c_str(), buf) ? std::string(buf) : std::string();
}

bool InsideFolder(const std::string& realFile, const std::string& realFolder) {
    return !realFolder.empty() && realFile.size() > realFolder.size() &&
           realFile.compare(0, realFolder.size(), realFolder) == 0 && realFile[realFolder.size()] == '/';
}

}  // namespace

bool IsKeptFileName(std::string_view name) {
    // The program's own work files too: a journal, a temporary, a partial
    // version and the versions' counter are never written over by an export.
    return IsOwnDataFileName(name) || IsJointJournalName(name) || !TemporaryTarget(name).empty() ||
           IsEarlierTemporaryName(name) || IsPartialVersionName(name) || name == kVersionCounterFile;
}

bool IsKeptFile(const std::string& path, const std::string& dataFolder) {
    if (path.empty()) return false;
    const std::string folder = WithSlash(dataFolder);
    // By name: the path, every link on the way, and where they lead.
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (IsKeptFileName(FileNameOf(current))) return true;
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        if (hops == 39) return true;  // a loop of links: nothing to write through
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), target, sizeof target - 1);
        if (n <= 0) break;
        const std::string hop(target, static_cast<std::size_t>(n));
        current = hop.front() == '/' ? hop : FolderOf(current) + hop;
    }
    // In the versions folder, reached by any road.
    const std::string realVersions = RealFolder(folder + kVersionsFolder);
    const std::optional<std::string> resolved = ResolveFileLinks(path);
    for (const std::string& p : {path, resolved.value_or(path)}) {
        const std::string realParent = RealFolder(FolderOf(p));
        if (!realParent.empty() && !realVersions.empty() &&
            (realParent == realVersions || InsideFolder(realParent, realVersions)))
            return true;
    }
    // The same file as a kept one: a hard link, or a link to it.
    const std::optional<std::pair<dev_t, ino_t>> id = IdOf(path);
    if (!id) return false;  // a new file
    for (const std::string& name : Entries(folder))
        if (IsKeptFileName(name) && IdOf(folder + name) == id) return true;
    struct stat versions {};
    if (::lstat((folder + kVersionsFolder).c_str(), &versions) == 0 && S_ISDIR(versions.st_mode))
        for (const std::string& name : Entries(folder + kVersionsFolder))
            if (name != "." && name != ".." && IdOf(folder + kVersionsFolder + "/" + name) == id) return true;
    return false;
}

std::string KeptFileMessage(const std::string& path) {
    return "「" + path +
           "」はこのプログラムが使っているファイルです（台帳・名前リスト・設定・ロック・バックアップ）。"
           "上書きしません。別の名前を選んでください";
}

UserFileWrite WriteUserFile(const std::string& path, std::string_view bytes, const std::string& dataFolder) {
    UserFileWrite result;
    if (IsKeptFile(path, dataFolder)) {
        result.Refused = true;
        result.Message = KeptFileMessage(path);
        return result;
    }
    if (!WriteFileAtomically(path, bytes)) {
        result.Message = "「" + path + "」に書き込めません（" + std::strerror(errno) + "）";
        return result;
    }
    result.Ok = true;
    return result;
}

int RemoveStaleTemporaries(const std::string& dataFolder, std::vector<std::string>* notes) {
    const std::string folder = WithSlash(dataFolder);
    // An import cut off midway first: its temporaries are part of its journal.
    int removed = FinishJointWrites(folder, notes);
    removed += RemoveIn(folder, "");
    removed += RemovePartialVersions(folder);
    // A ledger kept on another disk through a link is rewritten beside its
    // target, so its temporaries are there.
    for (const std::string& name : Entries(folder)) {
        struct stat st {};
        if (!IsLedgerFileName(name) || ::lstat((folder + name).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        const std::optional<std::string> target = ResolveFileLinks(folder + name);
        if (!target) continue;
        const std::string targetFolder = FolderOf(*target);
        const std::string targetName = FileNameOf(*target);
        removed += RemoveIn(targetFolder, targetName);
    }
    return removed;
}

const char* NameListFileName(NameField list) {
    switch (list) {
        case NameField::Machine: return "台名.TBL";
        case NameField::Event: return "イベント.TBL";
        case NameField::Shop: break;
    }
    return "店名.TBL";
}

std::string LedgerFileName(int year) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%4.4d", year);
    std::string name = digits;
    name += kLedgerSuffix;
    return name;
}

bool IsLedgerFileName(std::string_view name) {
    // The extension's letters in any case: the same file to a user who typed it.
    return name.size() > kLedgerSuffix.size() &&
           SameAsciiIgnoringCase(name.substr(name.size() - kLedgerSuffix.size()), kLedgerSuffix);
}

std::optional<int> LedgerYearOf(std::string_view fileName) {
    if (fileName.size() != 4 + kLedgerSuffix.size() || fileName.substr(4) != kLedgerSuffix) return std::nullopt;
    if (const std::optional<unsigned long long> year = DigitsValue(fileName.substr(0, 4))) return static_cast<int>(*year);
    return std::nullopt;
}

int YearOfLedger(std::string_view path) {
    const std::string name = FileNameOf(path);
    if (name.size() < 4) return 0;
    return static_cast<int>(DigitsValue(std::string_view(name).substr(0, 4)).value_or(0));
}

bool IsProgramDataFileName(std::string_view name) {
    if (IsLedgerFileName(name)) return true;
    for (NameField list : kNameFields)
        if (SameAsciiIgnoringCase(name, NameListFileName(list))) return true;
    return SameAsciiIgnoringCase(name, kSystemSettingsFile) || SameAsciiIgnoringCase(name, kIniFile) ||
           SameAsciiIgnoringCase(name, kBorderTableFile);
}

}  // namespace solbeck
