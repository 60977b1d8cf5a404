/*
 * Builds the weekday window: a summary block above a weekday grid, both styled from the
 * WeekdayStats settings section. The grid draws each cell through WeekdayCell from figures_ when
 * it paints, so refresh only recomputes figures_ from the document's records, gives the summary
 * its part and repaints. Fonts and the first computation wait for firstShown; FollowYear then
 * calls refresh on every year change.
 */
#include "ui/stats/WeekdayStatsWindow.h"

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>
#include <QShowEvent>

namespace solbeck {

WeekdayStatsWindow::WeekdayStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("weekdayStatsWindow"), 8, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("曜日情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(515, 372);
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 515, 372);
    const GridSection& ini = context_.ini().WeekdayStats;
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Wide, ini.Grid[0], 497);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, 497, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 332, 497, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));
    weekdayGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 497, 172), {41, 41, 115, 115, 115, 60}, 8, 20);
    weekdayGrid->setObjectName(QStringLiteral("weekdayGrid"));
    // Grid[1] styles this grid and Grid[0] the summary; firstShown uses the same index for the
    // grid's font.
    BindStatsGrid(weekdayGrid, ini.Grid[1], 2, [this](int col, int row) { return WeekdayCell(col, row, figures_); });
    closeButton = makeCloseButton(QRect(401, 340, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    FollowYear(document_, this, [this] { refresh(); });
}

WeekdayStatsWindow::~WeekdayStatsWindow() = default;

void WeekdayStatsWindow::firstShown() {
    summary->ApplySettings();
    ApplyGridFont(weekdayGrid, context_.ini().WeekdayStats.Grid[1]);
    refresh();
}

void WeekdayStatsWindow::refresh() {
    figures_ = ComputeWeekdayStats(document_.records());
    summary->SetFigures(figures_.Summary);
    weekdayGrid->viewport()->update();
}

// Writes the figures_ of the last refresh, the same ones on screen.
bool WeekdayStatsWindow::writeTextFile(const std::string& path) { return WriteWeekdayText(path, figures_); }

}  // namespace solbeck
