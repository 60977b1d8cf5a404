#pragma once
// The summary block at the top of a statistics window: the count and win-rate
// panels, the separator line under them and the summary grid SG1, in the wide
// variant (yearly, weekday, per-name windows) or the narrow one (monthly,
// recommendation). The window creates it on its client panel, applies the
// settings and hands it the figures when it is shown; SG1 repaints from them.
#include <QString>

#include "core/settings/Settings.h"
#include "core/stats/SummaryBlock.h"

class QFrame;
class QPainter;
class QRect;
class QWidget;

namespace solbeck {
class LabelPanel;
class CellGrid;

class SummaryBlockView {
public:
    enum class Variant { Wide, Narrow };

    // grid1: the window's section's Grid1 settings (copied). The separator runs
    // from (8, 40) bevelWidth pixels across; bevelName is the window's name
    // for it.
    SummaryBlockView(QWidget* panel, Variant variant, const GridSettings& grid1, int bevelWidth,
                     const QString& bevelName);
    SummaryBlockView(const SummaryBlockView&) = delete;
    SummaryBlockView& operator=(const SummaryBlockView&) = delete;

    // Grid1FontSize and Grid1FontStyle to SG1.
    void ApplySettings();
    // Keeps the figures, sets the captions of Cnt and Rate, repaints SG1.
    void SetFigures(const SummaryBlock& block);

    const SummaryBlock& Block() const { return block_; }
    const SummaryCaptionTexts& Captions() const { return captions_; }

    LabelPanel* Panel2;     // "今年回数"
    LabelPanel* Cnt;
    LabelPanel* Panel4;     // "回"
    LabelPanel* RateLabel;  // Panel3 "勝　率" (wide) or Panel16 "勝率" (narrow)
    LabelPanel* Rate;
    LabelPanel* Percent;    // Panel9 or Panel25 "％"
    QFrame* Bevel;
    CellGrid* SG1;

private:
    GridSettings grid1_;
    SummaryBlock block_;
    SummaryCaptionTexts captions_;
};

// One cell of SG1: the body of every window's SG1DrawCell.
void DrawSummaryCell(QPainter& canvas, int col, int row, const QRect& rect, bool current, const SummaryBlock& block,
                     const GridSettings& grid1);

}  // namespace solbeck
