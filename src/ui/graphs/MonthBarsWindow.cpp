/*
 * Shows one bar per day of a chosen month of the loaded year. monthChanged runs when the month box
 * changes and from the callback passed to FollowYear. Each run recomputes table_ from the
 * document's records and repaints the grid at once. The grid's draw callback reads table_, so it
 * paints whatever was last computed.
 */
#include "ui/graphs/MonthBarsWindow.h"

#include "ui/document/ProgramContext.h"
#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "ui/graphs/BarTableCell.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/MonthChooser.h"

namespace solbeck {

MonthBarsWindow::MonthBarsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("monthBarsWindow"), 26, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("月間グラフの奴"));
    setFixedClientSize(470, 517);
    const MonthChooser month = MakeMonthChooser(this, QPoint(4, 4));
    monthLabel = month.Label;
    monthBox = month.Box;
    connect(monthBox, &QComboBox::currentIndexChanged, this, &MonthBarsWindow::monthChanged);
    closeButton = makeCloseButton(QRect(168, 4, 75, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    barGrid = graphs_ui::MakeBarGrid(this, 31, 14, 12);
    barGrid->setObjectName(QStringLiteral("barGrid"));
    barGrid->setGeometry(0, 33, 470, 484);
    // Thirty-one zero bars, so the grid can paint before any month has been computed.
    table_.Amounts.assign(31, 0);
    barGrid->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool) {
        graphs_ui::DrawBarCell(p, *barGrid, table_, QStringLiteral("日"), 1, col, row, rect);
    });
    FollowYear(document_, this, [this] { monthChanged(); });
}

void MonthBarsWindow::firstShown() {
    const int month = clock_seam::Today().Month;
    {
        // Stops setCurrentIndex from emitting currentIndexChanged, so monthChanged runs once below
        // and not twice.
        QSignalBlocker block(monthBox);
        // The entry is found by its zero-padded two-digit text, e.g. month 3 looks for "03"; if no
        // entry matches, findText gives -1 and the box shows nothing.
        monthBox->setCurrentIndex(monthBox->findText(QString::asprintf("%2.2d", month)));
    }
    monthChanged();
}

void MonthBarsWindow::monthChanged() {
    bool ok = false;
    int month = monthBox->currentText().toInt(&ok);
    // Text that does not parse as a number, such as an empty box, falls back to month 1.
    if (!ok) month = 1;
    table_ = graphs::DayBalances(document_.records(), month);
    barGrid->viewport()->repaint();
}

}  // namespace solbeck
