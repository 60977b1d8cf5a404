#pragma once
// The look every statistics grid shares: inert, owner-drawn, a fixed-pitch
// bold font, the current cell painted like any other, headings centred in the
// section's heading colours and values at a small offset from the cell's left.
// A window's draw-cell function only says which StatsCell a cell shows.
#include <QRect>
#include <functional>
#include <vector>

#include "core/settings/Settings.h"
#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"
#include "ui/widgets/CellGrid.h"

class QPainter;
class QWidget;

namespace solbeck {

// A grid of colWidths.size() columns and rowCount rows of rowHeight pixels,
// one fixed row and column, no scroll bars, taking no focus or input (until
// it is made to scroll), in "ＭＳ ゴシック" bold of fontPixels until the
// settings are applied.
CellGrid* MakeStatsGrid(QWidget* parent, const QRect& geometry, const std::vector<int>& colWidths, int rowCount,
                          int rowHeight, int fontPixels = 16);

// GridNFontSize (points) and GridNFontStyle (0: not bold) of a settings section.
// The grid colours of the newer windows, which have no settings section of
// their own: headings green, row labels blue, as the statistics windows' defaults.
inline const GridSettings kPlainGridLook{kGreen, kBlue, 9, 1};

void ApplyGridFont(CellGrid* grid, const GridSettings& settings);

// Paints one cell: in the current cell first the plain background and black
// ink (no highlight); then a heading centred at top + 2 in the section's
// colour, or a value at (left + valueLeft, top + 2).
void DrawStatsCell(QPainter& canvas, const QRect& rect, bool current, const StatsCell& cell,
                   const GridSettings& settings, int valueLeft);

// Makes DrawStatsCell the grid's draw-cell function, with cellAt saying what
// each cell shows.
void BindStatsGrid(CellGrid* grid, const GridSettings& settings, int valueLeft,
                   std::function<StatsCell(int col, int row)> cellAt);

}  // namespace solbeck
