#pragma once
// Whole-file writes that never leave a half-written file: the bytes go to a
// fresh temporary file beside the target, which is synced and renamed over
// it; the folder is synced after the rename. The replaced file keeps its mode
// (and owner where the system permits), and a target that is a symbolic link
// is written through: the file it points to is replaced and the link stays.
//
// Every step goes through the file-call seam (FileCalls.h), so a test can make
// any one of them fail.
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace solbeck {

struct AtomicWriteOptions {
    // The mode of a file that did not exist yet; the usual 0666 & ~umask when
    // not given. A replaced file always keeps its own.
    std::optional<mode_t> NewFileMode;
    // Never replace: the write fails with EEXIST when something has the name
    // (a version is never overwritten). Links are then not followed either.
    bool NoReplace = false;
};

// A whole-file write in steps, for writers that produce their bytes piece by
// piece: Fd() is a new temporary file; Commit() syncs it and puts it in the
// target's place. Destroyed without a commit, the temporary goes and the
// target is untouched.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::string& path, const AtomicWriteOptions& options = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Writes bytes at the end of what was written; false when a write fails.
    bool Append(std::string_view bytes);
    // Syncs and closes the temporary, so that only the rename is left; false
    // (temporary removed) when the bytes may not be on disk.
    bool Prepare();
    // Sync (unless prepared), rename (or link, with NoReplace) and folder
    // sync; false, with the temporary removed and errno set, when any step
    // fails. A failed folder sync is a failure too: the new name may not
    // survive a power cut.
    bool Commit();

    // The file that will be replaced (links followed) and the temporary.
    const std::string& TargetPath() const { return target_; }
    const std::string& TempPath() const { return temp_; }
    // Whether Commit put the new file in place (even when the folder sync
    // after it failed).
    bool InPlace() const { return inPlace_; }

private:
    void Discard();
    std::string target_;
    std::string folder_;
    std::string temp_;
    bool noReplace_ = false;
    int fd_ = -1;
    off_t written_ = 0;
    bool failed_ = false;
    bool prepared_ = false;
    bool inPlace_ = false;
};

// Replaces (or creates) the file at path with bytes; false, with the old file
// untouched, when any step up to the rename fails (and false too when the
// folder could not be synced after it: then inPlace, when given, says that
// the new file is in place all the same). Something that is not a regular
// file (a folder, a FIFO, a device) is never replaced.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, const AtomicWriteOptions& options = {},
                         bool* inPlace = nullptr);

// What the player is told of a change that is on disk although the folder
// could not be synced after it (Japanese UTF-8, naming the file).
std::string NotDurableWarning(const std::string& path);

// The file path names once symbolic links in its last part are followed
// (relative links from the link's own folder); path itself when it is not a
// link or names nothing yet; nullopt for a loop of links.
std::optional<std::string> ResolveFileLinks(const std::string& path);

// Makes the names in folder durable (after a rename, an unlink or a new file).
bool SyncFolder(const std::string& folder);

// Whether name is one of the temporaries WriteFileAtomically makes for a file
// named target: "." + target + ".new-" and six letters or digits.
bool IsTemporaryNameOf(std::string_view name, std::string_view target);

}  // namespace solbeck
