// The frame by keyboard, on a busy year: F1 wherever the focus is, F6 between
// the tree and the active window, Ctrl+Tab through the windows, the focus
// after a window closes, and the tree's commands on their shortcuts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>

#include "core/platform/HelpFile.h"
#include "support/HeldKeys.h"
#include "ui/widgets/BusyYear.h"

using namespace solbeck;

namespace {

// A key pressed on the frame, as the system delivers it to the focus.
void Press(QWidget* window, QKeySequence keys) {
    const QKeyCombination k = keys[0];
    QTest::keyClick(window->windowHandle(), k.key(), k.keyboardModifiers());
    QApplication::processEvents();
}

QTreeWidget* TreeOf(const MainWindow& main) { return main.findChild<QTreeWidget*>(QStringLiteral("tree")); }

bool FocusIn(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == w || w->isAncestorOf(focus));
}

}  // namespace

TEST_F(BusyYear, F1OpensTheActiveWindowsTopicWhereverTheFocusIs) {
    struct Case {
        Command command;  // None: the colour settings, from the balance graph
        int context;      // 0: the frame's own topic
    };
    const Case cases[] = {
        {Command::ShowYearList, 4},        {Command::ShowYearStats, 6},   {Command::ShowMonthStats, 7},
        {Command::ShowWeekdayStats, 8},    {Command::ShowShopStats, 9},   {Command::ShowMachineStats, 10},
        {Command::ShowEventStats, 11},     {Command::ShowRecommendation, 12}, {Command::ShowBalanceSearch, 25},
        {Command::ShowYearBars, 13},       {Command::ShowMonthBars, 26},  {Command::ShowBalanceGraph, 27},
        {Command::None, 29},               {Command::ShowOptions, 16},    {Command::ShowAbout, 0},
        {Command::ShowTimeStats, 40},      {Command::ShowCalendar, 41},   {Command::ShowLifetime, 42},
        {Command::ShowSpins, 30},          {Command::ShowBorderTable, 31}, {Command::ShowBackups, 43},
    };
    auto topicAsked = [&] {
        if (dialogs.messages.empty()) return std::string("nothing");
        const QString text = dialogs.messages.back().text;
        const int at = static_cast<int>(text.indexOf(QStringLiteral("HID")));
        return at < 0 ? text.toStdString() : text.mid(at, 11).toStdString();
    };
    for (const Case& c : cases) {
        if (c.command == Command::None) {
            main->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
            QApplication::processEvents();
        }
        ChildWindow* w = c.command == Command::None ? Colours() : Open(c.command);
        ASSERT_TRUE(w) << static_cast<int>(c.command);
        EXPECT_EQ(main->activeChild(), w);
        ASSERT_TRUE(FocusIn(w)) << static_cast<int>(c.command);
        dialogs.messages.clear();
        Press(main.get(), QKeySequence(Qt::Key_F1));
        EXPECT_EQ(topicAsked(), help::TopicId(c.context ? c.context : 2)) << static_cast<int>(c.command);
    }
    // In the tree: the active window's topic, as the ﾍﾙﾌﾟ node gives; with no
    // window, the frame's.
    TreeOf(*main)->setFocus();
    dialogs.messages.clear();
    Press(main.get(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(topicAsked(), help::TopicId(43)) << "the backup window's own topic";
    Open(Command::ShowYearStats);
    TreeOf(*main)->setFocus();
    Press(main.get(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(topicAsked(), help::TopicId(6));
    main->childArea()->closeAllSubWindows();
    QApplication::processEvents();
    TreeOf(*main)->setFocus();
    Press(main.get(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(topicAsked(), help::TopicId(2));
}

TEST_F(BusyYear, F6AndCtrlTabReachTheTreeAndEveryWindow) {
    QTreeWidget* tree = TreeOf(*main);
    ChildWindow* list = YearList();
    ChildWindow* stats = Open(Command::ShowYearStats);
    ChildWindow* search = Open(Command::ShowBalanceSearch);
    auto* shopBox = search->findChild<QWidget*>(QStringLiteral("shopBox"));
    shopBox->setFocus();
    for (const QKeySequence& f6 : {QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}) {
        Press(main.get(), f6);
        EXPECT_EQ(QApplication::focusWidget(), tree) << f6.toString().toStdString();
        Press(main.get(), f6);
        EXPECT_EQ(QApplication::focusWidget(), shopBox) << "back where it was: " << f6.toString().toStdString();
        EXPECT_EQ(main->activeChild(), search);
    }
    // Round the windows in the order they opened, both ways, from a window or the tree.
    const std::vector<ChildWindow*> forward = {search, list, stats, search};
    for (std::size_t i = 1; i < forward.size(); ++i) {
        Press(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Tab));
        EXPECT_EQ(main->activeChild(), forward[i]) << i;
        EXPECT_TRUE(FocusIn(forward[i])) << i;
    }
    tree->setFocus();
    Press(main.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    EXPECT_EQ(main->activeChild(), stats);
    EXPECT_TRUE(FocusIn(stats));
    Press(main.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab));
    EXPECT_EQ(main->activeChild(), list);
    EXPECT_TRUE(FocusIn(list));
}

TEST_F(BusyYear, AfterAWindowClosesTheKeyboardGoesToTheNextOrToTheTree) {
    ChildWindow* list = YearList();
    QPointer<ChildWindow> stats = Open(Command::ShowYearStats);
    Press(main.get(), QKeySequence(Qt::Key_Escape));
    ASSERT_FALSE(stats);
    EXPECT_EQ(main->activeChild(), list);
    EXPECT_TRUE(FocusIn(list));
    // The last one: the tree, and a held Esc or Enter does nothing more there.
    EXPECT_EQ(main->childArea()->subWindowList().size(), 1);
    ModalWatch modals;
    TreeOf(*main)->setCurrentItem(TreeOf(*main)->topLevelItem(0)->child(0));  // 成績入力
    HoldKey(main->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(YearList());
    EXPECT_EQ(QApplication::focusWidget(), TreeOf(*main));
    Open(Command::ShowAbout);
    main->findChild<QPushButton*>(QStringLiteral("okButton"))->setFocus();
    HoldKey(main->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), TreeOf(*main));
    EXPECT_EQ(modals.seen, std::vector<std::string>{}) << "the repeats reached the tree's 成績入力";
}

TEST_F(BusyYear, EveryTreeCommandHasAnActionTheCommonOnesAShortcutInTheHint) {
    QTreeWidget* tree = TreeOf(*main);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const Command command = MainWindow::commandOf(*it);
        if (command == Command::None) continue;
        QAction* action = main->commandAction(command);
        ASSERT_TRUE(action) << (*it)->text(0).toStdString();
        EXPECT_EQ(action->text(), (*it)->text(0));
    }
    struct Case {
        Command command;
        QKeySequence keys;
        std::function<bool()> done;
    };
    ModalWatch modals;
    const Case cases[] = {
        {Command::ShowYearList, QKeySequence(Qt::CTRL | Qt::Key_L), [&] { return main->activeChild() == YearList(); }},
        {Command::EnterResult, QKeySequence(Qt::CTRL | Qt::Key_N),
         [&] { return modals.seen == std::vector<std::string>{"solbeck::EntryDialog"}; }},
        {Command::ExportText, QKeySequence(Qt::CTRL | Qt::Key_S), [&] { return dialogs.saves.size() == 1; }},
        {Command::Print, QKeySequence(Qt::CTRL | Qt::Key_P), [&] { return dialogs.prints == 1; }},
        {Command::ShowHelp, QKeySequence(Qt::Key_F1), [&] { return dialogs.messages.size() == 1; }},
        {Command::Exit, QKeySequence(Qt::CTRL | Qt::Key_Q), [&] { return !main->isVisible(); }},
    };
    for (const Case& c : cases) {
        const std::string which = c.keys.toString().toStdString();
        EXPECT_EQ(main->commandAction(c.command)->shortcut(), c.keys) << which;
        // The hint of its node names the keys.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (MainWindow::commandOf(*it) == c.command) {
                EXPECT_TRUE((*it)->toolTip(0).contains(c.keys.toString(QKeySequence::NativeText))) << which;
            }
        // Pressed in a window other than the one it is for (the frame active
        // again after the modal window of the case before).
        QApplication::setActiveWindow(main.get());
        ChildWindow* stats = Open(Command::ShowYearStats);
        ASSERT_TRUE(stats) << which;
        ASSERT_TRUE(FocusIn(stats)) << which;
        Press(main.get(), c.keys);
        EXPECT_TRUE(c.done()) << which;
    }
}
