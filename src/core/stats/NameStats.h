#pragma once
// The figures of the per-shop, per-machine and per-event windows: the year's
// summary block and one GroupStats for every name of the window's name list,
// in list order; their grid cells and their text file.
#include <string>
#include <string_view>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

// The text of a record that names its group in list's statistics.
std::string_view NameFieldText(const ResultRecord& r, NameField field);

// What else differs between the three windows.
struct NameWindowKind {
    const char* FileHeading;  // name column heading of the text file (UTF-8)
};
const NameWindowKind& KindOf(NameField field);

struct NameStatsResult {
    SummaryBlock Summary;
    std::vector<GroupStats> Names;  // entry i for name i; as long as the list, however long
};

// One pass over the records: every record counts in the summary block, and in
// the row of the first listed name equal to its field (in none when unlisted).
NameStatsResult ComputeNameStats(const std::vector<ResultRecord>& records, const std::vector<std::string>& names,
                                 NameField field);
// The same over the loaded year, by its name ids (NamesOf): no
// record's name is hashed or compared again.
NameStatsResult ComputeLoadedNameStats(const LoadedYear& year, const std::vector<std::string>& names,
                                       NameField field);

// The grid's row count: a heading row and a row per name, at least 13 name rows.
int NameGridRows(std::size_t names);

// One cell of the per-name grid (6 columns): headings, the name of row r
// at index r - 1, and its figures when it has visits.
StatsCell NameCell(int col, int row, const std::vector<std::string>& names, const NameStatsResult& stats);

// The heading line of the name table (CP932).
std::string NameTableHeading(NameField field);
// One name line: "%-40.40s,%4d,%12d,%12d,%12d,%5.1f%%" (CP932).
std::string NameTableLine(const std::string& name, const GroupStats& g);

// The text file: the summary lines, an empty line, the heading and one line
// per listed name. False for an empty name or a file that cannot be created.
bool WriteNameStatsText(const std::string& path, const NameStatsResult& stats, const std::vector<std::string>& names,
                        NameField field);

}  // namespace solbeck
