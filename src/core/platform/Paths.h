#pragma once
// Splitting and joining the paths this program handles. '/' is the only
// separator: names on disk are UTF-8 bytes, and no byte of a multibyte UTF-8
// character is '/', so a plain search for the last '/' is exact (a Shift_JIS
// lead-byte scan is not: the '/' after "あ" would be taken for a trail byte).
#include <string>
#include <string_view>

namespace solbeck {

// "/a/b/name" → "name"; a path without '/' is all name; "/a/b/" → "".
std::string FileNameOf(std::string_view path);

// "/a/b/name" → "/a/b/", "/name" → "/", "name" → "./": always ends in '/', so
// a name can be appended, and it can be opened as the folder itself.
std::string FolderOf(std::string_view path);

// A folder as this program keeps one: ending in '/'; an empty folder is "./".
std::string WithSlash(std::string_view folder);

// folder and name with one '/' between them; an empty folder is "./".
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace solbeck
