#include "core/platform/FileHead.h"

#include "core/platform/HugePages.h"
#include "core/storage/FileCalls.h"
#include "core/storage/FileIo.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace solbeck {

std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes) {
    // Only a regular file: a FIFO or a device in its place must not hold the
    // program waiting for bytes that never come.
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    FileCalls& calls = ActiveFileCalls();
    // A piece at a time: memory follows what the file holds, not the bound.
    std::string text;
    // Room for what the file says it holds (within the bound) at once.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        text.reserve(std::min(static_cast<std::size_t>(st.st_size), maxBytes));
        AdviseHugePages(text.data(), text.capacity());
    }
    std::array<char, 64 * 1024> piece;
    while (text.size() < maxBytes) {
        const ssize_t got = calls.Read(fd, piece.data(), std::min(piece.size(), maxBytes - text.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(piece.data(), static_cast<std::size_t>(got));
    }
    calls.Close(fd);
    return text;
}

}  // namespace solbeck
