#pragma once
#include <QColor>
#include <QFont>

#include "ui/options/PrintFont.h"
#include "ui/widgets/ChildWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace solbeck {
class ProgramContext;

// The options window: the Keep flags and the print font of SystemSettings,
// edited on a copy and stored only by "決 定".
class OptionsDialog : public ChildWindow {
    Q_OBJECT
public:
    explicit OptionsDialog(ProgramContext& context, QWidget* parent = nullptr);

signals:
    // The player asked for the window of the kept versions.
    void backupsRequested();

protected:
    void firstShown() override;

private slots:
    void chooseFont();
    void saveOptions();

private:
    // The stored settings into the controls, once, when the window first shows.
    void showSettings();
    // The sample in the edited print font and its colour.
    void showPrintFont();

    QCheckBox* keepMainPositionBox = nullptr;
    QCheckBox* keepMainSizeBox = nullptr;
    QCheckBox* keepTreeWidthBox = nullptr;
    QCheckBox* keepListSizeBox = nullptr;
    QCheckBox* keepColumnWidthsBox = nullptr;
    QLabel* fontSample = nullptr;
    QPushButton* changeFontButton = nullptr;
    QPushButton* backupButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;
    PrintFontSetting printFont_;  // as edited; stored by "決 定"
    ProgramContext& context_;
};

}  // namespace solbeck
