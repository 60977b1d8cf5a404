#pragma once
// What the backup window shows of the versions (Versions.h): the versions of
// several files in one list, newest first; how many visits a ledger's version
// holds; and what a restore would take from the file as it is now.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backup/Versions.h"

namespace solbeck::backup {

// A version and the file it belongs to (the folder ends in '/').
struct ListedVersion {
    std::string Folder;
    std::string File;
    VersionInfo Version;
};

// A file whose versions are listed: its folder (ending in '/') and name.
struct KeptFile {
    std::string Folder;
    std::string File;
};

// The versions of every file, newest first across the files: within one
// folder by the folder's numbers (the true order, whatever the clocks said),
// between folders, whose numbers are not comparable, by their times.
std::vector<ListedVersion> ListNewestFirst(const std::vector<KeptFile>& files);

// The years whose ledgers have versions in folder's バックアップ, ascending.
std::vector<int> YearsWithVersions(const std::string& folder);

// The visits a ledger of size bytes holds, and the bytes of a torn last record.
struct VisitCount {
    std::uint64_t Visits = 0;
    std::uint64_t TornBytes = 0;
};
VisitCount VisitsOf(std::uint64_t size);

// What putting a version of a ledger in place of the current file changes,
// comparing visits as whole 600-byte records (the same visit twice counts twice).
struct RestoreLoss {
    // Visits of the current file the version lacks, without a visit of the
    // same day that the version holds instead: entered after the version.
    std::size_t Entered = 0;
    // Visits of the current file the version holds otherwise (a visit of the
    // same day differs): their current contents go.
    std::size_t Changed = 0;
    // Visits only the version holds (deleted since): they come back.
    std::size_t Returning = 0;
    // A torn last record of the current file, which goes too.
    std::uint64_t TornBytes = 0;
    bool Nothing() const { return Entered == 0 && Changed == 0 && TornBytes == 0; }
};
RestoreLoss CompareForRestore(std::string_view current, std::string_view version);

// The question before such a restore, Japanese UTF-8: what goes from the
// current file, or that nothing does, and what comes back.
std::string RestoreQuestion(const RestoreLoss& loss);

// The loss of restoring versionFileName over folder + fileName, both read
// from disk; nullopt with message when either cannot be read.
std::optional<RestoreLoss> LossOfRestore(const std::string& folder, const std::string& fileName,
                                         const std::string& versionFileName, std::string& message);

}  // namespace solbeck::backup
