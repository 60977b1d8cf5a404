#pragma once
// Scripted answers for the dialog seam. Each call takes the next answer of its
// kind (tests queue them) and records what was asked, so a test can assert on
// the texts the user would have seen. Installed for the object's lifetime.
#include <QColor>
#include <QFont>
#include <QString>
#include <deque>
#include <vector>

#include "ui/platform/Dialogs.h"

namespace solbeck {

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    struct MessageSeen {
        QString text, caption;
        MsgIcon icon;
        MsgButtons buttons;
    };

    // Answers, consumed in order. With none queued: messages answer Ok/No,
    // file and print dialogs cancel, font and colour dialogs cancel.
    std::deque<MsgResult> messageAnswers;
    std::deque<QString> openAnswers;   // empty string = cancel
    std::deque<QString> saveAnswers;   // empty string = cancel
    std::deque<bool> printAnswers;     // true = confirm
    QString printToPdf;                // when set, a confirmed print goes to this PDF file
    std::deque<QFont> fontAnswers;     // font chosen (cancel when none queued)
    std::deque<QColor> fontColorAnswers;  // colour chosen with it (kept when none queued)
    std::deque<QColor> colorAnswers;   // invalid colour = cancel

    // What was asked.
    std::vector<MessageSeen> messages;
    std::vector<FileDialogSpec> opens, saves;
    int prints = 0, fonts = 0, colors = 0;
    std::vector<QFont> fontPresets;     // the font each font dialog opened on
    std::vector<QColor> fontColorPresets;  // and its colour

    MsgResult Message(QWidget* parent, const QString& text, const QString& caption, MsgIcon icon,
                      MsgButtons buttons) override;
    bool OpenFile(QWidget* parent, FileDialogSpec& spec) override;
    bool SaveFile(QWidget* parent, FileDialogSpec& spec) override;
    bool Print(QWidget* parent, QPrinter& printer) override;
    bool ChooseFont(QWidget* parent, QFont& font, QColor& color) override;
    bool ChooseColor(QWidget* parent, QColor& color) override;
};

}  // namespace solbeck
