#pragma once
// Printing the newer windows as text: a few lines for the window's band, then
// every row of every grid (not only the rows the window shows), page after
// page, each page repeating the grid's title and headings. Cells are the same
// StatsCell the grid draws, so what is printed is what the window shows.
#include <QString>
#include <functional>
#include <vector>

#include "core/stats/StatsCell.h"

class QPrinter;

namespace solbeck {

struct PrintGrid {
    QString title;                 // above the grid, repeated with "（続き）" on a new page
    std::vector<int> widths;       // the grid's column widths on screen; paper keeps their shares
    int rows = 0;                  // rows of figures, heading row 0 not counted
    std::function<StatsCell(int col, int row)> cell;  // row 0 the headings
};

// Whether a cell's text (trimmed) is a figure to right-align: a number, an
// amount or odds, as the statistics cells write them.
bool IsFigureText(const QString& text);

// Prints title, then the lines of text, then each grid; false when the
// printer could not be started.
bool PrintGrids(QPrinter& printer, const QString& title, const QStringList& lines, const std::vector<PrintGrid>& grids);

}  // namespace solbeck
