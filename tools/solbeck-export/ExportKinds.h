#pragma once
// The kinds of the batch exporter. Each writes into out exactly the bytes the
// window of that kind writes with its WriteTextFile, from the loaded year.
#include <string>
#include <vector>

#include "core/year/LoadedYear.h"

namespace solbeck {

struct ExportOptions {
    std::string folder;      // data folder whose name lists are used, ends in '/'
    int month = 0;           // list, calendar: 0 all, 1..12
    std::vector<int> sorts;  // list: column clicks in order
    // Set by a kind that wrote its file without something it needed (the
    // exit status is then 1, as lifetime's is for a skipped ledger).
    mutable bool incomplete = false;
};

// Each returns true when out was written.
bool ExportList(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportYear(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportMonth(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportWeek(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportShop(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportStan(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportEven(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportAdvice(LoadedYear& year, const ExportOptions& opt, const std::string& out);
// calendar: CSV, not a window's fixed-width text.
bool ExportCalendar(LoadedYear& year, const ExportOptions& opt, const std::string& out);
bool ExportTime(LoadedYear& year, const ExportOptions& opt, const std::string& out);

// Every year ledger of opt.folder; returns the exit status (1 when the file
// could not be written or a ledger was skipped, the file then written without it).
int ExportLifetime(const ExportOptions& opt, const std::string& out);
bool ExportCsv(LoadedYear& year, const ExportOptions& opt, const std::string& out);
// xlsx: the csv kind's columns as a workbook of typed cells.
bool ExportXlsx(LoadedYear& year, const ExportOptions& opt, const std::string& out);
// spins: CSV of the visits with total spins, with the folder's machine table
// (a table refused whole leaves the figures without it, and incomplete set).
bool ExportSpins(LoadedYear& year, const ExportOptions& opt, const std::string& out);

}  // namespace solbeck
