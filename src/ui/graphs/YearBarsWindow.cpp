#include "ui/graphs/YearBarsWindow.h"

#include <QPushButton>

#include "ui/graphs/BarTableCell.h"
#include "ui/widgets/CellGrid.h"

namespace solbeck {

YearBarsWindow::YearBarsWindow(const LoadedYear& year, QWidget* parent)
    : ChildWindow(QStringLiteral("yearBarsWindow"), 13, parent), year_(year) {
    setWindowTitle(QStringLiteral("年間グラフの奴"));
    SetFixedClientSize(470, 310);
    BitBtn1 = MakeCloseButton(QRect(4, 4, 75, 25));
    SG = graphs_ui::MakeBarGrid(this, 12, 20, 16);
    SG->setGeometry(0, 33, 470, 277);
    table_.Amounts.assign(12, 0);
    SG->SetDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool) {
        graphs_ui::DrawBarCell(p, *SG, table_, QStringLiteral("月"), 2, col, row, rect);
    });
}

void YearBarsWindow::FormShow() {
    // Computed once: a later reload of the year list does not change the picture.
    table_ = graphs::MonthBalances(year_.Records);
    SG->viewport()->update();
}

}  // namespace solbeck
