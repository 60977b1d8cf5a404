/*
 * Draws the navigation tree's pictures in code on a 16 x 16 grid, so the program ships no image
 * files. Draw paints one picture, chosen by index, from small shared helpers. TreePixmap paints it
 * once at a given pixel ratio. TreeIcon instead wraps the index in DrawnIconEngine, which repaints
 * at whatever size Qt asks for. An index outside 0 to kTreeIconCount - 1 gives a transparent
 * picture.
 */
#include "ui/frame/TreeIcons.h"

#include "ui/platform/Fonts.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QtMath>
#include <QPixmap>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace solbeck {

// The pictures of the navigation tree, 16 x 16, drawn here so that the
// program carries no image files. Image 0 marks the selected node, 1 is a
// group, 2 to 23 one per command of the classic tree, 24 to 29 one per node
// of 便利機能.
namespace {

// Outline colour shared by most shapes.
const QColor kOutline(60, 60, 60);

// Shapes use coordinates ending in .5, so a one-unit outline lies across whole pixels at 16 x 16
// and stays sharp.
void Paper(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
}

// Draws lines horizontal rules from x0 to x1, step units apart; for example, y0 = 4 with 5 lines
// and step 2 puts them at y 4, 6, 8, 10 and 12.
void TextLines(QPainter& p, qreal x0, qreal x1, qreal y0, int lines, qreal step = 2.0) {
    p.setPen(QPen(QColor(90, 90, 160), 1));
    for (int i = 0; i < lines; ++i) p.drawLine(QPointF(x0, y0 + i * step), QPointF(x1, y0 + i * step));
}

// A small shop front: red and white awning, wall, door.
void Shop(QPainter& p, qreal x, qreal y, qreal s) {
    // x and y shift the picture and s scales it; s = 0.75 in case 10 keeps it in the upper left,
    // clear of the badge.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(245, 230, 200));
    p.drawRect(QRectF(x + 1 * s, y + 5 * s, 12 * s, 9 * s));
    // Four stripes 3.25 wide from x 0.5 span 0.5 to 13.5, starting with red.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(i % 2 ? Qt::white : QColor(220, 30, 30));
        p.drawRect(QRectF(x + (0.5 + i * 3.25) * s, y + 2 * s, 3.25 * s, 3 * s));
    }
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(x + 5.5 * s, y + 9 * s, 3 * s, 5 * s));
    p.setBrush(QColor(150, 200, 250));
    p.drawRect(QRectF(x + 2 * s, y + 7 * s, 2.5 * s, 2.5 * s));
    p.drawRect(QRectF(x + 9.5 * s, y + 7 * s, 2.5 * s, 2.5 * s));
}

// A slot machine: cabinet, three reels, lever.
void Machine(QPainter& p, qreal x, qreal y, qreal s) {
    // Same x, y, s convention as Shop; at s = 0.7 the lever stays left of the badge.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(200, 40, 160));
    p.drawRect(QRectF(x + 1 * s, y + 1 * s, 11 * s, 14 * s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x + 2.5 * s, y + 4 * s, 8 * s, 5 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 0, 0));
    // Three reels, each 1.2 wide and 2.5 apart, inside the white window.
    for (int i = 0; i < 3; ++i) p.drawRect(QRectF(x + (3.5 + i * 2.5) * s, y + 5.5 * s, 1.2 * s, 2 * s));
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(x + 13 * s, y + 9 * s), QPointF(x + 13 * s, y + 3 * s));
    p.setBrush(QColor(255, 210, 0));
    p.drawEllipse(QPointF(x + 13 * s, y + 2.5 * s), 1.5 * s, 1.5 * s);
    p.setBrush(QColor(255, 210, 0));
    p.drawRect(QRectF(x + 3 * s, y + 11 * s, 7 * s, 2 * s));
}

// A pennant on a pole.
void Flag(QPainter& p, qreal x, qreal y, qreal s) {
    // The pole's width scales with s, so the scaled flag in case 12 keeps its proportions.
    p.setPen(QPen(QColor(90, 60, 30), 1.5 * s));
    p.drawLine(QPointF(x + 3 * s, y + 1 * s), QPointF(x + 3 * s, y + 15 * s));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(240, 60, 40));
    p.drawPolygon(QPolygonF({QPointF(x + 3.5 * s, y + 1.5 * s), QPointF(x + 14 * s, y + 5 * s),
                             QPointF(x + 3.5 * s, y + 8.5 * s)}));
}

// Three bars in the lower right corner: "statistics of ...".
void BarsBadge(QPainter& p) {
    // Drawn after the main picture, so it covers the lower-right 8 x 8 corner. The bars of heights
    // 3, 6 and 4.5 stand on y 15.
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 7.5, 8, 8));
    const qreal h[3] = {3, 6, 4.5};
    const QColor c[3] = {QColor(40, 120, 230), QColor(230, 60, 40), QColor(40, 170, 60)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(c[i]);
        p.drawRect(QRectF(8.5 + i * 2.4, 15 - h[i], 2, h[i]));
    }
}

// A cols x rows grid of day cells fills an 11 x 7.5 area under the band. With 7 columns a cell is
// 11 / 7 ≈ 1.57 wide and drawn 0.97 wide; sizes never fall below 0.8.
void Calendar(QPainter& p, int cols, int rows, const QColor& band) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setBrush(band);
    p.drawRect(QRectF(1.5, 2.5, 13, 3));
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(4.5, 1), QPointF(4.5, 4));
    p.drawLine(QPointF(11.5, 1), QPointF(11.5, 4));
    p.setPen(Qt::NoPen);
    const qreal cw = 11.0 / cols, rh = 7.5 / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Only a seven-column grid gets a red first column, and only a grid of at least seven
            // columns reaches the blue seventh.
            p.setBrush(c == 0 && cols == 7 ? QColor(230, 40, 40)
                       : c == 6          ? QColor(40, 80, 230)
                                         : QColor(120, 120, 120));
            p.drawRect(QRectF(2.5 + c * cw, 6.5 + r * rh, std::max<qreal>(cw - 0.6, 0.8), std::max<qreal>(rh - 0.6, 0.8)));
        }
}

// A sheet of ruled cells (a CSV file) with an arrow going out of it or into it.
void CsvSheet(QPainter& p, bool out) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(Qt::white);
    // Out puts the sheet on the left with the arrow leaving it to the right; in puts the sheet on
    // the right with the arrow entering it.
    p.drawRect(QRectF(out ? 1.5 : 5.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(40, 150, 60), 1));
    const qreal x0 = out ? 1.5 : 5.5;
    for (int r = 1; r < 4; ++r) p.drawLine(QPointF(x0, 1.5 + r * 3.25), QPointF(x0 + 9, 1.5 + r * 3.25));
    p.drawLine(QPointF(x0 + 4.5, 1.5), QPointF(x0 + 4.5, 14.5));
    const QColor arrow = out ? QColor(220, 30, 30) : QColor(30, 90, 220);
    p.setPen(QPen(arrow, 2));
    const qreal from = out ? 8 : 0.5, to = out ? 13 : 5.5;
    p.drawLine(QPointF(from, 9), QPointF(to, 9));
    p.setPen(Qt::NoPen);
    p.setBrush(arrow);
    // The arrow tip sits 3 units past the shaft's end, at to + 3.
    p.drawPolygon(QPolygonF({QPointF(to - 1, 5.5), QPointF(to + 3, 9), QPointF(to - 1, 12.5)}));
}

// A filled disc with one white letter in the bold pixel face, size 11.
void Circle(QPainter& p, const QColor& fill, const QString& letter) {
    p.setPen(QPen(fill.darker(150), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    // The program's own face, which the window has loaded already.
    p.setFont(fonts::Pixel(fonts::kPGothic, 11, true));
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, letter);
}

// Paints picture index in 16 x 16 units, leaving any scaling to the caller. An index with no case
// draws nothing.
void Draw(QPainter& p, int index) {
    switch (index) {
        case 0:  // the selected node: a pointer
            p.setPen(QPen(QColor(150, 40, 0), 1));
            p.setBrush(QColor(255, 120, 20));
            p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(9, 3), QPointF(9, 0.5), QPointF(15, 8),
                                     QPointF(9, 15.5), QPointF(9, 13), QPointF(2, 13)}));
            break;
        case 1:  // a group: a folder
            p.setPen(QPen(QColor(150, 110, 0), 1));
            p.setBrush(QColor(240, 200, 70));
            p.drawRect(QRectF(1.5, 3.5, 6, 2));
            p.setBrush(QColor(255, 220, 100));
            p.drawRect(QRectF(1.5, 5.5, 13, 9));
            break;
        case 2:  // result entry: a sheet and a pencil
            Paper(p, QRectF(1.5, 1.5, 10, 13));
            TextLines(p, 3, 10, 4, 5);
            p.setPen(QPen(kOutline, 1));
            p.setBrush(QColor(250, 200, 40));
            p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(15.5, 6.5), QPointF(8, 14), QPointF(6, 15),
                                     QPointF(6.5, 12.5)}));
            break;
        case 3: Shop(p, 0.5, 0, 1.0); break;
        case 4: Machine(p, 0.5, 0, 1.0); break;
        case 5: Flag(p, 0, 0, 1.0); break;
        case 6:  // the year list: a table
            Paper(p, QRectF(0.5, 1.5, 15, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 110, 200));
            p.drawRect(QRectF(1, 2, 14, 3));
            p.setPen(QPen(QColor(150, 150, 150), 1));
            // Rows are ruled at y 7.5, 9.5, 11.5 and 13.5 under the header band.
            for (int y = 7; y <= 13; y += 2) p.drawLine(QPointF(1.5, y + 0.5), QPointF(14.5, y + 0.5));
            p.drawLine(QPointF(5.5, 5), QPointF(5.5, 14));
            p.drawLine(QPointF(10.5, 5), QPointF(10.5, 14));
            break;
        case 7: Calendar(p, 4, 3, QColor(40, 150, 60)); break;   // a year: twelve months
        case 8: Calendar(p, 7, 5, QColor(220, 50, 50)); break;   // a month
        case 9:  // weekdays: one week, Sunday red, Saturday blue
            p.setPen(QPen(kOutline, 1));
            for (int i = 0; i < 7; ++i) {
                // Sunday comes first in red and Saturday last in blue, the same colours as the
                // month calendar.
                p.setBrush(i == 0 ? QColor(235, 60, 60) : i == 6 ? QColor(60, 90, 235) : QColor(245, 245, 245));
                p.drawRect(QRectF(0.5 + i * 2.1, 4.5, 2.1, 7));
            }
            break;
        // Cases 10 to 12 are the pictures of 3 to 5 scaled down, with the statistics badge on top.
        case 10: Shop(p, 0, 0, 0.75); BarsBadge(p); break;
        case 11: Machine(p, 0, 0, 0.7); BarsBadge(p); break;
        case 12: Flag(p, 0, 0, 0.8); BarsBadge(p); break;
        case 13: {  // the recommendation: a gold star
            QPolygonF star;
            // Ten points alternate between outer radius 7.5 and inner radius 3.2, 36 degrees
            // apart, starting straight up from the centre (8, 8.5).
            for (int i = 0; i < 10; ++i) {
                qreal r = i % 2 ? 3.2 : 7.5;
                qreal a = -M_PI / 2 + i * M_PI / 5;
                star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            }
            p.setPen(QPen(QColor(170, 110, 0), 1));
            p.setBrush(QColor(255, 200, 0));
            p.drawPolygon(star);
            break;
        }
        case 14:  // the balance search: a magnifier
            p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
            p.setPen(QPen(kOutline, 1.5));
            p.setBrush(QColor(190, 230, 255));
            p.drawEllipse(QRectF(1.5, 1.5, 9.5, 9.5));
            break;
        case 15:  // yearly graph: twelve bars
            p.setPen(QPen(kOutline, 1));
            p.drawLine(QPointF(0.5, 15.5), QPointF(15.5, 15.5));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 12; ++i) {
                // Fixed heights; bars 1.1 wide every 1.2 units run from x 1 to about 14.3.
                static const int h[12] = {6, 9, 4, 11, 8, 13, 7, 10, 5, 12, 9, 14};
                p.setBrush(i % 2 ? QColor(60, 110, 220) : QColor(90, 150, 250));
                p.drawRect(QRectF(1 + i * 1.2, 15 - h[i], 1.1, h[i]));
            }
            break;
        case 16:  // monthly graph: day bars above and below the line
            p.setPen(QPen(kOutline, 1));
            p.drawLine(QPointF(0.5, 8.5), QPointF(15.5, 8.5));
            p.setPen(Qt::NoPen);
            for (int i = 0; i < 7; ++i) {
                static const int h[7] = {4, -3, 6, 2, -5, 7, -2};
                p.setBrush(h[i] > 0 ? QColor(40, 170, 60) : QColor(230, 60, 40));
                // Positive heights rise from y 8 up to the line; negative ones hang from y 9, so h
                // = -3 gives a red bar from 9 to 12.
                p.drawRect(QRectF(1 + i * 2.1, h[i] > 0 ? 8 - h[i] : 9, 1.7, std::abs(h[i])));
            }
            break;
        case 17: {  // monthly balance: a line graph in the graph window's colours
            p.setPen(QPen(QColor(255, 0, 0), 1));
            p.setBrush(QColor(128, 128, 0));
            p.drawRect(QRectF(0.5, 0.5, 15, 15));
            // A green line on an olive field inside a red border.
            p.setPen(QPen(QColor(0, 255, 0), 1.5));
            const QPointF pts[5] = {{2, 12}, {5, 9}, {8, 11}, {11, 5}, {14, 3}};
            p.drawPolyline(pts, 5);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            for (const QPointF& pt : pts) p.drawEllipse(pt, 1.1, 1.1);
            break;
        }
        case 18:  // make a text file: a page with a folded corner and an arrow
            p.setPen(QPen(kOutline, 1));
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(2.5, 0.5), QPointF(9.5, 0.5), QPointF(12.5, 3.5), QPointF(12.5, 15.5),
                                     QPointF(2.5, 15.5)}));
            // The fold line is drawn over the page's cut corner.
            p.drawPolyline(QPolygonF({QPointF(9.5, 0.5), QPointF(9.5, 3.5), QPointF(12.5, 3.5)}));
            TextLines(p, 4, 10, 6, 3);
            p.setPen(QPen(QColor(0, 150, 0), 2));
            p.drawLine(QPointF(8, 12.5), QPointF(14, 12.5));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 150, 0));
            p.drawPolygon(QPolygonF({QPointF(12, 9.5), QPointF(16, 12.5), QPointF(12, 15.5)}));
            break;
        case 19:  // print: a printer with a sheet
            p.setPen(QPen(kOutline, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 0.5, 7, 6));
            p.setBrush(QColor(170, 170, 180));
            p.drawRect(QRectF(0.5, 5.5, 15, 7));
            p.setBrush(Qt::white);
            // The sheet is drawn after the printer body so that it sits in front of it.
            p.drawRect(QRectF(3.5, 10.5, 9, 5));
            TextLines(p, 5, 11, 12.5, 2);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 200, 0));
            p.drawRect(QRectF(12, 7, 2, 1.5));
            break;
        case 20: {  // options: a gear
            p.setPen(QPen(kOutline, 1));
            p.setBrush(QColor(150, 150, 160));
            // Eight 3 x 3 teeth, 45 degrees apart, each placed around (8, 8). save and restore
            // undo each rotation, and the body disc drawn next covers the teeth's inner ends.
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(8, 8);
                p.rotate(i * 45);
                p.drawRect(QRectF(-1.5, -7.5, 3, 3));
                p.restore();
            }
            p.drawEllipse(QPointF(8, 8), 5.2, 5.2);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(8, 8), 2, 2);
            break;
        }
        case 21: Circle(p, QColor(40, 110, 220), QStringLiteral("?")); break;
        case 22: Circle(p, QColor(30, 150, 120), QStringLiteral("i")); break;
        case 23:  // exit: a door and an arrow going out
            p.setPen(QPen(kOutline, 1));
            p.setBrush(QColor(150, 100, 50));
            p.drawRect(QRectF(1.5, 0.5, 8, 15));
            p.setBrush(QColor(255, 220, 0));
            p.drawEllipse(QPointF(7.5, 8.5), 0.9, 0.9);
            p.setPen(QPen(QColor(220, 30, 30), 2));
            p.drawLine(QPointF(8, 8), QPointF(13, 8));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 30, 30));
            p.drawPolygon(QPolygonF({QPointF(12, 4.5), QPointF(16, 8), QPointF(12, 11.5)}));
            break;
        case 24: {  // time and hourly rate: a clock with a yen badge
            p.setPen(QPen(kOutline, 1));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(0.5, 0.5, 12, 12));
            p.setPen(QPen(QColor(30, 30, 30), 1.3));
            p.drawLine(QPointF(6.5, 6.5), QPointF(6.5, 2.5));
            p.drawLine(QPointF(6.5, 6.5), QPointF(9.5, 7.5));
            p.setPen(QPen(QColor(180, 120, 0), 1));
            p.setBrush(QColor(255, 210, 0));
            p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
            // Size 6 fits the yen sign inside the 7-unit badge.
            p.setFont(fonts::Pixel(fonts::kPGothic, 6, true));
            p.setPen(QColor(120, 60, 0));
            p.drawText(QRectF(8.5, 8.5, 7, 7), Qt::AlignCenter, QStringLiteral("¥"));
            break;
        }
        case 25:  // the calendar: a month with one day ringed
            Calendar(p, 7, 5, QColor(40, 110, 220));
            p.setPen(QPen(QColor(230, 120, 0), 1.2));
            p.setBrush(Qt::NoBrush);
            // Rings one cell of the seven-column grid drawn just above.
            p.drawEllipse(QPointF(9.5, 10.5), 2.5, 2.2);
            break;
        case 26: {  // the lifetime: a long line rising over yearly bars
            p.setPen(QPen(kOutline, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(0.5, 0.5, 15, 15));
            p.setPen(Qt::NoPen);
            const qreal bars[4] = {4, 2, 6, 8};
            for (int i = 0; i < 4; ++i) {
                p.setBrush(i == 1 ? QColor(230, 120, 120) : QColor(120, 200, 120));
                p.drawRect(QRectF(1.5 + i * 3.5, 14.5 - bars[i], 2.8, bars[i]));
            }
            p.setPen(QPen(QColor(30, 90, 220), 1.5));
            p.drawPolyline(QPolygonF({QPointF(1.5, 12), QPointF(5, 10), QPointF(8.5, 11), QPointF(12, 6), QPointF(15, 2.5)}));
            break;
        }
        case 27: CsvSheet(p, true); break;   // CSV out
        case 28: CsvSheet(p, false); break;  // CSV in
        // Uses the same green header-and-rule style as the CSV sheets, with a red arrow going out.
        case 30: {  // a workbook out: a sheet with a header row and cells
            p.setPen(QPen(kOutline, 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(0.5, 1.5, 11, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 150, 60));
            p.drawRect(QRectF(1, 2, 10, 3));
            p.setPen(QPen(QColor(40, 150, 60), 1));
            for (int r = 1; r < 4; ++r) p.drawLine(QPointF(0.5, 4.5 + r * 2.5), QPointF(11.5, 4.5 + r * 2.5));
            p.drawLine(QPointF(4.5, 5), QPointF(4.5, 14.5));
            p.drawLine(QPointF(8, 5), QPointF(8, 14.5));
            p.setPen(QPen(QColor(220, 30, 30), 2));
            p.drawLine(QPointF(8, 11), QPointF(12.5, 11));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 30, 30));
            p.drawPolygon(QPolygonF({QPointF(11.5, 7.5), QPointF(15.5, 11), QPointF(11.5, 14.5)}));
            break;
        }
        case 29:  // backups: two kept sheets and a turning arrow
            p.setPen(QPen(kOutline, 1));
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(4.5, 0.5, 9, 11));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 2.5, 9, 11));
            TextLines(p, 4, 10, 5, 3, 2.0);
            p.setPen(QPen(QColor(40, 150, 60), 1.6));
            p.setBrush(Qt::NoBrush);
            // Angles are in sixteenths of a degree: the arc starts at the top (90°) and turns 270°
            // counter-clockwise, and the polygon adds its head.
            p.drawArc(QRectF(7.5, 7.5, 7.5, 7.5), 90 * 16, 270 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 150, 60));
            p.drawPolygon(QPolygonF({QPointF(10, 6), QPointF(13, 7.5), QPointF(10, 9.5)}));
            break;
        default: break;
    }
}

// An icon that paints its picture at the size asked for, so it is as sharp
// on a screen of pixel ratio 2 (or 1.5) as on an ordinary one.
class DrawnIconEngine : public QIconEngine {
public:
    explicit DrawnIconEngine(int index) : index_(index) {}
    // Maps the 16-unit drawing onto rect; a 32 x 32 rect scales it by 2, and a rect that is not
    // square stretches it. Disabled draws at 40% opacity, and every other mode draws the same.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 16.0, rect.height() / 16.0);
        if (mode == QIcon::Disabled) painter->setOpacity(0.4);
        Draw(*painter, index_);
        painter->restore();
    }
    // Returns a transparent pixmap of exactly the asked size with the picture painted by paint.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    // The picture is drawn at any size, so the size asked for is always the actual size.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
    }
    // The index is the engine's only state, so a clone needs just that.
    QIconEngine* clone() const override { return new DrawnIconEngine(index_); }
    QString key() const override { return QStringLiteral("SolbeckDrawnIcon"); }

private:
    int index_;
};

// Before a QGuiApplication exists, qGuiApp is null and the ratio is taken as 1.
qreal ApplicationPixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

}  // namespace

QPixmap TreePixmap(int index) { return TreePixmap(index, ApplicationPixelRatio()); }

QPixmap TreePixmap(int index, qreal devicePixelRatio) {
    // A ratio of zero or less counts as 1. Ratio 1.5 gives a 24-pixel side and 1.25 gives 20;
    // setDevicePixelRatio keeps the pixmap 16 logical pixels wide.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = qCeil(16 * ratio);
    QPixmap pm(side, side);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    // An index out of range returns the empty transparent pixmap at the full size.
    if (index < 0 || index >= kTreeIconCount) return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, index);
    return pm;
}

QIcon TreeIcon(int index) {
    // An index out of range gets an icon of the blank pixmap rather than a null icon, so the tree
    // keeps its indent.
    if (index < 0 || index >= kTreeIconCount) return QIcon(TreePixmap(-1));
    return QIcon(new DrawnIconEngine(index));
}

}  // namespace solbeck
