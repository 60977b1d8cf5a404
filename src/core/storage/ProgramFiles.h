#pragma once
// The files the program keeps in its folder, by name: the year ledgers, the
// three name lists, the two settings files and the machine table. Every part of the program that
// names one of them asks here.
#include <string>
#include <string_view>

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
// The machine table: kind and border of each machine (core/spins).
inline constexpr const char* kBorderTableFile = "ボーダー.csv";

// A name of the ledgers' kind: anything followed by "度成績.TLR".
bool IsLedgerFileName(std::string_view name);
// A ledger, a name list, a settings file or the machine table by its name.
bool IsProgramDataFileName(std::string_view name);

// Removes what an interrupted write of this program may have left in its
// folder: the temporaries of its own files (and of ledgers kept elsewhere
// through a link), and the fixed temporary names of earlier versions. Only
// regular files matching those names exactly go; the temporary of a ledger
// that another process is writing right now is left alone. Returns how many
// files were removed.
int RemoveStaleTemporaries(const std::string& programFolder);

}  // namespace solbeck
