#pragma once
// The first bytes of a small text file (settings, help), never more than a
// bound, so a huge or endless file cannot take the memory.
#include <cstddef>
#include <optional>
#include <string>

namespace solbeck {

// The file's first maxBytes bytes (all of a shorter file); nullopt when it
// cannot be opened or is not a regular file (a folder, a FIFO, a device).
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes);

}  // namespace solbeck
