// A key held on a real X server, whose own auto-repeat sends the repeats, as a
// player leaning on Enter for two seconds: the button's one click, and nothing
// in whatever window or question appears after it. Run on Xvfb (OnXvfb.sh),
// the keys sent by xdotool through the server; the program's own questions
// are Qt's message boxes, not scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/backup/Versions.h"
#include "core/storage/DataStore.h"
#include "ui/entry/NameListEditor.h"
#include "ui/widgets/BusyYear.h"

extern char** environ;

using namespace solbeck;

namespace {

// What the program received while the key was held: the key's presses as the
// server sent them, and the windows shown. The release of the sentinel key,
// sent after the held key's release, says every event before it has arrived.
class KeyLog : public QObject {
public:
    explicit KeyLog(int key) : key_(key) { qApp->installEventFilter(this); }
    ~KeyLog() override { qApp->removeEventFilter(this); }

    int presses = 0;
    bool sentinel = false;
    std::vector<std::string> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->windowType() != Qt::ToolTip) shown.push_back(TitleOf(w));
        }
        // Counted once, where the system hands them to a window.
        if (watched->isWidgetType()) return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == key_) ++presses;
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
            sentinel = true;
        return false;
    }

public:
    static std::string TitleOf(const QWidget* w) {
        return (w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->windowTitle())
            .toStdString();
    }

private:
    int key_;
};

// What a window manager does, which the bare X server lacks: the keyboard
// goes to a window when it is shown, and back to the one under it when it
// goes.
class FocusFollowsWindows : public QObject {
public:
    explicit FocusFollowsWindows(QWidget* frame) : frame_(frame) { qApp->installEventFilter(this); }
    ~FocusFollowsWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
        QPointer<QWidget> shown = event->type() == QEvent::Show ? w : nullptr;
        QPointer<QWidget> frame = frame_;
        QTimer::singleShot(0, this, [shown, frame] {
            QWidget* next = shown ? shown.data() : QApplication::activeModalWidget();
            if (!next) next = frame;
            if (next && next->isVisible()) next->activateWindow();
        });
        return false;
    }

private:
    QPointer<QWidget> frame_;
};

pid_t Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

bool RunTool(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Held {
    int presses = 0;                     // of the held key, repeats included
    std::vector<std::string> shown;      // windows shown while it was held
    std::vector<std::string> openAfter;  // modal windows still open after its release, the top one first
};

std::vector<std::string> OpenModals() {
    std::vector<std::string> open;
    for (QWidget* w = QApplication::activeModalWidget(); w;) {
        open.push_back(KeyLog::TitleOf(w));
        // The modal window under it: the parent chain of a modal dialog.
        QWidget* under = nullptr;
        for (QWidget* p = w->parentWidget(); p && !under; p = p->parentWidget())
            if (p->window()->isModal() && p->window()->isVisible()) under = p->window();
        w = under;
    }
    return open;
}

// Holds key for two seconds through the X server, starting with the focus
// where it is. After its release, atRelease runs, what is still modal is
// listed and then closed (rejected), so that the windows' nested event loops
// unwind.
Held HoldKeyOnServer(const char* key, int qtKey, const std::function<void()>& atRelease = {}) {
    KeyLog log(qtKey);
    Held held;
    bool released = false, settled = false, givenUp = false;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if ((!log.sentinel && !givenUp) || settled) return;
        if (!released) {
            released = true;
            held.openAfter = OpenModals();
            if (atRelease) atRelease();
        }
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* d = qobject_cast<QDialog*>(modal))
                d->reject();
            else
                modal->close();
            return;
        }
        settled = true;
    });
    watch.start();
    const pid_t holder = Spawn({"xdotool", "keydown", key, "sleep", "2", "keyup", key, "key", "shift"});
    EXPECT_GT(holder, 0) << "xdotool";
    if (holder > 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return settled; }, 20000)) << "the sentinel key never arrived";
        // Whatever is open goes, so that a failure ends here.
        givenUp = true;
        (void)QTest::qWaitFor([&] { return settled; }, 5000);
        int status = 0;
        ::waitpid(holder, &status, 0);
    }
    held.presses = log.presses;
    held.shown = log.shown;
    return held;
}

class HeldKeysOnX : public BusyYear {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server (OnXvfb.sh)";
        if (!RunTool({"xdotool", "version"})) GTEST_SKIP() << "needs xdotool";
        BusyYear::SetUp();
        windowManager = std::make_unique<FocusFollowsWindows>(main.get());
        // The server's own repeats, at its usual pace; the pointer over the
        // frame, where the keyboard goes when no window has it.
        RunTool({"xset", "r", "on"});
        RunTool({"xdotool", "mousemove", "1000", "700"});
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        // The program's own questions from here on, as the player sees them.
        SetDialogs(nullptr);
    }

    void TearDown() override {
        if (!main) return;
        SetDialogs(&dialogs);
        BusyYear::TearDown();
        windowManager.reset();
    }

    std::unique_ptr<FocusFollowsWindows> windowManager;

    int shownChildren() const {
        int n = 0;
        for (QMdiSubWindow* sub : main->childArea()->subWindowList()) n += sub->isVisible() ? 1 : 0;
        return n;
    }

    static std::vector<std::string> None() { return {}; }
};

TEST_F(HeldKeysOnX, EnterHeldOnAChildWindowsButtonClosesItAndOpensNothingBehind) {
    // A visit chosen in the year list behind: the key, reaching the list once
    // the window is gone, must not open its correction.
    auto* list = YearList()->findChild<QTreeView*>(QStringLiteral("list"));
    list->setCurrentIndex(list->model()->index(3, 0));
    const std::string ledgerBefore = ReadAll(ledger());
    struct Case {
        Command command;
        const char* button;
    };
    const Case cases[] = {
        {Command::ShowYearStats, "closeButton"},      {Command::ShowMonthStats, "closeButton"},
        {Command::ShowWeekdayStats, "closeButton"},   {Command::ShowShopStats, "closeButton"},
        {Command::ShowMachineStats, "closeButton"},   {Command::ShowEventStats, "closeButton"},
        {Command::ShowRecommendation, "closeButton"}, {Command::ShowBalanceSearch, "closeButton"},
        {Command::ShowYearBars, "closeButton"},       {Command::ShowMonthBars, "closeButton"},
        {Command::ShowTimeStats, "closeButton"},      {Command::ShowCalendar, "closeButton"},
        {Command::ShowLifetime, "closeButton"},       {Command::ShowBackups, "closeButton"},
        {Command::ShowSpins, "closeButton"},          {Command::ShowBorderTable, "closeButton"},
        {Command::ShowOptions, "cancelButton"},       {Command::ShowAbout, "okButton"},
    };
    // A question or dialog left open between the holds (a file dialog when
    // the year list went) would stop the test: it is closed and counted.
    bool holding = false;
    QTimer stray;
    stray.setInterval(50);
    QObject::connect(&stray, &QTimer::timeout, [&] {
        if (holding) return;
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "left open: " << KeyLog::TitleOf(modal);
            modal->close();
        }
    });
    stray.start();
    for (const Case& c : cases) {
        const std::string which = std::to_string(static_cast<int>(c.command)) + " " + c.button;
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get())) << which;
        list->setFocus();
        QPointer<ChildWindow> target = Open(c.command);
        ASSERT_TRUE(target) << which;
        auto* button = target->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button) << which;
        button->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == button; })) << which;
        const int before = shownChildren();
        holding = true;
        const Held held = HoldKeyOnServer("Return", Qt::Key_Return);
        holding = false;
        EXPECT_GE(held.presses, 10) << which << ": the server repeated the key";
        EXPECT_FALSE(target) << which;
        EXPECT_EQ(held.shown, None()) << which;
        EXPECT_EQ(held.openAfter, None()) << which;
        EXPECT_EQ(shownChildren(), before - 1) << which;
        ASSERT_TRUE(YearList()) << which;
        EXPECT_EQ(ReadAll(ledger()), ledgerBefore) << which;
    }
}

TEST_F(HeldKeysOnX, TheNameListEditorsQuestionsStayUnansweredAndItsFileUnchanged) {
    const std::string file = folder.File(NameListFileName(NameField::Shop));
    const std::string before = ReadAll(file);
    struct Case {
        const char* name;
        const char* key;
        int qtKey;
        std::function<QWidget*(NameListEditor&)> prepare;  // the focus the key is held on
        std::vector<std::string> shown, openAfter;  // kEditor: the editor's own title
        int namesAfter;  // in the editor when the key is released
    };
    static const std::string kEditor = "editor";
    const int n = static_cast<int>(shops.size());
    auto button = [](NameListEditor& e, const char* name) { return e.findChild<QPushButton*>(QLatin1String(name)); };
    const Case cases[] = {
        {"削除", "Return", Qt::Key_Return,
         [&](NameListEditor& e) {
             e.findChild<QListWidget*>(QStringLiteral("list"))->setCurrentRow(2);
             return button(e, "deleteButton");
         },
         {"【削除確認】"}, {"【削除確認】", kEditor}, n},
        // 終了 writes the list as it is, the same bytes; nothing opens behind.
        {"終了", "Return", Qt::Key_Return, [&](NameListEditor& e) { return button(e, "finishButton"); }, {}, {}, -1},
        // Esc on a changed list asks whether to save it: the repeats must not say no.
        {"Esc", "Escape", Qt::Key_Escape,
         [&](NameListEditor& e) {
             e.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("新しい店"));
             button(e, "addButton")->click();
             return e.findChild<QListWidget*>(QStringLiteral("list"));
         },
         {"【終了確認】"}, {"【終了確認】", kEditor}, n + 1},
    };
    for (const Case& c : cases) {
        Held held;
        int namesAfter = -1;
        std::string editorTitle;
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            NameListEditor* editor = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                editor = qobject_cast<NameListEditor*>(QApplication::activeModalWidget());
                return editor && QApplication::activeWindow() == editor;
            })) << c.name;
            QWidget* focus = c.prepare(*editor);
            focus->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == focus; })) << c.name;
            QPointer<NameListEditor> alive(editor);
            editorTitle = KeyLog::TitleOf(editor);
            held = HoldKeyOnServer(c.key, c.qtKey, [&] {
                if (alive && alive->isVisible()) namesAfter = alive->findChild<QListWidget*>(QStringLiteral("list"))->count();
            });
        });
        main->runCommand(Command::EditShopNames);
        ASSERT_TRUE(ran) << c.name;
        EXPECT_GE(held.presses, 10) << c.name;
        EXPECT_EQ(held.shown, c.shown) << c.name;
        std::vector<std::string> openAfter = c.openAfter;
        for (std::string& t : openAfter)
            if (t == kEditor) t = editorTitle;
        EXPECT_EQ(held.openAfter, openAfter) << c.name;
        EXPECT_EQ(namesAfter, c.namesAfter) << c.name;
        EXPECT_EQ(ReadAll(file), before) << c.name;
        EXPECT_EQ(shownChildren(), 1) << c.name << ": only the year list";
    }
}

TEST_F(HeldKeysOnX, TheRestoreQuestionStaysUnansweredAndTheLedgerUnchanged) {
    ASSERT_TRUE(backup::KeepVersion(folder.Path(), "2026度成績.TLR", backup::VersionReason::Deletion).Ok);
    WriteLedger(ledger(), {Visits()[0]});
    main->runCommand(Command::ShowYearList);
    const std::string before = ReadAll(ledger());
    QPointer<ChildWindow> backups = Open(Command::ShowBackups);
    ASSERT_TRUE(backups);
    auto* versions = backups->findChild<QTreeWidget*>(QStringLiteral("versionList"));
    ASSERT_GT(versions->topLevelItemCount(), 0);
    versions->setCurrentItem(versions->topLevelItem(0));
    auto* restore = backups->findChild<QPushButton*>(QStringLiteral("restoreButton"));
    ASSERT_TRUE(restore->isEnabled());
    restore->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == restore; }));
    const Held held = HoldKeyOnServer("Return", Qt::Key_Return);
    EXPECT_GE(held.presses, 10);
    EXPECT_EQ(held.shown, std::vector<std::string>{"【確認】"});
    EXPECT_EQ(held.openAfter, std::vector<std::string>{"【確認】"});
    EXPECT_EQ(ReadAll(ledger()), before);
    EXPECT_TRUE(backups);
}

}  // namespace
