/*
 * Edits the Keep flags and the print font of the system settings. The stored values go into the
 * check boxes and into printFont_ when the window is first shown. "変 更" edits printFont_ through
 * the font dialog, and only "決 定" writes everything back and announces the print font. "中 止"
 * closes without writing anything. The backup button only emits backupsRequested, for a listener
 * to act on.
 */
#include "ui/options/OptionsDialog.h"
#include "ui/document/ProgramContext.h"

#include "core/settings/Settings.h"
#include "ui/options/PrintFont.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace solbeck {

namespace {

// Makes a group box whose title is drawn yellow through a style sheet.
QGroupBox* Group(QWidget* parent, const QString& title, const QRect& geometry) {
    auto* g = new QGroupBox(title, parent);
    g->setGeometry(geometry);
    g->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    g->setStyleSheet(QStringLiteral("QGroupBox { color: #ffff00; }"));
    return g;
}

// Makes a blue check box inside group, 250 by 18 pixels, placed y pixels below the group's top.
QCheckBox* Check(QGroupBox* group, const char* name, const QString& caption, int y) {
    auto* c = new QCheckBox(caption, group);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(12, y, 250, 18);
    c->setFont(fonts::Pixel(fonts::kGothic, 15, true));
    c->setStyleSheet(QStringLiteral("QCheckBox { color: #0000ff; }"));
    return c;
}

// Makes a button whose caption is drawn in color.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& geometry,
                    const QColor& color) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    b->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, color);
    b->setPalette(pal);
    return b;
}

}  // namespace

OptionsDialog::OptionsDialog(ProgramContext& context, QWidget* parent)
    : ChildWindow(QStringLiteral("optionsDialog"), 16, parent), context_(context) {
    setWindowTitle(QStringLiteral("オプションの奴"));
    setFixedClientSize(285, 309);

    QGroupBox* mdi = Group(this, QStringLiteral("ＭＤＩウィンドウ関係"), QRect(8, 8, 269, 85));
    keepMainPositionBox = Check(mdi, "keepMainPositionBox", QStringLiteral("ウィンドウの位置を記憶する"), 20);
    keepMainSizeBox = Check(mdi, "keepMainSizeBox", QStringLiteral("ウィンドウの大きさを記憶する"), 40);
    keepTreeWidthBox = Check(mdi, "keepTreeWidthBox", QStringLiteral("ツリービューの幅を記憶する"), 60);
    QGroupBox* list = Group(this, QStringLiteral("年間一覧表関係"), QRect(8, 96, 269, 65));
    keepListSizeBox = Check(list, "keepListSizeBox", QStringLiteral("ウィンドウの大きさを記憶する"), 20);
    keepColumnWidthsBox = Check(list, "keepColumnWidthsBox", QStringLiteral("項目の幅を記憶する"), 40);
    QGroupBox* print = Group(this, QStringLiteral("印刷文字設定"), QRect(8, 164, 269, 105));
    // The sample mixes digits, half-width kana, Latin letters, hiragana and kanji, so the face can
    // be judged on each kind of character.
    fontSample = new QLabel(QStringLiteral("1ｱAaあ亜"), print);
    fontSample->setObjectName(QStringLiteral("fontSample"));
    fontSample->setGeometry(12, 20, 245, 49);
    // Without this, the white background that showPrintFont puts in the palette would not be
    // painted.
    fontSample->setAutoFillBackground(true);
    fontSample->setFrameStyle(QFrame::Box | QFrame::Sunken);
    fontSample->setLineWidth(1);
    fontSample->setMidLineWidth(1);
    fontSample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // showPrintFont replaces this with the print font when the window is first shown.
    fontSample->setFont(fonts::Pixel(fonts::kGothic, 48));
    changeFontButton =
        Button(print, "changeFontButton", QStringLiteral("変 更"), QRect(182, 74, 75, 25), Qt::blue);
    backupButton =
        Button(this, "backupButton", QStringLiteral("バックアップ"), QRect(8, 276, 104, 25), QColor(0, 128, 0));
    saveButton = Button(this, "saveButton", QStringLiteral("決 定"), QRect(120, 276, 75, 25), Qt::blue);
    cancelButton = Button(this, "cancelButton", QStringLiteral("中 止"), QRect(200, 276, 75, 25), Qt::red);
    connect(changeFontButton, &QPushButton::clicked, this, &OptionsDialog::chooseFont);
    connect(backupButton, &QPushButton::clicked, this, &OptionsDialog::backupsRequested);
    connect(saveButton, &QPushButton::clicked, this, &OptionsDialog::saveOptions);
    connect(cancelButton, &QPushButton::clicked, this, &ChildWindow::closeWindow);
}

void OptionsDialog::firstShown() { showSettings(); }

void OptionsDialog::showSettings() {
    const SystemSettings& s = context_.sys();
    // Any nonzero stored value counts as checked.
    keepMainPositionBox->setChecked(s.KeepMainPosition != 0);
    keepMainSizeBox->setChecked(s.KeepMainSize != 0);
    keepTreeWidthBox->setChecked(s.KeepTreeWidth != 0);
    keepListSizeBox->setChecked(s.KeepListSize != 0);
    keepColumnWidthsBox->setChecked(s.KeepColumnWidths != 0);
    // printFont_ is a separate copy, so font edits stay in it until they are saved.
    printFont_ = PrintFontSettingOf(s);
    showPrintFont();
}

void OptionsDialog::showPrintFont() {
    fontSample->setFont(PrintFontOf(printFont_));
    QPalette pal = fontSample->palette();
    // The background is white whatever the window's palette is, and the text takes the edited
    // print colour.
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, PrintColorOf(printFont_));
    fontSample->setPalette(pal);
}

void OptionsDialog::chooseFont() {
    // preset is kept so that ChosenPrintFont can tell afterwards what the user actually changed.
    const QFont preset = FontDialogPreset(printFont_);
    QFont font = preset;
    QColor color = PrintColorOf(printFont_);
    // A cancelled dialog leaves printFont_ and the sample as they were.
    if (!context_.dialogs().ChooseFont(this, font, color)) return;
    printFont_ = ChosenPrintFont(printFont_, preset, font, color);
    showPrintFont();
}

void OptionsDialog::saveOptions() {
    SystemSettings& s = context_.sys();
    // A checked box is stored as 1 and a cleared one as 0.
    s.KeepMainPosition = keepMainPositionBox->isChecked() ? 1 : 0;
    s.KeepMainSize = keepMainSizeBox->isChecked() ? 1 : 0;
    s.KeepTreeWidth = keepTreeWidthBox->isChecked() ? 1 : 0;
    s.KeepListSize = keepListSizeBox->isChecked() ? 1 : 0;
    s.KeepColumnWidths = keepColumnWidthsBox->isChecked() ? 1 : 0;
    // Only fields that differ are written, and an empty face name keeps the stored one.
    StorePrintFont(s, printFont_);
    closeWindow();
    // This comes after StorePrintFont, so anyone reacting to the announcement reads the new font
    // from the settings.
    context_.announcePrintFont();
}

}  // namespace solbeck
