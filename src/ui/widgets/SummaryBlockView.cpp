/*
 * Builds the summary block's labels, value boxes, rule and grid on the client panel and keeps
 * pointers to them. SetFigures stores the block and fills the two value boxes. The grid's
 * draw-cell function reads the stored block and settings at each paint, so a repaint is all the
 * grid needs after new figures.
 */
#include "ui/widgets/SummaryBlockView.h"

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

#include <QPainter>

namespace solbeck {

namespace {

// A caption on the inner raised bevel, named so that findChild can find it.
LabelPanel* Label(QWidget* panel, const char* name, const QRect& r, const QString& caption, const QFont& font,
                  const QColor& colour) {
    auto* p = new LabelPanel(panel, r, caption, font, colour, LabelPanel::Bevel::RaisedInner);
    p->setObjectName(QLatin1String(name));
    return p;
}

// An empty box, white on a lowered bevel, until SetFigures fills it.
LabelPanel* ValueBox(QWidget* panel, const char* name, const QRect& r) {
    auto* p = new LabelPanel(panel, r, QString(), fonts::Pixel(fonts::kGothic, 16, true), Qt::black,
                             LabelPanel::Bevel::LoweredBoth, Qt::white);
    p->setObjectName(QLatin1String(name));
    return p;
}

}  // namespace

SummaryBlockView::SummaryBlockView(QWidget* panel, Variant variant, const GridSettings& summarySettings,
                                   int ruleWidth)
    : settings_(summarySettings) {
    const bool wide = variant == Variant::Wide;
    const QFont labelFont = fonts::Pixel(fonts::kPGothic, 15, true);
    const QFont unitFont = fonts::Pixel(fonts::kGothic, 15, true);
    countLabel = Label(panel, "countLabel", QRect(8, 8, 77, 25), QStringLiteral("今年回数"), labelFont, Qt::blue);
    // Each piece starts one pixel before the previous one ends: the label ends at 8 + 77 = 85 and
    // the box starts at 84. The wide box, 49 across, ends at 133 with its unit at 132; the narrow
    // box ends at 129 with its unit at 128.
    countBox = ValueBox(panel, "countBox", QRect(84, 8, wide ? 49 : 45, 25));
    countUnit = Label(panel, "countUnit", QRect(wide ? 132 : 128, 8, 29, 25), QStringLiteral("回"), unitFont,
                      Qt::yellow);
    rateLabel = Label(panel, "rateLabel", QRect(176, 8, 77, 25),
                      wide ? QStringLiteral("勝　率") : QStringLiteral("勝率"), labelFont, Qt::blue);
    rateBox = ValueBox(panel, "rateBox", QRect(252, 8, wide ? 57 : 53, 25));
    rateUnit = Label(panel, "rateUnit", QRect(wide ? 308 : 304, 8, 29, 25), QStringLiteral("％"), unitFont,
                     Qt::yellow);
    summaryRule = MakeBevelLine(panel, QRect(8, 40, ruleWidth, 2));
    summaryRule->setObjectName(QStringLiteral("summaryRule"));
    // Four 115-pixel columns and four 20-pixel rows, at the 16-pixel default font.
    summaryGrid = MakeStatsGrid(panel, QRect(8, 48, 468, 88), {115, 115, 115, 115}, 4, 20);
    summaryGrid->setObjectName(QStringLiteral("summaryGrid"));
    // The function captures this and reads block_ and settings_ at each paint, which is why the
    // view cannot be copied. Values sit 1 pixel from the cell's left.
    summaryGrid->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool current) {
        DrawStatsCell(p, rect, current, SummaryCell(col, row, block_), settings_, 1);
    });
}

// Uses the copy of the settings taken at construction.
void SummaryBlockView::ApplySettings() { ApplyGridFont(summaryGrid, settings_); }

void SummaryBlockView::SetFigures(const SummaryBlock& block) {
    // The block is stored before the repaint is requested, since the grid paints from block_.
    block_ = block;
    const SummaryCaptionTexts captions = SummaryCaptions(block.Count, block.Wins);
    countBox->setCaption(Glass(captions.Count));
    rateBox->setCaption(Glass(captions.Rate));
    // Schedules a repaint of the viewport, where the grid's cells are drawn.
    summaryGrid->viewport()->update();
}

}  // namespace solbeck
