#pragma once
// A drawn grid of cells: fixed rows and columns, per-column widths and
// per-row heights, one-pixel lines between cells, optional vertical scrolling by
// whole rows. The grid fills each cell's background (fixed cells in the button
// face colour, others white, the current cell highlighted) and sets the grid's
// font, then calls the window's draw-cell function with the cell rectangle.
//
// A grid that does not scroll takes no focus and no input. A scrolling grid
// takes the focus and scrolls by wheel, scroll bar and keys (Up, Down, PageUp,
// PageDown, Home, End); clicks and keys never move its current cell.
#include <QAbstractScrollArea>
#include <QColor>
#include <QRect>
#include <functional>
#include <vector>

class QPainter;

namespace solbeck {

class CellGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    using DrawCellFn = std::function<void(QPainter& canvas, int col, int row, const QRect& rect, bool current)>;

    CellGrid(QWidget* parent, int colCount, int rowCount, int fixedCols = 1, int fixedRows = 1);

    void setDrawCell(DrawCellFn fn);
    void setDefaultRowHeight(int h);
    void setColWidth(int col, int w);
    void setRowHeight(int row, int h);
    void setRowCount(int n);
    // With vertical scrolling the rows below the visible ones are reached with
    // a scroll bar; without, they are simply cut off.
    void setVerticalScroll(bool on);
    // The first scrolling row shown under the fixed rows.
    int topRow() const { return topRow_; }

    int colCount() const { return static_cast<int>(colWidths_.size()); }
    int rowCount() const { return static_cast<int>(rowHeights_.size()); }
    int colWidth(int col) const;
    int rowHeight(int row) const;
    int fixedCols() const { return fixedCols_; }
    int fixedRows() const { return fixedRows_; }

    // The current cell (column, row); (fixedCols, fixedRows) by default.
    void setCurrentCell(int col, int row);
    int col() const { return col_; }
    int row() const { return row_; }
    void setTopRow(int row);

    // The grid's own background colour (white), for draw-cell functions that
    // repaint the current cell like any other.
    static QColor background() { return Qt::white; }
    static QColor fixedBackground();

    // The rectangle of a cell in viewport coordinates (empty when not shown).
    QRect cellRect(int col, int row) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void updateScrollBar();
    int visibleScrollRows() const;

    std::vector<int> colWidths_;
    std::vector<int> rowHeights_;
    int defaultRowHeight_ = 24;
    int fixedCols_;
    int fixedRows_;
    int col_;
    int row_;
    int topRow_;
    bool vscroll_ = false;
    DrawCellFn draw_;
};

}  // namespace solbeck
