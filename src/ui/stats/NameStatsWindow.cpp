#include "ui/stats/NameStatsWindow.h"

#include <QMdiSubWindow>
#include <QPushButton>
#include <QShowEvent>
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
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 657, 424);
    const GridSection& ini = Ini().*section_;
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Wide, ini.Grid[0], 641);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, 641, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 384, 641, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));
    nameGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 641, 225), {264, 34, 89, 89, 89, 50}, 14, 16, 12);
    nameGrid->setObjectName(QStringLiteral("nameGrid"));
    nameGrid->SetVerticalScroll(true);
    BindStatsGrid(nameGrid, ini.Grid[1], 2, [this](int col, int row) { return NameCell(col, row, names_, stats_); });
    closeButton = MakeCloseButton(QRect(545, 392, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
}

NameStatsWindow::~NameStatsWindow() = default;

void NameStatsWindow::showEvent(QShowEvent* event) {
    ChildWindow::showEvent(event);
    if (computed_ || event->spontaneous()) return;
    computed_ = true;
    // Opened where the frame puts a new child, then moved to the left edge
    // (once the frame has placed it).
    QTimer::singleShot(0, this, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, sub->y());
    });
    names_ = Store().LoadNameList(ProgramFolder() + KindOf(field_).ListFile);
    nameGrid->SetRowCount(NameGridRows(names_.size()));
    summary->ApplySettings();
    ApplyGridFont(nameGrid, (Ini().*section_).Grid[1]);
    stats_ = ComputeNameStats(LoadedRecords(), names_, field_);
    summary->SetFigures(stats_.Summary);
    nameGrid->viewport()->update();
}

bool NameStatsWindow::WriteTextFile(const std::string& path) { return WriteNameStatsText(path, stats_, names_, field_); }

}  // namespace solbeck
