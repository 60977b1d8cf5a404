#pragma once
// Several files replaced together, all or none, even when the process is
// killed midway (a CSV import that adds to several year ledgers).
//
// Each new content goes to its own temporary beside its file (as in
// AtomicFile.h) and is synced; only then a journal in the data folder says
// "commit" with every temporary and its file, and the temporaries are renamed
// in place. Cut off before the journal says commit, nothing has changed: the
// temporaries go, and so do the empty files made only to be locked. Cut off
// after, the next start finishes the renames. The journal
// (".joint-XXXXXX.journal") is locked while its write runs, so a start of the
// program never touches a write that is still going on.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/AtomicFile.h"

namespace solbeck {

class JointWrite {
public:
    // folder: the data folder (ending in '/'). created: files that do not
    // exist yet and that the caller is about to create (to lock them);
    // removed again, when still empty, unless the write is committed.
    JointWrite(const std::string& folder, const std::vector<std::string>& created);
    ~JointWrite();
    JointWrite(const JointWrite&) = delete;
    JointWrite& operator=(const JointWrite&) = delete;

    bool IsOpen() const { return journal_ >= 0; }
    // Writes and syncs the new content of path (links followed, as
    // WriteFileAtomically does); false when it cannot be written.
    bool Stage(const std::string& path, std::string_view bytes);
    // Puts every staged file in place. False when one could not be renamed
    // (renamed holds how many were) or a folder could not be synced.
    bool Commit(std::size_t* renamed = nullptr);

private:
    bool WriteJournal(const std::string& text);
    void Abandon();
    std::string folder_;
    std::string journalPath_;
    int journal_ = -1;
    std::vector<std::string> created_;
    std::vector<std::unique_ptr<AtomicFileWriter>> staged_;
    bool committed_ = false;
};

// Finishes or undoes the joint writes of folder that a kill cut off (none of
// whose journals is locked by a live process). Returns how many files were
// removed or put in place.
int FinishJointWrites(const std::string& folder);

// Whether name is a journal's: ".joint-" six letters or digits ".journal".
bool IsJointJournalName(std::string_view name);

}  // namespace solbeck
