#pragma once
// File calls for tests: every call the storage makes is recorded with the
// file it is about, can be made to fail, and can run something first (another
// writer acting between two steps of a write). Installed for the object's
// lifetime; safe to use from two threads.
#include <cerrno>
#include <functional>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/storage/FileCalls.h"

namespace solbeck {

class ScriptedFileCalls : public FileCalls {
public:
    struct Call {
        std::string name;  // "open", "read", "write", "fsync", "close", "rename", "link", "unlink", "ftruncate", "flock"
        std::string path;  // the file (for a rename: where it goes from)
        std::string to;    // a rename's destination
        int flags = 0;     // open flags, flock operation
    };

    // Runs before the call is made.
    std::function<void(const Call&)> before;
    // True: the call fails with errno EIO (a close still closes).
    std::function<bool(const Call&)> fail;
    // Writes stop after this many bytes in all (the rest fails with ENOSPC).
    long long writeBudget = -1;

    ScriptedFileCalls() : installed_(*this) {}

    std::vector<Call> Calls() const {
        std::lock_guard<std::mutex> hold(mutex_);
        return calls_;
    }
    // Index of the first recorded call matching, from start, or -1.
    int Find(const std::string& name, const std::function<bool(const Call&)>& match = nullptr, int start = 0) const {
        const std::vector<Call> all = Calls();
        for (int i = start; i < static_cast<int>(all.size()); ++i)
            if (all[static_cast<std::size_t>(i)].name == name && (!match || match(all[static_cast<std::size_t>(i)])))
                return i;
        return -1;
    }

    static std::string PathOf(int fd) {
        char buf[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
    }

    int Open(const char* path, int flags, mode_t mode) override {
        if (Enter({"open", path, "", flags})) return -1;
        return FileCalls::Open(path, flags, mode);
    }
    ssize_t Read(int fd, void* buffer, size_t count) override {
        if (Enter({"read", PathOf(fd), "", 0})) return -1;
        return FileCalls::Read(fd, buffer, count);
    }
    ssize_t Write(int fd, const void* buffer, size_t count) override {
        if (Enter({"write", PathOf(fd), "", 0})) return -1;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (writeBudget >= 0) {
                if (writeBudget == 0) {
                    errno = ENOSPC;
                    return -1;
                }
                if (static_cast<long long>(count) > writeBudget) count = static_cast<size_t>(writeBudget);
                writeBudget -= static_cast<long long>(count);
            }
        }
        return FileCalls::Write(fd, buffer, count);
    }
    int Fsync(int fd) override { return Enter({"fsync", PathOf(fd), "", 0}) ? -1 : FileCalls::Fsync(fd); }
    int Close(int fd) override {
        const bool failing = Enter({"close", PathOf(fd), "", 0});
        const int r = FileCalls::Close(fd);
        return failing ? -1 : r;
    }
    int Rename(const char* from, const char* to) override {
        return Enter({"rename", from, to, 0}) ? -1 : FileCalls::Rename(from, to);
    }
    int Link(const char* from, const char* to) override {
        return Enter({"link", from, to, 0}) ? -1 : FileCalls::Link(from, to);
    }
    int Unlink(const char* path) override { return Enter({"unlink", path, "", 0}) ? -1 : FileCalls::Unlink(path); }
    int Ftruncate(int fd, off_t size) override {
        return Enter({"ftruncate", PathOf(fd), "", 0}) ? -1 : FileCalls::Ftruncate(fd, size);
    }
    int Flock(int fd, int operation) override {
        return Enter({"flock", PathOf(fd), "", operation}) ? -1 : FileCalls::Flock(fd, operation);
    }

private:
    // Records the call, runs `before` and says whether it is to fail.
    bool Enter(const Call& call) {
        std::function<void(const Call&)> first;
        std::function<bool(const Call&)> failing;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            calls_.push_back(call);
            first = before;
            failing = fail;
        }
        if (first) first(call);
        if (failing && failing(call)) {
            errno = EIO;
            return true;
        }
        return false;
    }

    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    ScopedFileCalls installed_;
};

}  // namespace solbeck
