#include "ui/stats/WeekdayStatsWindow.h"

#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>

namespace solbeck {

WeekdayStatsWindow::WeekdayStatsWindow(const LoadedYear& year, QWidget* parent)
    : ChildWindow(QStringLiteral("weekdayStatsWindow"), 8, parent), year_(year) {
    setWindowTitle(QStringLiteral("曜日情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(515, 372);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 515, 372);
    const GridSection& ini = Ini().Week;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Wide, ini.Grid[0], 497,
                                               QStringLiteral("Bevel2"));
    Bevel3 = MakeBevelLine(Panel1, QRect(8, 144, 497, 2));
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel1 = MakeBevelLine(Panel1, QRect(8, 332, 497, 2));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 497, 172), {41, 41, 115, 115, 115, 60}, 8, 20);
    SG2->setObjectName(QStringLiteral("SG2"));
    BindStatsGrid(SG2, ini.Grid[1], 2, [this](int col, int row) { return WeekdayCell(col, row, figures_); });
    BitBtn1 = MakeCloseButton(QRect(401, 340, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

WeekdayStatsWindow::~WeekdayStatsWindow() = default;

void WeekdayStatsWindow::FormShow() {
    Block->ApplySettings();
    ApplyGridFont(SG2, Ini().Week.Grid[1]);
    figures_ = ComputeWeekdayStats(year_.Records);
    Block->SetFigures(figures_.Summary);
    SG2->viewport()->update();
}

bool WeekdayStatsWindow::WriteTextFile(const std::string& path) { return WriteWeekdayText(path, figures_); }

}  // namespace solbeck
