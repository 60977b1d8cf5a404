/*
 * Builds the month caption and month box that the monthly windows place side by side, and returns
 * both for the caller to keep. The box lists 01 to 12 in order, so its index is the month minus
 * one.
 */
#include "ui/widgets/MonthChooser.h"

#include <QComboBox>
#include <QRect>

#include "ui/platform/Fonts.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

MonthChooser MakeMonthChooser(QWidget* parent, QPoint topLeft) {
    const QFont font = fonts::Pixel(fonts::kGothic, 16, true);
    MonthChooser c;
    c.Label = new LabelPanel(parent, QRect(topLeft, QSize(89, 24)), QStringLiteral("見たい月"), font,
                             QColor(0, 0, 255));
    c.Label->setObjectName(QStringLiteral("monthLabel"));
    c.Box = new QComboBox(parent);
    c.Box->setObjectName(QStringLiteral("monthBox"));
    // Starts at 88 of the label's 89 pixels, so the box overlaps the label's last column.
    c.Box->setGeometry(topLeft.x() + 88, topLeft.y(), 61, 24);
    c.Box->setFont(font);
    // %2.2d pads to two digits, so month 1 shows as 01.
    for (int m = 1; m <= 12; ++m) c.Box->addItem(QString::asprintf("%2.2d", m));
    LimitDropDown(c.Box, 12);
    return c;
}

}  // namespace solbeck
