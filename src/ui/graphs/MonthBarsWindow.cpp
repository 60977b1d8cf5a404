#include "ui/graphs/MonthBarsWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "ui/graphs/BarTableCell.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/CellGrid.h"

namespace solbeck {

MonthBarsWindow::MonthBarsWindow(const LoadedYear& year, QWidget* parent)
    : ChildWindow(QStringLiteral("monthBarsWindow"), 26, parent), year_(year) {
    setWindowTitle(QStringLiteral("月間グラフの奴"));
    SetFixedClientSize(470, 517);
    Panel2 = new LabelPanel(this, QRect(4, 4, 89, 24), QStringLiteral("見たい月"), fonts::Pixel(fonts::kGothic, 16, true),
                            QColor(0, 0, 255));
    Mon = new QComboBox(this);
    Mon->setGeometry(92, 4, 61, 24);
    Mon->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    for (int m = 1; m <= 12; ++m) Mon->addItem(QString::asprintf("%2.2d", m));
    Mon->setMaxVisibleItems(12);
    connect(Mon, &QComboBox::currentIndexChanged, this, &MonthBarsWindow::MonChange);
    BitBtn1 = MakeCloseButton(QRect(168, 4, 75, 25));
    SG = graphs_ui::MakeBarGrid(this, 31, 14, 12);
    SG->setGeometry(0, 33, 470, 484);
    table_.Amounts.assign(31, 0);
    SG->SetDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool) {
        graphs_ui::DrawBarCell(p, *SG, table_, QStringLiteral("日"), 1, col, row, rect);
    });
}

void MonthBarsWindow::FormShow() {
    const int month = clock_seam::Today().Month;
    {
        QSignalBlocker block(Mon);
        Mon->setCurrentIndex(Mon->findText(QString::asprintf("%2.2d", month)));
    }
    MonChange();
}

void MonthBarsWindow::MonChange() {
    bool ok = false;
    int month = Mon->currentText().toInt(&ok);
    if (!ok) month = 1;
    table_ = graphs::DayBalances(year_.Records, month);
    SG->viewport()->repaint();
}

}  // namespace solbeck
