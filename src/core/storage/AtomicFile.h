#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// fresh temporary file beside the target, which is synced and renamed over
// it; the folder is synced after the rename. The replaced file keeps its mode
// (and owner where the system permits), and a target that is a symbolic link
// is written through: the file it points to is replaced and the link stays.
#include <optional>
#include <string>
#include <string_view>

namespace solbeck {

// Replaces (or creates) the file at path with bytes; false, with the old file
// untouched, when any step up to the rename fails. Something that is not a
// regular file (a folder, a FIFO, a device) is never replaced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// The file path names once symbolic links in its last part are followed
// (relative links from the link's own folder); path itself when it is not a
// link or names nothing yet; nullopt for a loop of links.
std::optional<std::string> ResolveFileLinks(const std::string& path);

// The folder part of a '/' path ("." for a bare name), for syncing and for
// creating temporaries beside a file.
std::string FolderOfPath(const std::string& path);

// Makes the names in folder durable (after a rename, an unlink or a new file).
bool SyncFolder(const std::string& folder);

// Whether name is one of the temporaries WriteFileAtomically makes for a file
// named target: "." + target + ".new-" and six letters or digits.
bool IsTemporaryNameOf(std::string_view name, std::string_view target);

}  // namespace solbeck
