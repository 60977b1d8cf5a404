/*
 * Shows one bar per month of the loaded year. refresh recomputes table_ from the document's
 * records and schedules a repaint. It runs on first show and from the callback passed to
 * FollowYear, and the grid's draw callback paints table_.
 */
#include "ui/graphs/YearBarsWindow.h"

#include "ui/document/ProgramContext.h"
#include <QPushButton>
#include <QShowEvent>

#include "ui/graphs/BarTableCell.h"
#include "ui/widgets/CellGrid.h"

namespace solbeck {

YearBarsWindow::YearBarsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("yearBarsWindow"), 13, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("年間グラフの奴"));
    setFixedClientSize(470, 310);
    closeButton = makeCloseButton(QRect(4, 4, 75, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    barGrid = graphs_ui::MakeBarGrid(this, 12, 20, 16);
    barGrid->setObjectName(QStringLiteral("barGrid"));
    barGrid->setGeometry(0, 33, 470, 277);
    // Twelve zero bars until the first refresh fills them.
    table_.Amounts.assign(12, 0);
    barGrid->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool) {
        graphs_ui::DrawBarCell(p, *barGrid, table_, QStringLiteral("月"), 2, col, row, rect);
    });
    FollowYear(document_, this, [this] { refresh(); });
}

void YearBarsWindow::firstShown() { refresh(); }

void YearBarsWindow::refresh() {
    table_ = graphs::MonthBalances(document_.records());
    // update only schedules the repaint; Qt paints later, from its event loop.
    barGrid->viewport()->update();
}

}  // namespace solbeck
