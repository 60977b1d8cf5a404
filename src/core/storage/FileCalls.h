#pragma once
// The system calls the storage makes on files, behind one replaceable object,
// so that a test can make any one of them fail (a full disk, a failing sync,
// a close that reports an error) or run something in between two of them.
#include <sys/types.h>

namespace solbeck {

class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t count);
    virtual ssize_t Write(int fd, const void* buffer, size_t count);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int Ftruncate(int fd, off_t size);
    virtual int Flock(int fd, int operation);
};

// The calls in use: the real ones unless a ScopedFileCalls is alive.
FileCalls& ActiveFileCalls();

// Puts replacement calls in place for its lifetime (tests).
class ScopedFileCalls {
public:
    explicit ScopedFileCalls(FileCalls& replacement);
    ~ScopedFileCalls();
    ScopedFileCalls(const ScopedFileCalls&) = delete;
    ScopedFileCalls& operator=(const ScopedFileCalls&) = delete;

private:
    FileCalls* previous_;
};

}  // namespace solbeck
