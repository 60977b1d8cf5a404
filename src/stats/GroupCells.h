#pragma once
// The cells of a GroupStats row as the per-name and search grids show them:
// count, three money sums and the win rate, with their colours.
#include <string>

#include "stats/SummaryBlock.h"

// Column headings 0..5: "", "回数", "投資金額", "換金金額", "収支金額", "勝率" (CP932).
std::string GroupHeading(int column);

struct GroupCell {
    std::string Text;          // CP932; empty outside columns 1..5
    bool OwnColour = false;    // false: the canvas's current text colour
    int Colour = kBlack;       // 0x00BBGGRR when OwnColour
};

// Column 1 "%4d" visits, 2..4 "%12.0m" sums (4 in BalanceColour), 5 "%5.1f%%"
// win rate in WinRateColour.
GroupCell GroupStatsCell(const GroupStats& g, int column);
