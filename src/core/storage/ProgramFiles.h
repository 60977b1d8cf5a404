#pragma once
// The files the program keeps in its folder, by name: the year ledgers, the
// three name lists, the two settings files and the machine table. Every part of the program that
// names one of them asks here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace solbeck {

// The three name lists, and with each the text of a record it names.
enum class NameField { Shop, Machine, Event };
inline constexpr NameField kNameFields[] = {NameField::Shop, NameField::Machine, NameField::Event};

// "店名.TBL", "台名.TBL", "イベント.TBL" (UTF-8 on disk).
const char* NameListFileName(NameField list);

// The ledger of a year: "1999度成績.TLR", the year in four digits.
std::string LedgerFileName(int year);

inline constexpr const char* kSystemSettingsFile = "システム.DAT";
inline constexpr const char* kIniFile = "Tolmira.INI";
inline constexpr const char* kLockFile = "Tolmira.lock";
// The machine table: kind and border of each machine (core/spins).
inline constexpr const char* kBorderTableFile = "ボーダー.csv";
// The folder of the versions of the files (core/backup).
inline constexpr const char* kVersionsFolder = "バックアップ";

// A name of the ledgers' kind: anything followed by "度成績.TLR".
bool IsLedgerFileName(std::string_view name);

// The year of a ledger of the data folder: exactly four ASCII digits followed
// by "度成績.TLR"; none for any other name.
std::optional<int> LedgerYearOf(std::string_view fileName);

// The year a ledger opened from anywhere is shown under ("1999度成績.TLR"
// gives 1999): the first four characters of its file name as a number, 0 when
// they are not all digits.
int YearOfLedger(std::string_view path);
// A ledger, a name list, a settings file or the machine table by its name.
bool IsProgramDataFileName(std::string_view name);

// The versions' counter in the versions folder.
inline constexpr const char* kVersionCounterFile = ".sequence";

// A name the program keeps a file under: a ledger, a name list, Tolmira.INI,
// システム.DAT, Tolmira.lock or ボーダー.csv (ASCII letters in any case), and
// the names of its own work files: a joint write's journal, a temporary of
// one of those files, a partial version and the versions' counter.
bool IsKeptFileName(std::string_view name);

// Whether writing a file the player named at path would overwrite a file the
// program keeps in dataFolder (ending in '/'): by name (of path, or of the file
// a link at path leads to), by being the same file (a hard link or a symbolic
// link to one of them, the instance lock included, compared by inode), or by
// lying in the versions folder. Every writer of a user-named file asks here
// first.
bool IsKeptFile(const std::string& path, const std::string& dataFolder);

// The refusal to show for such a path, Japanese UTF-8, naming it.
std::string KeptFileMessage(const std::string& path);

// Writes bytes to a file the player named, through the atomic write path;
// refused with KeptFileMessage when IsKeptFile says so. Message is empty when
// the file was written.
struct UserFileWrite {
    bool Ok = false;
    bool Refused = false;  // a kept file: nothing was touched
    std::string Message;
};
UserFileWrite WriteUserFile(const std::string& path, std::string_view bytes, const std::string& dataFolder);

// Removes what an interrupted write of this program may have left in its
// folder: first an import cut off midway is finished or undone (its journal,
// JointWrite.h), then the temporaries of its own files (and of ledgers kept
// elsewhere through a link) go, the partial versions in バックアップ and the
// fixed temporary names of earlier versions. Only regular files matching those
// names exactly go, never through a link, and only when their writer is gone:
// a temporary or partial version of a ledger whose lock someone holds (a
// running import, another copy's correction) stays, and so does one of any
// other file that is younger than ten minutes or open for writing. Returns
// how many files were removed; notes gets what a journal named that was left
// alone (JointWrite.h).
int RemoveStaleTemporaries(const std::string& dataFolder, std::vector<std::string>* notes = nullptr);

}  // namespace solbeck
