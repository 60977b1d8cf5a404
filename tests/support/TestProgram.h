#pragma once
// What main() makes for a run, made over a test's own folder: the program
// context and the year document. Its dialogs are whatever dialog seam is
// installed when a dialog is asked for (tests install ScriptedDialogs), so the
// order in which a fixture makes them does not matter.
#include <QString>
#include <string>

#include "ui/document/ProgramContext.h"
#include "ui/document/YearDocument.h"
#include "ui/platform/Dialogs.h"

namespace solbeck {

// Passes every call on to the dialogs installed at the time of the call.
class InstalledDialogs : public Dialogs {
public:
    MsgResult Message(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons) override {
        return TheDialogs().Message(parent, text, caption, icon, buttons);
    }
    bool OpenFile(QWidget* parent, FileDialogSpec& spec) override { return TheDialogs().OpenFile(parent, spec); }
    bool SaveFile(QWidget* parent, FileDialogSpec& spec) override { return TheDialogs().SaveFile(parent, spec); }
    bool Print(QWidget* parent, QPrinter& printer) override { return TheDialogs().Print(parent, printer); }
    bool ChooseFont(QWidget* parent, QFont& font, QColor& color) override {
        return TheDialogs().ChooseFont(parent, font, color);
    }
    bool ChooseColor(QWidget* parent, QColor& color) override { return TheDialogs().ChooseColor(parent, color); }
    void ShowText(QWidget* parent, const QString& title, const QString& text) override {
        TheDialogs().ShowText(parent, title, text);
    }
};

struct TestProgram {
    // folder: the test's data folder; helpFolder: an installed help folder, if any.
    explicit TestProgram(const std::string& folder, const QString& helpFolder = {})
        : context(folder, dialogs, helpFolder), document(context) {}

    ProgramContext& Context() { return context; }
    YearDocument& Document() { return document; }

    InstalledDialogs dialogs;
    ProgramContext context;
    YearDocument document;
};

}  // namespace solbeck
