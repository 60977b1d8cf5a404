#pragma once
// Looking at grabbed windows: a window's picture (saved for a look when
// SOLBECK_SHOTS names a folder), the area of a grid cell in it, and counts of
// the pixels near a colour.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdlib>
#include <utility>

#include "ui/widgets/CellGrid.h"

namespace solbeck {

namespace pixels {

inline QImage Grab(QWidget* w, const char* name) {
    QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (const char* dir = std::getenv("SOLBECK_SHOTS")) img.save(QString::fromUtf8(dir) + "/" + name + ".png");
    return img;
}

// The shown part of a grid cell, in the coordinates of window's picture.
inline QRect CellArea(const QWidget* window, const CellGrid* grid, int col, int row) {
    QRect r = grid->cellRect(col, row).intersected(grid->viewport()->rect());
    if (r.isEmpty()) return {};
    r.moveTopLeft(grid->viewport()->mapTo(window, r.topLeft()));
    return r;
}

// Anti-aliased text is never exactly its colour: near means within 40 per channel.
inline bool Near(const QColor& pixel, const QColor& want) {
    return std::abs(pixel.red() - want.red()) < 40 && std::abs(pixel.green() - want.green()) < 40 &&
           std::abs(pixel.blue() - want.blue()) < 40;
}

inline int CountInk(const QImage& img, const QRect& area, const QColor& want) {
    int n = 0;
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x) n += Near(img.pixelColor(x, y), want);
    return n;
}

// Left and right margins of the ink of one colour inside an area.
inline std::pair<int, int> InkMargins(const QImage& img, const QRect& area, const QColor& want) {
    int lo = area.right() + 1, hi = area.left() - 1;
    const QRect a = area.intersected(img.rect());
    for (int y = a.top(); y <= a.bottom(); ++y)
        for (int x = a.left(); x <= a.right(); ++x)
            if (Near(img.pixelColor(x, y), want)) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo - area.left(), area.right() - hi};
}

}  // namespace pixels

}  // namespace solbeck
