#pragma once
// Opening windows from the frame's tree and writing their text files with
// "ﾃｷｽﾄ作成", as the user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <string>

#include "ui/frame/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/widgets/ChildWindow.h"

namespace solbeck {

struct TreeWindowCommand {
    Command command;     // the tree node's command
    const char* window;  // the object name of the window it opens
    const char* file;    // the text file's suggested name
};

// The frame's child window of that object name, or nullptr.
inline ChildWindow* FrameChild(const MainWindow& main, const char* objectName) {
    return main.findChild<ChildWindow*>(QString::fromLatin1(objectName));
}

// Runs each command: its window must open as the active child, then it is
// exported to folder/<file>.txt under its suggested name, and the file must
// begin with firstLine. `more` looks further at each window.
inline void OpenAndExportEach(MainWindow& main, ScriptedDialogs& dialogs, const TempFolder& folder,
                              std::initializer_list<TreeWindowCommand> commands, const std::string& firstLine,
                              const std::function<void(ChildWindow&, const char* file)>& more = {}) {
    for (const TreeWindowCommand& c : commands) {
        main.runCommand(c.command);
        QApplication::processEvents();
        QPointer<ChildWindow> w = FrameChild(main, c.window);
        ASSERT_TRUE(w) << c.window;
        EXPECT_EQ(main.activeChild(), w.data());
        if (more) more(*w, c.file);
        std::string out = folder.File(std::string(c.file) + ".txt");
        dialogs.saveAnswers.push_back(QString::fromStdString(out));
        main.runCommand(Command::ExportText);
        ASSERT_FALSE(dialogs.saves.empty());
        EXPECT_EQ(dialogs.saves.back().fileName, QString::fromUtf8(c.file));
        EXPECT_EQ(ReadAll(out).substr(0, firstLine.size()), firstLine) << c.file;
    }
}

}  // namespace solbeck
