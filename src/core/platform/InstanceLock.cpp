/*
 * Opens or creates the folder's lock file and tries once, without waiting, for an exclusive flock,
 * recording the outcome in state_. The descriptor stays open until destruction in every case where
 * open and fstat succeeded, and holding it open is what keeps the lock.
 */
#include "core/platform/InstanceLock.h"

#include "core/platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace solbeck {

std::string InstanceLock::LockPath(const std::string& folder) {
    return JoinPath(folder, kFileName);
}

InstanceLock::InstanceLock(const std::string& folder) : folder_(folder) {
    // Never through a planted link, never blocking on a FIFO put in its place.
    fd_ = ::open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat st {};
    // A folder, FIFO or device under the lock file's name is turned down with ENOTSUP.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = ENOTSUP;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    char id[64];
    // The id is the device and inode in hex, so any path to the same folder yields the same text.
    std::snprintf(id, sizeof id, "%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    folderId_ = id;
    int r;
    do {
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        state_ = LockState::Acquired;
    } else if (errno == EWOULDBLOCK) {
        state_ = LockState::HeldByAnother;
    } else {
        error_ = errno;  // ENOLCK and the like: a file system without locks
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace solbeck
