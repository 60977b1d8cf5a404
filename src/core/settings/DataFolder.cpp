/*
 * Picks the data folder from the command line, the environment, a portable executable folder or
 * the user's data home, and can create it. DataFolderInputsOfProcess gathers the inputs once, and
 * ChooseDataFolder turns the first candidate present into an absolute folder ending in '/' through
 * Absolute. ToolDataFolder runs both for a tool located through /proc/self/exe. A candidate that
 * cannot be made absolute yields an empty folder with source None; later candidates are not tried.
 */
#include "core/settings/DataFolder.h"

#include "core/platform/Paths.h"
#include "core/settings/Settings.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

// An absolute, tidied form of a folder the user named: "~" and "~/..." start at
// home, anything else not starting with '/' at the working folder.
std::string Absolute(const std::string& path, const DataFolderInputs& in) {
    std::string full;
    // path is never empty here: each caller passes a non-empty folder or one with a suffix
    // appended.
    if (path.front() == '/') {
        full = path;
    } else if (path == "~" || path.starts_with("~/")) {
        if (in.home.empty() || in.home.front() != '/') return {};
        full = in.home + "/" + path.substr(1);
    } else {
        if (in.workingFolder.empty() || in.workingFolder.front() != '/') return {};
        full = in.workingFolder + "/" + path;
    }
    // Normalization drops "." and resolves ".." lexically, without looking at the disk:
    // "/a/./b/../c" becomes "/a/c/".
    return WithSlash(std::filesystem::path(full).lexically_normal().string());
}

bool IsLedgerName(std::string_view name) {
    static constexpr std::string_view kTail = "度成績.TLR";
    // Sizes are in bytes, so the name must be exactly four ASCII digits followed by the tail's
    // bytes as the source encodes them.
    if (name.size() != 4 + kTail.size() || !name.ends_with(kTail)) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

bool IsProgramFileName(std::string_view name) {
    return name == NameListFileName(NameField::Shop) || name == NameListFileName(NameField::Machine) ||
           name == NameListFileName(NameField::Event) || name == kIniFile ||
           name == kSystemSettingsFile || name == kPortableMarkFile || IsLedgerName(name);
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // No HOME (a bare service environment): the password database knows it.
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A failed lookup, or one with no entry, leaves the home empty, which rules out the home-based
    // choices.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

DataFolderChoice ChooseDataFolder(const DataFolderInputs& in) {
    auto chosen = [&](const std::string& path, DataFolderSource source) {
        DataFolderChoice c{Absolute(path, in), source};
        if (c.folder.empty()) c.source = DataFolderSource::None;
        return c;
    };
    if (!in.commandLineFolder.empty()) return chosen(in.commandLineFolder, DataFolderSource::CommandLine);
    if (!in.solbeckHome.empty()) return chosen(in.solbeckHome, DataFolderSource::Environment);
    // A portable copy counts only when the executable folder is absolute, so the "./" that
    // ToolDataFolder uses when readlink fails never qualifies.
    if (in.executableFolderIsPortable && !in.executableFolder.empty() && in.executableFolder.front() == '/')
        return chosen(in.executableFolder, DataFolderSource::Portable);
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (!in.xdgDataHome.empty() && in.xdgDataHome.front() == '/')
        return chosen(in.xdgDataHome + "/solbeck", DataFolderSource::UserData);
    if (!in.home.empty() && in.home.front() == '/')
        return chosen(in.home + "/.local/share/solbeck", DataFolderSource::UserData);
    return {};
}

bool LooksLikePortableFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool found = false;
    while (dirent* e = ::readdir(dir)) {
        // Only entries reported as folders are skipped; an entry of unknown type is still checked
        // by name.
        if (e->d_type == DT_DIR) continue;
        if (IsProgramFileName(e->d_name)) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

DataFolderInputs DataFolderInputsOfProcess(const std::string& commandLineFolder, const std::string& executableFolder) {
    DataFolderInputs in;
    in.commandLineFolder = commandLineFolder;
    in.solbeckHome = Environment("SOLBECK_HOME");
    in.executableFolder = executableFolder;
    // Only looked at when nothing named a folder before it.
    if (in.commandLineFolder.empty() && in.solbeckHome.empty())
        in.executableFolderIsPortable = LooksLikePortableFolder(executableFolder);
    in.xdgDataHome = Environment("XDG_DATA_HOME");
    in.home = HomeFolder();
    std::error_code ec;
    // On failure current_path yields an empty path, so a relative folder from the user then has no
    // absolute form.
    in.workingFolder = std::filesystem::current_path(ec).string();
    return in;
}

std::string ToolDataFolder(const std::string& commandLineFolder) {
    std::string executableFolder = "./";
    char buf[4096];
    // readlink adds no terminating zero, so only the n bytes it reports are used.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        const std::string path(buf, static_cast<std::size_t>(n));
        executableFolder = FolderOf(path);
    }
    return ChooseDataFolder(DataFolderInputsOfProcess(commandLineFolder, executableFolder)).folder;
}

bool MakeDataFolder(const std::string& folder) {
    if (folder.empty() || folder.front() != '/') return false;
    std::string path;
    std::size_t pos = 1;
    // Creates each prefix in turn: "/a/b/" tries "/a", "/a/b" and "/a/b/", and a prefix that
    // already exists is accepted through EEXIST.
    while (pos <= folder.size()) {
        std::size_t end = folder.find('/', pos);
        if (end == std::string::npos) end = folder.size();
        path = folder.substr(0, end);
        pos = end + 1;
        // Skips the prefix "/", which a leading doubled slash produces.
        if (path.size() <= 1) continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    // EEXIST also comes for a plain file of that name, so the final stat checks that a folder is
    // really there.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace solbeck
