#pragma once
// Earlier versions of the program folder's files. Before a change that could
// destroy something (a deletion, a correction, a replaced name list, an import,
// a restore) the file as it was is copied into the folder バックアップ as
//   <file name>.<YYYYMMDD-HHMMSS>[-n]
// stamped with the local time from the clock seam; -n (1, 2, ...) is added when
// a version of that second exists already, so no version is ever overwritten.
// The newest 30 versions of each file are kept; older ones are removed.
//
// Windows use it thinly: KeepVersion before a change (stop the change when it
// fails and show Message under 【ファイルＩ／Ｏエラー】), ListVersions for a
// list of time and size, RestoreVersion for a chosen one.
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/Clock.h"

namespace solbeck::backup {

inline constexpr const char* kBackupFolderName = "バックアップ";
inline constexpr int kVersionsKept = 30;

struct VersionInfo {
    std::string FileName;          // "1999度成績.TLR.20261216-185254-1"
    std::string Path;              // the full path of the version
    clock_seam::LocalTime Time;    // the stamp of its name
    int Sequence = 0;              // the -n of its name, 0 without one
    std::uint64_t Size = 0;        // bytes
};

struct Result {
    bool Ok = true;
    std::string Version;  // the version made (KeepVersion, and a restore's own), empty when none was needed
    std::string Message;  // when not Ok: what failed, Japanese UTF-8, naming the file
};

// The folder of the versions: programFolder (ending in '/') + "バックアップ/".
std::string BackupFolder(const std::string& programFolder);

// Copies programFolder + fileName into the backup folder as a new version and
// removes the versions beyond the newest 30. A file that does not exist needs
// no version (Ok, Version empty).
Result KeepVersion(const std::string& programFolder, const std::string& fileName);

// The versions of fileName, newest first.
std::vector<VersionInfo> ListVersions(const std::string& programFolder, const std::string& fileName);

// Replaces programFolder + fileName with the version versionFileName (a name
// ListVersions gave) in one rename; the current file first becomes a version
// itself, so a restore can be undone too. Nothing changes when any step fails.
Result RestoreVersion(const std::string& programFolder, const std::string& fileName,
                      const std::string& versionFileName);

}  // namespace solbeck::backup
