#pragma once
// A ledger opened and locked with flock: writers hold the exclusive lock from
// reading to writing, readers the shared one, so that two copies of the
// program, the exporter and the importer never lose each other's records.
//
// Between opening a path and getting its lock, another writer may have renamed
// a new file over it or removed it: the lock then belongs to a file nobody
// reads any more, so the path is opened again until the locked file is the one
// the path names.
#include <string>

namespace solbeck {

class LedgerLock {
public:
    // flags are open(2) flags (O_RDONLY, O_RDWR, O_RDWR | O_CREAT ...); only a
    // regular file is opened; with O_CREAT a missing ledger is made as a new
    // file, never through a link that leads nowhere. lockOperation is LOCK_SH or LOCK_EX. A reader on
    // a file system without locks still reads; a writer is refused.
    LedgerLock(const std::string& path, int flags, int lockOperation);
    ~LedgerLock();
    LedgerLock(const LedgerLock&) = delete;
    LedgerLock& operator=(const LedgerLock&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }

private:
    void Release();
    int fd_ = -1;
};

// Reads from fd's current position to its end, appending to bytes; false when
// a read fails.
bool ReadToEnd(int fd, std::string& bytes);

}  // namespace solbeck
