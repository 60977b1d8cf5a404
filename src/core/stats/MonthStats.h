#pragma once
// The loaded year by calendar month: the summary block and one GroupStats per
// month, from one pass over the records.
#include <array>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"

namespace solbeck {

struct MonthFigures {
    SummaryBlock Summary;
    std::array<GroupStats, 12> Months;  // entry m - 1 for month m
};

// A record whose Month is outside 1 to 12 (a damaged file) counts in the
// summary block only.
MonthFigures ComputeMonthStats(const std::vector<ResultRecord>& records);

// "%2.2d月": "01月" ... "12月" (CP932).
std::string MonthLabel(int month);

// One cell of the month grid (6 columns, 13 rows).
StatsCell MonthCell(int col, int row, const MonthFigures& f);

// The month text file: the summary lines, an empty line, the heading and all
// twelve months. False for an empty name or a file not created.
bool WriteMonthText(const std::string& path, const MonthFigures& f);

}  // namespace solbeck
