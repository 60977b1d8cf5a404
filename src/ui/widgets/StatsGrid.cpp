/*
 * Builds, fonts and paints the statistics grids. MakeStatsGrid sizes a CellGrid, ApplyGridFont
 * swaps in the section's point font, and BindStatsGrid installs a draw-cell function that asks the
 * caller's cellAt for each cell and paints it with DrawStatsCell.
 */
#include "ui/widgets/StatsGrid.h"

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"

#include <QFontMetrics>
#include <QPainter>

namespace solbeck {

CellGrid* MakeStatsGrid(QWidget* parent, const QRect& geometry, const std::vector<int>& colWidths, int rowCount,
                          int rowHeight, int fontPixels) {
    auto* grid = new CellGrid(parent, static_cast<int>(colWidths.size()), rowCount, 1, 1);
    grid->setGeometry(geometry);
    grid->setDefaultRowHeight(rowHeight);
    for (std::size_t c = 0; c < colWidths.size(); ++c) grid->setColWidth(static_cast<int>(c), colWidths[c]);
    // A pixel-sized font that stays until ApplyGridFont replaces it with the settings' point size.
    grid->setFont(fonts::Pixel(fonts::kGothic, fontPixels, true));
    return grid;
}

void ApplyGridFont(CellGrid* grid, const GridSettings& settings) {
    grid->setFont(fonts::Points(fonts::kGothic, settings.FontSize, settings.FontStyle));
}

void DrawStatsCell(QPainter& canvas, const QRect& rect, bool current, const StatsCell& cell,
                   const GridSettings& settings, int valueLeft) {
    // The current cell gets the plain background and black ink, so it looks like any other; other
    // cells keep whatever pen the painter holds.
    if (current) {
        canvas.fillRect(rect, CellGrid::background());
        canvas.setPen(Qt::black);
    }
    // An empty cell draws nothing more, though the current one has already been cleared.
    if (cell.Text.empty()) return;
    const QString text = Glass(cell.Text);
    const QFontMetrics fm(canvas.font());
    switch (cell.Ink) {
        // Canvas keeps the pen as it stands, which is black in the current cell.
        case CellInk::Canvas: break;
        case CellInk::Top: canvas.setPen(fonts::FromColorRef(settings.TopColor)); break;
        case CellInk::Left: canvas.setPen(fonts::FromColorRef(settings.LeftColor)); break;
        case CellInk::Fixed: canvas.setPen(fonts::FromColorRef(cell.Colour)); break;
    }
    // Integer division truncating toward zero, as the headings were always placed.
    int x = cell.Centred ? rect.left() + (rect.width() - fm.horizontalAdvance(text)) / 2 : rect.left() + valueLeft;
    // A baseline at top + 2 + ascent puts the top of the text 2 pixels below the top of the cell.
    canvas.drawText(QPoint(x, rect.top() + 2 + fm.ascent()), text);
}

void BindStatsGrid(CellGrid* grid, const GridSettings& settings, int valueLeft,
                   std::function<StatsCell(int col, int row)> cellAt) {
    // settings and valueLeft are copied into the function, so later changes to the caller's
    // settings reach the grid only by binding again.
    grid->setDrawCell([settings, valueLeft, cellAt = std::move(cellAt)](QPainter& p, int col, int row,
                                                                       const QRect& rect, bool current) {
        DrawStatsCell(p, rect, current, cellAt(col, row), settings, valueLeft);
    });
}

}  // namespace solbeck
