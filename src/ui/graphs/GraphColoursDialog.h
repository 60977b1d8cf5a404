#pragma once
#include <QColor>

#include "core/settings/Settings.h"
#include "ui/widgets/ChildWindow.h"

class QPushButton;

namespace solbeck {
class CellGrid;

// The balance graph's colour settings: edits a copy of the nine graph values;
// "決 定" stores it, "中 止" and Esc drop it.
class GraphColoursDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit GraphColoursDialog(QWidget* parent = nullptr);

    const GraphSettings& WorkingCopy() const { return work_; }
    CellGrid* Grid() const { return SG; }
    QPushButton* DecideButton() const { return BitBtn1; }
    QPushButton* CancelButton() const { return BitBtn2; }

signals:
    // "決 定" stored new values: the graph should paint with them.
    void coloursChanged();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SGClick();
    void BitBtn1Click();
    void BitBtn2Click();

    CellGrid* SG = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    GraphSettings work_{};
    QColor lastChosen_ = Qt::black;  // the colour dialog opens with it
};

}  // namespace solbeck
