#pragma once

#include "core/graphs/BarTables.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QPushButton;

namespace solbeck {
class LabelPanel;
class CellGrid;

// The monthly graph: one bar per day (1-31) of the month chosen in Mon.
class MonthBarsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit MonthBarsWindow(const LoadedYear& year, QWidget* parent = nullptr);

    const graphs::BarTable& DayBalances() const { return table_; }
    CellGrid* Grid() const { return SG; }
    QComboBox* MonthBox() const { return Mon; }

protected:
    void FormShow() override;

private:
    void MonChange();

    LabelPanel* Panel2 = nullptr;
    QComboBox* Mon = nullptr;
    QPushButton* BitBtn1 = nullptr;
    CellGrid* SG = nullptr;
    graphs::BarTable table_;
    const LoadedYear& year_;
};

}  // namespace solbeck
