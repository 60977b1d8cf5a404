/*
 * Opens a ledger and locks it with flock, making it when asked without going through a dangling
 * link; it also reads open files whole. LedgerLock retries until the locked descriptor is still
 * the file the path names. Release closes the descriptor, which drops the lock.
 */
#include "core/storage/LedgerLock.h"

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>

#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"

namespace solbeck {

LedgerLock::LedgerLock(const std::string& path, int flags, int lockOperation) {
    FileCalls& calls = ActiveFileCalls();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // The first open is without O_CREAT, so an existing ledger opens the same way through any
        // link.
        fd_ = OpenRegularFile(path, flags & ~O_CREAT);
        if (fd_ < 0 && errno == ENOENT && (flags & O_CREAT)) {
            // A new ledger is made as a real file in its folder, never through
            // a link that leads nowhere (it would be made wherever it points).
            struct stat link {};
            if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
                errno = ENOENT;
                return;
            }
            fd_ = OpenRegularFile(path, flags | O_EXCL | O_NOFOLLOW);
            if (fd_ < 0 && errno == EEXIST) continue;  // made meanwhile by another writer
        }
        if (fd_ < 0) return;
        int locked;
        do {
            locked = calls.Flock(fd_, lockOperation);
        } while (locked != 0 && errno == EINTR);
        // When an exclusive lock fails, the constructor gives up with the descriptor closed.
        if (locked != 0 && (lockOperation & LOCK_EX)) {
            Release();
            return;
        }
        struct stat held {}, named {};
        // A file renamed over the path between the open and the lock leaves this lock on the old
        // inode. Such a lock is dropped and the open retried, up to 1000 times.
        if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino)
            return;
        Release();
    }
}

LedgerLock::~LedgerLock() { Release(); }

void LedgerLock::Release() {
    if (fd_ >= 0) ActiveFileCalls().Close(fd_);  // closing releases the lock
    fd_ = -1;
}

bool ReadToEnd(int fd, std::string& bytes) {
    struct stat st {};
    // Bytes are appended rather than replaced. The size only reserves room, so a file that grows
    // meanwhile is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(bytes.size() + static_cast<std::size_t>(st.st_size));
    FileCalls& calls = ActiveFileCalls();
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = calls.Read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(block, static_cast<std::size_t>(n));
    }
}

}  // namespace solbeck
