/*
 * Forwards each file call straight to its system call, except Rename, which uses std::rename.
 * ActiveFileCalls hands out one process-wide pointer that starts at a static real instance;
 * ScopedFileCalls swaps that pointer in and puts the previous one back, so scopes nest as a stack.
 */
#include "core/storage/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace solbeck {

int FileCalls::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileCalls::Read(int fd, void* buffer, size_t count) { return ::read(fd, buffer, count); }
ssize_t FileCalls::Write(int fd, const void* buffer, size_t count) { return ::write(fd, buffer, count); }
int FileCalls::Fsync(int fd) { return ::fsync(fd); }
int FileCalls::Close(int fd) { return ::close(fd); }
int FileCalls::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileCalls::Link(const char* from, const char* to) { return ::link(from, to); }
int FileCalls::Unlink(const char* path) { return ::unlink(path); }
int FileCalls::Ftruncate(int fd, off_t size) { return ::ftruncate(fd, size); }
int FileCalls::Flock(int fd, int operation) { return ::flock(fd, operation); }

namespace {
// Both statics are made on first use; the pointer returned is a reference, so assigning through it
// changes what every later caller gets.
FileCalls*& Active() {
    static FileCalls real;
    static FileCalls* active = &real;
    return active;
}
}  // namespace

FileCalls& ActiveFileCalls() { return *Active(); }

// Scopes must end in reverse order of creation, or an outer destructor restores a stale pointer.
ScopedFileCalls::ScopedFileCalls(FileCalls& replacement) : previous_(Active()) { Active() = &replacement; }
ScopedFileCalls::~ScopedFileCalls() { Active() = previous_; }

}  // namespace solbeck
