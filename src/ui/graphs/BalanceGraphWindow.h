#pragma once
#include <QColor>
#include <QSize>
#include <array>

#include "core/graphs/BalanceGraph.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QFrame;
class QPainter;
class QPushButton;

namespace solbeck {
class LabelPanel;

// The monthly balance graph: the running total or the day balances of the
// month chosen in Mon, in the colours of the graph settings, with the month
// against the year in the status bar.
class BalanceGraphWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BalanceGraphWindow(const LoadedYear& year, QWidget* parent = nullptr);

    // The designed size, which the frame's sub-window starts with.
    QSize sizeHint() const override { return QSize(632, 337); }

    // Paints the graph again at once (after the colour settings changed).
    void RepaintGraph();

    const graphs::DaySeries& Series() const { return series_; }
    QString StatusText(int panel) const;
    QComboBox* MonthBox() const { return Mon; }
    QComboBox* KindBox() const { return Syu; }
    QPushButton* ColourButton() const { return BitBtn1; }
    // The paint area.
    QWidget* PaintArea() const { return PB; }

signals:
    // The colour button: the frame opens the colour settings.
    void coloursRequested();

protected:
    void FormShow() override;

private:
    friend class GraphArea;
    void MonChange();
    void PBPaint(QPainter& p);
    void BitBtn1Click();

    LabelPanel* Panel2 = nullptr;
    QComboBox* Mon = nullptr;
    LabelPanel* Panel3 = nullptr;
    QComboBox* Syu = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QFrame* BackPanel = nullptr;
    QWidget* PB = nullptr;
    std::array<LabelPanel*, 5> SB{};

    graphs::DaySeries series_;
    QColor backColour_;  // the graph area's colour as applied when shown
    const LoadedYear& year_;
};

}  // namespace solbeck
