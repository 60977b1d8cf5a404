/*
 * Builds a fixed-size window showing the loaded year's advice: a summary block, a grid of chosen
 * items and a one-line remark in a coloured box. The constructor places every widget at fixed
 * pixel positions and ties refresh to changes of the year document and of the name lists.
 * firstShown applies the grid settings and then refreshes. Each refresh reloads the shop and
 * machine name lists, recomputes advice_ from the year and pushes it into the summary and the
 * remark box. The choice grid reads advice_.Choice through its bound callback, so a repaint is
 * enough to show new figures.
 */
#include "ui/advice/RecommendationWindow.h"

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "core/storage/DataStore.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QPushButton>
#include <QShowEvent>

namespace solbeck {

namespace {
constexpr int kClientWidth = 485;
constexpr int kClientHeight = 349;
constexpr int kLineWidth = 469;  // the rules, from x 8 to the right edge of the grids
const QColor kPurple(128, 0, 128);
}  // namespace

RecommendationWindow::RecommendationWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("recommendationWindow"), 12, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("お勧めの奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(kClientWidth, kClientHeight);
    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, kClientWidth, kClientHeight);

    const GridSection& ini = context_.ini().Advice;
    // The summary block takes its settings from Grid[0] and the choice grid from Grid[1]; both are
    // applied only in firstShown.
    summary = std::make_unique<SummaryBlockView>(clientPanel, SummaryBlockView::Variant::Narrow, ini.Grid[0],
                                                 kLineWidth);
    detailRule = MakeBevelLine(clientPanel, QRect(8, 144, kLineWidth, 2));
    detailRule->setObjectName(QStringLiteral("detailRule"));
    commentRule = MakeBevelLine(clientPanel, QRect(8, 268, kLineWidth, 2));
    commentRule->setObjectName(QStringLiteral("commentRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 308, kLineWidth, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));

    choiceGrid = MakeStatsGrid(clientPanel, QRect(8, 152, 468, 109), {114, 348}, 5, 20);
    choiceGrid->setObjectName(QStringLiteral("choiceGrid"));
    // The lambda captures this and reads advice_ at paint time, so the grid shows whatever the
    // last refresh computed, or a default-constructed Advice before any refresh.
    BindStatsGrid(choiceGrid, ini.Grid[1], 1,
                  [this](int col, int row) { return RecommendationCell(col, row, advice_.Choice); });

    commentLabel = new LabelPanel(clientPanel, QRect(8, 276, 65, 25), QStringLiteral("一言"),
                                  fonts::Pixel(fonts::kPGothic, 16, true), kPurple, LabelPanel::Bevel::RaisedInner);
    commentLabel->setObjectName(QStringLiteral("commentLabel"));
    commentBox = new LabelPanel(clientPanel, QRect(72, 276, 405, 25), QString(),
                                fonts::Pixel(fonts::kPGothic, 15, true), Qt::black, LabelPanel::Bevel::LoweredBoth,
                                Qt::white);
    commentBox->setObjectName(QStringLiteral("commentBox"));
    commentBox->setAlignment(Qt::AlignLeft);

    closeButton = makeCloseButton(QRect(372, 316, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // Both hooks lead to the same full refresh, so a change to the year or to a name list
    // recomputes every figure shown.
    FollowYear(document_, this, [this] { refresh(); });
    FollowNameLists(context_, this, [this] { refresh(); });
}

RecommendationWindow::~RecommendationWindow() = default;

void RecommendationWindow::firstShown() {
    summary->ApplySettings();
    ApplyGridFont(choiceGrid, context_.ini().Advice.Grid[1]);
    refresh();
}

void RecommendationWindow::refresh() {
    shopNames_ = context_.loadNameList(NameField::Shop);
    machineNames_ = context_.loadNameList(NameField::Machine);
    advice_ = ComputeLoadedAdvice(document_.year(), shopNames_, machineNames_);
    summary->SetFigures(advice_.Summary);
    // A negative colour value leaves the box's text colour untouched, so a remark without a colour
    // keeps the colour the previous remark set.
    if (int colour = CommentColourValue(advice_.Remark.Colour); colour >= 0)
        commentBox->setTextColor(fonts::FromColorRef(colour));
    commentBox->setCaption(Glass(advice_.Remark.Text));
    // Only the viewport is repainted; the cells are pulled from advice_ by the bound callback.
    choiceGrid->viewport()->update();
}

}  // namespace solbeck
