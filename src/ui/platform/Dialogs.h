#pragma once
// The dialog seam: every message box and every open, save, print, font and
// colour dialog goes through here. The program installs QtDialogs; tests install
// scripted answers (tests/support/ScriptedDialogs.h).
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace solbeck {

enum class MsgIcon { Error, Question, Warning, Information };
// SaveDiscardCancel: 保存 / 破棄 / キャンセル, for closing over unsaved edits.
enum class MsgButtons { Ok, YesNo, SaveDiscardCancel };
enum class MsgResult { Ok, Yes, No, Save, Discard, Cancel };

// What a file dialog shows: title, filter in the "caption|pattern|caption|pattern"
// form, default extension (added when the user types none), initial folder and
// file name. The chosen full path comes back in fileName.
struct FileDialogSpec {
    QString title;
    QString filter;
    QString defaultExt;
    QString initialDir;
    QString fileName;
    bool overwritePrompt = false;
    bool mustExist = false;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MsgResult Message(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                              MsgButtons buttons) = 0;
    // True when the user chose a file; spec.fileName then holds it.
    virtual bool OpenFile(QWidget* parent, FileDialogSpec& spec) = 0;
    virtual bool SaveFile(QWidget* parent, FileDialogSpec& spec) = 0;
    // The print dialog; true when the user confirms. Reports a missing printer
    // itself (and returns false).
    virtual bool Print(QWidget* parent, QPrinter& printer) = 0;
    virtual bool ChooseFont(QWidget* parent, QFont& font, QColor& color) = 0;
    virtual bool ChooseColor(QWidget* parent, QColor& color) = 0;
    // A page of text to read (a help topic). By default a plain message.
    virtual void ShowText(QWidget* parent, const QString& title, const QString& text) {
        Message(parent, text, title, MsgIcon::Information, MsgButtons::Ok);
    }
};

// The dialogs in force. Never null: the Qt dialogs until someone installs others.
Dialogs& TheDialogs();
// Installs d (not owned); nullptr returns to the Qt dialogs.
void SetDialogs(Dialogs* d);

}  // namespace solbeck
