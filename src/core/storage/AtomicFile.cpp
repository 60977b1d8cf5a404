#include "core/storage/AtomicFile.h"

#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

constexpr std::string_view kTempMark = ".new-";
constexpr std::size_t kTempRandom = 6;
constexpr std::string_view kTempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string FileNamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new, empty temporary file beside the file named target, created only when
// no file or link of that name exists (never through a planted link).
int CreateTemporary(const std::string& folder, const std::string& target, std::string& tempPath) {
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target + std::string(kTempMark);
        for (std::size_t i = 0; i < kTempRandom; ++i) name += kTempLetters[pick(random)];
        tempPath = folder == "." ? name : folder == "/" ? "/" + name : folder + "/" + name;
        const int fd = OpenRegularFile(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Mode and owner of the file being replaced; a new file gets the usual mode.
void TakeOverAttributes(int fd, const struct stat* old) {
    if (old) {
        // Owner first: a change of owner clears the set-id bits again.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        ::fchmod(fd, old->st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

std::string FolderOfPath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<std::string> ResolveFileLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : FolderOfPath(current) + "/" + target;
    }
    return std::nullopt;
}

bool SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    const bool ok = calls.Fsync(fd) == 0;
    calls.Close(fd);
    return ok;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    const std::size_t head = 1 + target.size() + kTempMark.size();
    if (name.size() != head + kTempRandom || name[0] != '.' || name.substr(1, target.size()) != target ||
        name.substr(1 + target.size(), kTempMark.size()) != kTempMark)
        return false;
    return name.substr(head).find_first_not_of(kTempLetters) == std::string_view::npos;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    const std::optional<std::string> target = ResolveFileLinks(path);
    if (!target) return false;
    struct stat old {};
    const bool exists = ::stat(target->c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;

    const std::string folder = FolderOfPath(*target);
    std::string temp;
    const int fd = CreateTemporary(folder, FileNamePart(*target), temp);
    if (fd < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    TakeOverAttributes(fd, exists ? &old : nullptr);
    // The sync decides: a close that complains after it does not undo the write.
    const bool written = WriteAt(fd, bytes.data(), bytes.size(), 0) && calls.Fsync(fd) == 0;
    calls.Close(fd);
    if (written && calls.Rename(temp.c_str(), target->c_str()) == 0) {
        SyncFolder(folder);
        return true;
    }
    calls.Unlink(temp.c_str());
    return false;
}

}  // namespace solbeck
