#pragma once
// The single-instance lock of a data folder: an flock on a file inside the
// folder, so that any second copy of the program working on the same folder,
// by any path, link or mount, finds it taken. The lock dies with the process.
#include <string>

namespace solbeck {

enum class LockState {
    Acquired,       // this process holds the folder
    HeldByAnother,  // another process holds it
    Unavailable,    // no lock could be made (see Error())
};

class InstanceLock {
public:
    // folder ends in '/' or not.
    explicit InstanceLock(const std::string& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    LockState State() const { return state_; }
    bool Acquired() const { return state_ == LockState::Acquired; }
    // For Unavailable: the errno of the step that failed; ENOTSUP when the
    // name is taken by something that is not a regular file.
    int Error() const { return error_; }

    // The same text for every path to the same folder (its device and inode),
    // empty when the lock file could not be opened. Names what belongs to the
    // folder outside it, such as the channel to the running copy.
    const std::string& FolderId() const { return folderId_; }
    // The folder as given.
    const std::string& Folder() const { return folder_; }

    // The lock file of a folder.
    static std::string LockPath(const std::string& folder);
    static constexpr const char* kFileName = "Tolmira.lock";

private:
    int fd_ = -1;
    LockState state_ = LockState::Unavailable;
    int error_ = 0;
    std::string folderId_;
    std::string folder_;
};

}  // namespace solbeck
