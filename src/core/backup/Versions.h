#pragma once
// Earlier versions of the data folder's files. Before a change that could
// destroy something (a deletion, a correction, a replaced name list, an import,
// a restore) the file as it was is copied into the folder バックアップ as
//   <file name>.<number>.<YYYYMMDD-HHMMSS>Z.<reason>
// The reason is a short ASCII tag of what made the version (".del" a deletion,
// ".fix" a correction ...), in the name so it can never part from it; versions
// made before reasons were kept have none. The number comes from a counter kept in that folder (".sequence") and only
// grows: it orders the versions and names each one for good, whatever the
// clock or the time zone says. The UTC time is only a label. Versions of
// earlier builds, "<file name>.<YYYYMMDD-HHMMSS>[-n]" in local time, are
// listed too, as older than every numbered one.
// The newest 30 versions of each file are kept; older ones are removed.
//
// A version is written through the atomic writer (AtomicFile.h): a kill leaves
// at most a temporary, which the next start removes, never half a version.
// Only a regular file is copied, opened without waiting, up to a size cap; the
// version takes the file's mode. バックアップ is a real folder inside the
// data folder, made private (0700); a link in its place is refused.
//
// Windows use it thinly: KeepVersion before a change (stop the change when it
// fails and show Message under 【ファイルＩ／Ｏエラー】), ListVersions for a
// list of time, size and reason (VersionList.h merges several files and
// counts visits), RestoreVersion for a chosen one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "core/platform/Clock.h"

namespace solbeck::backup {

inline constexpr const char* kBackupFolderName = "バックアップ";
inline constexpr int kVersionsKept = 30;
// The largest file a version is made of, and restored from.
inline constexpr std::size_t kMaxVersionBytes = 256u * 1024 * 1024;

// What made a version. Unknown: a version without a tag, or with a tag this
// build does not know (a later build's): listed, restored and pruned all the same.
enum class VersionReason { Unknown, Deletion, Correction, Undo, Restore, Import, NameList, BorderTable };

// The tag in the version's name: "del", "fix", "undo", "restore", "import",
// "names", "border"; empty for Unknown.
std::string_view ReasonTag(VersionReason reason);
// The reason of a tag; Unknown for any other.
VersionReason ReasonOfTag(std::string_view tag);
// What the backup window shows for it (UTF-8): 削除, 修正 ... and "―" for Unknown.
std::string_view ReasonText(VersionReason reason);

struct VersionInfo {
    std::string FileName;          // "1999度成績.TLR.000042.20261216-095254Z"
    std::string Path;              // the full path of the version
    clock_seam::LocalTime Time;    // when it was made, in local time (a label)
    long long Number = 0;          // its number in the folder; 0 for a version of an earlier build
    int Sequence = 0;              // 1, 2 ... for the second, third ... version of one labelled second
    std::uint64_t Size = 0;        // bytes
    VersionReason Reason = VersionReason::Unknown;
};

// Whether a is newer than b, two versions of one folder: numbered ones by
// their number, above every earlier build's, which go by their stamps.
bool NewerThan(const VersionInfo& a, const VersionInfo& b);

struct Result {
    bool Ok = true;
    std::string Version;  // the version made (KeepVersion, and a restore's own), empty when none was needed
    std::string Message;  // when not Ok: what failed, Japanese UTF-8, naming the file
    // When Ok: the change is on disk but the folder could not be synced after
    // it (it may not survive a power cut), Japanese UTF-8, naming the file.
    std::string Warning;
};

// The folder of the versions: dataFolder (ending in '/') + "バックアップ/".
std::string BackupFolder(const std::string& dataFolder);

// Copies dataFolder + fileName into the backup folder as a new version and
// removes the versions beyond the newest 30. A file that does not exist needs
// no version (Ok, Version empty). The reason goes into the version's name.
Result KeepVersion(const std::string& dataFolder, const std::string& fileName,
                   VersionReason reason = VersionReason::Unknown);

// The versions of fileName, newest first (regular files only).
std::vector<VersionInfo> ListVersions(const std::string& dataFolder, const std::string& fileName);

// A version's bytes and mode, read whole (a regular file in the real backup
// folder, never through a link, within the size cap); nullopt with Message.
struct VersionContent {
    std::string Bytes;
    mode_t Mode = 0600;
};
std::optional<VersionContent> ReadVersion(const std::string& dataFolder, const std::string& versionFileName,
                                          std::string& message);

// Replaces dataFolder + fileName with the version versionFileName (a name
// ListVersions gave) in one rename, under the file's lock whether or not the
// file exists; the current file first becomes a version itself (reason
// Restore), so a restore can be undone too. Nothing changes when any step fails.
Result RestoreVersion(const std::string& dataFolder, const std::string& fileName,
                      const std::string& versionFileName);

// The file dataFolder + fileName as it is now, read as a version is (a
// regular file, within the size cap); empty with no message when there is
// none, nullopt with message when it cannot be read.
std::optional<std::string> ReadCurrentFile(const std::string& dataFolder, const std::string& fileName,
                                           std::string& message);

}  // namespace solbeck::backup
