#pragma once
// The program's stored data: the year ledgers (600-byte records back to back,
// in the order they were entered) and the three name lists.
//
// Every writer of a ledger holds an exclusive lock on it from reading to
// writing, and every reader a shared one, so that two copies of the program, or
// the program and the exporter, never lose each other's records. Writes are
// synced before they are reported; a correction or a deletion replaces the
// whole file through a temporary file, so the ledger holds the old records or
// the new ones, never a mix.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/ProgramFiles.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

// What became of a correction or a deletion.
enum class LedgerChange {
    Done,         // written and synced
    FileChanged,  // the ledger no longer holds, at that position, the record the
                  // window showed: nothing was written
    Failed,       // the ledger could not be opened (missing, not a regular
                  // file), read or written: nothing changed
    NotKept,      // the hook run before the rewrite refused (a version of the
                  // ledger could not be kept): nothing was written
};

// Run under the ledger's exclusive lock once a correction or a deletion has
// been checked, just before the ledger is rewritten; the ledger still holds
// what it held. Returning false stops the change (LedgerChange::NotKept).
using BeforeRewrite = std::function<bool()>;

// Names longer than this are read as several names.
constexpr int kNameLineLimit = 200;

class DataStore {
public:
    // dataFolder ends in '/'.
    explicit DataStore(std::string dataFolder);

    const std::string& DataFolder() const { return folder_; }

    // ---- ledgers (full paths) ----------------------------------------------

    // Every whole record of the ledger, in file order, appended to records; a
    // short tail is left. False when the file could not be opened (missing, not
    // a regular file) or a read failed; the records read so far are kept.
    bool ReadLedger(const std::string& path, std::vector<ResultRecord>& records) const;
    // The record at position index (from 0), when the file holds it whole.
    std::optional<ResultRecord> ReadRecord(const std::string& path, int index) const;
    // Adds record after the last whole record (a partial tail left by a crash
    // gives way), creating the ledger when missing. True once the record is
    // synced to disk; on any failure the file is cut back to what it held.
    bool AppendRecord(const std::string& path, const ResultRecord& record) const;
    // Puts record in place of the record at index, provided that one still
    // equals shown (the record as the window showed it; FileIndex, which
    // holds a position in memory, is not compared).
    // With written, the ledger's bytes as the change left it are stored there
    // (taken under the lock, so nothing appended afterwards is among them).
    // A change that is on disk is Done even when the folder could not be
    // synced after it; unsynced, when given, then says so.
    LedgerChange ReplaceRecord(const std::string& path, int index, const ResultRecord& shown,
                               const ResultRecord& record, const BeforeRewrite& beforeRewrite = {},
                               std::string* written = nullptr, bool* unsynced = nullptr) const;
    // Removes the record at index, closing the gap, provided it still equals
    // shown. Removing the only record removes the ledger.
    LedgerChange DeleteRecord(const std::string& path, int index, const ResultRecord& shown,
                              const BeforeRewrite& beforeRewrite = {}, std::string* written = nullptr,
                              bool* unsynced = nullptr) const;

    // ---- name lists ----------------------------------------------------------

    // The names of a list file: one per line, trailing bytes of 32 or less
    // trimmed, up to the first empty line or a Ctrl-Z at a line start; lines
    // longer than kNameLineLimit give several names. Empty when missing.
    std::vector<std::string> LoadNameList(const std::string& path) const;
    // A list of the data folder.
    std::vector<std::string> LoadNameList(NameField list) const;
    // Replaces the list file with one name per line (CR LF); the old file stays
    // as it was when the write fails. True once the new file is in place; when
    // the folder could not be synced after it, unsynced (when given) says so.
    bool SaveNameList(const std::string& path, const std::vector<std::string>& names,
                      bool* unsynced = nullptr) const;

private:
    // A joint write of the data folder cut off midway is finished before any
    // ledger is written (JointWrite.h), so the write never lands on top of it.
    void FinishCutOffWrites() const;
    std::string folder_;
};

}  // namespace solbeck
