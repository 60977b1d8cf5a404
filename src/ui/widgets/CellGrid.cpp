/*
 * A scroll area that paints a grid of cells itself: it keeps one width per column and one height
 * per row, draws leading fixed columns and rows in the button colour, and asks a draw callback for
 * each cell's content. Vertical scrolling is by whole rows: the scroll bar's value counts the
 * scrollable rows hidden above, and topRow_ is the first scrollable row drawn under the fixed
 * ones. Size changes recompute the scroll range, and a one-pixel line separates neighbouring
 * cells.
 */
#include "ui/widgets/CellGrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <algorithm>

namespace solbeck {

namespace {
constexpr int kDefaultColWidth = 64;
}  // namespace

CellGrid::CellGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows)
    : QAbstractScrollArea(parent),
      fixedCols_(std::max(0, fixedCols)),
      fixedRows_(std::max(0, fixedRows)),
      col_(fixedCols_),
      row_(fixedRows_),
      topRow_(fixedRows_) {
    // Every column starts 64 wide and every row at the default height until set.
    colWidths_.assign(static_cast<std::size_t>(std::max(0, colCount)), kDefaultColWidth);
    rowHeights_.assign(static_cast<std::size_t>(std::max(0, rowCount)), defaultRowHeight_);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
}

void CellGrid::setDrawCell(DrawCellFn fn) {
    draw_ = std::move(fn);
    viewport()->update();
}

void CellGrid::setDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(0, h);
    // Overwrites every row, including rows given their own height by setRowHeight.
    std::fill(rowHeights_.begin(), rowHeights_.end(), defaultRowHeight_);
    updateScrollBar();
    viewport()->update();
}

void CellGrid::setColWidth(int col, int w) {
    if (col < 0 || col >= colCount()) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, w);
    viewport()->update();
}

void CellGrid::setRowHeight(int row, int h) {
    if (row < 0 || row >= rowCount()) return;
    rowHeights_[static_cast<std::size_t>(row)] = std::max(0, h);
    updateScrollBar();
    viewport()->update();
}

void CellGrid::setRowCount(int n) {
    // New rows take the default height; if the top row falls off the end, the view jumps back to
    // the first scrollable row.
    rowHeights_.resize(static_cast<std::size_t>(std::max(0, n)), defaultRowHeight_);
    if (topRow_ >= rowCount()) topRow_ = fixedRows_;
    updateScrollBar();
    viewport()->update();
}

void CellGrid::setVerticalScroll(bool on) {
    vscroll_ = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Only a grid with something to scroll takes the focus (for its keys).
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    // If the value changes, scrollContentsBy then resets topRow_ to the first scrollable row.
    if (!on) verticalScrollBar()->setValue(0);
    updateScrollBar();
}

int CellGrid::colWidth(int col) const {
    return col >= 0 && col < colCount() ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

int CellGrid::rowHeight(int row) const {
    return row >= 0 && row < rowCount() ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void CellGrid::setCurrentCell(int col, int row) {
    col_ = col;
    row_ = row;
    viewport()->update();
}

void CellGrid::setTopRow(int row) {
    // Clamped to the scrollable rows; e.g. with 2 fixed rows and 10 rows any request lands in 2 to
    // 9. With a scroll bar, topRow_ follows through scrollContentsBy.
    row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount() - 1));
    if (vscroll_)
        verticalScrollBar()->setValue(row - fixedRows_);
    else
        topRow_ = row;
    viewport()->update();
}

QColor CellGrid::fixedBackground() { return QPalette().color(QPalette::Button); }

QRect CellGrid::cellRect(int col, int row) const {
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount()) return {};
    // Scrollable rows above topRow_ are scrolled out and have no rect.
    if (row >= fixedRows_ && row < topRow_) return {};
    int x = 0;
    // Each earlier column adds its width plus one pixel of line; e.g. column 2 after widths 41 and
    // 41 starts at x 84.
    for (int c = 0; c < col; ++c) x += colWidth(c) + 1;
    int y = 0;
    // y counts the fixed rows above, then the scrolled rows from topRow_ down to this one.
    for (int r = 0; r < fixedRows_ && r < row; ++r) y += rowHeight(r) + 1;
    if (row >= fixedRows_)
        for (int r = topRow_; r < row; ++r) y += rowHeight(r) + 1;
    return QRect(x, y, colWidth(col), rowHeight(row));
}

void CellGrid::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    // Lines between cells: what is not covered by a cell shows the line colour.
    p.fillRect(QRect(0, 0, area.width(), area.height()), QColor(0xA0, 0xA0, 0xA0));
    auto paintRow = [&](int row, int y) {
        int x = 0;
        for (int col = 0; col < colCount() && x < area.width(); ++col) {
            QRect cell(x, y, colWidth(col), rowHeight(row));
            bool fixed = col < fixedCols_ || row < fixedRows_;
            // Only a cell outside the fixed rows and columns can be current and drawn highlighted.
            bool current = !fixed && col == col_ && row == row_;
            p.save();
            // Save, clip and restore keep the callback's drawing inside its cell and undo its
            // painter changes before the next cell.
            p.setClipRect(cell);
            p.fillRect(cell, fixed ? fixedBackground() : current ? palette().color(QPalette::Highlight) : background());
            p.setFont(font());
            p.setPen(current ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
            if (draw_) draw_(p, col, row, cell, current);
            p.restore();
            x += colWidth(col) + 1;
        }
    };
    int y = 0;
    for (int row = 0; row < fixedRows_ && row < rowCount(); ++row) {
        paintRow(row, y);
        y += rowHeight(row) + 1;
    }
    // Scrollable rows start at topRow_ and stop once the viewport is full.
    for (int row = topRow_; row < rowCount() && y < area.height(); ++row) {
        paintRow(row, y);
        y += rowHeight(row) + 1;
    }
    // Below and right of the last cell the grid shows its background.
    int right = 0;
    for (int c = 0; c < colCount(); ++c) right += colWidth(c) + 1;
    if (right < area.width()) p.fillRect(QRect(right, 0, area.width() - right, area.height()), background());
    if (y < area.height()) p.fillRect(QRect(0, y, area.width(), area.height() - y), background());
}

void CellGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBar();
}

void CellGrid::scrollContentsBy(int, int) {
    // The value counts hidden scrollable rows, so value 3 with 1 fixed row makes row 4 the first
    // drawn below it.
    topRow_ = fixedRows_ + verticalScrollBar()->value();
    viewport()->update();
}

void CellGrid::keyPressEvent(QKeyEvent* e) {
    QScrollBar* bar = verticalScrollBar();
    // Keys go to the parent when the grid does not scroll or a Control, Alt or Meta modifier is
    // held.
    if (!vscroll_ || e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        e->ignore();
        return;
    }
    switch (e->key()) {
        case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
        case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
        case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
        case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
        case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
        case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
        default: e->ignore(); return;
    }
    e->accept();
}

int CellGrid::visibleScrollRows() const {
    int h = viewport()->height();
    for (int r = 0; r < fixedRows_ && r < rowCount(); ++r) h -= rowHeight(r) + 1;
    int rows = 0;
    // Counts by the default height only, and reports at least one row; e.g. 230 high with one
    // fixed row of 16 leaves 213, and 213 / 17 gives 12.
    int step = std::max(1, defaultRowHeight_ + 1);
    rows = h / step;
    return std::max(1, rows);
}

void CellGrid::updateScrollBar() {
    if (!vscroll_) return;
    int scrollable = std::max(0, rowCount() - fixedRows_);
    // The highest top offset still leaves a full page visible; e.g. 30 rows, 1 fixed and 12
    // visible give a range of 0 to 17.
    int maxTop = std::max(0, scrollable - visibleScrollRows());
    verticalScrollBar()->setRange(0, maxTop);
    verticalScrollBar()->setPageStep(visibleScrollRows());
    verticalScrollBar()->setSingleStep(1);
}

}  // namespace solbeck
