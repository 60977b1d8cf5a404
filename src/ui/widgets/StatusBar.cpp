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
    : QWidget(parent), font_(font) {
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
    int x = 0, width = 0;
    for (const LabelPanel* panel : panels_) {
        const int w = FittingWidth(font_, panel->Caption(), panel->GivenWidth());
        if (!panel->Caption().isEmpty()) width = x + w;
        x += w + kGap;
    }
    return width;
}

int StatusBar::AddedWidth() const {
    const QWidget* outer = OuterWindow();
    return outer && outer->width() == grownTo_ ? addedWidth_ : 0;
}

QWidget* StatusBar::OuterWindow() const {
    QWidget* client = parentWidget();
    if (!client) return nullptr;
    return client->isWindow() ? client : qobject_cast<QMdiSubWindow*>(client->parentWidget());
}

void StatusBar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    LayOutPanels();
    FitWindowLater();
}

void StatusBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    LayOutPanels();
}

void StatusBar::SetStretch(int stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    QFont f = font_;
    if (stretch != 100) f.setStretch(stretch);
    for (LabelPanel* panel : panels_) panel->setFont(f);  // each panel fits its text anew
}

void StatusBar::LayOutPanels() {
    auto place = [this] {
        int x = 0, right = 0;
        for (LabelPanel* panel : panels_) {
            panel->move(x, 0);
            if (!panel->Caption().isEmpty()) right = x + panel->width();
            x += panel->width() + kGap;
        }
        return right;
    };
    // At full width when the bar has the room; else narrower, as far as needed.
    const int needed = NeededWidth();
    const int room = width();
    SetStretch(needed <= room || !isVisible() ? 100 : std::clamp(100 * room / std::max(1, needed), kNarrowest, 100));
    while (place() > room && stretch_ > kNarrowest && isVisible()) SetStretch(stretch_ - 1);
}

void StatusBar::FitWindowLater() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, &StatusBar::FitWindow);
}

void StatusBar::FitWindow() {
    fitPending_ = false;
    QWidget* client = parentWidget();
    QWidget* outer = OuterWindow();
    if (!client || !outer || !isVisible()) return;
    // A window the player sized since it grew has the player's width.
    if (outer->width() != grownTo_) addedWidth_ = 0;
    const int needed = NeededWidth();
    // Grown for the texts, it follows them both ways; at the player's width,
    // only texts wider than it last grew for widen it.
    if (addedWidth_ == 0 && needed <= fittedWidth_) return;
    fittedWidth_ = needed;
    const int chosen = outer->width() - addedWidth_;
    int width = std::max(chosen, outer->width() + needed - client->width());
    // Inside the frame, as far as the frame's child area reaches.
    if (!outer->isWindow() && outer->parentWidget())
        width = std::min(width, std::max(chosen, outer->parentWidget()->width() - outer->x()));
    addedWidth_ = width - chosen;
    grownTo_ = width;
    if (width != outer->width()) outer->resize(width, outer->height());
}

}  // namespace solbeck
