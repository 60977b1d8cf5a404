/*
 * Shows spin-rate and expected-value figures for the loaded year: a band of year totals, three
 * sortable grids of visits, machines and shops, and a graph of the running sums. refresh reads the
 * border file and recomputes figures_ from the year's records with those borders. It then rebuilds
 * the grids' row vectors through sortRows and refills the band and the notes. The grids draw each
 * cell on demand through cellOf, so sorting only reorders visitRows_, machineRows_ or shopRows_
 * and repaints. An event filter on each grid viewport turns heading clicks into sorts and shows
 * the full text of cut-off cells as tooltips. Printing and text export draw on the same figures.
 */
#include "ui/spins/SpinsWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "core/platform/Locale.h"
#include "core/spins/SpinGraph.h"
#include "core/stats/SummaryBlock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/GraphPaint.h"
#include "ui/widgets/GridPrint.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

namespace {

// Inside the child area of a 1024 x 768 screen, with the sub-window's frame.
constexpr int kClientWidth = 680;
// The fixed child widgets below are placed to fit this height: the close button ends at 488 + 25 =
// 513.
constexpr int kClientHeight = 520;
constexpr int kRowHeight = 16;
constexpr int kLeastRows = 17;  // a page full of grid lines
// Left inset of cell text, and also the least left offset a right-aligned figure can get.
constexpr int kValueLeft = 2;
constexpr int kGridPixels = 10;  // 5 px a half-width figure: thirteen columns in the child area

// One width per grid column (13, 13 and 8 columns); printTo passes the same vectors to printing,
// so printed columns match the screen.
const std::vector<int> kVisitWidths = {30, 80, 96, 24, 50, 44, 36, 44, 48, 48, 40, 40, 40};
const std::vector<int> kMachineWidths = {108, 24, 28, 44, 56, 36, 44, 52, 56, 52, 40, 40, 40};
const std::vector<int> kShopWidths = {260, 28, 48, 60, 40, 60, 60, 60};

// A missing amount shows as an empty string, not as zero.
std::string MoneyOr(const std::optional<std::int64_t>& yen) {
    return yen ? locale_jp::Money(*yen) : std::string();
}

}  // namespace

SpinsWindow::SpinsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("spinsWindow"), 30, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("回転率と期待値の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    setFixedClientSize(kClientWidth, kClientHeight);
    setFitsChildArea();  // scrolls inside the child area of an 800 x 600 screen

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
    MakeLabelValueBand(this, band, {72, 86, 4, 13});
    MakeBevelLine(this, QRect(8, 70, kClientWidth - 16, 2))->setObjectName(QStringLiteral("bandLine"));

    slipLabel = new QLabel(this);
    slipLabel->setObjectName(QStringLiteral("slipLabel"));
    slipLabel->setGeometry(8, 74, kClientWidth - 16, 16);
    slipLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    slipLabel->setStyleSheet(QStringLiteral("color: #C000C0"));

    // Grid pages are added first and the graph page last, so tabs 0 to 2 are visits, machines and
    // shops; printTo reads tab titles by those indexes.
    pageTabs = new QTabWidget(this);
    pageTabs->setObjectName(QStringLiteral("pageTabs"));
    pageTabs->setGeometry(8, 92, kClientWidth - 16, 322);
    pageTabs->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    visitGrid = makeGrid(Grid::Visits, "visitGrid", QStringLiteral("来店別"), kVisitWidths);
    machineGrid = makeGrid(Grid::Machines, "machineGrid", QStringLiteral("台別"), kMachineWidths);
    shopGrid = makeGrid(Grid::Shops, "shopGrid", QStringLiteral("店別"), kShopWidths);
    auto* graphPage = new QWidget;
    graphPage->setObjectName(QStringLiteral("graphPage"));
    graphArea = new PaintArea(graphPage, [this](QPainter& p) { paintGraph(p); });
    graphArea->setObjectName(QStringLiteral("graphArea"));
    graphArea->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    auto* graphLayout = new QVBoxLayout(graphPage);
    graphLayout->setContentsMargins(2, 2, 2, 2);
    graphLayout->addWidget(graphArea);
    pageTabs->addTab(graphPage, QStringLiteral("期待値と収支の推移"));

    noBorderLabel = new QLabel(this);
    noBorderLabel->setObjectName(QStringLiteral("noBorderLabel"));
    // Shares its line with the borders button, which takes the right-hand 146 px plus a gap.
    noBorderLabel->setGeometry(8, 418, kClientWidth - 16 - 150, 22);
    noBorderLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    noBorderLabel->setStyleSheet(QStringLiteral("color: #0000FF"));
    bordersButton = new QPushButton(QStringLiteral("ボーダーを決める..."), this);
    bordersButton->setObjectName(QStringLiteral("bordersButton"));
    bordersButton->setGeometry(kClientWidth - 8 - 146, 417, 146, 24);
    // The click is passed on as the bordersRequested signal; this window does not open the border
    // table itself.
    connect(bordersButton, &QPushButton::clicked, this, &SpinsWindow::bordersRequested);

    noteLabel = new QLabel(this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setGeometry(8, 444, kClientWidth - 16, 34);
    noteLabel->setWordWrap(true);
    noteLabel->setFont(fonts::Pixel(fonts::kPGothic, 12));
    noteLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    MakeBevelLine(this, QRect(8, 481, kClientWidth - 16, 2))->setObjectName(QStringLiteral("bottomLine"));
    closeButton = makeCloseButton(QRect(kClientWidth - 113, 488, 105, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));

    // Filled once, then refreshed on each year change and each border table change; a colour
    // change needs only a repaint because paintGraph reads the colours every time.
    refresh();
    FollowYear(document_, this, [this] { refresh(); });
    connect(&context_, &ProgramContext::borderTableChanged, this, &SpinsWindow::refresh);
    connect(&context_, &ProgramContext::graphColoursChanged, this, [this] { graphArea->update(); });
}

CellGrid* SpinsWindow::makeGrid(Grid which, const char* name, const QString& tabTitle, const std::vector<int>& widths) {
    auto* page = new QWidget;
    // The page name is built from the grid name: visitGrid gives visitGridPage.
    page->setObjectName(QLatin1String(name) + QStringLiteral("Page"));
    CellGrid* grid =
        MakeStatsGrid(page, QRect(0, 0, kClientWidth - 24, 290), widths, kLeastRows, kRowHeight, kGridPixels);
    grid->setObjectName(QLatin1String(name));
    grid->setVerticalScroll(true);
    // The grid takes the wheel and heading clicks; it still draws no selection.
    grid->setEnabled(true);
    grid->setDrawCell([this, which](QPainter& p, int col, int row, const QRect& rect, bool current) {
        // Cells are built afresh for each paint from the current row vectors, so a sort or a
        // refresh needs only a repaint.
        StatsCell cell = cellOf(which, col, row);
        // The heading the rows are sorted by carries the direction.
        const GridSort& s = sort_[static_cast<std::size_t>(which)];
        // The arrow goes only on the heading of the sort column; s.column is -1 before any click,
        // so no heading matches then.
        if (row == 0 && col == s.column) cell.Text += Bytes(s.descending ? QStringLiteral("▼") : QStringLiteral("▲"));
        // Figures sit at the right of their cell: the ¥ is as wide as a
        // kanji, so padding to a count of characters would not line them up.
        int left = kValueLeft;
        const QString text = Glass(cell.Text).trimmed();
        // Only cells that are not centred, not in the left ink, and whose trimmed text is a figure
        // are pushed to the right.
        if (!cell.Centred && cell.Ink != CellInk::Left && IsFigureText(text)) {
            cell.Text = Bytes(text);
            // The text is trimmed so padding spaces do not count: in an 80 px cell with 50 px of
            // text, left is 80 − 3 − 50 = 27; text wider than the cell keeps kValueLeft.
            left = std::max(kValueLeft, rect.width() - 3 - QFontMetrics(p.font()).horizontalAdvance(text));
        }
        DrawStatsCell(p, rect, current, cell, kPlainGridLook, left);
    });
    // Tooltips and mouse presses on the viewport go to eventFilter.
    grid->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    pageTabs->addTab(page, tabTitle);
    return grid;
}

CellGrid* SpinsWindow::gridOf(Grid which) const {
    switch (which) {
        case Grid::Visits: return visitGrid;
        case Grid::Machines: return machineGrid;
        case Grid::Shops: return shopGrid;
    }
    return nullptr;
}

StatsCell SpinsWindow::cellOf(Grid which, int col, int row) const {
    switch (which) {
        // Visit cells also take figures_; the other two grids use only their row vectors.
        case Grid::Visits: return spins::SpinVisitCell(col, row, visitRows_, figures_);
        case Grid::Machines: return spins::SpinMachineCell(col, row, machineRows_);
        case Grid::Shops: return spins::SpinShopCell(col, row, shopRows_);
    }
    return {};
}

int SpinsWindow::rowCountOf(Grid which) const {
    switch (which) {
        case Grid::Visits: return static_cast<int>(visitRows_.size());
        case Grid::Machines: return static_cast<int>(machineRows_.size());
        case Grid::Shops: return static_cast<int>(shopRows_.size());
    }
    return 0;
}

void SpinsWindow::sortRows(Grid which) {
    // The rows are copied afresh from figures_ each time, so with no sort column (-1) they stay in
    // the order the figures came in.
    const GridSort& s = sort_[static_cast<std::size_t>(which)];
    switch (which) {
        case Grid::Visits:
            visitRows_ = figures_.Visits;
            if (s.column >= 0) spins::SortSpinVisits(visitRows_, figures_, s.column, s.descending);
            break;
        case Grid::Machines:
            machineRows_ = figures_.Machines;
            if (s.column >= 0) spins::SortSpinMachines(machineRows_, s.column, s.descending);
            break;
        case Grid::Shops:
            shopRows_ = figures_.Shops;
            if (s.column >= 0) spins::SortSpinShops(shopRows_, s.column, s.descending);
            break;
    }
}

void SpinsWindow::refresh() {
    // Border problems are read here as well, for the note; the figures use the machines that did
    // read.
    const spins::BorderTableRead table = spins::ReadBorderTable(context_.dataFolder());
    figures_ = spins::ComputeSpinFigures(document_.records(), NamesOf(document_.year()), table.Machines);
    QStringList problems;
    for (const spins::BorderProblem& p : table.Problems) problems << QString::fromStdString(spins::ProblemText(p));
    // Only the listed problems go into this text; fillNotes uses it to decide whether to mention
    // problems.
    tableProblems_ = problems.join(QLatin1Char('\n'));

    // The order the player chose stays, and so does the scroll.
    for (Grid which : {Grid::Visits, Grid::Machines, Grid::Shops}) {
        sortRows(which);
        CellGrid* grid = gridOf(which);
        const int top = grid->topRow();
        // One extra row for the heading, and never fewer than kLeastRows so the page is full of
        // lines: 5 rows give max(6, 17) = 17, and 30 rows give 31.
        grid->setRowCount(std::max(rowCountOf(which) + 1, kLeastRows));
        // The top row is taken before resizing and set again after, so the player's scroll
        // position survives.
        grid->setTopRow(top);
        grid->viewport()->update();
    }
    fillBand();
    fillNotes(table);
    graphArea->update();
}

void SpinsWindow::fillBand() {
    const spins::SpinSums& t = figures_.Totals;
    visitsBox->setCaption(QString::number(t.Visits));
    spinsBox->setCaption(QString::number(t.Spins));
    investmentBox->setCaption(Glass(locale_jp::Money(t.Investment)));
    // Rate10 is optional; with no rate the box is left blank.
    rateBox->setCaption(t.Rate10() ? QString::fromStdString(spins::TenthsText(*t.Rate10())) : QString());
    const std::pair<LabelPanel*, std::optional<std::int64_t>> money[] = {
        {expectedBox, t.ExpectedSum()}, {balanceBox, t.Balance}, {luckBox, t.Luck()}};
    for (const auto& [box, yen] : money) {
        box->setCaption(Glass(MoneyOr(yen)));
        // Amounts take the colour BalanceColour gives them; a missing amount is blank and black.
        box->setTextColor(fonts::FromColorRef(yen ? BalanceColour(*yen) : kBlack));
    }
}

void SpinsWindow::fillNotes(const spins::BorderTableRead& table) {
    // Shown only when at least one visit exceeds kSlipRate10; such visits stay in the totals.
    slipLabel->setText(figures_.SlipVisits > 0
                           ? QStringLiteral("回転率が %1 を超える回が %2 回あります（打ち間違いかもしれません。来店別で色の付いた回です。合計には入っています）")
                                 .arg(QString::fromStdString(spins::TenthsText(spins::kSlipRate10)))
                                 .arg(figures_.SlipVisits)
                           : QString());
    // The machine count comes from MachinesWantingBorder, while the visit count comes from
    // NoBorderVisits.
    const std::size_t wanting = figures_.MachinesWantingBorder().size();
    if (figures_.NoBorderVisits > 0) {
        noBorderLabel->setText(QStringLiteral("ボーダーのない台の %1 回（%2 台）には期待値がありません")
                                   .arg(figures_.NoBorderVisits)
                                   .arg(wanting));
    } else {
        noBorderLabel->setText(QString());
    }
    // The button appears only when some visits lack an expected value for want of a border.
    bordersButton->setVisible(figures_.NoBorderVisits > 0);

    QString note = QStringLiteral(
        "期待値 ＝ 投資額 ×（回転率 ÷ ボーダー − 1）：現金で打ち、ボーダーの交換率で換金したときの値です。"
        "運 ＝ 期待値のある回の収支 − 期待値。");
    // With no visits, the note first says that there are no records with total spins.
    if (figures_.Visits.empty()) note = QStringLiteral("総回転数の入った成績がありません。") + note;
    // The problems are mentioned when any problem is listed, but the count given is ProblemCount,
    // which also includes any not listed.
    if (!tableProblems_.isEmpty())
        note += QStringLiteral("　ボーダー.csv の %1 行を読めませんでした（ボーダー表で確かめてください）。")
                    .arg(table.ProblemCount);
    noteLabel->setText(note);
}

void SpinsWindow::sortByColumn(Grid which, int column) {
    // Column count of the clicked grid; a click past its last column is ignored.
    const int columns = which == Grid::Visits     ? spins::kVisitColumns
                        : which == Grid::Machines ? spins::kMachineColumns
                                                  : spins::kShopColumns;
    if (column < 0 || column >= columns) return;
    // Only the row order changes, not the count, so the viewport is repainted without resizing the
    // grid.
    sort_[static_cast<std::size_t>(which)].click(column);
    sortRows(which);
    gridOf(which)->viewport()->update();
}

bool SpinsWindow::showCutText(CellGrid* grid, Grid which, QPoint at, QPoint global) {
    // The heading row, then the rows shown from the top row down.
    auto tip = [&](int row) {
        for (int col = 0; col < grid->colCount(); ++col) {
            const QRect r = grid->cellRect(col, row);
            if (r.isEmpty() || !r.contains(at)) continue;
            const QString text = Glass(cellOf(which, col, row).Text).trimmed();
            // A tip appears only when the text does not fit: when it is wider than the cell minus
            // kValueLeft and one pixel.
            if (!text.isEmpty() && QFontMetrics(grid->font()).horizontalAdvance(text) > r.width() - kValueLeft - 1) {
                QToolTip::showText(global, text, grid->viewport(), r);
                return true;
            }
            QToolTip::hideText();
            return true;
        }
        return false;
    };
    if (tip(0)) return true;
    // Rows are tried downward until one starts below the pointer, so rows that cannot contain it
    // are skipped.
    for (int row = grid->topRow(); row < grid->rowCount(); ++row) {
        const QRect first = grid->cellRect(0, row);
        if (first.isEmpty() || first.top() > at.y()) break;
        if (tip(row)) return true;
    }
    QToolTip::hideText();
    // Always true, so the viewport's own tooltip handling never runs.
    return true;
}

bool SpinsWindow::eventFilter(QObject* watched, QEvent* event) {
    for (Grid which : {Grid::Visits, Grid::Machines, Grid::Shops}) {
        CellGrid* grid = gridOf(which);
        if (!grid || watched != grid->viewport()) continue;  // not all made yet while the window is built
        if (event->type() == QEvent::ToolTip) {
            const auto* e = static_cast<QHelpEvent*>(event);
            return showCutText(grid, which, e->pos(), e->globalPos());
        }
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            // Other buttons leave the loop and go on to the base class.
            if (e->button() != Qt::LeftButton) break;
            for (int col = 0; col < grid->colCount(); ++col)
                if (grid->cellRect(col, 0).contains(e->position().toPoint())) {
                    sortByColumn(which, col);
                    return true;
                }
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

// Exports figures_ itself, not the sorted rows on screen.
bool SpinsWindow::writeTextFile(const std::string& path) { return spins::WriteSpinsCsv(path, figures_); }

void SpinsWindow::printTo(QPrinter& printer) {
    QStringList lines;
    const std::pair<const char*, LabelPanel*> band[] = {
        {"回数", visitsBox}, {"総回転数", spinsBox}, {"投資額", investmentBox}, {"回転率", rateBox},
        {"Σ期待値", expectedBox}, {"Σ収支", balanceBox}, {"運", luckBox}};
    QStringList sums;
    // The sums are taken from the band's captions, so the print shows exactly what the band shows.
    for (const auto& [label, box] : band) sums << QStringLiteral("%1 %2").arg(QString::fromUtf8(label), box->caption());
    lines << sums.join(QStringLiteral("　"));
    for (const QLabel* label : {slipLabel, noBorderLabel})
        if (!label->text().isEmpty()) lines << label->text();
    std::vector<PrintGrid> grids;
    const std::pair<Grid, const std::vector<int>*> all[] = {
        {Grid::Visits, &kVisitWidths}, {Grid::Machines, &kMachineWidths}, {Grid::Shops, &kShopWidths}};
    // The three grids in tab order, each with its screen widths and a cell function bound to that
    // grid, so printed rows follow the current sort.
    for (int i = 0; i < 3; ++i) {
        const Grid which = all[i].first;
        grids.push_back({pageTabs->tabText(i), *all[i].second, rowCountOf(which),
                         [this, which](int col, int row) { return cellOf(which, col, row); }});
    }
    // If printing cannot start, an error message is shown and nothing else happens.
    if (!PrintGrids(printer, windowTitle(), lines, grids))
        context_.errorMessage(this, QStringLiteral("印刷を開始できませんでした。"), QStringLiteral("【印刷】"));
}

void SpinsWindow::paintGraph(QPainter& p) {
    // Colours are read on every paint, which is why a colour change needs only update().
    const GraphSettings& colours = context_.sys().Graph;
    const QRect area = graphArea->rect();
    p.fillRect(area, fonts::FromColorRef(colours.GraphBackColor));
    p.setFont(graphArea->font());
    const QFontMetrics fm(p.font());
    spins::SpinGraphMetrics m;
    m.Width = area.width();
    m.Height = area.height();
    m.FontHeight = graphArea->font().pixelSize();
    // The widths of a wide amount label and of a month label are passed to LayOutSpinGraph along
    // with the area size and font height.
    m.MoneyWidth = fm.horizontalAdvance(Glass("-\\99,999,999"));
    m.MonthWidth = fm.horizontalAdvance(QStringLiteral("12月"));
    const spins::SpinGraphLayout g = spins::LayOutSpinGraph(figures_.Running, m);

    p.setPen(QPen(fonts::FromColorRef(colours.GraphDashColor), 1, Qt::DotLine));
    for (const auto& l : g.AmountLines) DrawLine(p, l);
    for (const auto& l : g.MonthLines) DrawLine(p, l);
    p.setPen(QPen(fonts::FromColorRef(colours.GraphBorderColor), 1, Qt::SolidLine));
    const QRect frame = ToRect(g.Frame);
    // A frame with no width or no height is not drawn.
    if (frame.width() > 0 && frame.height() > 0) p.drawRect(frame);
    DrawLine(p, g.ZeroLine);
    p.setPen(fonts::FromColorRef(colours.GraphTextColor));
    for (const auto& label : g.AmountLabels) DrawLabel(p, label);
    for (const auto& label : g.MonthLabels) DrawLabel(p, label);
    // With nothing to plot, the message is centred in the upper half of the frame, and no series
    // or legend is drawn.
    if (g.Empty) {
        if (frame.width() > 0)
            p.drawText(frame.adjusted(0, 0, 0, -frame.height() / 2), Qt::AlignCenter,
                       QStringLiteral("期待値のある成績がありません"));
        return;
    }

    // 期待値 in the line colour, 収支 in the point colour; a legend in the top left.
    const int penWidth = std::clamp(colours.GraphLineWidth, 0, 2) + 1;
    const QColor expectedColour = fonts::FromColorRef(colours.GraphLineColor);
    const QColor balanceColour = fonts::FromColorRef(colours.GraphPointColor);
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& [points, colour] : {std::pair{&g.Expected, expectedColour}, std::pair{&g.Balance, balanceColour}}) {
        QPolygon line;
        for (const auto& pt : *points) line << QPoint(pt.X, pt.Y);
        p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A series of one point is drawn as a dot, so a single visit still shows.
        if (line.size() == 1)
            p.drawPoint(line[0]);
        else
            p.drawPolyline(line);
    }
    // Turned off again before the legend, which is drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString legends[] = {QStringLiteral("期待値の累計"), QStringLiteral("収支の累計")};
    const QColor inks[] = {expectedColour, balanceColour};
    const int lineHeight = fm.height() + 2;
    // Room for a 20 px line sample and its gaps before the text, plus the wider of the two legend
    // texts.
    const int legendWidth = 28 + std::max(fm.horizontalAdvance(legends[0]), fm.horizontalAdvance(legends[1]));
    // Set 6 px in from the frame's top left, with two text lines and 6 px of padding: with
    // fm.height 14, lineHeight is 16 and the box is 38 px high.
    const QRect box(frame.left() + 6, frame.top() + 6, legendWidth + 8, lineHeight * 2 + 6);
    p.fillRect(box, fonts::FromColorRef(colours.GraphBackColor));
    p.setPen(fonts::FromColorRef(colours.GraphBorderColor));
    p.drawRect(box);
    for (int i = 0; i < 2; ++i) {
        // Middle of legend line i: with lineHeight 16, the lines sit at box top + 11 and box top +
        // 27.
        const int y = box.top() + 3 + i * lineHeight + lineHeight / 2;
        p.setPen(QPen(inks[i], penWidth));
        p.drawLine(box.left() + 4, y, box.left() + 24, y);
        p.setPen(fonts::FromColorRef(colours.GraphTextColor));
        p.drawText(box.left() + 30, y - lineHeight / 2 + fm.ascent() + 1, legends[i]);
    }
}

}  // namespace solbeck
