#pragma once
#include <QColor>
#include <QSize>

#include "core/graphs/BalanceGraph.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QFrame;
class QPainter;
class QPushButton;

namespace solbeck {
class ProgramContext;
class LabelPanel;
class StatusBar;

// The monthly balance graph: the running total or the day balances of the
// month chosen in the month box, in the colours of the graph settings, with
// the month against the year in the status bar.
class BalanceGraphWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BalanceGraphWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    // The size the frame's sub-window starts with.
    QSize sizeHint() const override { return QSize(632, 337); }

    // Paints the graph again at once (after the colour settings changed).
    void repaintGraph();

    const graphs::DaySeries& series() const { return series_; }

signals:
    // The colour button: the frame opens the colour settings.
    void coloursRequested();

protected:
    // Today's month and the background colour are taken once, when the
    // window is first shown.
    void firstShown() override;

private:
    friend class GraphArea;
    // The series and status texts of the month and kind the boxes choose.
    void showChosenMonth();
    void openColourSettings();
    void paintGraph(QPainter& p);

    QWidget* choiceBar = nullptr;
    LabelPanel* monthLabel = nullptr;
    QComboBox* monthBox = nullptr;
    LabelPanel* kindLabel = nullptr;
    QComboBox* kindBox = nullptr;
    QPushButton* colourButton = nullptr;
    QFrame* graphPanel = nullptr;  // its colour is the graph's background
    QWidget* graphArea = nullptr;
    // The month's figures against the year's; the last panel stays empty.
    StatusBar* statusBar = nullptr;

    graphs::DaySeries series_;
    QColor backColour_;  // the graph area's colour as applied when shown
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
