/*
 * Builds the year window: a summary block, a grid of best and worst names and a grid of the
 * extreme months, all styled from the YearStats settings section. refresh loads the shop and
 * machine name lists, computes figures_ from the loaded year with them and repaints both grids,
 * whose cells read figures_.Info at paint time. It runs first on first show and then on each
 * change of the year or of the name lists.
 */
#include "ui/stats/YearStatsWindow.h"

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>
#include <QShowEvent>

namespace solbeck {

YearStatsWindow::YearStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("yearStatsWindow"), 6, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("年間情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(601, 393);
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 601, 393);
    clientPanel->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    const GridSection& ini = context_.ini().YearStats;
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Wide, ini.Grid[0], 585);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, 585, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    monthRule = MakeBevelLine(clientPanel, QRect(8, 268, 585, 2));
    monthRule->setObjectName(QStringLiteral("monthRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 352, 585, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));
    nameGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 585, 109), {115, 348, 115}, 5, 20);
    nameGrid->setObjectName(QStringLiteral("nameGrid"));
    // Grid[1] styles the name grid and Grid[2] the month grid; firstShown applies fonts with the
    // same indices.
    BindStatsGrid(nameGrid, ini.Grid[1], 1, [this](int col, int row) { return YearNameCell(col, row, figures_.Info); });
    monthGrid = MakeStatsGrid(clientPanel, QRect(8, 276, 525, 67), {115, 56, 115, 115, 115}, 3, 20);
    monthGrid->setObjectName(QStringLiteral("monthGrid"));
    BindStatsGrid(monthGrid, ini.Grid[2], 1,
                  [this](int col, int row) { return YearMonthCell(col, row, figures_.Info); });
    closeButton = makeCloseButton(QRect(488, 360, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    FollowYear(document_, this, [this] { refresh(); });
    // The best and worst names are computed against the loaded lists, so a list change also
    // refreshes.
    FollowNameLists(context_, this, [this] { refresh(); });
}

YearStatsWindow::~YearStatsWindow() = default;

void YearStatsWindow::firstShown() {
    const GridSection& ini = context_.ini().YearStats;
    summary->ApplySettings();
    ApplyGridFont(nameGrid, ini.Grid[1]);
    ApplyGridFont(monthGrid, ini.Grid[2]);
    refresh();
}

void YearStatsWindow::refresh() {
    // The lists are read again on every refresh, so an edited shop or machine list shows on the
    // next change signal.
    const std::vector<std::string> shops = context_.loadNameList(NameField::Shop);
    const std::vector<std::string> machines = context_.loadNameList(NameField::Machine);
    figures_ = ComputeLoadedYearInfo(document_.year(), shops, machines);
    summary->SetFigures(figures_.Summary);
    nameGrid->viewport()->update();
    monthGrid->viewport()->update();
}

// Saves the figures of the last refresh.
bool YearStatsWindow::writeTextFile(const std::string& path) { return WriteYearText(path, figures_); }

}  // namespace solbeck
