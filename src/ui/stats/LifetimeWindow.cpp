/*
 * Builds the lifetime window from figures computed over the data folder. It has a year grid drawn
 * from LifetimeCell, a red notes label, a graph paint area, an hourly-rate check box and a close
 * button, stacked in a vertical layout. refresh recomputes the figures and keeps the chosen year
 * by its year value, not by its row. The event filter takes over mouse and key input on the grid,
 * so the choice moves only among year rows 1..Years.size(); a double click or Enter emits
 * openYearRequested with the ledger path. paintGraph asks LayOutLifetimeGraph for all geometry and
 * draws it in colours_, which follow graphColoursChanged.
 */
#include "ui/stats/LifetimeWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/graphs/LifetimeGraph.h"
#include "ui/document/ProgramContext.h"
#include "core/stats/SummaryBlock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/GraphPaint.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

namespace {

// The grid's height is shown*(kRowHeight+1)+4, so ten shown rows take 194 pixels.
constexpr int kRowHeight = 18;
constexpr int kVisibleRows = 10;  // at most, heading included; more rows scroll
// The chosen year row: a light tint, so the drawn colours stay readable.
const QColor kChosenRow(0xCC, 0xE4, 0xFF);

// Turns a stored colour reference into a QColor with the given alpha; 90 of 255 is used for the
// bars and their legend swatches.
QColor Tinted(int colorRef, int alpha) {
    QColor c = fonts::FromColorRef(colorRef);
    c.setAlpha(alpha);
    return c;
}

}  // namespace

// figures_ is computed in the initializer from folder_, which works because folder_ is declared
// before figures_.
LifetimeWindow::LifetimeWindow(ProgramContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("lifetimeWindow"), 42, parent),
      folder_(context.dataFolder()),
      colours_(context.sys().Graph),
      figures_(ComputeLifetime(folder_)) {
    setWindowTitle(QStringLiteral("生涯収支の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    resize(sizeHint());
    setMinimumSize(400, 300);
    setFitsChildArea();

    // rows includes the heading row. With 15 rows only 10 are shown and the grid scrolls; with 4
    // rows the grid shrinks to 4.
    const int rows = LifetimeGridRows(figures_);
    const int shown = std::min(rows, kVisibleRows);
    yearGrid = MakeStatsGrid(this, QRect(0, 0, 641, shown * (kRowHeight + 1) + 4),
                             {36, 36, 88, 88, 88, 42, 62, 64, 92}, rows, kRowHeight, 12);
    yearGrid->setObjectName(QStringLiteral("yearGrid"));
    yearGrid->setFixedHeight(shown * (kRowHeight + 1) + 4);
    yearGrid->setVerticalScroll(rows > kVisibleRows);
    yearGrid->setEnabled(true);
    yearGrid->setFocusPolicy(Qt::StrongFocus);
    // Chooses the first year row, or row 0 (the heading) when there are no years; currentYearRow
    // reports row 0 as no choice.
    yearGrid->setCurrentCell(1, figures_.Years.empty() ? 0 : 1);
    // The tint fills only non-fixed cells of the chosen row, and the black pen keeps its text
    // readable on the light fill.
    yearGrid->setDrawCell([this](QPainter& p, int col, int row, const QRect& rect, bool) {
        const bool chosen = row >= 1 && row == currentYearRow();
        if (col >= yearGrid->fixedCols() && row >= yearGrid->fixedRows())
            p.fillRect(rect, chosen ? kChosenRow : CellGrid::background());
        if (chosen) p.setPen(Qt::black);
        DrawStatsCell(p, rect, false, LifetimeCell(col, row, figures_), kPlainGridLook, 2);
    });
    // The grid itself is watched for keys and its viewport for mouse presses; eventFilter tells
    // them apart by the watched object.
    yearGrid->installEventFilter(this);
    yearGrid->viewport()->installEventFilter(this);

    notesLabel = new QLabel(this);
    notesLabel->setObjectName(QStringLiteral("notesLabel"));
    notesLabel->setWordWrap(true);
    notesLabel->setFont(fonts::Pixel(fonts::kPGothic, 12, true));
    notesLabel->setStyleSheet(QStringLiteral("color: #C00000"));
    showNotes();

    graphArea = new PaintArea(this, [this](QPainter& p) { paintGraph(p); });
    graphArea->setObjectName(QStringLiteral("graphArea"));
    graphArea->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    graphArea->setMinimumHeight(120);

    closeButton = makeLaidOutCloseButton();
    // Off at first: the graph stays the plain balance one unless asked.
    hourlyBox = new QCheckBox(QStringLiteral("時給(&H)"), this);
    hourlyBox->setObjectName(QStringLiteral("hourlyBox"));
    hourlyBox->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    hourlyBox->setToolTip(QStringLiteral("年ごとの時給の線を、右の目盛りでグラフに重ねます"));
    // Toggling only repaints; paintGraph reads isChecked on every paint.
    connect(hourlyBox, &QCheckBox::toggled, graphArea, qOverload<>(&QWidget::update));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(yearGrid);
    layout->addWidget(notesLabel);
    layout->addWidget(graphArea, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hourlyBox);
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
    connect(&context, &ProgramContext::graphColoursChanged, this,
            [this, &context] { setGraphColours(context.sys().Graph); });
}

// The label is hidden when there are no notes, so the layout gives its space to the graph.
void LifetimeWindow::showNotes() {
    QStringList notes;
    for (const std::string& line : LifetimeNotes(figures_)) notes << Glass(line);
    notesLabel->setText(notes.join(QLatin1Char('\n')));
    notesLabel->setVisible(!notes.isEmpty());
}

// The chosen year is read before the figures are replaced, because its row number may change. For
// example, if 2021 was row 3 and now sits at row 4, row 4 is chosen. If 2021 is gone, or nothing
// was chosen (year 0), row 1 is chosen, or 0 when there are no years.
void LifetimeWindow::refresh() {
    const int row = currentYearRow();
    const int chosenYear = row > 0 ? figures_.Years[static_cast<std::size_t>(row - 1)].Year : 0;
    figures_ = ComputeLifetime(folder_);
    const int rows = LifetimeGridRows(figures_);
    const int shown = std::min(rows, kVisibleRows);
    yearGrid->setRowCount(rows);
    yearGrid->setFixedHeight(shown * (kRowHeight + 1) + 4);
    yearGrid->setVerticalScroll(rows > kVisibleRows);
    int chosenRow = figures_.Years.empty() ? 0 : 1;
    for (std::size_t i = 0; i < figures_.Years.size(); ++i)
        if (figures_.Years[i].Year == chosenYear) chosenRow = static_cast<int>(i) + 1;
    yearGrid->setCurrentCell(1, chosenRow);
    // selectYearRow also scrolls the restored row into view.
    if (chosenRow > 0) selectYearRow(chosenRow);
    showNotes();
    yearGrid->viewport()->update();
    graphArea->update();
}

bool LifetimeWindow::writeTextFile(const std::string& path) { return WriteLifetimeCsv(path, figures_); }

void LifetimeWindow::setGraphColours(const GraphSettings& colours) {
    colours_ = colours;
    graphArea->update();
}

// The heading row, or a row beyond the current years, reads as 0, so callers can index
// Years[row-1] after checking for zero.
int LifetimeWindow::currentYearRow() const {
    const int row = yearGrid->row();
    return row >= 1 && row <= static_cast<int>(figures_.Years.size()) ? row : 0;
}

// Clamping makes Up on row 1 stay on row 1, and Down or End past the last year stay on the last
// year.
void LifetimeWindow::selectYearRow(int row) {
    const int years = static_cast<int>(figures_.Years.size());
    if (years == 0) return;
    row = std::clamp(row, 1, years);
    yearGrid->setCurrentCell(1, row);
    // Keep the chosen row in view.
    const int visible = std::max(1, std::min(LifetimeGridRows(figures_), kVisibleRows) - 1);
    if (row < yearGrid->topRow())
        yearGrid->setTopRow(row);
    else if (row >= yearGrid->topRow() + visible)
        yearGrid->setTopRow(row - visible + 1);
}

// The path is folder_ with the year's file name appended as a string.
void LifetimeWindow::openCurrentYear() {
    const int row = currentYearRow();
    if (row == 0) return;
    emit openYearRequested(PathText(folder_ + figures_.Years[static_cast<std::size_t>(row - 1)].FileName));
}

// Scans the rows' column-0 rectangles for the one holding pos.y, skipping rows whose rectangle is
// invalid; it gives -1 when no row matches.
int LifetimeWindow::rowAt(const QPoint& pos) const {
    for (int row = 0; row < yearGrid->rowCount(); ++row)
        if (yearGrid->cellRect(0, row).isValid() && pos.y() >= yearGrid->cellRect(0, row).top() &&
            pos.y() <= yearGrid->cellRect(0, row).bottom())
            return row;
    return -1;
}

// Every press on the viewport is consumed, including right clicks and clicks on the heading, so
// the grid's own selection never runs. Only left clicks on year rows move the choice.
bool LifetimeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == yearGrid->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const int row = rowAt(e->position().toPoint());
        if (e->button() == Qt::LeftButton && row >= 1 && row <= static_cast<int>(figures_.Years.size())) {
            yearGrid->setFocus(Qt::MouseFocusReason);
            selectYearRow(row);
            if (event->type() == QEvent::MouseButtonDblClick) openCurrentYear();
        }
        return true;
    }
    if (watched == yearGrid && event->type() == QEvent::KeyPress) {
        const auto* e = static_cast<QKeyEvent*>(event);
        const int row = currentYearRow();
        // A page step is 8 rows, which is two fewer than kVisibleRows.
        const int page = std::max(1, kVisibleRows - 2);
        switch (e->key()) {
            case Qt::Key_Up: selectYearRow(row - 1); return true;
            case Qt::Key_Down: selectYearRow(row + 1); return true;
            case Qt::Key_PageUp: selectYearRow(row - page); return true;
            case Qt::Key_PageDown: selectYearRow(row + page); return true;
            case Qt::Key_Home: selectYearRow(1); return true;
            case Qt::Key_End: selectYearRow(static_cast<int>(figures_.Years.size())); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter: openCurrentYear(); return true;
            default: break;
        }
    }
    return ChildWindow::eventFilter(watched, event);
}

// The label widths are measured on the widest expected texts. RateWidth is set only when hourly
// rates are shown, so otherwise the layout keeps its default. Drawing order is bars, dotted grid
// lines, frame, zero line, legend, labels, running line, marks, then rates.
void LifetimeWindow::paintGraph(QPainter& p) {
    const QRect area = graphArea->rect();
    p.fillRect(area, fonts::FromColorRef(colours_.GraphBackColor));
    p.setFont(graphArea->font());
    const QFontMetrics fm(p.font());
    graphs::LifetimeGraphMetrics m;
    m.Width = area.width();
    m.Height = area.height();
    m.FontHeight = graphArea->font().pixelSize();
    m.MoneyWidth = fm.horizontalAdvance(Glass("-\\999,999,999"));
    m.YearWidth = fm.horizontalAdvance(QStringLiteral("2026"));
    const bool rates = hourlyBox->isChecked();
    if (rates) m.RateWidth = fm.horizontalAdvance(Glass("-\\99,999"));
    const graphs::LifetimeGraphLayout g = graphs::LayOutLifetimeGraph(figures_, m);

    const QColor border = fonts::FromColorRef(colours_.GraphBorderColor);
    const QColor dash = fonts::FromColorRef(colours_.GraphDashColor);
    const QColor text = fonts::FromColorRef(colours_.GraphTextColor);

    // The years' balances behind everything: won years in the line colour,
    // lost years in the border colour, both see-through.
    p.setPen(Qt::NoPen);
    for (const graphs::YearBar& bar : g.Bars)
        p.fillRect(ToRect(bar.Rect),
                   Tinted(bar.Negative ? colours_.GraphBorderColor : colours_.GraphLineColor, 90));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dash, 1, Qt::DotLine));
    for (const auto& l : g.AmountLines) DrawLine(p, l);
    for (const auto& l : g.YearLines) DrawLine(p, l);
    p.setPen(QPen(border, 1, Qt::SolidLine));
    const QRect frame = ToRect(g.Frame);
    // The frame can be empty when the area is too small, and then it is skipped.
    if (frame.width() > 0 && frame.height() > 0) p.drawRect(frame);
    DrawLine(p, g.ZeroLine);

    // The legend: what the line and the bars are.
    const QRect legend = ToRect(g.Legend);
    if (legend.width() > 0) {
        const int mid = legend.center().y();
        int x = legend.left();
        // A name after its swatch, and the gap before the next swatch.
        const auto name = [&](const QString& text, int gap) {
            p.drawText(QRect(x, legend.top(), fm.horizontalAdvance(text) + 2, legend.height()), Qt::AlignVCenter, text);
            x += fm.horizontalAdvance(text) + gap;
        };
        p.setPen(QPen(fonts::FromColorRef(colours_.GraphLineColor), 2));
        p.drawLine(x, mid, x + 20, mid);
        x += 24;
        p.setPen(text);
        name(QStringLiteral("累計収支"), 16);
        p.fillRect(QRect(x, mid - 5, 14, 10), Tinted(colours_.GraphLineColor, 90));
        x += 18;
        name(QStringLiteral("年間収支（勝ち）"), 8);
        p.fillRect(QRect(x, mid - 5, 14, 10), Tinted(colours_.GraphBorderColor, 90));
        x += 18;
        name(QStringLiteral("（負け）"), 16);
        if (rates) {
            p.setPen(QPen(fonts::FromColorRef(colours_.GraphPointColor), 2, Qt::DashLine));
            p.drawLine(x, mid, x + 20, mid);
            x += 24;
            p.setPen(text);
            name(QStringLiteral("時給（右の目盛り）"), 0);
        }
    }

    p.setPen(text);
    for (const auto& label : g.AmountLabels) DrawLabel(p, label);
    for (const auto& label : g.YearLabels) DrawLabel(p, label);
    if (g.Empty) {
        // Above the zero line, so that the line does not cross the text.
        if (frame.width() > 0)
            p.drawText(frame.adjusted(0, 0, 0, -frame.height() / 2), Qt::AlignCenter, QStringLiteral("記録がありません"));
        return;
    }

    // GraphLineWidth is clamped to 0..2 and 1 is added, giving 1 to 3 pixels; a setting of 5 draws
    // at 3.
    const int penWidth = std::clamp(colours_.GraphLineWidth, 0, 2) + 1;
    p.setRenderHint(QPainter::Antialiasing, true);
    // A single point makes no line segment, so it is drawn as a point instead.
    if (g.Points.size() == 1) {
        p.setPen(QPen(fonts::FromColorRef(colours_.GraphLineColor), penWidth));
        p.drawPoint(g.Points[0].X, g.Points[0].Y);
    } else {
        QPolygon line;
        line.reserve(static_cast<int>(g.Points.size()));
        for (const auto& pt : g.Points) line << QPoint(pt.X, pt.Y);
        p.setPen(QPen(fonts::FromColorRef(colours_.GraphLineColor), penWidth, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.drawPolyline(line);
    }
    if (colours_.GraphShowPoints && g.MarksFit) {
        const QColor point = fonts::FromColorRef(colours_.GraphPointColor);
        p.setPen(QPen(point, penWidth));
        p.setBrush(colours_.GraphFillPoints ? QBrush(point) : QBrush(Qt::NoBrush));
        for (const auto& pt : g.Points) p.drawEllipse(QRect(pt.X - 3, pt.Y - 3, 6, 6));
    }
    if (rates) paintRates(p, g);
}

// A segment is drawn only where a point has JoinsPrevious set, so gaps between rates stay open,
// while every rate point still gets a square mark.
void LifetimeWindow::paintRates(QPainter& p, const graphs::LifetimeGraphLayout& g) {
    // In the point colour, dashed, with square marks: apart from the running line.
    const QColor colour = fonts::FromColorRef(colours_.GraphPointColor);
    p.setBrush(Qt::NoBrush);
    p.setPen(colour);
    for (const auto& label : g.RateLabels) DrawLabel(p, label);
    p.setPen(QPen(colour, 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    for (std::size_t i = 1; i < g.RatePoints.size(); ++i)
        if (g.RatePoints[i].JoinsPrevious)
            p.drawLine(g.RatePoints[i - 1].X, g.RatePoints[i - 1].Y, g.RatePoints[i].X, g.RatePoints[i].Y);
    p.setPen(QPen(colour, 2));
    p.setBrush(colour);
    for (const auto& pt : g.RatePoints) p.drawRect(QRect(pt.X - 3, pt.Y - 3, 6, 6));
}

}  // namespace solbeck
