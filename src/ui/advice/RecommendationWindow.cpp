#include "ui/advice/RecommendationWindow.h"

#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/storage/DataStore.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>

namespace solbeck {

QPointer<RecommendationWindow> Syou;

namespace {
constexpr int kClientWidth = 485;
constexpr int kClientHeight = 349;
constexpr int kLineWidth = 469;  // the bevel lines, from x 8 to the right edge of the grids
const QColor kPurple(128, 0, 128);
}  // namespace

RecommendationWindow::RecommendationWindow(QWidget* parent) : ChildWindow(QStringLiteral("Syou"), 12, parent) {
    setWindowTitle(QStringLiteral("お勧めの奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(kClientWidth, kClientHeight);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);

    const GridSection& ini = Ini().Syou;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Narrow, ini.Grid[0], kLineWidth,
                                               QStringLiteral("Bevel1"));
    Bevel2 = MakeBevelLine(Panel1, QRect(8, 144, kLineWidth, 2));
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel3 = MakeBevelLine(Panel1, QRect(8, 268, kLineWidth, 2));
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    Bevel4 = MakeBevelLine(Panel1, QRect(8, 308, kLineWidth, 2));
    Bevel4->setObjectName(QStringLiteral("Bevel4"));

    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 468, 109), {114, 348}, 5, 20);
    SG2->setObjectName(QStringLiteral("SG2"));
    BindStatsGrid(SG2, ini.Grid[1], 1, [this](int col, int row) { return RecommendationCell(col, row, advice_.Choice); });

    Panel15 = new LabelPanel(Panel1, QRect(8, 276, 65, 25), QStringLiteral("一言"),
                             fonts::Pixel(fonts::kPGothic, 16, true), kPurple, LabelPanel::Bevel::RaisedInner);
    Panel15->setObjectName(QStringLiteral("Panel15"));
    Comm = new LabelPanel(Panel1, QRect(72, 276, 405, 25), QString(), fonts::Pixel(fonts::kPGothic, 15, true),
                          Qt::black, LabelPanel::Bevel::LoweredBoth, Qt::white);
    Comm->setObjectName(QStringLiteral("Comm"));
    Comm->SetAlignment(Qt::AlignLeft);

    BitBtn1 = MakeCloseButton(QRect(372, 316, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

RecommendationWindow::~RecommendationWindow() = default;

void RecommendationWindow::FormShow() {
    shopNames_ = Store().LoadNameList(ProgramFolder() + NameListFileName(NameField::Shop));
    machineNames_ = Store().LoadNameList(ProgramFolder() + NameListFileName(NameField::Machine));
    Block->ApplySettings();
    ApplyGridFont(SG2, Ini().Syou.Grid[1]);
    advice_ = ComputeAdvice(LoadedRecords(), shopNames_, machineNames_);
    Block->SetFigures(advice_.Summary);
    if (int colour = CommentColourValue(advice_.Remark.Colour); colour >= 0)
        Comm->SetTextColor(fonts::FromColorRef(colour));
    Comm->SetCaption(Glass(advice_.Remark.Text));
    SG2->viewport()->update();
}

}  // namespace solbeck
