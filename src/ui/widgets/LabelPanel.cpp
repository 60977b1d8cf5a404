/*
 * Draws panels that show a caption on a filled background inside a one- or two-ring bevel,
 * widening themselves so the caption fits. The width given at construction is kept as the least
 * width, and both setCaption and a font change refit from it through FittingWidth; each setter
 * repaints. MakeLabelValueBand places pairs of these panels in rows: a raised blue label beside a
 * lowered white value.
 */
#include "ui/widgets/LabelPanel.h"

#include "ui/platform/Fonts.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace solbeck {

namespace {
constexpr int kTextMargin = 2;  // each side, inside the bevel
}  // namespace

int FittingWidth(const QFont& font, const QString& text, int givenWidth) {
    // An empty caption needs no room, so the panel keeps the given width.
    if (text.isEmpty()) return givenWidth;
    // The width only grows: a 50-pixel caption needs 50 + 4 + 1 = 55, so a given 40 becomes 55,
    // while a given 80 stays 80.
    return std::max(givenWidth, QFontMetrics(font).horizontalAdvance(text) + 2 * kTextMargin + 1);
}

LabelPanel::LabelPanel(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                       const QColor& textColor, Bevel bevel, const QColor& background)
    : QFrame(parent),
      givenWidth_(geometry.width()),
      caption_(caption),
      text_(textColor),
      background_(background),
      bevel_(bevel) {
    setGeometry(geometry);
    setFont(font);
    fitCaption();
}

void LabelPanel::setCaption(const QString& caption) {
    caption_ = caption;
    fitCaption();
    update();
}

void LabelPanel::changeEvent(QEvent* e) {
    QFrame::changeEvent(e);
    // A new font changes the caption's advance, so the width is refitted.
    if (e->type() == QEvent::FontChange) fitCaption();
}

void LabelPanel::fitCaption() {
    const int w = FittingWidth(font(), caption_, givenWidth_);
    if (w != width()) resize(w, height());
}

void LabelPanel::setTextColor(const QColor& c) {
    text_ = c;
    update();
}

void LabelPanel::setAlignment(Qt::Alignment a) {
    align_ = a;
    update();
}

void LabelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    // An invalid background colour falls back to the palette's button colour.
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
        // RaisedInner draws the same single light-over-dark ring as Raised.
        case Bevel::RaisedInner:
        case Bevel::Raised: edge(inner, light, dark); break;
        case Bevel::Lowered: edge(inner, dark, light); break;
        case Bevel::LoweredBoth:
            edge(inner, dark, light);
            // The second ring sits one pixel inside the first, shadow over midlight.
            edge(inner.adjusted(1, 1, -1, -1), shadow, palette().color(QPalette::Midlight));
            break;
    }
    p.setPen(text_);
    p.setFont(font());
    // AlignVCenter is always added to align_, and the text keeps kTextMargin clear of each side.
    p.drawText(r.adjusted(kTextMargin, 0, -kTextMargin, 0), static_cast<int>(align_ | Qt::AlignVCenter), caption_);
}

QFrame* MakeBevelLine(QWidget* parent, const QRect& geometry) {
    auto* line = new QFrame(parent);
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void MakeLabelValueBand(QWidget* parent, std::span<const BandPair> pairs, const BandLook& look) {
    constexpr int kGap = 8;
    const QFont labelFont = fonts::Pixel(fonts::kPGothic, 15, true);
    const QFont valueFont = fonts::Pixel(fonts::kGothic, look.valuePixels, true);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Pairs fill rows of look.perRow, 30 pixels apart. With perRow 2, labelWidth 100 and
        // valueWidth 80, pair 3 lands in column 1, row 1, at x = 8 + 188 = 196 and y = 38, with
        // its value panel at x 296.
        const int column = static_cast<int>(i) % look.perRow, row = static_cast<int>(i) / look.perRow;
        const int x = kGap + column * (look.labelWidth + look.valueWidth + kGap), y = kGap + row * 30;
        auto* label = new LabelPanel(parent, QRect(x, y, look.labelWidth, 25), QString::fromUtf8(pairs[i].caption),
                                     labelFont, Qt::blue, LabelPanel::Bevel::RaisedInner);
        label->setObjectName(QLatin1String(pairs[i].labelName));
        auto* value = new LabelPanel(parent, QRect(x + look.labelWidth, y, look.valueWidth, 25), QString(), valueFont,
                                     Qt::black, LabelPanel::Bevel::LoweredBoth, Qt::white);
        value->setObjectName(QLatin1String(pairs[i].valueName));
        value->setAlignment(Qt::AlignRight);
        *pairs[i].value = value;
    }
}

}  // namespace solbeck
