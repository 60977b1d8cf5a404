#include "core/stats/StatsText.h"

#include "core/platform/Sjis.h"
#include "core/storage/AtomicFile.h"

namespace solbeck {

bool WriteStatsTextFile(const std::string& path, const std::function<void(const FileIo&, FileHandle)>& write) {
    if (path.empty()) return false;
    // Never emptied in place: a new file takes the old one's place whole.
    AtomicFileWriter file(path);
    if (!file.IsOpen()) return false;
    FileIo io;
    write(io, file.Fd());
    return file.Commit();
}

std::string PadRight(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, sjis::FitLength(text, width)));
    out.append(width - out.size(), ' ');
    return out;
}

}  // namespace solbeck
