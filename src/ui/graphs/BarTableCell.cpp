/*
 * Builds and paints the grids that the yearly and monthly bar tables share. MakeBarGrid sets the
 * column widths, row height and font, and DrawBarCell is then called for each cell with the table.
 * Fixed cells get headings and row numbers. A data cell gets the bar of its row, laid out by
 * LayOutBarRow across both data columns. Row r takes its amount from index r-1, because row 0 is
 * the heading row.
 */
#include "ui/graphs/BarTableCell.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"

namespace solbeck {

namespace graphs_ui {

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kPurple(128, 0, 128);
const QColor kLime(0, 255, 0);

// Text whose top left is (x, y), as the cell texts are placed.
void TextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour) {
    p.setPen(colour);
    p.drawText(x, y + QFontMetrics(p.font()).ascent(), text);
}

}  // namespace

CellGrid* MakeBarGrid(QWidget* parent, int rows, int rowHeight, int fontPixels) {
    auto* grid = new CellGrid(parent, 3, rows + 1, 1, 1);
    grid->setDefaultRowHeight(rowHeight);
    // Column 0 holds the row numbers; the two 220-pixel columns below the minus and plus headings
    // hold the bar.
    grid->setColWidth(0, 23);
    grid->setColWidth(1, 220);
    grid->setColWidth(2, 220);
    grid->setFont(fonts::Pixel(fonts::kGothic, fontPixels, true));
    return grid;
}

void DrawBarCell(QPainter& p, const CellGrid& grid, const graphs::BarTable& table, const QString& corner,
                 int textDy, int col, int row, const QRect& rect) {
    if (row == 0 || col == 0) {
        p.fillRect(rect, CellGrid::fixedBackground());
        const int y = rect.top() + textDy;
        if (row == 0 && col == 0) {
            TextAt(p, rect.left() + 2, y, corner, kPurple);
        } else if (row == 0 && col == 1) {
            const QString t = QStringLiteral("マイナス ←");
            // The minus heading is right-aligned, ending 6 pixels inside the cell's right edge.
            TextAt(p, rect.left() + rect.width() - 6 - QFontMetrics(p.font()).horizontalAdvance(t), y, t, kRed);
        } else if (row == 0 && col == 2) {
            TextAt(p, rect.left() + 2, y, QStringLiteral("→ プラス"), kBlue);
        } else {
            TextAt(p, rect.left() + 2, y, Glass(graphs::RowNumber(row)), kPurple);
        }
        return;
    }
    p.fillRect(rect, kLime);
    // Rows beyond the table's amounts stay plain lime.
    if (row - 1 >= static_cast<int>(table.Amounts.size())) return;

    // The bar and its amount span both data cells of the row.
    const QRect c1 = grid.cellRect(1, row), c2 = grid.cellRect(2, row);
    graphs::BarCells cells;
    cells.L = c1.left();
    cells.Z = c2.left();
    cells.R = c2.left() + c2.width();
    cells.Top = c2.top();
    cells.Bottom = c2.top() + c2.height();
    const graphs::BarRow bar = graphs::LayOutBarRow(table.Amounts[row - 1], table.BarScale, cells, textDy);
    p.setClipRect(QRect(cells.L, cells.Top, cells.R - cells.L, cells.Bottom - cells.Top));

    const QColor colour = bar.Negative ? kRed : kBlue;
    const QRect outline(bar.BarLeft, bar.BarTop, bar.BarRight - bar.BarLeft, bar.BarBottom - bar.BarTop);
    // A bar with no width or height draws nothing; any other bar gets a one-pixel black border
    // with the colour inside.
    if (outline.width() > 0 && outline.height() > 0) {
        p.fillRect(outline, Qt::black);
        p.fillRect(outline.adjusted(1, 1, -1, -1), colour);
    }

    const QString text = Glass(bar.Text);
    // For right-aligned text, TextX is where the text ends, so its width is taken off.
    const int x = bar.TextRightAligned ? bar.TextX - QFontMetrics(p.font()).horizontalAdvance(text) : bar.TextX;
    // The opaque lime background keeps the amount readable where it crosses the bar.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(kLime);
    TextAt(p, x, bar.TextY, text, colour);
}

}  // namespace graphs_ui

}  // namespace solbeck
