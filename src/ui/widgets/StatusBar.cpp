#include "ui/widgets/StatusBar.h"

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
}

void StatusBar::LayOutPanels() {
    int x = 0;
    for (LabelPanel* panel : panels_) {
        panel->move(x, 0);
        x += panel->width() + kGap;
    }
}

}  // namespace solbeck
