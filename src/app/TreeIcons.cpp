/*
 * Draws navigation icons at run time: a 16-pixel rounded square whose hue moves 37 degrees per
 * index and wraps at 360.
 */
#include "app/TreeIcons.h"

#include <QPainter>
#include <QPixmap>

QIcon TreeIcon(int index) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((index * 37) % 360, 160, 220));
    p.setPen(Qt::darkGray);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    return QIcon(pm);
}
