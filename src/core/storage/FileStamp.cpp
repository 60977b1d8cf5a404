/*
 * Takes a stat of the path, following links, into a FileStamp; a failed stat returns the default
 * stamp with Exists false and every field zero.
 */
#include "core/storage/FileStamp.h"

#include <sys/stat.h>

namespace solbeck {

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    FileStamp s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.Exists = true;
    s.Device = static_cast<std::uint64_t>(st.st_dev);
    s.Inode = static_cast<std::uint64_t>(st.st_ino);
    s.Size = static_cast<std::int64_t>(st.st_size);
    // Seconds times 1e9 plus nanoseconds: 2 s and 5 ns give 2000000005.
    s.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ChangedNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

}  // namespace solbeck
