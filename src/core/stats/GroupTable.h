#pragma once
// The table shape shared by the monthly, weekday and per-name figures: one row
// per group (a month, a weekday, a name) with visits, the three money sums and
// the win rate, on screen and in the text files.
#include <string>
#include <string_view>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"

namespace solbeck {

// Row 0 of the grid: "", "回数", "投資金額", "換金金額", "収支金額", "勝率".
StatsCell GroupTopHeading(int col);

// Columns 1 to 5 of a group's row: "%4d", three "%12.0m" (the balance in
// BalanceColour) and "%5.1f%%" in WinRateColour. Nothing for a group without
// visits or another column.
StatsCell GroupCell(const GroupStats& g, int col);

// The same cells also for a group without visits (zeros), as the search grid
// shows its rows.
StatsCell GroupValueCell(const GroupStats& g, int col);

// The win rate as "%5.1f%%".
std::string RateText(const GroupStats& g);

// The heading line of the table in a text file: firstField, then
// ",回数,    投資金額,    換金金額,    収支金額,  勝率".
std::string GroupHeadingLine(std::string_view firstField);

// One group's line: label + ",%4d,%12d,%12d,%12d,%5.1f%%".
std::string GroupLine(std::string_view label, const GroupStats& g);

}  // namespace solbeck
