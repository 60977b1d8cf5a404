/*
 * Writes whole files so that a reader sees either the old bytes or the new ones, never a mix. The
 * constructor follows links to the real target, creates a fresh temporary beside it and copies the
 * old file's owner and mode onto it. Append writes at a running offset, Prepare syncs and closes,
 * and Commit renames (or, with NoReplace, hard-links) the temporary over the target and then syncs
 * the folder. Discard, which also runs from the destructor, removes whatever temporary is left on
 * any failure.
 */
#include "core/storage/AtomicFile.h"
#include "core/platform/Paths.h"

#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

// The temporary is named "." + target + kTempMark + kTempRandom letters; for target "a.dat" that
// is ".a.dat.new-" plus 6 letters, 17 bytes in all, the shape IsTemporaryNameOf checks.
constexpr std::string_view kTempMark = ".new-";
constexpr std::size_t kTempRandom = 6;
constexpr std::string_view kTempLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A new, empty temporary file beside the file named target, created only when
// no file or link of that name exists (never through a planted link).
int CreateTemporary(const std::string& folder, const std::string& target, std::string& tempPath) {
    // One generator per process, seeded once on first use and shared by every call.
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kTempLetters.size() - 1);
    // Only a name collision (EEXIST) leads to another try; any other open error returns -1 at once
    // with errno from the open.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "." + target + std::string(kTempMark);
        for (std::size_t i = 0; i < kTempRandom; ++i) name += kTempLetters[pick(random)];
        tempPath = folder + name;
        // O_EXCL with O_NOFOLLOW refuses any existing name, a link included; mode 0600 keeps the
        // file private until TakeOverAttributes sets its final mode.
        const int fd = OpenRegularFile(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // After 100 collisions errno still holds EEXIST from the last open.
    return -1;
}

// Mode and owner of the file being replaced; a new file gets the usual mode.
void TakeOverAttributes(int fd, const struct stat* old, std::optional<mode_t> newMode) {
    // An existing target hands on its owner and all 07777 bits; when the full chown is refused,
    // the group alone is tried.
    if (old) {
        // Owner first: a change of owner clears the set-id bits again.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        ::fchmod(fd, old->st_mode & 07777);
        return;
    }
    // A requested mode loses its set-id and sticky bits (masked to 0777).
    if (newMode) {
        ::fchmod(fd, *newMode & 0777);
        return;
    }
    // The umask can only be read by setting it, so it is set to 0 and put back at once; with umask
    // 022 the file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

// Follows at most 40 links and returns the first name that is not a link or cannot be looked up; a
// relative link is joined to its own folder, so "/d/a" pointing to "../b" gives "/d/../b".
std::optional<std::string> ResolveFileLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // Room for st_size bytes plus one, or 256 when the size is 0.
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        // A result that fills the buffer may be cut short, so it counts as failure, as does an
        // empty link.
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        current = target.front() == '/' ? target : FolderOf(current) + target;
    }
    return std::nullopt;
}

// Opens the folder read-only and fsyncs it; the result of the close is not looked at.
bool SyncFolder(const std::string& folder) {
    FileCalls& calls = ActiveFileCalls();
    const int fd = calls.Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = calls.Fsync(fd) == 0;
    calls.Close(fd);
    return ok;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view target) {
    // The length test comes first, so every substr below stays in range.
    const std::size_t head = 1 + target.size() + kTempMark.size();
    if (name.size() != head + kTempRandom || name[0] != '.' || name.substr(1, target.size()) != target ||
        name.substr(1 + target.size(), kTempMark.size()) != kTempMark)
        return false;
    return name.substr(head).find_first_not_of(kTempLetters) == std::string_view::npos;
}

// On any failure fd_ stays -1 and errno says why: ENOENT for an empty path, ELOOP for a link
// chain, EEXIST or EINVAL for an existing name, or the error from creating the temporary.
AtomicFileWriter::AtomicFileWriter(const std::string& path, const AtomicWriteOptions& options)
    : noReplace_(options.NoReplace) {
    if (path.empty()) {
        errno = ENOENT;
        return;
    }
    // With NoReplace, links are not followed, so even a dangling link at path counts as existing.
    std::optional<std::string> target = options.NoReplace ? std::optional<std::string>(path) : ResolveFileLinks(path);
    if (!target) {
        errno = ELOOP;
        return;
    }
    struct stat old {};
    const bool exists = ::lstat(target->c_str(), &old) == 0;
    if (exists && (options.NoReplace || !S_ISREG(old.st_mode))) {
        errno = options.NoReplace ? EEXIST : EINVAL;
        return;
    }
    target_ = *target;
    folder_ = FolderOf(target_);
    // The temporary lives in the target's folder, so the rename stays on one file system.
    fd_ = CreateTemporary(folder_, FileNameOf(target_), temp_);
    if (fd_ < 0) return;
    TakeOverAttributes(fd_, exists ? &old : nullptr, options.NewFileMode);
}

AtomicFileWriter::~AtomicFileWriter() { Discard(); }

// Can run any number of times; errno is saved around the unlink so that the caller's error
// survives.
void AtomicFileWriter::Discard() {
    FileCalls& calls = ActiveFileCalls();
    if (fd_ >= 0) calls.Close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        const int saved = errno;
        calls.Unlink(temp_.c_str());
        errno = saved;
    }
    temp_.clear();
}

bool AtomicFileWriter::Append(std::string_view bytes) {
    // After one failed write every later Append fails too, and Prepare refuses, so a file with a
    // gap is never committed.
    if (fd_ < 0 || failed_) return false;
    if (!WriteAt(fd_, bytes.data(), bytes.size(), written_)) {
        failed_ = true;
        return false;
    }
    written_ += static_cast<off_t>(bytes.size());
    return true;
}

bool AtomicFileWriter::Prepare() {
    // A second call reports success without syncing again; Commit relies on this.
    if (prepared_) return true;
    if (fd_ < 0) return false;
    FileCalls& calls = ActiveFileCalls();
    // The sync decides: a close that complains after it does not undo the write.
    const bool ok = !failed_ && calls.Fsync(fd_) == 0;
    const int err = errno;
    calls.Close(fd_);
    fd_ = -1;
    if (!ok) {
        Discard();
        errno = err;
        return false;
    }
    prepared_ = true;
    return true;
}

bool AtomicFileWriter::Commit() {
    if (!Prepare()) return false;
    FileCalls& calls = ActiveFileCalls();
    bool ok = true;
    int err = 0;
    {
        if (noReplace_) {
            // link fails with EEXIST when the name is taken, which makes the no-replace check and
            // the placing one step.
            ok = calls.Link(temp_.c_str(), target_.c_str()) == 0;
            err = errno;
            // A file system without hard links (a portable copy on a memory
            // stick): look first, then rename.
            struct stat st {};
            if (!ok && (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS)) {
                if (::lstat(target_.c_str(), &st) == 0) {
                    err = EEXIST;
                } else {
                    ok = calls.Rename(temp_.c_str(), target_.c_str()) == 0;
                    err = errno;
                    // The temporary's name is gone after the rename, so Discard must not unlink
                    // anything under it.
                    if (ok) temp_.clear();
                }
            }
        } else {
            ok = calls.Rename(temp_.c_str(), target_.c_str()) == 0;
            err = errno;
            if (ok) temp_.clear();
        }
    }
    if (!ok) {
        Discard();
        errno = err;
        return false;
    }
    // Set before the folder sync, so InPlace is true even when that sync fails.
    inPlace_ = true;
    Discard();  // with NoReplace, the temporary's own name goes
    if (!SyncFolder(folder_)) {
        // A caller always gets a nonzero errno.
        if (errno == 0) errno = EIO;
        return false;
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options,
                         bool* inPlace) {
    AtomicFileWriter writer(path, options);
    // Stops at the first failed step; the writer's destructor then removes the temporary.
    const bool ok = writer.IsOpen() && writer.Append(bytes) && writer.Commit();
    if (inPlace) *inPlace = writer.InPlace();
    return ok;
}

std::string NotDurableWarning(const std::string& path) {
    return "「" + path +
           "」は書き換えました。ただしフォルダの書き込みを確かめられなかったので、停電などがあると元に戻ることがあります";
}

}  // namespace solbeck
