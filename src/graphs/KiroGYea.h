#pragma once
#include <QPointer>

#include "graphs/BarTables.h"
#include "widgets/ChildWindow.h"

class QPushButton;
class StringGrid;

// The yearly graph: one bar per month of the loaded year.
class TGYea : public ChildWindow {
    Q_OBJECT
public:
    explicit TGYea(QWidget* parent = nullptr);

    const graphs::BarTable& MonthBalances() const { return table_; }
    StringGrid* Grid() const { return SG; }

protected:
    void FormShow() override;

private:
    QPushButton* BitBtn1 = nullptr;
    StringGrid* SG = nullptr;
    graphs::BarTable table_;
};

extern QPointer<TGYea> GYea;
