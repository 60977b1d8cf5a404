#pragma once
// Several files replaced together, all or none, even when the process is
// killed midway (a CSV import that adds to several year ledgers).
//
// Each new content goes to its own temporary beside its file (as in
// AtomicFile.h) and is synced; only then a journal in the data folder says
// "commit" with every temporary and its file, and the temporaries are renamed
// in place. Cut off before the journal says commit, nothing has changed: the
// temporaries go, and so do the empty files made only to be locked. Cut off
// after, the write is finished before anything else writes a ledger of the
// folder (FinishJointWrites): a ledger still as the write read it (the journal
// holds its size and a fixed hash of its bytes) gets the new file by rename;
// one changed since (visits entered in between) gets the write's changes
// applied onto it (LedgerMerge.h), a version of it kept first, so nothing
// entered in between is lost. The journal (".joint-XXXXXX.journal") is locked
// while its write runs, so nobody touches a write that is still going on.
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
    // WriteFileAtomically does); false when it cannot be written. asRead is
    // the file as the writer read it (under its lock) and version the name of
    // the version kept of it (empty when none): what finishing a cut-off
    // write compares the file with and takes the write's changes from.
    bool Stage(const std::string& path, std::string_view bytes, std::string_view asRead,
               const std::string& version = {});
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
    struct Staged {
        std::unique_ptr<AtomicFileWriter> Writer;
        std::string Identity;  // size, hash and version of the file as read
    };
    std::vector<Staged> staged_;
    bool committed_ = false;
};

// Finishes or undoes the joint writes of folder (ending in '/') that a kill
// cut off (none of whose journals is locked by a live process), each ledger
// under its lock. Every writer of ledgers calls it before it writes. A journal
// is acted on only for ledgers directly in folder and their own temporaries,
// never through a link; anything else it names is left alone and told in
// notes (Japanese UTF-8), once: the journal goes. Returns how many files were
// removed, put in place or merged into.
int FinishJointWrites(const std::string& folder, std::vector<std::string>* notes = nullptr);

// Whether name is a journal's: ".joint-" six letters or digits ".journal".
bool IsJointJournalName(std::string_view name);

}  // namespace solbeck
