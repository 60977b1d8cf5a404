#pragma once
// The machine table ボーダー.csv of the data folder: for each machine name,
// whether it is a pachinko (P) or pachislot (S) machine and, for pachinko, its
// border in spins per 1,000 yen.
//
//   台名,種別,ボーダー        UTF-8 with a byte-order mark, CR LF
//   海物語¥2000,P,18.5        the name as the records hold it (0x5C shown as ¥)
//   ジャグラー,S,
//
// The file is edited by hand as well as by the window ボーダー表, so every row
// is checked: a bad row is left out and reported with its line and reason,
// and nothing in the file can crash the reader or make it run long (the size,
// the rows and the listed problems are bounded).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/backup/Versions.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ResultRecord.h"

namespace solbeck::spins {

using solbeck::kBorderTableFile;  // "ボーダー.csv"

inline constexpr std::size_t kMaxBorderTableBytes = 4u * 1024 * 1024;
inline constexpr int kMaxBorderRows = 20000;
inline constexpr std::size_t kMaxListedBorderProblems = 200;

// Borders in tenths: 1.0 to 99.9 spins per 1,000 yen.
inline constexpr int kMinBorder10 = 10;
inline constexpr int kMaxBorder10 = 999;

enum class MachineKind { Unknown, Pachinko, Pachislot };

struct MachineBorder {
    std::string Name;  // CP932, as the records hold it
    MachineKind Kind = MachineKind::Unknown;
    int Border10 = 0;  // 10 x the border; 0 none (always 0 for pachislot)
};

struct BorderProblem {
    int Line = 0;        // file line (1 is the header); 0 the file as a whole
    std::string Reason;  // Japanese, UTF-8
};

struct BorderTableRead {
    std::vector<MachineBorder> Machines;  // the good rows in file order, each name once
    std::vector<BorderProblem> Problems;  // up to kMaxListedBorderProblems
    int ProblemCount = 0;                 // all of them
    bool Missing = false;                 // no file: an empty table, no problem
};

// The rows of a file's bytes.
BorderTableRead ParseBorderTable(std::string_view bytes);

// The file of folder (ending in '/'); a missing file is an empty table, a file
// that cannot be read or is too large a problem of line 0.
BorderTableRead ReadBorderTable(const std::string& folder);

// The file's bytes for the machines that have a kind, in the order given.
std::string BorderTableBytes(const std::vector<MachineBorder>& machines);

// Keeps a version of the file as it was, then replaces it through the one
// atomic write path. Not Ok (Message says why) and nothing replaced when the
// version cannot be kept or the file cannot be written.
backup::Result SaveBorderTable(const std::string& folder, const std::vector<MachineBorder>& machines);

// The rows the window ボーダー表 edits: every machine of the name list (in
// its order), then the machines of the records not in it (in the order met),
// then the machines of the table in neither, so that saving keeps them; each
// name once (the locale text comparison), with its kind and border from the
// table or none.
std::vector<MachineBorder> BorderRows(const std::vector<std::string>& machineNames,
                                      const std::vector<ResultRecord>& records,
                                      const std::vector<MachineBorder>& table);

// "18.5" for 185; empty for 0.
std::string BorderText(int border10);
// "18.5", "18" or " 7.0 " to tenths; false for anything else, out of range too.
bool ParseBorder(std::string_view text, int& border10);
// "P", "S" or empty.
const char* KindText(MachineKind kind);

// The problem as one line ("12 行目: ...").
std::string ProblemText(const BorderProblem& problem);

}  // namespace solbeck::spins
