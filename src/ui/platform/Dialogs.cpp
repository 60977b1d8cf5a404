/*
 * Implements the dialog seam with Qt's own widgets. TheDialogs returns the installed Dialogs when
 * one is set, and otherwise a single QtDialogs built on first use. Every method runs a modal
 * dialog. ChooseFont, ChooseColor and the file dialogs write their in-out arguments only when the
 * user accepts, so a cancel leaves the caller's values as they were.
 */
#include "ui/platform/Dialogs.h"

#include "ui/platform/FileDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace solbeck {

namespace {

class QtDialogs final : public Dialogs {
public:
    MsgResult Message(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons) override {
        // Any icon value other than the three named here shows as information.
        QMessageBox::Icon qi = icon == MsgIcon::Error      ? QMessageBox::Critical
                               : icon == MsgIcon::Question ? QMessageBox::Question
                               : icon == MsgIcon::Warning  ? QMessageBox::Warning
                                                           : QMessageBox::Information;
        // Ok, or any value not named here, shows a single OK button.
        const QMessageBox::StandardButtons shown =
            buttons == MsgButtons::YesNo               ? (QMessageBox::Yes | QMessageBox::No)
            : buttons == MsgButtons::SaveDiscardCancel ? (QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)
                                                       : QMessageBox::Ok;
        QMessageBox box(qi, caption, text, shown, parent);
        if (buttons == MsgButtons::YesNo) {
            // The Japanese captions keep Alt mnemonics: Y for yes and N for no.
            box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
            box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        }
        if (buttons == MsgButtons::SaveDiscardCancel) {
            box.button(QMessageBox::Save)->setText(QStringLiteral("保存(&S)"));
            box.button(QMessageBox::Discard)->setText(QStringLiteral("破棄(&D)"));
            box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
            // Enter saves, and Esc or closing the box cancels.
            box.setDefaultButton(QMessageBox::Save);
            box.setEscapeButton(QMessageBox::Cancel);
        }
        int r = box.exec();
        // An OK box reports Ok however it was closed.
        if (buttons == MsgButtons::Ok) return MsgResult::Ok;
        if (buttons == MsgButtons::SaveDiscardCancel)
            return r == QMessageBox::Save ? MsgResult::Save : r == QMessageBox::Discard ? MsgResult::Discard : MsgResult::Cancel;
        // Any result other than Yes counts as No.
        return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    bool OpenFile(QWidget* parent, FileDialogSpec& spec) override { return RunFileDialog(parent, spec, FileDialogMode::Open); }

    bool SaveFile(QWidget* parent, FileDialogSpec& spec) override { return RunFileDialog(parent, spec, FileDialogMode::Save); }

    bool Print(QWidget* parent, QPrinter& printer) override {
        // Only native output needs an installed printer; a printer set to another output format,
        // such as PDF, goes straight on to the dialog.
        if (QPrinterInfo::availablePrinters().isEmpty() && printer.outputFormat() == QPrinter::NativeFormat) {
            Message(parent, QStringLiteral("プリンタがインストールされていません。"), QStringLiteral("【印刷】"),
                    MsgIcon::Warning, MsgButtons::Ok);
            return false;
        }
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }

    bool ChooseFont(QWidget* parent, QFont& font, QColor& color) override {
        QFontDialog dlg(font, parent);
        // This uses Qt's widget dialog rather than the platform one, so AddBesideEffects can find
        // its group boxes and add the colour row.
        dlg.setOptions(QFontDialog::DontUseNativeDialog);
        dlg.setWindowTitle(QStringLiteral("フォント"));
        // The dialog offers strike-out and underline; the colour is chosen
        // beside them.
        QColor chosen = color;
        auto* colourRow = new QHBoxLayout;
        auto* colourLabel = new QLabel(QStringLiteral("色:"));
        auto* colourButton = new QPushButton;
        colourButton->setObjectName(QStringLiteral("colourButton"));
        colourButton->setAutoDefault(false);
        colourButton->setIconSize(QSize(40, 14));
        colourLabel->setBuddy(colourButton);
        // Paints the button's icon as a swatch of chosen. It captures by reference, and it and the
        // click handler live no longer than dlg, which ends with this call.
        auto showColour = [&] {
            QPixmap swatch(colourButton->iconSize());
            swatch.fill(chosen);
            colourButton->setIcon(QIcon(swatch));
        };
        showColour();
        QObject::connect(colourButton, &QPushButton::clicked, &dlg, [&] {
            QColor c = chosen;
            // A cancelled colour dialog keeps the previous colour.
            if (!ChooseColor(&dlg, c)) return;
            chosen = c;
            showColour();
        });
        colourRow->addWidget(colourLabel);
        colourRow->addWidget(colourButton);
        colourRow->addStretch(1);
        AddBesideEffects(dlg, colourRow);
        if (dlg.exec() != QDialog::Accepted) return false;
        // The font is read only after the dialog is accepted, so a cancel leaves both font and
        // color unchanged.
        font = dlg.selectedFont();
        color = chosen;
        return true;
    }

    bool ChooseColor(QWidget* parent, QColor& color) override {
        // Qt's own, as every dialog of the program (see MakeFileDialog).
        QColor c = QColorDialog::getColor(color, parent, QString(), QColorDialog::DontUseNativeDialog);
        if (!c.isValid()) return false;
        color = c;
        return true;
    }

    void ShowText(QWidget* parent, const QString& title, const QString& text) override {
        QDialog dlg(parent);
        dlg.setWindowTitle(title);
        auto* layout = new QVBoxLayout(&dlg);
        auto* view = new QTextBrowser(&dlg);
        view->setPlainText(text);
        layout->addWidget(view);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
        // The only button is Close, which is wired to reject; the result of exec is not used.
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        layout->addWidget(buttons);
        dlg.resize(480, 360);
        dlg.exec();
    }

private:
    // Puts row under the font dialog's effects (its group of check boxes), or
    // under the whole dialog when it has no such group.
    static void AddBesideEffects(QFontDialog& dlg, QLayout* row) {
        // The effects group is taken to be the first group box that has a box layout and holds at
        // least one check box.
        for (QGroupBox* group : dlg.findChildren<QGroupBox*>()) {
            auto* box = qobject_cast<QBoxLayout*>(group->layout());
            if (box && !group->findChildren<QCheckBox*>().isEmpty()) {
                box->addLayout(row);
                return;
            }
        }
        // Otherwise the row is added as a new row spanning every column of a grid layout, or
        // appended to any other layout.
        if (auto* grid = qobject_cast<QGridLayout*>(dlg.layout()))
            grid->addLayout(row, grid->rowCount(), 0, 1, grid->columnCount());
        else if (dlg.layout())
            dlg.layout()->addItem(row);
    }

    static bool RunFileDialog(QWidget* parent, FileDialogSpec& spec, FileDialogMode mode) {
        const auto dlg = MakeFileDialog(parent, spec, mode);
        // An accepted dialog with no selected file still counts as a cancel; when several files
        // are selected, the first is used.
        if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return false;
        spec.fileName = dlg->selectedFiles().first();
        return true;
    }
};

// Set by SetDialogs and not owned here, so whoever installs it must keep it alive while it is
// installed.
Dialogs* g_installed = nullptr;

}  // namespace

Dialogs& TheDialogs() {
    // The QtDialogs is built on the first call, even when another Dialogs is installed.
    static QtDialogs qtDialogs;
    return g_installed ? *g_installed : qtDialogs;
}

void SetDialogs(Dialogs* d) { g_installed = d; }

}  // namespace solbeck
