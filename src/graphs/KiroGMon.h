/*
 * Declares the monthly graph window, which keeps a per-day bar table and hands out that table, its
 * grid and its month box to other code.
 */
#pragma once
#include <QPointer>

#include "graphs/BarTables.h"
#include "widgets/ChildWindow.h"

class QComboBox;
class QPushButton;
class LabelPanel;
class StringGrid;

// The monthly graph: one bar per day (1-31) of the month chosen in Mon.
class TGMon : public ChildWindow {
    Q_OBJECT
public:
    explicit TGMon(QWidget* parent = nullptr);

    const graphs::BarTable& DayBalances() const { return table_; }
    StringGrid* Grid() const { return SG; }
    QComboBox* MonthBox() const { return Mon; }

protected:
    void FormShow() override;

private:
    void MonChange();

    LabelPanel* Panel2 = nullptr;
    QComboBox* Mon = nullptr;
    QPushButton* BitBtn1 = nullptr;
    StringGrid* SG = nullptr;
    graphs::BarTable table_;
};

// Null whenever no monthly graph window exists, because QPointer clears itself on destruction.
extern QPointer<TGMon> GMon;
