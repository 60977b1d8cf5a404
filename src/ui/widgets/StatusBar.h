#pragma once
// A status bar of sunken panels side by side, each of a given width, showing
// one text each. A text wider than its panel widens the panel and moves the
// panels right of it along, and a window too narrow for the texts grows to
// show them, as far as the frame's child area reaches (once for each new
// width they need, so a window the player made narrower stays so until its
// texts grow). Where the window can grow no further, the texts are drawn a
// little narrower until they fit. A window widened for its texts goes back to
// the player's width as they shrink.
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
    // The narrowest the texts are drawn, in percent of their width.
    static constexpr int kNarrowest = 85;

    StatusBar(QWidget* parent, const QFont& font, const QColor& textColour, std::initializer_list<PanelSpec> panels);

    int panelCount() const { return static_cast<int>(panels_.size()); }
    LabelPanel* panel(int i) const;
    void setText(int i, const QString& text);
    // The width up to the right edge of the last panel with a text, the texts
    // drawn at their full width.
    int neededWidth() const;
    // The pixels the window is wider than the player made it, for its texts;
    // 0 once the player has sized it since.
    int addedWidth() const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The window around the bar that grows for it: the sub-window inside the
    // frame, else the bar's own window; nullptr when there is none.
    QWidget* outerWindow() const;
    void layOutPanels();
    // Draws the texts at stretch percent of their width.
    void setStretch(int stretch);
    // Runs fitWindow once control returns to the event loop, when the window
    // has its size.
    void fitWindowLater();
    void fitWindow();

    std::vector<LabelPanel*> panels_;
    QFont font_;
    int stretch_ = 100;
    bool fitPending_ = false;
    int fittedWidth_ = 0;  // the texts' width the window last grew for
    int addedWidth_ = 0;   // what the window grew by for its texts
    int grownTo_ = 0;      // the window's width after it grew
};

}  // namespace solbeck
