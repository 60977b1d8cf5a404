// The frame's keyboard: an action for every command of the tree (the common
// ones with a shortcut, shown in the node's hint), F6 between the tree and
// the active window, Ctrl+Tab through the windows, and the focus after a
// window closes. Help is the ﾍﾙﾌﾟ node's action, on F1 wherever the focus is
// in the frame.
#include "ui/frame/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace solbeck {

namespace {

struct CommandKeys {
    Command command;
    const char* keys;  // in the portable text form of QKeySequence
};

// The shortcuts of the tree's commands; a node not listed has its action
// without one.
const CommandKeys kCommandKeys[] = {
    {Command::EnterResult, "Ctrl+N"}, {Command::ShowYearList, "Ctrl+L"}, {Command::ExportText, "Ctrl+S"},
    {Command::Print, "Ctrl+P"},       {Command::ShowHelp, "F1"},          {Command::Exit, "Ctrl+Q"},
};

QKeySequence KeysOf(Command command) {
    for (const CommandKeys& k : kCommandKeys)
        if (k.command == command) return QKeySequence(QString::fromLatin1(k.keys), QKeySequence::PortableText);
    return {};
}

// The control of a child window to give the keyboard: the one that had it
// last, else the first in its tab order.
QWidget* FocusTargetOf(QMdiSubWindow* sub) {
    QWidget* child = sub ? sub->widget() : nullptr;
    if (!child) return nullptr;
    if (QWidget* last = child->focusWidget(); last && last->isVisible()) return last;
    for (QWidget* w = child->nextInFocusChain(); w && w != child; w = w->nextInFocusChain())
        if (child->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            return w;
    return child;
}

}  // namespace

void MainWindow::setUpFrameKeys() {
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const Command command = commandOf(*it);
        if (command == Command::None) continue;
        auto* action = new QAction((*it)->text(0), this);
        action->setData(static_cast<int>(command));
        action->setShortcut(KeysOf(command));
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        addAction(action);
        if (!action->shortcut().isEmpty())
            (*it)->setToolTip(0, QStringLiteral("%1  (%2)").arg(action->text(),
                                                                 action->shortcut().toString(QKeySequence::NativeText)));
    }

    auto frameKey = [this](std::initializer_list<QKeySequence> keys, auto run) {
        auto* action = new QAction(this);
        action->setShortcuts(QList<QKeySequence>(keys));
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    auto focusChild = [](QMdiSubWindow* sub) {
        if (QWidget* w = FocusTargetOf(sub)) w->setFocus(Qt::ShortcutFocusReason);
    };
    // Two panes: F6 and Shift+F6 both go to the other one.
    frameKey({QKeySequence(Qt::Key_F6), QKeySequence(Qt::SHIFT | Qt::Key_F6)}, [this, focusChild] {
        QMdiSubWindow* sub = mdiArea->currentSubWindow();
        QWidget* focus = QApplication::focusWidget();
        const bool inTree = focus == tree || tree->isAncestorOf(focus);
        if (inTree && sub)
            focusChild(sub);
        else
            tree->setFocus(Qt::ShortcutFocusReason);
    });
    // The windows in the order they were opened, round.
    auto cycle = [this, focusChild](int step) {
        QList<QMdiSubWindow*> subs;
        for (QMdiSubWindow* sub : mdiArea->subWindowList(QMdiArea::CreationOrder))
            if (sub->isVisible()) subs << sub;
        if (subs.isEmpty()) return;
        const int at = static_cast<int>(subs.indexOf(mdiArea->currentSubWindow()));
        const int n = static_cast<int>(subs.size());
        QMdiSubWindow* next = subs[at < 0 ? 0 : ((at + step) % n + n) % n];
        mdiArea->setActiveSubWindow(next);
        focusChild(next);
    };
    frameKey({QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [cycle] { cycle(1); });
    frameKey({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
             [cycle] { cycle(-1); });

    // A window closed with the focus in it leaves the keyboard to the window
    // activated next, or to the tree when none is left. Looked at once the
    // closing is done.
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this, focusChild] {
        QTimer::singleShot(0, this, [this, focusChild] {
            if (!isActiveWindow()) return;
            QWidget* focus = QApplication::focusWidget();
            QMdiSubWindow* sub = mdiArea->currentSubWindow();
            if (focus && focus->isVisible() && (focus == tree || (sub && sub->isAncestorOf(focus)))) return;
            if (sub)
                focusChild(sub);
            else
                tree->setFocus(Qt::OtherFocusReason);
        });
    });
}

QAction* MainWindow::commandAction(Command command) const {
    for (QAction* action : actions())
        if (action->data().isValid() && action->data().toInt() == static_cast<int>(command)) return action;
    return nullptr;
}

}  // namespace solbeck
