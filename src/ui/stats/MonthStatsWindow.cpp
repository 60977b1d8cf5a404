#include "ui/stats/MonthStatsWindow.h"

#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>

namespace solbeck {

MonthStatsWindow::MonthStatsWindow(const LoadedYear& year, QWidget* parent)
    : ChildWindow(QStringLiteral("monthStatsWindow"), 7, parent), year_(year) {
    setWindowTitle(QStringLiteral("月間情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(512, 476);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 512, 476);
    Panel1->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    const GridSection& ini = Ini().Mont;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Narrow, ini.Grid[0], 497,
                                               QStringLiteral("Bevel3"));
    Bevel1 = MakeBevelLine(Panel1, QRect(8, 144, 497, 2));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel2 = MakeBevelLine(Panel1, QRect(8, 436, 497, 2));
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 497, 277), {41, 41, 115, 115, 115, 60}, 13, 20);
    SG2->setObjectName(QStringLiteral("SG2"));
    BindStatsGrid(SG2, ini.Grid[1], 2, [this](int col, int row) { return MonthCell(col, row, figures_); });
    BitBtn1 = MakeCloseButton(QRect(400, 444, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

MonthStatsWindow::~MonthStatsWindow() = default;

void MonthStatsWindow::FormShow() {
    Block->ApplySettings();
    ApplyGridFont(SG2, Ini().Mont.Grid[1]);
    figures_ = ComputeMonthStats(year_.Records);
    Block->SetFigures(figures_.Summary);
    SG2->viewport()->update();
}

bool MonthStatsWindow::WriteTextFile(const std::string& path) { return WriteMonthText(path, figures_); }

}  // namespace solbeck
