#pragma once
// The "見たい月" caption and its month box (01 to 12) that the monthly windows
// share: the blue caption panel, 89 x 24, with its top-left at topLeft, and the
// box, 61 x 24, beside it; both in 16-pixel bold ＭＳ ゴシック, 12 rows open.
#include <QPoint>

class QComboBox;
class QWidget;

namespace solbeck {

class LabelPanel;

struct MonthChooser {
    LabelPanel* Label;  // objectName "monthLabel"
    QComboBox* Box;     // objectName "monthBox"
};

MonthChooser MakeMonthChooser(QWidget* parent, QPoint topLeft);

}  // namespace solbeck
