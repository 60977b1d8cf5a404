/*
 * Implements the scripted dialog seam: the constructor installs this object through SetDialogs and
 * the destructor installs nullptr rather than restoring any earlier seam. Each method first
 * records what was asked (the message, a copy of the file spec, a count, the font presets) and
 * only then takes the front of its own answer queue. An empty queue answers as a cancel, and so do
 * a queued empty file name and a queued invalid colour.
 */
#include "support/ScriptedDialogs.h"

#include <QPrinter>

namespace solbeck {

ScriptedDialogs::ScriptedDialogs() { SetDialogs(this); }
ScriptedDialogs::~ScriptedDialogs() { SetDialogs(nullptr); }

MsgResult ScriptedDialogs::Message(QWidget*, const QString& text, const QString& caption, MsgIcon icon,
                                   MsgButtons buttons) {
    // The message is recorded before any answer is taken, so a test sees every text shown, whether
    // or not an answer was queued.
    messages.push_back({text, caption, icon, buttons});
    if (!messageAnswers.empty()) {
        MsgResult r = messageAnswers.front();
        messageAnswers.pop_front();
        return r;
    }
    // With no answer queued, an Ok box answers Ok, a SaveDiscardCancel box answers Cancel, and
    // every other button set answers No.
    return buttons == MsgButtons::Ok                  ? MsgResult::Ok
           : buttons == MsgButtons::SaveDiscardCancel ? MsgResult::Cancel
                                                      : MsgResult::No;
}

bool ScriptedDialogs::OpenFile(QWidget*, FileDialogSpec& spec) {
    // The spec is copied before fileName is filled in, so `opens` keeps the name the program
    // suggested, not the scripted answer.
    opens.push_back(spec);
    if (openAnswers.empty()) return false;
    QString a = openAnswers.front();
    openAnswers.pop_front();
    // A queued empty string is used up as a cancel and leaves spec.fileName as it was.
    if (a.isEmpty()) return false;
    spec.fileName = a;
    return true;
}

bool ScriptedDialogs::SaveFile(QWidget*, FileDialogSpec& spec) {
    saves.push_back(spec);
    if (saveAnswers.empty()) return false;
    QString a = saveAnswers.front();
    saveAnswers.pop_front();
    if (a.isEmpty()) return false;
    spec.fileName = a;
    return true;
}

bool ScriptedDialogs::Print(QWidget*, QPrinter& printer) {
    ++prints;
    // A false answer is still popped, so each Print call uses up exactly one queued answer
    // whenever one exists.
    bool ok = !printAnswers.empty() && printAnswers.front();
    if (!printAnswers.empty()) printAnswers.pop_front();
    // Output is sent to the PDF file only for a confirmed print, and only when printToPdf is set.
    if (ok && !printToPdf.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printToPdf);
    }
    return ok;
}

bool ScriptedDialogs::ChooseFont(QWidget*, QFont& font, QColor& color) {
    ++fonts;
    // The presets are recorded before answering, so a test can check what the dialog opened on
    // even when it cancels.
    fontPresets.push_back(font);
    fontColorPresets.push_back(color);
    if (fontAnswers.empty()) return false;
    font = fontAnswers.front();
    fontAnswers.pop_front();
    // The colour answer is optional: with none queued, the caller's colour stays as it was passed
    // in.
    if (!fontColorAnswers.empty()) {
        color = fontColorAnswers.front();
        fontColorAnswers.pop_front();
    }
    return true;
}

bool ScriptedDialogs::ChooseColor(QWidget*, QColor& color) {
    ++colors;
    if (colorAnswers.empty()) return false;
    QColor c = colorAnswers.front();
    colorAnswers.pop_front();
    // An invalid colour is popped and counts as a cancel, leaving the caller's colour unchanged.
    if (!c.isValid()) return false;
    color = c;
    return true;
}

}  // namespace solbeck
