#pragma once
// The loaded year by day of the week: the summary block and one GroupStats per
// weekday, Sunday to Saturday, from one pass over the records.
#include <array>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"

namespace solbeck {

struct WeekdayFigures {
    SummaryBlock Summary;
    std::array<GroupStats, 7> Days;  // entry w for Weekday w (0 Sunday)
};

// A record whose Weekday is outside 0 to 6 (a damaged file) counts in the
// summary block only.
WeekdayFigures ComputeWeekdayStats(const std::vector<ResultRecord>& records);

// "日" ... "土" for 0 to 6 (CP932), empty otherwise.
std::string WeekdayLabel(int weekday);

// One cell of the weekday grid (6 columns, 8 rows).
StatsCell WeekdayCell(int col, int row, const WeekdayFigures& f);

// The weekday text file: the summary lines, an empty line, the heading and
// all seven weekdays. False for an empty name or a file not created.
bool WriteWeekdayText(const std::string& path, const WeekdayFigures& f);

}  // namespace solbeck
