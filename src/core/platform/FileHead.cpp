#include "core/platform/FileHead.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace solbeck {

std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // A piece at a time: memory follows what the file holds, not the bound.
    std::string text;
    std::array<char, 64 * 1024> piece;
    while (text.size() < maxBytes) {
        in.read(piece.data(), static_cast<std::streamsize>(std::min(piece.size(), maxBytes - text.size())));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        text.append(piece.data(), static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace solbeck
