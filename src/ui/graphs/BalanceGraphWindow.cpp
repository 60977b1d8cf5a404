#include "ui/graphs/BalanceGraphWindow.h"

#include <QComboBox>
#include <algorithm>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/settings/Settings.h"
#include "ui/graphs/BarTableCell.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/LabelPanel.h"

namespace solbeck {

// The paint area: paints no background of its own, so the panel behind it
// shows as the graph's background.
class GraphArea : public QWidget {
public:
    GraphArea(BalanceGraphWindow* owner, QWidget* parent) : QWidget(parent), owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        owner_->PBPaint(p);
    }

private:
    BalanceGraphWindow* owner_;
};

namespace {

constexpr int kStatusWidths[5] = {76, 180, 180, 180, 50};

// Lines and rectangles as the layout gives them: the end point of a line and
// the right and bottom edges of a rectangle are not covered.
void DrawLine(QPainter& p, const graphs::GraphLine& l) {
    const int dx = (l.X2 > l.X1) - (l.X2 < l.X1), dy = (l.Y2 > l.Y1) - (l.Y2 < l.Y1);
    if (dx == 0 && dy == 0) return;
    p.drawLine(l.X1, l.Y1, l.X2 - dx, l.Y2 - dy);
}

void DrawOutline(QPainter& p, const graphs::GraphRect& r) {
    if (r.Right - r.Left < 1 || r.Bottom - r.Top < 1) return;
    p.drawRect(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
}

void DrawLabel(QPainter& p, const graphs::GraphLabel& label) {
    p.drawText(label.X, label.Y + QFontMetrics(p.font()).ascent(), Glass(label.Text));
}

}  // namespace

BalanceGraphWindow::BalanceGraphWindow(const LoadedYear& year, QWidget* parent)
    : ChildWindow(QStringLiteral("balanceGraphWindow"), 27, parent), year_(year) {
    setWindowTitle(QStringLiteral("月間収支グラフの奴"));
    // The designed outer size 640 x 364 less a frame and caption.
    resize(632, 337);
    setMinimumSize(120, 100);

    const QFont captionFont = fonts::Pixel(fonts::kGothic, 16, true);
    auto* top = new QWidget(this);
    top->setFixedHeight(29);
    Panel2 = new LabelPanel(top, QRect(4, 2, 89, 24), QStringLiteral("見たい月"), captionFont, QColor(0, 0, 255));
    Mon = new QComboBox(top);
    Mon->setGeometry(92, 2, 61, 24);
    Mon->setFont(captionFont);
    for (int m = 1; m <= 12; ++m) Mon->addItem(QString::asprintf("%2.2d", m));
    Mon->setMaxVisibleItems(12);
    Panel3 = new LabelPanel(top, QRect(160, 2, 89, 24), QStringLiteral("表示種別"), captionFont, QColor(0, 0, 255));
    Syu = new QComboBox(top);
    Syu->setGeometry(248, 2, 100, 24);
    Syu->setFont(captionFont);
    Syu->addItem(QStringLiteral("合計収支"));
    Syu->addItem(QStringLiteral("日別収支"));
    BitBtn1 = new QPushButton(QStringLiteral("色設定"), top);
    BitBtn1->setGeometry(356, 2, 75, 25);
    BitBtn1->setFont(captionFont);
    QPalette bp = BitBtn1->palette();
    bp.setColor(QPalette::ButtonText, QColor(0, 0, 255));
    BitBtn1->setPalette(bp);
    connect(Mon, &QComboBox::currentIndexChanged, this, &BalanceGraphWindow::MonChange);
    connect(Syu, &QComboBox::currentIndexChanged, this, &BalanceGraphWindow::MonChange);
    connect(BitBtn1, &QPushButton::clicked, this, &BalanceGraphWindow::BitBtn1Click);

    BackPanel = new QFrame(this);
    BackPanel->setFrameShape(QFrame::Panel);
    BackPanel->setFrameShadow(QFrame::Sunken);
    BackPanel->setLineWidth(2);
    BackPanel->setAutoFillBackground(true);
    backColour_ = QColor(128, 128, 0);  // designed olive until the settings apply
    QPalette pal = BackPanel->palette();
    pal.setColor(QPalette::Window, backColour_);
    BackPanel->setPalette(pal);
    PB = new GraphArea(this, BackPanel);
    PB->setFont(fonts::Pixel(fonts::kGothic, 12, true));
    auto* inner = new QVBoxLayout(BackPanel);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(PB);

    // Status bar: fixed panel widths; what does not fit is cut off.
    auto* status = new QWidget(this);
    status->setFixedHeight(19);
    int x = 0;
    for (int i = 0; i < 5; ++i) {
        SB[i] = new LabelPanel(status, QRect(x, 0, kStatusWidths[i] - 2, 19), QString(),
                               fonts::Pixel(fonts::kPGothic, 12), QColor(0, 0, 255), LabelPanel::Bevel::Lowered);
        SB[i]->SetAlignment(Qt::AlignLeft);
        x += kStatusWidths[i];
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(BackPanel, 1);
    layout->addWidget(status);
}

QString BalanceGraphWindow::StatusText(int panel) const {
    return panel >= 0 && panel < 5 ? SB[panel]->Caption() : QString();
}

void BalanceGraphWindow::FormShow() {
    {
        QSignalBlocker blockMon(Mon), blockSyu(Syu);
        Mon->setCurrentIndex(Mon->findText(QString::asprintf("%2.2d", clock_seam::Today().Month)));
        Syu->setCurrentIndex(0);
    }
    // The background follows the settings only here, when the window is shown.
    backColour_ = fonts::FromColorRef(Sys().Graph.GraphBackColor);
    QPalette pal = BackPanel->palette();
    pal.setColor(QPalette::Window, backColour_);
    BackPanel->setPalette(pal);
    MonChange();
}

void BalanceGraphWindow::MonChange() {
    bool ok = false;
    int month = Mon->currentText().toInt(&ok);
    if (!ok) month = 1;
    const auto kind = Syu->currentIndex() == 0 ? graphs::SeriesKind::RunningTotal : graphs::SeriesKind::PerDay;
    const auto& records = year_.Records;
    const auto texts = graphs::StatusTexts(records, month);
    for (int i = 0; i < 4; ++i) {
        SB[i]->SetCaption(Glass(texts[i]));
        // The designed panel widths can cut long figures; the hint shows them whole.
        SB[i]->setToolTip(SB[i]->Caption());
    }
    series_ = graphs::ComputeDaySeries(records, month, kind);
    RepaintGraph();
}

void BalanceGraphWindow::RepaintGraph() { PB->repaint(); }

void BalanceGraphWindow::PBPaint(QPainter& p) {
    const GraphSettings& gs = Sys().Graph;
    const QFontMetrics fm(PB->font());
    graphs::GraphMetrics m;
    m.Width = PB->width();
    m.Height = PB->height();
    m.FontHeight = PB->font().pixelSize();
    m.MoneyWidth = fm.horizontalAdvance(Glass("-\\99,999,999"));
    m.DayWidth = fm.horizontalAdvance(QStringLiteral("01"));
    const graphs::GraphLayout g = graphs::LayOutGraph(series_, m);

    const QColor border = fonts::FromColorRef(gs.GraphBorderColor);
    const QColor dash = fonts::FromColorRef(gs.GraphDashColor);
    const QColor text = fonts::FromColorRef(gs.GraphTextColor);
    p.setFont(PB->font());

    // Frame with its shadow.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    DrawOutline(p, g.Shadow);
    p.setPen(QPen(border, 1, Qt::SolidLine));
    DrawOutline(p, g.Frame);

    // Day grid and labels.
    p.setPen(QPen(dash, 1, Qt::DotLine));
    for (const auto& l : g.DayLines) DrawLine(p, l);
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
            p.drawEllipse(QRect(pt.X - 3, pt.Y - 3, 6, 6));
        }
        if (k > 0) {
            p.setPen(linePen);
            p.drawLine(g.Points[k - 1].X, g.Points[k - 1].Y, pt.X, pt.Y);
        }
    }
}

void BalanceGraphWindow::BitBtn1Click() { emit coloursRequested(); }

}  // namespace solbeck
