#pragma once
// The single-instance lock: a named lock that dies with the process (flock on a
// file in the user's runtime folder).
#include <string>

namespace solbeck {

class InstanceLock {
public:
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process holds the lock; false when another process does.
    bool Acquired() const { return acquired_; }

    // The file used for the lock of that name (for tests and messages).
    static std::string LockPath(const std::string& name);

private:
    int fd_ = -1;
    bool acquired_ = false;
};

}  // namespace solbeck
