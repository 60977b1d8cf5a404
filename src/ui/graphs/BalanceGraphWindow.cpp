/*
 * Draws one month's balance as a line graph in a child window, with a bar of choices above it and
 * a status bar below. The month box and the kind box both lead to showChosenMonth, which fills the
 * status texts, recomputes the day series and repaints at once. The year document does the same
 * through FollowYear, and the context's colour notice goes to repaintGraph. GraphArea hands each
 * paint to paintGraph, which lays the series out for the area's current size and font and draws it
 * in the stored graph colours. firstShown sets today's month while the boxes' signals are blocked,
 * applies the background colour, then draws once.
 */
#include "ui/graphs/BalanceGraphWindow.h"

#include "ui/document/ProgramContext.h"
#include <QComboBox>
#include <algorithm>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "ui/graphs/BarTableCell.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/MonthChooser.h"

namespace solbeck {

// The paint area: paints no background of its own, so the panel behind it
// shows as the graph's background.
class GraphArea : public QWidget {
public:
    // owner_ is the window whose paintGraph does all the drawing; the area sits inside the
    // window's panel, so it goes away with the window.
    GraphArea(BalanceGraphWindow* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    // Every paint goes through the owner, including the immediate one from repaintGraph, so the
    // layout always matches the area's present size.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        owner_->paintGraph(p);
    }

private:
    BalanceGraphWindow* owner_;
};

namespace {

// Lines and rectangles as the layout gives them: the end point of a line and
// the right and bottom edges of a rectangle are not covered.
void DrawLine(QPainter& p, const graphs::GraphLine& l) {
    // dx and dy are the signs of the two directions (-1, 0 or 1), so the end is pulled back one
    // pixel: (10,5)-(20,5) is drawn as (10,5)-(19,5) and covers x 10 through 19.
    const int dx = (l.X2 > l.X1) - (l.X2 < l.X1), dy = (l.Y2 > l.Y1) - (l.Y2 < l.Y1);
    // A line whose two ends coincide covers no pixel, so it is skipped.
    if (dx == 0 && dy == 0) return;
    p.drawLine(l.X1, l.Y1, l.X2 - dx, l.Y2 - dy);
}

void DrawOutline(QPainter& p, const graphs::GraphRect& r) {
    // A rectangle with no width or no height draws nothing.
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1) return;
    // With a one-pixel pen, Qt strokes a QRect one pixel wider and taller than its size, so the
    // shrunk size covers Left through Right-1. For example, Left 0 and Right 10 give width 9 and
    // columns 0 to 9.
    p.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

void DrawLabel(QPainter& p, const graphs::GraphLabel& label) {
    // A label's Y is the top of its text, but drawText takes the baseline, so the font's ascent is
    // added.
    p.drawText(label.X, label.Y + QFontMetrics(p.font()).ascent(), Glass(label.Text));
}

}  // namespace

BalanceGraphWindow::BalanceGraphWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("balanceGraphWindow"), 27, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("月間収支グラフの奴"));
    // The outer size 640 x 364 less a frame and caption.
    resize(632, 337);
    setMinimumSize(120, 100);

    const QFont captionFont = fonts::Pixel(fonts::kGothic, 16, true);
    choiceBar = new QWidget(this);
    choiceBar->setObjectName(QStringLiteral("choiceBar"));
    choiceBar->setFixedHeight(29);
    const MonthChooser month = MakeMonthChooser(choiceBar, QPoint(4, 2));
    monthLabel = month.Label;
    monthBox = month.Box;
    kindLabel = new LabelPanel(choiceBar, QRect(160, 2, 89, 24), QStringLiteral("表示種別"), captionFont,
                               QColor(0, 0, 255));
    kindLabel->setObjectName(QStringLiteral("kindLabel"));
    kindBox = new QComboBox(choiceBar);
    kindBox->setObjectName(QStringLiteral("kindBox"));
    kindBox->setGeometry(248, 2, 100, 24);
    kindBox->setFont(captionFont);
    kindBox->addItem(QStringLiteral("合計収支"));
    kindBox->addItem(QStringLiteral("日別収支"));
    LimitDropDown(kindBox, 2);
    colourButton = new QPushButton(QStringLiteral("色設定"), choiceBar);
    colourButton->setObjectName(QStringLiteral("colourButton"));
    colourButton->setGeometry(356, 2, 75, 25);
    colourButton->setFont(captionFont);
    QPalette bp = colourButton->palette();
    bp.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    colourButton->setPalette(bp);
    // Both boxes lead to the same method, because it reads both boxes each time.
    connect(monthBox, &QComboBox::currentIndexChanged, this, &BalanceGraphWindow::showChosenMonth);
    connect(kindBox, &QComboBox::currentIndexChanged, this, &BalanceGraphWindow::showChosenMonth);
    connect(colourButton, &QPushButton::clicked, this, &BalanceGraphWindow::openColourSettings);

    graphPanel = new QFrame(this);
    graphPanel->setObjectName(QStringLiteral("graphPanel"));
    graphPanel->setFrameShape(QFrame::Panel);
    graphPanel->setFrameShadow(QFrame::Sunken);
    graphPanel->setLineWidth(2);
    graphPanel->setAutoFillBackground(true);
    backColour_ = QColor(128, 128, 0);  // olive until the settings apply
    QPalette pal = graphPanel->palette();
    pal.setColor(QPalette::Window, backColour_);
    graphPanel->setPalette(pal);
    // The area fills the panel through the zero-margin layout below and paints no background, so
    // the panel's Window colour is the graph's background.
    graphArea = new GraphArea(this, graphPanel);
    graphArea->setObjectName(QStringLiteral("graphArea"));
    graphArea->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    auto* inner = new QVBoxLayout(graphPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(graphArea);

    // Five panels with their pixel widths; showChosenMonth writes only the first four.
    statusBar = new StatusBar(this, fonts::Pixel(fonts::kPGothic, 12), QColor(0, 0, 255),
                              {{"visitsStatus", 76},
                               {"investmentStatus", 180},
                               {"exchangeStatus", 180},
                               {"balanceStatus", 180},
                               {"spareStatus", 50}});
    statusBar->setObjectName(QStringLiteral("statusBar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(choiceBar);
    // Stretch 1 gives every gained or lost height to the graph, so the choice bar and status bar
    // keep their heights.
    layout->addWidget(graphPanel, 1);
    layout->addWidget(statusBar);
    // The month and the kind chosen stay; the figures follow the year.
    FollowYear(document_, this, [this] { showChosenMonth(); });
    connect(&context_, &ProgramContext::graphColoursChanged, this, &BalanceGraphWindow::repaintGraph);
}

void BalanceGraphWindow::firstShown() {
    {
        // The blockers stop these two index changes from each calling showChosenMonth before the
        // background is set; it is called once at the end instead.
        QSignalBlocker blockMonth(monthBox), blockKind(kindBox);
        // The month is looked up as two digits, so March is "03". If no item matches, findText
        // gives -1, the box shows nothing, and showChosenMonth falls back to month 1.
        monthBox->setCurrentIndex(monthBox->findText(QString::asprintf("%2.2d", clock_seam::Today().Month)));
        kindBox->setCurrentIndex(0);
    }
    // The background follows the settings only here, when the window is shown.
    backColour_ = fonts::FromColorRef(context_.sys().Graph.GraphBackColor);
    QPalette pal = graphPanel->palette();
    pal.setColor(QPalette::Window, backColour_);
    graphPanel->setPalette(pal);
    showChosenMonth();
}

void BalanceGraphWindow::showChosenMonth() {
    bool ok = false;
    // Text that is not a number, such as an empty box, is read as month 1.
    int month = monthBox->currentText().toInt(&ok);
    if (!ok) month = 1;
    // Index 0 ("合計収支") gives the running total; any other index gives the per-day balances.
    const auto kind = kindBox->currentIndex() == 0 ? graphs::SeriesKind::RunningTotal : graphs::SeriesKind::PerDay;
    const auto& records = document_.records();
    const auto texts = graphs::StatusTexts(records, month);
    // Only entries 0 to 3 are written, to the first four panels; the fifth panel is left
    // untouched.
    for (int i = 0; i < 4; ++i) statusBar->setText(i, Glass(texts[static_cast<std::size_t>(i)]));
    series_ = graphs::ComputeDaySeries(records, month, kind);
    repaintGraph();
}

// repaint draws at once instead of queueing an update, so the new series or colours are on screen
// before this returns.
void BalanceGraphWindow::repaintGraph() { graphArea->repaint(); }

void BalanceGraphWindow::paintGraph(QPainter& p) {
    const GraphSettings& gs = context_.sys().Graph;
    const QFontMetrics fm(graphArea->font());
    graphs::GraphMetrics m;
    m.Width = graphArea->width();
    m.Height = graphArea->height();
    m.FontHeight = graphArea->font().pixelSize();
    // The amount column is made as wide as Glass's form of this sample amount in the area's font.
    m.MoneyWidth = fm.horizontalAdvance(Glass("-\\99,999,999"));
    m.DayWidth = fm.horizontalAdvance(QStringLiteral("01"));
    const graphs::GraphLayout g = graphs::LayOutGraph(series_, m);

    const QColor border = fonts::FromColorRef(gs.GraphBorderColor);
    const QColor dash = fonts::FromColorRef(gs.GraphDashColor);
    const QColor text = fonts::FromColorRef(gs.GraphTextColor);
    p.setFont(graphArea->font());

    // Frame with its shadow.
    p.setBrush(Qt::NoBrush);
    // The black shadow is drawn first, so the frame in the border colour lies on top of it
    // wherever they overlap.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    DrawOutline(p, g.Shadow);
    p.setPen(QPen(border, 1, Qt::SolidLine));
    DrawOutline(p, g.Frame);

    // Day grid and labels.
    p.setPen(QPen(dash, 1, Qt::DotLine));
    for (const auto& l : g.DayLines) DrawLine(p, l);
    // Day labels have no background, so the grid stays visible around them.
    p.setBackgroundMode(Qt::TransparentMode);
    p.setPen(text);
    for (const auto& label : g.DayLabels) DrawLabel(p, label);

    // Zero line with its shadow.
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    DrawLine(p, g.ZeroShadow);
    p.setPen(QPen(border, 1, Qt::SolidLine));
    DrawLine(p, g.ZeroLine);

    // Amount grid and labels.
    p.setPen(QPen(dash, 1, Qt::DotLine));
    for (const auto& l : g.AmountLines) DrawLine(p, l);
    // Amount labels get an opaque background in the graph's colour, which blanks the dotted lines
    // behind their text.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(backColour_);
    p.setPen(text);
    for (const auto& label : g.AmountLabels) DrawLabel(p, label);
    p.setBackgroundMode(Qt::TransparentMode);

    // The balance: a point mark, then the line from the previous day with data.
    const int penWidth = std::clamp(gs.GraphLineWidth, 0, 2) + 1;
    const QPen pointPen(fonts::FromColorRef(gs.GraphPointColor), penWidth, Qt::SolidLine);
    const QBrush pointBrush = gs.GraphFillPoints ? QBrush(fonts::FromColorRef(gs.GraphPointColor)) : QBrush(Qt::NoBrush);
    const QPen linePen(fonts::FromColorRef(gs.GraphLineColor), penWidth, Qt::SolidLine);
    for (std::size_t k = 0; k < g.Points.size(); ++k) {
        const auto& pt = g.Points[k];
        if (gs.GraphShowPoints) {
            p.setPen(pointPen);
            p.setBrush(pointBrush);
            // The mark is a 6 x 6 circle centred on the point.
            p.drawEllipse(QRect(pt.X - 3, pt.Y - 3, 6, 6));
        }
        // Lines start at the second point, each joining it to the point before it, so a series
        // with one point shows only its mark.
        if (k > 0) {
            p.setPen(linePen);
            p.drawLine(g.Points[k - 1].X, g.Points[k - 1].Y, pt.X, pt.Y);
        }
    }
}

// The window does not open the colour settings itself; it leaves that to whoever listens to the
// signal.
void BalanceGraphWindow::openColourSettings() { emit coloursRequested(); }

}  // namespace solbeck
