#pragma once

#include "core/graphs/BarTables.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QPushButton;

namespace solbeck {
class CellGrid;

// The yearly graph: one bar per month of the loaded year.
class YearBarsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit YearBarsWindow(const LoadedYear& year, QWidget* parent = nullptr);

    const graphs::BarTable& MonthBalances() const { return table_; }

protected:
    // The bars are computed once, when the window is first shown: a later
    // reload of the year list does not change the picture.
    void FirstShown() override;

private:
    QPushButton* closeButton = nullptr;
    CellGrid* barGrid = nullptr;
    graphs::BarTable table_;
    const LoadedYear& year_;
};

}  // namespace solbeck
