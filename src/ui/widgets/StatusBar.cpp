#include "ui/widgets/StatusBar.h"

#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "ui/widgets/LabelPanel.h"

namespace solbeck {

namespace {
constexpr int kGap = 2;  // between two panels
}  // namespace

StatusBar::StatusBar(QWidget* parent, const QFont& font, const QColor& textColour,
                     std::initializer_list<PanelSpec> panels)
    : QWidget(parent) {
    setFixedHeight(kHeight);
    for (const PanelSpec& spec : panels) {
        auto* panel = new LabelPanel(this, QRect(0, 0, spec.width - kGap, kHeight), QString(), font, textColour,
                                     LabelPanel::Bevel::Lowered);
        panel->setObjectName(QLatin1String(spec.name));
        panel->SetAlignment(Qt::AlignLeft);
        panels_.push_back(panel);
    }
    LayOutPanels();
}

LabelPanel* StatusBar::Panel(int i) const {
    return i >= 0 && i < PanelCount() ? panels_[static_cast<std::size_t>(i)] : nullptr;
}

void StatusBar::SetText(int i, const QString& text) {
    LabelPanel* panel = Panel(i);
    if (!panel) return;
    panel->SetCaption(text);
    LayOutPanels();
    FitWindowLater();
}

int StatusBar::NeededWidth() const {
    int width = 0;
    for (const LabelPanel* panel : panels_)
        if (!panel->Caption().isEmpty()) width = panel->geometry().right() + 1;
    return width;
}

void StatusBar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    FitWindowLater();
}

void StatusBar::LayOutPanels() {
    int x = 0;
    for (LabelPanel* panel : panels_) {
        panel->move(x, 0);
        x += panel->width() + kGap;
    }
}

void StatusBar::FitWindowLater() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, &StatusBar::FitWindow);
}

void StatusBar::FitWindow() {
    fitPending_ = false;
    QWidget* client = parentWidget();
    const int needed = NeededWidth();
    if (!client || !isVisible() || needed <= fittedWidth_) return;
    fittedWidth_ = needed;
    const int shortfall = needed - client->width();
    if (shortfall <= 0) return;
    // The window grows by what it lacks: inside the frame its sub-window, as
    // far as the frame's child area reaches.
    QWidget* outer = client->isWindow() ? client : qobject_cast<QMdiSubWindow*>(client->parentWidget());
    if (!outer) return;
    int width = outer->width() + shortfall;
    if (!outer->isWindow() && outer->parentWidget())
        width = std::min(width, std::max(outer->width(), outer->parentWidget()->width() - outer->x()));
    outer->resize(width, outer->height());
}

}  // namespace solbeck
