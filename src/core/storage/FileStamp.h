#pragma once
// What a file looked like when it was last read: enough to tell that someone
// wrote, replaced or removed it since (another program, a sync tool).
#include <cstdint>
#include <string>

namespace solbeck {

struct FileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The file at path as it is now, through links; Exists false when there is none.
FileStamp StampOf(const std::string& path);

}  // namespace solbeck
