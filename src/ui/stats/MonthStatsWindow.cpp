/*
 * Builds the monthly window: a summary block above a month grid, both styled from the MonthStats
 * settings section. The grid draws each cell through MonthCell from figures_ when it paints, so
 * refresh only has to recompute figures_ from the document's records, give the summary its part
 * and repaint. Fonts and the first computation wait for firstShown; after that FollowYear calls
 * refresh on each year change. Saving writes the same figures_ the grid shows.
 */
#include "ui/stats/MonthStatsWindow.h"

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>
#include <QShowEvent>

namespace solbeck {

MonthStatsWindow::MonthStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("monthStatsWindow"), 7, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("月間情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(512, 476);
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 512, 476);
    clientPanel->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    // Grid[0] styles the summary block and Grid[1] the month grid; firstShown uses Grid[1] again
    // for the grid's font.
    const GridSection& ini = context_.ini().MonthStats;
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Narrow, ini.Grid[0], 497);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, 497, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 436, 497, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));
    monthGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 497, 277), {41, 41, 115, 115, 115, 60}, 13, 20);
    monthGrid->setObjectName(QStringLiteral("monthGrid"));
    // The lambda reads figures_ at paint time, so the cells show whatever refresh last stored.
    BindStatsGrid(monthGrid, ini.Grid[1], 2, [this](int col, int row) { return MonthCell(col, row, figures_); });
    closeButton = makeCloseButton(QRect(400, 444, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    FollowYear(document_, this, [this] { refresh(); });
}

MonthStatsWindow::~MonthStatsWindow() = default;

void MonthStatsWindow::firstShown() {
    summary->ApplySettings();
    ApplyGridFont(monthGrid, context_.ini().MonthStats.Grid[1]);
    refresh();
}

void MonthStatsWindow::refresh() {
    figures_ = ComputeMonthStats(document_.records());
    summary->SetFigures(figures_.Summary);
    monthGrid->viewport()->update();
}

bool MonthStatsWindow::writeTextFile(const std::string& path) { return WriteMonthText(path, figures_); }

}  // namespace solbeck
