#include "ui/spins/SpinsWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/platform/Locale.h"
#include "core/spins/SpinGraph.h"
#include "core/stats/SummaryBlock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/GraphPaint.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

namespace {

constexpr int kClientWidth = 820;
constexpr int kClientHeight = 548;
constexpr int kRowHeight = 16;
constexpr int kLeastRows = 19;  // a page full of grid lines

const std::vector<int> kVisitWidths = {38, 92, 100, 66, 52, 44, 48, 66, 66, 64, 64, 64};
const std::vector<int> kMachineWidths = {176, 40, 70, 92, 48, 50, 92, 92, 92};

std::string MoneyOr(const std::optional<std::int64_t>& yen) {
    return yen ? locale_jp::Money(*yen) : std::string();
}

}  // namespace

SpinsWindow::SpinsWindow(const LoadedYear& year, const std::string& dataFolder, const GraphSettings& colours,
                         QWidget* parent)
    : ChildWindow(QStringLiteral("spinsWindow"), 30, parent), year_(year), folder_(dataFolder), colours_(colours) {
    setWindowTitle(QStringLiteral("回転率と期待値の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(kClientWidth, kClientHeight);
    setFitsChildArea();  // wider than the child area of a 1024 x 768 screen: it scrolls there

    // The band: the year's sums, two rows of label and value pairs.
    const BandPair band[] = {
        {"visitsLabel", "回数", "visitsBox", &visitsBox},
        {"spinsLabel", "総回転数", "spinsBox", &spinsBox},
        {"investmentLabel", "投資額", "investmentBox", &investmentBox},
        {"rateLabel", "回転率", "rateBox", &rateBox},
        {"expectedLabel", "Σ期待値", "expectedBox", &expectedBox},
        {"balanceLabel", "Σ収支", "balanceBox", &balanceBox},
        {"luckLabel", "運", "luckBox", &luckBox},
    };
    MakeLabelValueBand(this, band, {84, 110, 4, 14});
    MakeBevelLine(this, QRect(8, 70, kClientWidth - 16, 2))->setObjectName(QStringLiteral("bandLine"));

    pageTabs = new QTabWidget(this);
    pageTabs->setObjectName(QStringLiteral("pageTabs"));
    pageTabs->setGeometry(8, 78, kClientWidth - 16, 384);
    pageTabs->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    visitGrid = makeGrid("visitGrid", QStringLiteral("来店別"), kVisitWidths, false);
    machineGrid = makeGrid("machineGrid", QStringLiteral("台別"), kMachineWidths, true);
    auto* graphPage = new QWidget;
    graphPage->setObjectName(QStringLiteral("graphPage"));
    graphArea = new PaintArea(graphPage, [this](QPainter& p) { paintGraph(p); });
    graphArea->setObjectName(QStringLiteral("graphArea"));
    graphArea->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    auto* graphLayout = new QVBoxLayout(graphPage);
    graphLayout->setContentsMargins(2, 2, 2, 2);
    graphLayout->addWidget(graphArea);
    pageTabs->addTab(graphPage, QStringLiteral("期待値と収支の推移"));

    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setGeometry(8, 466, kClientWidth - 16, 38);
    noteLabel->setWordWrap(true);
    noteLabel->setFont(fonts::Pixel(fonts::kPGothic, 12));
    noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MakeBevelLine(this, QRect(8, 508, kClientWidth - 16, 2))->setObjectName(QStringLiteral("bottomLine"));
    closeButton = makeCloseButton(QRect(kClientWidth - 113, 516, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));

    refresh();
}

CellGrid* SpinsWindow::makeGrid(const char* name, const QString& tabTitle, const std::vector<int>& widths,
                                bool machines) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name) + QStringLiteral("Page"));
    CellGrid* grid = MakeStatsGrid(page, QRect(0, 0, kClientWidth - 24, 352), widths, kLeastRows, kRowHeight, 12);
    grid->setObjectName(QLatin1String(name));
    grid->setVerticalScroll(true);
    // The grid takes the wheel and heading clicks; it still draws no selection.
    grid->setEnabled(true);
    BindStatsGrid(grid, kPlainGridLook, 2, [this, machines](int col, int row) {
        StatsCell cell = machines ? spins::SpinMachineCell(col, row, machineRows_)
                                  : spins::SpinVisitCell(col, row, visitRows_);
        // The heading the rows are sorted by carries the direction.
        const SortState& s = machines ? machineSort_ : visitSort_;
        if (row == 0 && col == s.column) cell.Text += Bytes(s.descending ? QStringLiteral("▼") : QStringLiteral("▲"));
        return cell;
    });
    grid->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    pageTabs->addTab(page, tabTitle);
    return grid;
}

void SpinsWindow::refresh() {
    const spins::BorderTableRead table = spins::ReadBorderTable(folder_);
    figures_ = spins::ComputeSpinFigures(year_.Records, table.Machines);
    QStringList problems;
    for (const spins::BorderProblem& p : table.Problems) problems << QString::fromStdString(spins::ProblemText(p));
    tableProblems_ = problems.join(QLatin1Char('\n'));

    visitRows_ = figures_.Visits;
    machineRows_ = figures_.Machines;
    // The order the player chose stays.
    if (visitSort_.column >= 0) spins::SortSpinVisits(visitRows_, visitSort_.column, visitSort_.descending);
    if (machineSort_.column >= 0)
        spins::SortSpinMachines(machineRows_, machineSort_.column, machineSort_.descending);
    for (auto [grid, rows] : {std::pair{visitGrid, visitRows_.size()}, std::pair{machineGrid, machineRows_.size()}}) {
        const int top = grid->topRow();
        grid->setRowCount(std::max<int>(static_cast<int>(rows) + 1, kLeastRows));
        grid->setTopRow(top);
        grid->viewport()->update();
    }
    fillBand();

    QString note = QStringLiteral(
        "期待値 ＝ 投資額 ×（回転率 ÷ ボーダー − 1）：現金で打ち、ボーダーの交換率で換金したときの値です。"
        "運 ＝ 期待値のある回の収支 − 期待値。");
    if (figures_.Visits.empty()) note = QStringLiteral("総回転数の入った成績がありません。") + note;
    if (table.Missing) note += QStringLiteral("　ボーダー表で台の種別とボーダーを決めると期待値が出ます。");
    if (!tableProblems_.isEmpty())
        note += QStringLiteral("　ボーダー.csv の %1 行を読めませんでした（ボーダー表で確かめてください）。")
                    .arg(table.ProblemCount);
    noteLabel->setText(note);
    graphArea->update();
}

void SpinsWindow::fillBand() {
    const spins::SpinSums& t = figures_.Totals;
    visitsBox->setCaption(QString::number(t.Visits));
    spinsBox->setCaption(QString::number(t.Spins));
    investmentBox->setCaption(Glass(locale_jp::Money(t.Investment)));
    rateBox->setCaption(t.Rate10() ? QString::fromStdString(spins::TenthsText(*t.Rate10())) : QString());
    const std::pair<LabelPanel*, std::optional<std::int64_t>> money[] = {
        {expectedBox, t.ExpectedSum()}, {balanceBox, t.Balance}, {luckBox, t.Luck()}};
    for (const auto& [box, yen] : money) {
        box->setCaption(Glass(MoneyOr(yen)));
        box->setTextColor(fonts::FromColorRef(yen ? BalanceColour(*yen) : kBlack));
    }
}

void SpinsWindow::sortByColumn(bool machines, int column) {
    SortState& s = machines ? machineSort_ : visitSort_;
    if (column < 0 || column >= (machines ? spins::kMachineColumns : spins::kVisitColumns)) return;
    s.descending = s.column == column ? !s.descending : false;
    s.column = column;
    if (machines)
        spins::SortSpinMachines(machineRows_, column, s.descending);
    else
        spins::SortSpinVisits(visitRows_, column, s.descending);
    (machines ? machineGrid : visitGrid)->viewport()->update();
}

bool SpinsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        for (CellGrid* grid : {visitGrid, machineGrid}) {
            if (watched != grid->viewport() || e->button() != Qt::LeftButton) continue;
            for (int col = 0; col < grid->colCount(); ++col)
                if (grid->cellRect(col, 0).contains(e->position().toPoint())) {
                    sortByColumn(grid == machineGrid, col);
                    return true;
                }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

bool SpinsWindow::writeTextFile(const std::string& path) { return spins::WriteSpinsCsv(path, figures_); }

void SpinsWindow::setGraphColours(const GraphSettings& colours) {
    colours_ = colours;
    graphArea->update();
}

void SpinsWindow::paintGraph(QPainter& p) {
    const QRect area = graphArea->rect();
    p.fillRect(area, fonts::FromColorRef(colours_.GraphBackColor));
    p.setFont(graphArea->font());
    const QFontMetrics fm(p.font());
    spins::SpinGraphMetrics m;
    m.Width = area.width();
    m.Height = area.height();
    m.FontHeight = graphArea->font().pixelSize();
    m.MoneyWidth = fm.horizontalAdvance(Glass("-\\999,999,999"));
    m.MonthWidth = fm.horizontalAdvance(QStringLiteral("12月"));
    const spins::SpinGraphLayout g = spins::LayOutSpinGraph(figures_.Running, m);

    p.setPen(QPen(fonts::FromColorRef(colours_.GraphDashColor), 1, Qt::DotLine));
    for (const auto& l : g.AmountLines) DrawLine(p, l);
    for (const auto& l : g.MonthLines) DrawLine(p, l);
    p.setPen(QPen(fonts::FromColorRef(colours_.GraphBorderColor), 1, Qt::SolidLine));
    const QRect frame = ToRect(g.Frame);
    if (frame.width() > 0 && frame.height() > 0) p.drawRect(frame);
    DrawLine(p, g.ZeroLine);
    p.setPen(fonts::FromColorRef(colours_.GraphTextColor));
    for (const auto& label : g.AmountLabels) DrawLabel(p, label);
    for (const auto& label : g.MonthLabels) DrawLabel(p, label);
    if (g.Empty) {
        if (frame.width() > 0)
            p.drawText(frame.adjusted(0, 0, 0, -frame.height() / 2), Qt::AlignCenter,
                       QStringLiteral("期待値のある成績がありません"));
        return;
    }

    // 期待値 in the line colour, 収支 in the point colour; a legend in the top left.
    const int penWidth = std::clamp(colours_.GraphLineWidth, 0, 2) + 1;
    const QColor expectedColour = fonts::FromColorRef(colours_.GraphLineColor);
    const QColor balanceColour = fonts::FromColorRef(colours_.GraphPointColor);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [points, colour] : {std::pair{&g.Expected, expectedColour}, std::pair{&g.Balance, balanceColour}}) {
        QPolygon line;
        for (const auto& pt : *points) line << QPoint(pt.X, pt.Y);
        p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (line.size() == 1)
            p.drawPoint(line[0]);
        else
            p.drawPolyline(line);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString legends[] = {QStringLiteral("期待値の累計"), QStringLiteral("収支の累計")};
    const QColor colours[] = {expectedColour, balanceColour};
    const int lineHeight = fm.height() + 2;
    const int legendWidth = 28 + std::max(fm.horizontalAdvance(legends[0]), fm.horizontalAdvance(legends[1]));
    const QRect box(frame.left() + 6, frame.top() + 6, legendWidth + 8, lineHeight * 2 + 6);
    p.fillRect(box, fonts::FromColorRef(colours_.GraphBackColor));
    p.setPen(fonts::FromColorRef(colours_.GraphBorderColor));
    p.drawRect(box);
    for (int i = 0; i < 2; ++i) {
        const int y = box.top() + 3 + i * lineHeight + lineHeight / 2;
        p.setPen(QPen(colours[i], penWidth));
        p.drawLine(box.left() + 4, y, box.left() + 24, y);
        p.setPen(fonts::FromColorRef(colours_.GraphTextColor));
        p.drawText(box.left() + 30, y - lineHeight / 2 + fm.ascent() + 1, legends[i]);
    }
}

}  // namespace solbeck
