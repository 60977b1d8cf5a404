/*
 * Places a row of LabelPanels at their widths, narrows the font stretch down to kNarrowest while
 * the texts overflow the bar, and grows the surrounding window for them. setText and showEvent lay
 * out at once and queue fitWindow for the event loop, which compares neededWidth with the client's
 * width. fittedWidth_, addedWidth_ and grownTo_ record what the window grew for and to, which
 * tells a width the player set apart from one the bar chose.
 */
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
        // PanelSpec.width counts the gap, so the panel itself is kGap narrower: a spec of 100
        // gives a 98-pixel panel.
        auto* panel = new LabelPanel(this, QRect(0, 0, spec.width - kGap, kHeight), QString(), font, textColour,
                                     LabelPanel::Bevel::Lowered);
        panel->setObjectName(QLatin1String(spec.name));
        panel->setAlignment(Qt::AlignLeft);
        panels_.push_back(panel);
    }
    layOutPanels();
}

LabelPanel* StatusBar::panel(int i) const {
    // Any index outside 0 to panelCount() - 1 gives nullptr, which setText ignores.
    return i >= 0 && i < panelCount() ? panels_[static_cast<std::size_t>(i)] : nullptr;
}

void StatusBar::setText(int i, const QString& text) {
    LabelPanel* shown = panel(i);
    if (!shown) return;
    shown->setCaption(text);
    // The layout happens at once; the window's fit waits for the event loop, so several texts set
    // together cause one fit.
    layOutPanels();
    fitWindowLater();
}

// Widths come from font_ at full stretch. For panels given 98 and 58, with texts needing 120 and
// none, the result is 120; if the second had a text that fit, it would be 122 + 58 = 180.
int StatusBar::neededWidth() const {
    int x = 0, width = 0;
    for (const LabelPanel* panel : panels_) {
        const int w = FittingWidth(font_, panel->caption(), panel->givenWidth());
        if (!panel->caption().isEmpty()) width = x + w;
        x += w + kGap;
    }
    return width;
}

int StatusBar::addedWidth() const {
    const QWidget* outer = outerWindow();
    // Reports the added width only while the window still has the width it grew to; any other
    // width means the player has sized it since.
    return outer && outer->width() == grownTo_ ? addedWidth_ : 0;
}

QWidget* StatusBar::outerWindow() const {
    QWidget* client = parentWidget();
    if (!client) return nullptr;
    // Returns the client when it is a window, else the client's parent when that is a
    // QMdiSubWindow; qobject_cast gives nullptr for any other parent.
    return client->isWindow() ? client : qobject_cast<QMdiSubWindow*>(client->parentWidget());
}

void StatusBar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // fitWindow does nothing while the bar is hidden, so showing it runs the layout and fit that
    // earlier setText calls could not.
    layOutPanels();
    fitWindowLater();
}

void StatusBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Only the layout runs here, so sizing the window by hand never makes it grow.
    layOutPanels();
}

void StatusBar::setStretch(int stretch) {
    if (stretch == stretch_) return;
    stretch_ = stretch;
    QFont f = font_;
    // At 100 the bar's font is used unchanged, keeping its own stretch.
    if (stretch != 100) f.setStretch(stretch);
    for (LabelPanel* panel : panels_) panel->setFont(f);  // each panel fits its text anew
}

void StatusBar::layOutPanels() {
    // Moves each panel to its x and returns the right edge of the last panel that has a text,
    // using the widths the panels have now.
    auto place = [this] {
        int x = 0, right = 0;
        for (LabelPanel* panel : panels_) {
            panel->move(x, 0);
            if (!panel->caption().isEmpty()) right = x + panel->width();
            x += panel->width() + kGap;
        }
        return right;
    };
    // At full width when the bar has the room; else narrower, as far as needed.
    const int needed = neededWidth();
    const int room = width();
    // The first guess is in proportion to the room: room 450 and needed 500 give 90. It is clamped
    // to 85..100, and a hidden bar always uses 100.
    setStretch(needed <= room || !isVisible() ? 100 : std::clamp(100 * room / std::max(1, needed), kNarrowest, 100));
    while (place() > room && stretch_ > kNarrowest && isVisible()) setStretch(stretch_ - 1);
}

void StatusBar::fitWindowLater() {
    // A fit that is already queued covers this request too.
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, &StatusBar::fitWindow);
}

void StatusBar::fitWindow() {
    // The flag is cleared first, so a setText during the fit can queue another one.
    fitPending_ = false;
    QWidget* client = parentWidget();
    QWidget* outer = outerWindow();
    if (!client || !outer || !isVisible()) return;
    // A window the player sized since it grew has the player's width.
    if (outer->width() != grownTo_) addedWidth_ = 0;
    const int needed = neededWidth();
    // Grown for the texts, it follows them both ways; at the player's width,
    // only texts wider than it last grew for widen it.
    if (addedWidth_ == 0 && needed <= fittedWidth_) return;
    fittedWidth_ = needed;
    // chosen is the player's width: the window's width less what the bar added.
    const int chosen = outer->width() - addedWidth_;
    // Adds the part of needed beyond the client's width: outer 500, client 480 and needed 560 give
    // 580, with 80 added. If the texts later need 400, max(500, 580 + 400 - 560) gives back 500
    // and nothing is added.
    int width = std::max(chosen, outer->width() + needed - client->width());
    // Inside the frame, as far as the frame's child area reaches.
    if (!outer->isWindow() && outer->parentWidget())
        width = std::min(width, std::max(chosen, outer->parentWidget()->width() - outer->x()));
    addedWidth_ = width - chosen;
    grownTo_ = width;
    if (width != outer->width()) outer->resize(width, outer->height());
}

}  // namespace solbeck
