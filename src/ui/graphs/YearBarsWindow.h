#pragma once

#include "core/graphs/BarTables.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;

// The yearly graph: one bar per month of the loaded year.
class YearBarsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit YearBarsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    const graphs::BarTable& monthBalances() const { return table_; }

public slots:
    // The bars of the year as it now is.
    void refresh();

protected:
    // The bars are computed once, when the window is first shown: a later
    // reload of the year list does not change the picture.
    void firstShown() override;

private:
    QPushButton* closeButton = nullptr;
    CellGrid* barGrid = nullptr;
    graphs::BarTable table_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
