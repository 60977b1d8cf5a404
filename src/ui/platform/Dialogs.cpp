#include "ui/platform/Dialogs.h"

#include "ui/platform/FileDialog.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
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
        QMessageBox::Icon qi = icon == MsgIcon::Error      ? QMessageBox::Critical
                               : icon == MsgIcon::Question ? QMessageBox::Question
                               : icon == MsgIcon::Warning  ? QMessageBox::Warning
                                                           : QMessageBox::Information;
        QMessageBox box(qi, caption, text,
                        buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok,
                        parent);
        if (buttons == MsgButtons::YesNo) {
            box.button(QMessageBox::Yes)->setText(QStringLiteral("はい(&Y)"));
            box.button(QMessageBox::No)->setText(QStringLiteral("いいえ(&N)"));
        }
        int r = box.exec();
        if (buttons == MsgButtons::Ok) return MsgResult::Ok;
        return r == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
    }

    bool OpenFile(QWidget* parent, FileDialogSpec& spec) override { return RunFileDialog(parent, spec, FileDialogMode::Open); }

    bool SaveFile(QWidget* parent, FileDialogSpec& spec) override { return RunFileDialog(parent, spec, FileDialogMode::Save); }

    bool Print(QWidget* parent, QPrinter& printer) override {
        if (QPrinterInfo::availablePrinters().isEmpty() && printer.outputFormat() == QPrinter::NativeFormat) {
            Message(parent, QStringLiteral("プリンタがインストールされていません。"), QStringLiteral("【印刷】"),
                    MsgIcon::Warning, MsgButtons::Ok);
            return false;
        }
        QPrintDialog dlg(&printer, parent);
        return dlg.exec() == QDialog::Accepted;
    }

    bool ChooseFont(QWidget* parent, QFont& font, QColor& color) override {
        bool ok = false;
        QFont f = QFontDialog::getFont(&ok, font, parent);
        if (ok) font = f;
        (void)color;  // Qt's font dialog has no colour; the caller keeps it.
        return ok;
    }

    bool ChooseColor(QWidget* parent, QColor& color) override {
        QColor c = QColorDialog::getColor(color, parent);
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
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        layout->addWidget(buttons);
        dlg.resize(480, 360);
        dlg.exec();
    }

private:
    static bool RunFileDialog(QWidget* parent, FileDialogSpec& spec, FileDialogMode mode) {
        const auto dlg = MakeFileDialog(parent, spec, mode);
        if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return false;
        spec.fileName = dlg->selectedFiles().first();
        return true;
    }
};

Dialogs* g_installed = nullptr;

}  // namespace

Dialogs& TheDialogs() {
    static QtDialogs qtDialogs;
    return g_installed ? *g_installed : qtDialogs;
}

void SetDialogs(Dialogs* d) { g_installed = d; }

void ErrorMessage(QWidget* parent, const QString& text, const QString& caption) {
    TheDialogs().Message(parent, text, caption, MsgIcon::Error, MsgButtons::Ok);
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& caption) {
    return TheDialogs().Message(parent, text, caption, MsgIcon::Question, MsgButtons::YesNo) == MsgResult::Yes;
}

}  // namespace solbeck
