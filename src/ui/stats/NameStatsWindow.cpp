#include "ui/stats/NameStatsWindow.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "core/settings/AppState.h"
#include "ui/platform/Fonts.h"
#include "ui/yearlist/YearListWindow.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

namespace solbeck {

NameStatsWindow::NameStatsWindow(const QString& name, int helpContext, const QString& caption, NameField field,
                                 GridSection IniSettings::*section, QWidget* parent)
    : ChildWindow(name, helpContext, parent), field_(field), section_(section) {
    setWindowTitle(caption);
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(657, 424);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 657, 424);
    const GridSection& ini = Ini().*section_;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Wide, ini.Grid[0], 641,
                                               QStringLiteral("Bevel2"));
    Bevel3 = MakeBevelLine(Panel1, QRect(8, 144, 641, 2));
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel1 = MakeBevelLine(Panel1, QRect(8, 384, 641, 2));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 641, 225), {264, 34, 89, 89, 89, 50}, 14, 16, 12);
    SG2->setObjectName(QStringLiteral("SG2"));
    SG2->SetVerticalScroll(true);
    BindStatsGrid(SG2, ini.Grid[1], 2, [this](int col, int row) { return NameCell(col, row, names_, stats_); });
    BitBtn1 = MakeCloseButton(QRect(545, 392, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

NameStatsWindow::~NameStatsWindow() = default;

void NameStatsWindow::FormShow() {
    // Opened where the frame puts a new child, then moved to the left edge
    // (once the frame has placed it).
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, sub->y());
    });
    names_ = Store().LoadNameList(ProgramFolder() + NameListFileName(field_));
    SG2->SetRowCount(NameGridRows(names_.size()));
    Block->ApplySettings();
    ApplyGridFont(SG2, (Ini().*section_).Grid[1]);
    stats_ = ComputeNameStats(LoadedRecords(), names_, field_);
    Block->SetFigures(stats_.Summary);
    SG2->viewport()->update();
}

bool NameStatsWindow::WriteTextFile(const std::string& path) { return WriteNameStatsText(path, stats_, names_, field_); }

}  // namespace solbeck
