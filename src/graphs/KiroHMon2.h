#pragma once
#include <QColor>
#include <QPointer>

#include "app/Settings.h"
#include "widgets/ChildWindow.h"

class QPushButton;
class StringGrid;

// The balance graph's colour settings: edits a copy of the nine graph values;
// "決 定" stores it, "中 止" and Esc drop it.
class THMon2 : public ChildWindow {
    Q_OBJECT
public:
    explicit THMon2(QWidget* parent = nullptr);

    const GraphSettings& WorkingCopy() const { return work_; }
    StringGrid* Grid() const { return SG; }
    QPushButton* DecideButton() const { return BitBtn1; }
    QPushButton* CancelButton() const { return BitBtn2; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SGClick();
    void BitBtn1Click();
    void BitBtn2Click();

    StringGrid* SG = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    GraphSettings work_{};
    QColor lastChosen_ = Qt::black;  // the colour dialog opens with it
};

extern QPointer<THMon2> HMon2;
