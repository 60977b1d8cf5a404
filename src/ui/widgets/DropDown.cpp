#include "ui/widgets/DropDown.h"

#include <QComboBox>
#include <QProxyStyle>
#include <algorithm>

#include "ui/platform/LightPalette.h"

namespace solbeck {

namespace {

// The application's look, but a combo box opens a scrolling list: a style that
// opens it as a menu of all items ignores the number of visible rows.
class ListDropDownStyle : public QProxyStyle {
public:
    ListDropDownStyle() : QProxyStyle(NewProgramStyle()) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

}  // namespace

void LimitDropDown(QComboBox* box, int visibleRows) {
    // The box's own style, which goes with it.
    if (!dynamic_cast<ListDropDownStyle*>(box->style())) {
        auto* style = new ListDropDownStyle;
        style->setParent(box);
        box->setStyle(style);
    }
    box->setMaxVisibleItems(std::max(1, visibleRows));
}

}  // namespace solbeck
