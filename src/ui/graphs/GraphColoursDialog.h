#pragma once
#include <QColor>

#include "core/settings/Settings.h"
#include "ui/widgets/ChildWindow.h"

class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;

// The balance graph's colour settings: edits a copy of the nine graph values;
// "決 定" stores it, "中 止" and Esc drop it.
class GraphColoursDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit GraphColoursDialog(ProgramContext& context, QWidget* parent = nullptr);

    const GraphSettings& workingCopy() const { return work_; }

signals:
    // "決 定" stored new values: the graph should paint with them.
    void coloursChanged();

protected:
    // The copy is taken again when the window is first shown.
    void firstShown() override;
    // A click on a value cell of the grid changes that value.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks for a colour, steps the line width or flips a yes/no value.
    void changeCurrentValue();
    // Stores the copy in the settings and repaints the graph.
    void storeSettings();

    CellGrid* settingsGrid = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    GraphSettings work_{};
    QColor lastChosen_ = Qt::black;  // the colour dialog opens with it
    ProgramContext& context_;
};

}  // namespace solbeck
