#pragma once
// What the statistics text files share: creating the file (replacing an old
// one) and fixed byte widths of CP932 fields.
#include <functional>
#include <string>
#include <string_view>

#include "core/storage/FileIo.h"

namespace solbeck {

// Lets write fill a new file that then replaces path whole (AtomicFile.h:
// never emptied in place, a link written through). False for an empty name or
// a file that cannot be created or put in place; errors while writing are not
// looked at, as the export command shows nothing anyway.
bool WriteStatsTextFile(const std::string& path, const std::function<void(const FileIo&, FileHandle)>& write);

// "%-<width>.<width>s" counted in bytes, except that a cut never splits a
// double-byte character: the half character is dropped and a blank keeps the
// field width.
std::string PadRight(std::string_view text, std::size_t width);

}  // namespace solbeck
