#pragma once
// What an import does with each row, decided against the ledgers as they are
// read under their locks (VisitImport.cpp reads, checks and writes; this is
// the part in between).
//
//   identity (来店ID) of a visit a ledger holds:
//     fields equal                → 重複, nothing changes
//     fields differ               → 修正 of that visit, in place, or moved to
//                                   the ledger of its new year
//   V identity no ledger holds    → 追加 keeping that VisitId (unless the
//                                   same visit is there whole: 重複)
//   F identity no ledger holds    → 重複 when the same visit is there whole;
//                                   refused when a kept version of the year
//                                   (バックアップ) held a visit of that
//                                   fingerprint: it was a visit of this folder
//                                   and has been corrected or deleted since
//                                   the file was written; else 追加 (VisitId 0,
//                                   so it keeps the fingerprint it came with)
//   no identity                   → 重複 when the same visit is there whole,
//                                   else 追加 with a new VisitId
//   the same V twice in the file, or an F more often than its visit is in
//   the ledgers                   → refused
//
// "Fields" are the columns the file has: a column it lacks (an older file
// without 総回転数) is no difference, and a correction keeps the stored value
// of it. The weekday is the date's; a visit whose date does not change keeps
// the weekday it has. No visit is ever removed for being absent from the file.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/storage/LedgerLock.h"
#include "core/storage/ResultRecord.h"

namespace solbeck::csv {

struct CheckedVisit {
    int Line;
    ResultRecord Record;
    RowIdentity Identity;
};

// One ledger of the folder, locked from reading it to writing it, and what
// becomes of it.
struct LedgerPlan {
    LedgerImport Import;
    std::string Path;
    std::unique_ptr<LedgerLock> Lock;
    bool Existed = false;
    bool MadeEmpty = false;  // the lock made an empty ledger that was not there
    bool RowYear = false;    // a row of the file is dated in its year
    std::string OldBytes;
    std::size_t Whole = 0;   // the bytes of whole records (a cut-off tail stays in the version)

    std::vector<std::pair<std::size_t, ResultRecord>> Replaced;  // by record index
    std::vector<std::size_t> Removed;                            // moved to another year
    std::vector<ResultRecord> Appended;

    std::size_t Count() const { return Whole / kRecordSize; }
    ResultRecord At(std::size_t i) const;
    bool Changed() const { return !Replaced.empty() || !Removed.empty() || !Appended.empty(); }
    // The ledger after the plan: the old records with their corrections, less
    // those moved away, then the new ones.
    std::string NewBytes() const;
};

// Decides every row (file order kept for added rows). plans: the ledgers the
// import read, by year; every row's year has one. Problems (refused rows) go
// into the report as the check's do; counts, corrections and notes too.
void PlanRows(const std::vector<CheckedVisit>& visits, const ColumnMap& map, const std::string& folder,
              std::vector<LedgerPlan>& plans, ImportReport& report);

// Adds a problem, keeping the listed ones bounded.
void AddProblem(ImportReport& report, int line, std::string reason);

}  // namespace solbeck::csv
