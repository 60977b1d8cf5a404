#pragma once
#include <QColor>
#include <QFont>

#include "ui/widgets/ChildWindow.h"

class QCheckBox;
class QLabel;

namespace solbeck {

// The options window: the Keep flags and the print font of SystemSettings,
// edited on a copy and stored only by "決 定".
class OptionsDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);

    void BitBtn1Click();  // change the font
    void BitBtn2Click();  // decide
    void BitBtn3Click();  // cancel

protected:
    void FormShow() override;

private:
    QCheckBox* WCHK1 = nullptr;
    QCheckBox* WCHK2 = nullptr;
    QCheckBox* WCHK3 = nullptr;
    QCheckBox* LCHK1 = nullptr;
    QCheckBox* LCHK2 = nullptr;
    QLabel* FStr = nullptr;
    QColor color_;
};

}  // namespace solbeck
