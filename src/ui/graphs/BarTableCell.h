#pragma once
// What the yearly and monthly bar tables share: their grid and its draw-cell
// function.
#include <QString>

#include "core/graphs/BarTables.h"

class QPainter;
class QRect;
class QWidget;

namespace solbeck {
class CellGrid;

namespace graphs_ui {

// The bar grid: 3 columns of 23, 220, 220, rows+1 rows of rowHeight, one
// fixed row and column, lime, taking no input, "ＭＳ ゴシック" fontPixels bold red.
CellGrid* MakeBarGrid(QWidget* parent, int rows, int rowHeight, int fontPixels);

// Draws one cell of a bar grid: the headings ("月" or "日" in the corner),
// the row numbers, and for a data cell the whole bar and amount of its row.
void DrawBarCell(QPainter& p, const CellGrid& grid, const graphs::BarTable& table, const QString& corner,
                 int textDy, int col, int row, const QRect& rect);

}  // namespace graphs_ui

}  // namespace solbeck
