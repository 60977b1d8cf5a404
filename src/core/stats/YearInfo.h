#pragma once
// The yearly information: the summary block, the best and worst shop and
// machine by balance sum, and the month won most and the month lost most.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

struct NamedBalance {
    std::string Name;  // CP932; empty for none
    std::int32_t Balance = 0;
};

struct MonthResult {
    int Month = 0;  // 1 to 12, 0 for none
    MoneyTriple Sums;
};

struct YearInfo {
    NamedBalance BestShop, BestMachine, WorstShop, WorstMachine;
    MonthResult WonMonth, LostMonth;
};

struct YearFigures {
    SummaryBlock Summary;
    YearInfo Info;
};

// Names are matched with the locale text comparison; a name that stands twice
// in a list can only be chosen at its first place, and a record whose name is
// empty or not in the list counts in no name sum. Lists of any length are
// used whole. A record whose Month is outside 1 to 12 (a damaged file) counts
// in the summary block and the name sums, in no month.
YearFigures ComputeYearInfo(const std::vector<ResultRecord>& records, const std::vector<std::string>& shops,
                            const std::vector<std::string>& machines);
// The same with the names' ids given (names.Ids in step with records); the
// loaded year's own ids (NamesOf).
YearFigures ComputeYearInfo(const std::vector<ResultRecord>& records, const YearNames& names,
                            const std::vector<std::string>& shops, const std::vector<std::string>& machines);
YearFigures ComputeLoadedYearInfo(const LoadedYear& year, const std::vector<std::string>& shops,
                            const std::vector<std::string>& machines);

// One cell of the yearly name grid (3 columns, 5 rows: best and worst shop and
// machine).
StatsCell YearNameCell(int col, int row, const YearInfo& info);
// One cell of the yearly month grid (5 columns, 3 rows: the won and the lost
// month).
StatsCell YearMonthCell(int col, int row, const YearInfo& info);

// The yearly text file. False for an empty name or a file not created.
bool WriteYearText(const std::string& path, const YearFigures& f);

}  // namespace solbeck
