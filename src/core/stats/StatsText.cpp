#include "core/stats/StatsText.h"

#include "core/platform/Sjis.h"

namespace solbeck {

bool WriteStatsTextFile(const std::string& path, const std::function<void(const FileIo&, FileHandle)>& write) {
    if (path.empty()) return false;
    FileIo io;
    FileHandle file = io.Open(path, OpenMode::Create);
    if (file == kInvalidHandle) return false;
    write(io, file);
    io.Close(file);
    return true;
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, sjis::FitLength(text, width)));
    out.append(width - out.size(), ' ');
    return out;
}

}  // namespace solbeck
