#pragma once
// Importing visits from a CSV file into the year ledger files of a folder.
//
//   1. check: every row is read and checked (VisitCsv.h); any problem, and
//      nothing is written, the report lists every refused row by line;
//   2. plan: each row is matched with the visits the ledgers hold, by its
//      identity (来店ID) or, without one, by all its fields, and becomes a
//      duplicate (重複), a correction (修正, possibly to another year) or an
//      addition (追加) (ImportPlan.h); rows that name one visit twice or a
//      visit changed since the file was written are refused like bad rows;
//   3. write (unless a dry run, or corrections that were not allowed): a
//      version of every ledger that changes is kept first, then each new
//      ledger is written whole to a temporary beside it, and only then are
//      all renamed in place, under the locks of every ledger read, with a
//      journal (storage/JointWrite.h): an import killed midway is finished or
//      undone at the next start, never left with some years written and
//      others not, nor an empty ledger.
//
// The file is read within fixed bounds (size, row length, row count), so a
// hostile file costs bounded memory and time and ends in a report.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/CsvReader.h"

namespace solbeck::csv {

inline constexpr std::size_t kMaxImportBytes = 64u * 1024 * 1024;
inline constexpr int kMaxImportRows = 100000;
inline constexpr std::size_t kMaxListedProblems = 1000;

struct ImportProblem {
    int Line = 0;        // the file line the row starts on (1 is the header); 0 the file as a whole
    std::string Reason;  // Japanese, UTF-8
};

struct LedgerImport {
    int Year = 0;
    std::string LedgerFile;  // "1999度成績.TLR"
    int Added = 0;           // visits appended (or that would be, in a dry run)
    int Duplicates = 0;      // rows skipped as already there
    int Corrected = 0;       // visits corrected in place
    int MovedIn = 0;         // visits of other years corrected into this one
    int MovedOut = 0;        // visits corrected into another year
    bool Created = false;    // the ledger did not exist
    std::string Version;     // the version kept of the ledger before it changed
};

// One field of a corrected visit: its column, what the ledger holds and what
// the file says (UTF-8, as the CSV writes them).
struct FieldChange {
    std::string Column;
    std::string Old;
    std::string New;
};

struct VisitCorrection {
    int Line = 0;
    std::string Identity;  // the 来店ID the row carries
    int FromYear = 0;      // the ledger the visit is in
    int ToYear = 0;        // the ledger it will be in (another: it moves)
    std::string Date, Shop, Machine;  // the visit as the ledger holds it
    std::vector<FieldChange> Changes;
};

struct ImportReport {
    int Rows = 0;  // data rows read
    int Added = 0;
    int Duplicates = 0;
    int Corrected = 0;  // visits corrected (moved ones too)
    // The corrections, in file order: all of them up to kMaxListedProblems.
    std::vector<VisitCorrection> Corrections;
    // Corrections were found but not allowed (ImportOptions::Correct): nothing was written.
    bool CorrectionsHeld = false;
    // Rows whose 曜日 names another day than their date's (the date's is taken).
    std::vector<int> WeekdayLines;
    int WeekdayCount = 0;
    // Rows added with a V identity this folder has no visit of, into a ledger
    // that has visits: a visit corrected in the earlier program loses its
    // identity and comes back as a new one.
    std::vector<int> UnknownIdentityLines;
    int UnknownIdentityCount = 0;
    // Visits of the file's years that no row named: left as they are.
    int Untouched = 0;
    // The problems found, in file order: all of them up to kMaxListedProblems.
    std::vector<ImportProblem> Problems;
    int ProblemCount = 0;  // all problems, listed or not
    int RefusedRows = 0;   // rows with at least one problem (the header and a stop count as one)
    std::vector<LedgerImport> Ledgers;  // by year; those with nothing to add too
    bool DryRun = false;
    bool Written = false;  // ledgers were changed
    std::string IoError;   // what could not be read or written (for 【ファイルＩ／Ｏエラー】)

    bool Refused() const { return ProblemCount > 0; }
    bool Ok() const { return ProblemCount == 0 && IoError.empty(); }
};

struct ImportOptions {
    bool DryRun = false;   // check and plan, write nothing
    bool Correct = false;  // corrections may be written; without it a file that corrects writes nothing
};

// Where the rows of an import come from: the header row first, then the data
// rows, each with the line (or sheet row) it starts on and its fields as
// texts in the CSV's own forms. A CSV file's reader is one source; a
// workbook's sheet is another.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row; false at the end or when reading stopped.
    virtual bool Next(Row& row) = 0;
    // Why the reading stopped early (with its line), or nothing at a normal end.
    virtual std::optional<ImportProblem> Stopped() const = 0;
    // At most how many rows the source can still give (a reservation hint).
    virtual std::size_t RowsHint() const = 0;
};

// Imports the rows of a source into the ledgers of folder (ending in '/').
ImportReport ImportVisitRows(RowSource& rows, const std::string& folder, const ImportOptions& options);

// Imports the CSV bytes into the ledgers of folder (ending in '/').
ImportReport ImportVisits(std::string_view csvBytes, const std::string& folder, const ImportOptions& options);

// The same for a CSV file; a file that cannot be read or is too large ends in
// IoError or a problem, and nothing is written.
ImportReport ImportVisitsFile(const std::string& csvPath, const std::string& folder, const ImportOptions& options);

// The report as text lines (UTF-8, LF): the refused rows ("12 行目: ..."), or
// what was added and corrected per ledger with the duplicates ("重複: n 件"),
// each correction with its changed fields, and the notes.
std::string ReportText(const ImportReport& report);
// A correction as one line: "12 行目 2026-01-04 店 台: 換金額 12000 → 15000、..."
std::string CorrectionText(const VisitCorrection& correction);
// The question before a dry run is carried out, naming each ledger it changes
// and listing the corrections with their changed fields (the first
// kQuestionCorrections of them, and how many more):
// "2025年に 1 件、2026年に 2 件を追加し、1 件を修正します（重複: 75 件）。よろしいですか" (UTF-8).
inline constexpr std::size_t kQuestionCorrections = 20;
std::string ImportQuestion(const ImportReport& dryRun);

}  // namespace solbeck::csv
