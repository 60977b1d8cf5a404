/*
 * Low-level file access used by the storage: OpenRegularFile admits only regular files, and
 * ReadAt/WriteAt move whole buffers at a given offset. FileIo wraps an int descriptor with open
 * modes, seeks, counted reads and writes, and line reads that stop at LF or Ctrl-Z. Every read,
 * write, open and close goes through ActiveFileCalls, and each call that can be interrupted is
 * retried on EINTR.
 */
#include "core/storage/FileIo.h"

#include "core/platform/Sjis.h"
#include "core/storage/FileCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

namespace {

// Retries a system call interrupted by a signal.
template <typename F>
auto Retry(F f) {
    // The return type is taken from f, so the same helper serves int and ssize_t calls.
    decltype(f()) r;
    do {
        r = f();
    } while (r < 0 && errno == EINTR);
    return r;
}

}  // namespace

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    FileCalls& calls = ActiveFileCalls();
    // O_NONBLOCK: opening a FIFO without a writer, or a device, must not wait.
    const int fd = Retry([&] { return calls.Open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode); });
    if (fd < 0) return -1;
    struct stat st {};
    // A folder, FIFO or device is closed and reported as EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        calls.Close(fd);
        errno = EINVAL;
        return -1;
    }
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        // errno is saved because the close may change it.
        const int e = errno;
        calls.Close(fd);
        errno = e;
        return -1;
    }
    return fd;
}

// Returns 1 when some process has the file open for writing (a read lease then fails with EAGAIN),
// 0 when none has, and -1 on error; a lease that was granted is dropped at once.
int OpenForWritingByAnyone(const std::string& path) {
    const int fd = OpenRegularFile(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0) return -1;
    int answer = 0;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
        answer = errno == EAGAIN ? 1 : -1;
    else
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    ActiveFileCalls().Close(fd);
    return answer;
}

bool ReadAt(int fd, void* buffer, std::size_t count, off_t offset) {
    if (::lseek(fd, offset, SEEK_SET) != offset) return false;
    FileIo io;
    // Counts above 0x7FFFFFFF are refused because FileIo::Read takes an int; a short read is a
    // failure.
    return count <= 0x7FFFFFFF && io.Read(fd, buffer, static_cast<int>(count)) == static_cast<int>(count);
}

bool WriteAt(int fd, const void* buffer, std::size_t count, off_t offset) {
    if (::lseek(fd, offset, SEEK_SET) != offset) return false;
    const char* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = Retry([&] { return ActiveFileCalls().Write(fd, p, count); });
        // A write of 0 bytes ends the loop as a failure, so it never spins.
        if (n <= 0) return false;
        p += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

FileHandle FileIo::Open(const std::string& path, OpenMode mode) const {
    int flags = 0;
    switch (mode) {
        case OpenMode::Read: flags = O_RDONLY; break;
        case OpenMode::Create: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
        case OpenMode::Append: flags = O_WRONLY | O_CREAT; break;
        case OpenMode::Update: flags = O_RDWR | O_CREAT; break;
        default: return kInvalidHandle;
    }
    const int fd = OpenRegularFile(path, flags);
    if (fd < 0) return kInvalidHandle;
    // Append mode only seeks to the end once, at open; O_APPEND is not set.
    if (mode == OpenMode::Append && ::lseek(fd, 0, SEEK_END) < 0) {
        ActiveFileCalls().Close(fd);
        return kInvalidHandle;
    }
    return fd;
}

bool FileIo::Close(FileHandle handle) const {
    if (handle < 0) return false;
    return ActiveFileCalls().Close(handle) == 0;
}

bool FileIo::Seek(FileHandle handle, std::int32_t distance, SeekOrigin origin) const {
    int whence = -1;
    switch (origin) {
        case SeekOrigin::Start: whence = SEEK_SET; break;
        case SeekOrigin::Current: whence = SEEK_CUR; break;
        case SeekOrigin::End: whence = SEEK_END; break;
    }
    if (handle < 0 || whence < 0) return false;
    // The distance is a signed 32-bit value, so one seek moves at most about 2 GiB.
    return ::lseek(handle, static_cast<off_t>(distance), whence) >= 0;
}

int FileIo::Read(FileHandle handle, void* buffer, int count) const {
    if (handle < 0 || count <= 0) return 0;
    int done = 0;
    char* p = static_cast<char*>(buffer);
    while (done < count) {
        ssize_t n = Retry([&] { return ActiveFileCalls().Read(handle, p + done, static_cast<std::size_t>(count - done)); });
        // Stops at end of file or on error; the count returned may be short.
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int FileIo::ReadLine(FileHandle handle, char* buffer, int limit) const {
    int count = 0;
    if (limit < 0) limit = 0;
    // At most limit bytes plus a NUL are stored, so buffer needs limit + 1 bytes; each byte costs
    // one read call.
    while (count < limit && !(count > 0 && buffer[count - 1] == '\n')) {
        char c = 0;
        ssize_t n = handle < 0 ? -1 : Retry([&] { return ActiveFileCalls().Read(handle, &c, 1); });
        if (n != 1) break;
        if (c == 26) break;  // Ctrl-Z ends the line; it is consumed, not stored
        buffer[count++] = c;
    }
    buffer[count] = '\0';
    return count;
}

int FileIo::Write(FileHandle handle, const void* buffer, int count) const {
    if (handle < 0 || count <= 0) return 0;
    int done = 0;
    const char* p = static_cast<const char*>(buffer);
    while (done < count) {
        ssize_t n = Retry([&] { return ActiveFileCalls().Write(handle, p + done, static_cast<std::size_t>(count - done)); });
        // A short count means the write stopped at an error or a zero-byte write.
        if (n <= 0) break;
        done += static_cast<int>(n);
    }
    return done;
}

int FileIo::WriteLine(FileHandle handle, std::string_view text) const {
    std::string line(text);
    line += "\r\n";
    // Returns the bytes written, CR LF included, so a full line counts two more than text.
    return Write(handle, line.data(), static_cast<int>(line.size()));
}

std::uint32_t FileIo::FileSize(const std::string& path) {
    if (path.empty()) return 0;
    struct stat st {};
    bool found = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    // Only a path that names no regular file is tried as a glob pattern; the first regular match
    // in glob's sorted order gives the size.
    if (!found && path.find_first_of("*?") != std::string::npos) {
        // A pattern such as "????度成績.TLR": the first file that matches.
        glob_t g{};
        if (::glob(path.c_str(), GLOB_NOESCAPE, nullptr, &g) == 0) {
            for (std::size_t i = 0; i < g.gl_pathc && !found; ++i)
                found = ::stat(g.gl_pathv[i], &st) == 0 && S_ISREG(st.st_mode);
        }
        ::globfree(&g);
    }
    if (!found) return 0;
    // Only the low 32 bits of the size are returned.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(st.st_size) & 0xFFFFFFFFu);
}

}  // namespace solbeck
