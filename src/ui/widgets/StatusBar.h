#pragma once
// A status bar of sunken panels side by side, each of a given width, showing
// one text each. A text wider than its panel widens the panel and moves the
// panels right of it along, and a window too narrow for the texts grows to
// show them (once for each new width they need, so a window the user made
// narrower stays so until its texts grow).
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
    // The width up to the right edge of the last panel with a text.
    int NeededWidth() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void LayOutPanels();
    // Runs FitWindow once control returns to the event loop, when the window
    // has its size.
    void FitWindowLater();
    void FitWindow();

    std::vector<LabelPanel*> panels_;
    bool fitPending_ = false;
    int fittedWidth_ = 0;  // the texts' width the window last grew for
};

}  // namespace solbeck
