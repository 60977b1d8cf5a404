#pragma once

#include "core/graphs/BarTables.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QPushButton;

namespace solbeck {
class ProgramContext;
class LabelPanel;
class CellGrid;

// The monthly graph: one bar per day (1-31) of the month chosen in the month
// box.
class MonthBarsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit MonthBarsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    const graphs::BarTable& dayBalances() const { return table_; }

protected:
    // Opens on today's month, once, when the window is first shown.
    void firstShown() override;

private:
    // The day balances of the month the box chooses.
    void monthChanged();

    LabelPanel* monthLabel = nullptr;
    QComboBox* monthBox = nullptr;
    QPushButton* closeButton = nullptr;
    CellGrid* barGrid = nullptr;
    graphs::BarTable table_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
