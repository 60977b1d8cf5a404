/*
 * Lays the title, the text lines and each grid down the page from the top, keeping a running y and
 * starting a new page when the next block does not fit. Column widths are screen widths scaled to
 * the page width. Each grid's cell function is asked for every row from 0 to rows, and row 0 is
 * drawn bold as headings. A grid that runs onto a new page repeats its title and headings there.
 */
#include "ui/widgets/GridPrint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <numeric>

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"

namespace solbeck {

namespace {

// Figures are right-aligned, texts left: the padded figures of the screen
// would not line up in the paper's font.
Qt::Alignment AlignmentOf(const StatsCell& cell, const QString& text) {
    if (cell.Centred) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (cell.Ink == CellInk::Left) return Qt::AlignLeft | Qt::AlignVCenter;
    return (IsFigureText(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

QColor InkOf(const StatsCell& cell) {
    return cell.Ink == CellInk::Fixed ? fonts::FromColorRef(cell.Colour) : QColor(Qt::black);
}

}  // namespace

bool IsFigureText(const QString& text) {
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    return first.isDigit() || first == QLatin1Char('-') || first == QChar(0x00A5) || first == QLatin1Char('+');
}

bool PrintGrids(QPrinter& printer, const QString& title, const QStringList& lines, const std::vector<PrintGrid>& grids) {
    printer.setDocName(title);
    QPainter p;
    if (!p.begin(&printer)) return false;
    const QRect page = p.viewport();
    // 9 points of the fixed-pitch gothic, in the printer's pixels.
    const int pixels = std::max(6, 9 * printer.resolution() / 72);
    const QFont plain = fonts::Pixel(fonts::kGothic, pixels);
    QFont bold = plain;
    bold.setBold(true);
    QFont heading = fonts::Pixel(fonts::kPGothic, pixels * 4 / 3, true);
    const int lineHeight = QFontMetrics(plain).height() * 5 / 4;
    const int pad = std::max(1, pixels / 4);
    int y = 0;
    // Starts a new page when height would pass the page bottom, but never on an empty page, so a
    // block taller than a page still prints there. A false result tells the caller that a page was
    // begun.
    auto room = [&](int height) {
        if (y > 0 && y + height > page.height()) {
            printer.newPage();
            y = 0;
            return false;
        }
        return true;
    };

    p.setFont(heading);
    const int titleHeight = QFontMetrics(heading).height() * 5 / 4;
    p.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title);
    y += titleHeight;
    p.setFont(plain);
    for (const QString& line : lines) {
        // The text lines ignore a new page, because they have no headings to repeat.
        room(lineHeight);
        p.setPen(Qt::black);
        p.drawText(QRect(0, y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }

    for (const PrintGrid& grid : grids) {
        const int cols = static_cast<int>(grid.widths.size());
        // Widths that are all zero, or missing, would divide by zero; 1 keeps the scale defined.
        const int total = std::max(1, std::accumulate(grid.widths.begin(), grid.widths.end(), 0));
        std::vector<int> left(static_cast<std::size_t>(cols) + 1, 0);
        // Left edges accumulate in 64 bits before the division: widths {100, 300} on a 2000-pixel
        // page give edges 0, 500 and 2000.
        for (int c = 0; c < cols; ++c)
            left[static_cast<std::size_t>(c) + 1] =
                left[static_cast<std::size_t>(c)] +
                static_cast<int>(static_cast<long long>(grid.widths[static_cast<std::size_t>(c)]) * page.width() / total);
        auto drawRow = [&](int row, bool headings) {
            p.setFont(headings ? bold : plain);
            for (int c = 0; c < cols; ++c) {
                const StatsCell cell = grid.cell(c, row);
                const QString text = Glass(cell.Text).trimmed();
                const QRect r(left[static_cast<std::size_t>(c)] + pad, y,
                              left[static_cast<std::size_t>(c) + 1] - left[static_cast<std::size_t>(c)] - 2 * pad,
                              lineHeight);
                p.setPen(headings ? QColor(Qt::black) : InkOf(cell));
                p.drawText(r, AlignmentOf(cell, text), text);
            }
            // A zero-width pen draws a one-pixel hairline at any printer resolution.
            p.setPen(QPen(Qt::gray, 0));
            p.drawLine(0, y + lineHeight - 1, page.width(), y + lineHeight - 1);
            y += lineHeight;
        };
        auto drawTop = [&](bool continued) {
            p.setFont(heading);
            p.setPen(Qt::black);
            p.drawText(QRect(0, y, page.width(), titleHeight), Qt::AlignLeft | Qt::AlignBottom,
                       continued ? grid.title + QStringLiteral("（続き）") : grid.title);
            y += titleHeight;
            drawRow(0, true);
        };
        // The title, the headings and at least one row together.
        y += lineHeight / 2;
        // The result is not needed here: drawTop follows either way, on this page or on a fresh
        // one.
        room(titleHeight + 2 * lineHeight);
        drawTop(false);
        for (int row = 1; row <= grid.rows; ++row) {
            // A row that starts a page first gets the grid's title with its continuation mark,
            // then the heading row.
            if (!room(lineHeight)) drawTop(true);
            drawRow(row, false);
        }
        // A grid with no rows prints its headings, followed by a placeholder line.
        if (grid.rows == 0) {
            p.setFont(plain);
            p.setPen(Qt::black);
            p.drawText(QRect(pad, y, page.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("（なし）"));
            y += lineHeight;
        }
    }
    p.end();
    return true;
}

}  // namespace solbeck
