#include "ui/widgets/SummaryBlockView.h"

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

#include <QPainter>

namespace solbeck {

namespace {

LabelPanel* Label(QWidget* panel, const char* name, const QRect& r, const QString& caption, const QFont& font,
                  const QColor& colour) {
    auto* p = new LabelPanel(panel, r, caption, font, colour, LabelPanel::Bevel::RaisedInner);
    p->setObjectName(QLatin1String(name));
    return p;
}

LabelPanel* ValueBox(QWidget* panel, const char* name, const QRect& r) {
    auto* p = new LabelPanel(panel, r, QString(), fonts::Pixel(fonts::kGothic, 16, true), Qt::black,
                             LabelPanel::Bevel::LoweredBoth, Qt::white);
    p->setObjectName(QLatin1String(name));
    return p;
}

}  // namespace

SummaryBlockView::SummaryBlockView(QWidget* panel, Variant variant, const GridSettings& grid1, int bevelWidth,
                                   const QString& bevelName)
    : grid1_(grid1) {
    const bool wide = variant == Variant::Wide;
    const QFont labelFont = fonts::Pixel(fonts::kPGothic, 15, true);
    const QFont unitFont = fonts::Pixel(fonts::kGothic, 15, true);
    Panel2 = Label(panel, "Panel2", QRect(8, 8, 77, 25), QStringLiteral("今年回数"), labelFont, Qt::blue);
    Cnt = ValueBox(panel, "Cnt", QRect(84, 8, wide ? 49 : 45, 25));
    Panel4 = Label(panel, "Panel4", QRect(wide ? 132 : 128, 8, 29, 25), QStringLiteral("回"), unitFont, Qt::yellow);
    RateLabel = Label(panel, wide ? "Panel3" : "Panel16", QRect(176, 8, 77, 25),
                      wide ? QStringLiteral("勝　率") : QStringLiteral("勝率"), labelFont, Qt::blue);
    Rate = ValueBox(panel, "Rate", QRect(252, 8, wide ? 57 : 53, 25));
    Percent = Label(panel, wide ? "Panel9" : "Panel25", QRect(wide ? 308 : 304, 8, 29, 25), QStringLiteral("％"),
                    unitFont, Qt::yellow);
    Bevel = MakeBevelLine(panel, QRect(8, 40, bevelWidth, 2));
    Bevel->setObjectName(bevelName);
    SG1 = MakeStatsGrid(panel, QRect(8, 48, 468, 88), {115, 115, 115, 115}, 4, 20);
    SG1->setObjectName(QStringLiteral("SG1"));
    SG1->SetDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool current) {
        DrawSummaryCell(p, col, row, rect, current, block_, grid1_);
    });
}

void SummaryBlockView::ApplySettings() { ApplyGridFont(SG1, grid1_); }

void SummaryBlockView::SetFigures(const SummaryBlock& block) {
    block_ = block;
    captions_ = SummaryCaptions(block.Count, block.Wins);
    Cnt->SetCaption(Glass(captions_.Cnt));
    Rate->SetCaption(Glass(captions_.Rate));
    SG1->viewport()->update();
}

void DrawSummaryCell(QPainter& canvas, int col, int row, const QRect& rect, bool current, const SummaryBlock& block,
                     const GridSettings& grid1) {
    DrawStatsCell(canvas, rect, current, SummaryCell(col, row, block), grid1, 1);
}

}  // namespace solbeck
