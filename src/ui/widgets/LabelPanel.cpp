#include "ui/widgets/LabelPanel.h"

#include <QPainter>
#include <QPalette>

namespace solbeck {

LabelPanel::LabelPanel(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                       const QColor& textColor, Bevel bevel, const QColor& background)
    : QFrame(parent), caption_(caption), text_(textColor), background_(background), bevel_(bevel) {
    setGeometry(geometry);
    setFont(font);
}

void LabelPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void LabelPanel::SetTextColor(const QColor& c) {
    text_ = c;
    update();
}

void LabelPanel::SetAlignment(Qt::Alignment a) {
    align_ = a;
    update();
}

void LabelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    p.fillRect(r, background_.isValid() ? background_ : palette().color(QPalette::Button));
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor shadow = palette().color(QPalette::Shadow);
    auto edge = [&](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    QRect inner = r.adjusted(0, 0, -1, -1);
    switch (bevel_) {
        case Bevel::None: break;
        case Bevel::RaisedInner:
        case Bevel::Raised: edge(inner, light, dark); break;
        case Bevel::Lowered: edge(inner, dark, light); break;
        case Bevel::LoweredBoth:
            edge(inner, dark, light);
            edge(inner.adjusted(1, 1, -1, -1), shadow, palette().color(QPalette::Midlight));
            break;
    }
    p.setPen(text_);
    p.setFont(font());
    p.drawText(r.adjusted(2, 0, -2, 0), static_cast<int>(align_ | Qt::AlignVCenter), caption_);
}

QFrame* MakeBevelLine(QWidget* parent, const QRect& geometry) {
    auto* line = new QFrame(parent);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace solbeck
