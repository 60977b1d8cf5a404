#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// fresh temporary file in the same folder, which is synced and renamed over
// the target.
#include <string>
#include <string_view>

namespace solbeck {

// Replaces (or creates) the file at path with bytes; false, with the old file
// untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace solbeck
