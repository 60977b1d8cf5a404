/*
 * Draws the balance faces into transparent pixmaps with antialiasing. FaceImage clamps the class,
 * sizes the pixmap for the pixel ratio and paints the face disc; Eyes and Mouth then draw in the
 * same 16-unit square, choose their shapes by the class, keep FaceImage's pen and set only the
 * brush they need.
 */
#include "ui/widgets/FaceImages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace solbeck {

namespace {

const QColor kFace(255, 255, 0);
const QColor kFeature(255, 0, 0);

void Eyes(QPainter& p, int cls) {
    p.setBrush(kFeature);
    // Class 0 gets arches and class 4 crossed strokes; every other class falls to the two filled
    // dots. Arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half.
    if (cls == 0) {
        // shut, laughing: two little arches
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(3.5, 4.5, 3, 3), 0, 180 * 16);
        p.drawArc(QRectF(9.5, 4.5, 3, 3), 0, 180 * 16);
    } else if (cls == 4) {
        // squeezed: > <
        p.drawLine(QPointF(3.5, 4.5), QPointF(6, 6));
        p.drawLine(QPointF(6, 6), QPointF(3.5, 7.5));
        p.drawLine(QPointF(12.5, 4.5), QPointF(10, 6));
        p.drawLine(QPointF(10, 6), QPointF(12.5, 7.5));
    } else {
        p.drawEllipse(QRectF(4.5, 4.5, 2, 2.5));
        p.drawEllipse(QRectF(9.5, 4.5, 2, 2.5));
    }
}

void Mouth(QPainter& p, int cls) {
    switch (cls) {
        case 0: {  // wide open
            QPainterPath mouth;
            mouth.moveTo(3.5, 9);
            mouth.lineTo(12.5, 9);
            // The arc starts at the rectangle's right point, (12.5, 9), where the line ended, and
            // sweeps 180 degrees clockwise below it, closing the open mouth with no jump.
            mouth.arcTo(QRectF(3.5, 5, 9, 8), 0, -180);
            p.setBrush(kFeature);
            p.drawPath(mouth);
            break;
        }
        case 1:  // smile
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(4, 6, 8, 6), 200 * 16, 140 * 16);
            break;
        case 2:  // straight
            p.drawLine(QPointF(5, 11), QPointF(11, 11));
            break;
        case 3:  // frown
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(4, 10, 8, 6), 20 * 16, 140 * 16);
            break;
        default: {  // crying: open, turned down, and tears
            p.setBrush(kFeature);
            p.drawEllipse(QRectF(6, 10, 4, 3));
            p.drawLine(QPointF(4, 8), QPointF(3.5, 11));
            p.drawLine(QPointF(12, 8), QPointF(12.5, 11));
            break;
        }
    }
}

}  // namespace

QPixmap FaceImage(int balanceClass) { return FaceImage(balanceClass, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0); }

QPixmap FaceImage(int balanceClass, qreal devicePixelRatio) {
    // Out-of-range classes take the nearest face: -2 draws as 0, and 9 as 4.
    const int cls = balanceClass < 0 ? 0 : balanceClass > 4 ? 4 : balanceClass;
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // A ratio of 1.5 gives a 24-pixel side, and the ratio set on the pixmap keeps it laid out as
    // 16 x 16. A zero or negative ratio counts as 1.
    const int side = qCeil(16 * ratio);
    QPixmap pm(side, side);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFeature, 1));
    p.setBrush(kFace);
    p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    p.setPen(QPen(kFeature, 1.2, Qt::SolidLine, Qt::RoundCap));
    Eyes(p, cls);
    Mouth(p, cls);
    return pm;
}

}  // namespace solbeck
