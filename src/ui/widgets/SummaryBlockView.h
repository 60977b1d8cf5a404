#pragma once
// The summary block at the top of a statistics window: the count and win-rate
// panels, the rule under them and the summary grid, in the wide variant
// (yearly, weekday, per-name windows) or the narrow one (monthly,
// recommendation). The window creates it on its client panel, applies the
// settings and hands it the figures when it is shown; the grid repaints from
// them. Its controls are children of the client panel, named like the members
// below, so that tests find them with findChild.
#include "core/settings/Settings.h"
#include "core/stats/SummaryBlock.h"

class QFrame;
class QWidget;

namespace solbeck {
class LabelPanel;
class CellGrid;

class SummaryBlockView {
public:
    enum class Variant { Wide, Narrow };

    // summarySettings: the window's section's settings of the summary grid
    // (copied). The rule runs from (8, 40) ruleWidth pixels across.
    SummaryBlockView(QWidget* panel, Variant variant, const GridSettings& summarySettings, int ruleWidth);
    SummaryBlockView(const SummaryBlockView&) = delete;
    SummaryBlockView& operator=(const SummaryBlockView&) = delete;

    // The font size and style of the settings to the summary grid.
    void ApplySettings();
    // Keeps the figures, sets the count and rate captions, repaints the grid.
    void SetFigures(const SummaryBlock& block);

private:
    LabelPanel* countLabel;  // "今年回数"
    LabelPanel* countBox;
    LabelPanel* countUnit;  // "回"
    LabelPanel* rateLabel;  // "勝　率" (wide) or "勝率" (narrow)
    LabelPanel* rateBox;
    LabelPanel* rateUnit;  // "％"
    QFrame* summaryRule;
    CellGrid* summaryGrid;

    GridSettings settings_;
    SummaryBlock block_;
};

}  // namespace solbeck
