#pragma once
// A status bar of sunken panels side by side, each of a given width, showing
// one text each. A text wider than its panel widens the panel and moves the
// panels right of it along, so every text shows whole.
#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace solbeck {
class LabelPanel;

class StatusBar : public QWidget {
    Q_OBJECT
public:
    struct PanelSpec {
        const char* name;  // the panel's objectName
        int width;         // its given width, the gap to the next panel included
    };
    static constexpr int kHeight = 19;

    StatusBar(QWidget* parent, const QFont& font, const QColor& textColour, std::initializer_list<PanelSpec> panels);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    LabelPanel* Panel(int i) const;
    void SetText(int i, const QString& text);

private:
    void LayOutPanels();

    std::vector<LabelPanel*> panels_;
};

}  // namespace solbeck
