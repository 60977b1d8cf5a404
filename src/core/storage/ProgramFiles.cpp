#include "core/storage/ProgramFiles.h"

#include "core/storage/AtomicFile.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
        if (ledger && !target.empty() && LedgerBusy(folder + target)) continue;
        if (ActiveFileCalls().Unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::string& programFolder) {
    std::string folder = programFolder.empty() ? std::string("./") : programFolder;
    if (folder.back() != '/') folder += '/';
    int removed = RemoveIn(folder, "");
    // A ledger kept on another disk through a link is rewritten beside its
    // target, so its temporaries are there.
    for (const std::string& name : Entries(folder)) {
        struct stat st {};
        if (!IsLedgerFileName(name) || ::lstat((folder + name).c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
        const std::optional<std::string> target = ResolveFileLinks(folder + name);
        if (!target) continue;
        const std::string targetFolder = FolderOfPath(*target) + "/";
        const std::string targetName = target->substr(target->rfind('/') + 1);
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

bool IsProgramDataFileName(std::string_view name) {
    if (IsLedgerFileName(name)) return true;
    for (NameField list : kNameFields)
        if (SameAsciiIgnoringCase(name, NameListFileName(list))) return true;
    return SameAsciiIgnoringCase(name, kSystemSettingsFile) || SameAsciiIgnoringCase(name, kIniFile) ||
           SameAsciiIgnoringCase(name, kBorderTableFile);
}

}  // namespace solbeck
