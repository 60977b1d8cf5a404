/*
 * Paints through the function a window hands to PaintArea, and puts the core's graph rectangles,
 * lines and labels on a QPainter.
 */
#include "ui/widgets/GraphPaint.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/platform/QtText.h"

namespace solbeck {

PaintArea::PaintArea(QWidget* parent, std::function<void(QPainter&)> paint)
    : QWidget(parent), paint_(std::move(paint)) {}

void PaintArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint_(p);
}

QRect ToRect(const graphs::GraphRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

void DrawLine(QPainter& p, const graphs::GraphLine& l) { p.drawLine(l.X1, l.Y1, l.X2, l.Y2); }

void DrawLabel(QPainter& p, const graphs::GraphLabel& label) {
    // drawText at a point places the baseline, so adding the ascent puts the label's top at Y.
    p.drawText(label.X, label.Y + QFontMetrics(p.font()).ascent(), Glass(label.Text));
}

}  // namespace solbeck
