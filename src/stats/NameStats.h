#pragma once
// The figures of the per-shop, per-machine and per-event windows: the year's
// summary block and one GroupStats for every name of the window's name list,
// in list order, and the text file they write.
#include <string>
#include <vector>

#include "stats/NameIndex.h"
#include "stats/SummaryBlock.h"

struct NameStatsResult {
    SummaryBlock Summary;
    std::vector<GroupStats> Names;  // entry i for name i; as long as the list, however long
};

// One pass over the records: every record counts in the summary block, and in
// the row of the first listed name equal to its field (none when unlisted).
NameStatsResult ComputeNameStats(const std::vector<ResultRecord>& records, const std::vector<std::string>& names,
                                 NameField field);

// What differs between the three windows.
struct NameWindowKind {
    NameField Field;
    const char* ListFile;     // name list file in the program folder (UTF-8 on disk)
    const char* FileHeading;  // name column heading of the text file (UTF-8)
};
const NameWindowKind& KindOf(NameField field);

// The name table heading line of the text file (CP932).
std::string NameTableHeading(NameField field);
// One name line: "%-40.40s,%4d,%12d,%12d,%12d,%5.1f%%" (CP932).
std::string NameTableLine(const std::string& name, const GroupStats& g);

// Writes the text file: the summary lines, an empty line, the heading and one
// line per listed name. False for an empty file name or a file that cannot be
// created; an existing file is replaced only once the new one is complete.
bool WriteNameStatsFile(const std::string& path, const NameStatsResult& stats, const std::vector<std::string>& names,
                        NameField field);
