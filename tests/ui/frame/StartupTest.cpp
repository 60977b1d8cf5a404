// The program as a Japanese desktop program: Qt's own dialogs and menus in
// Japanese, a data folder that cannot be locked refused with a reason, and a
// termination signal closing the main window the way the user would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <csignal>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "core/platform/Clock.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/Sjis.h"
#include "core/settings/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/frame/CommandLine.h"
#include "support/TestProgram.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/Startup.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/platform/Help.h"

using namespace solbeck;

namespace {

// Three rounds, because deleting a widget or closing a window may post further events or
// deleteLater calls. Sending the DeferredDelete events explicitly frees objects that a nested
// event loop would otherwise keep.
void Flush() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Captions the windows take over as they are: the version line, the
// about window's button, and technical names that stay Latin in Japanese too.
const std::set<QString> kLatinCaptions = {
    QStringLiteral("Version 1.20"), QStringLiteral("O K"), QStringLiteral("OK"), QStringLiteral("PDF"),
    QStringLiteral("HTML"),
};

// A caption of ASCII only that holds a letter: an English word on screen.
bool IsEnglish(QString text) {
    // Mnemonic ampersands are dropped, so "&Open" is read as "Open".
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    // Trailing colons, dots and ">" are chopped: "Look in:" is compared as "Look in", and "..."
    // becomes empty and counts as no word.
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('>')))
        text.chop(1);
    text = text.trimmed();
    // The exempt captions are matched only after trimming and chopping.
    if (kLatinCaptions.count(text) || text.startsWith(QLatin1Char('/'))) return false;  // a path is no word
    bool letter = false;
    for (QChar c : text) {
        // Any character above 0x7E means the caption is not English, so a caption with Japanese in
        // it returns false even if it holds Latin letters, such as a mnemonic "(N)".
        if (c.unicode() > 0x7E) return false;
        letter = letter || c.isLetter();
    }
    // ASCII with no letter, such as "12" or "-", is no word either.
    return letter;
}

// Every caption a user can see in the window: labels, buttons, group and tab
// titles, list headers, combo items, window titles, and the actions of the
// window's menus (shown or not).
std::vector<QString> EnglishCaptions(QWidget* root) {
    // Each finding reads "ClassName: caption", so a failure names the kind of widget that shows
    // the text.
    std::vector<QString> found;
    auto check = [&](const QString& where, const QString& text) {
        if (IsEnglish(text)) found.push_back(where + QStringLiteral(": ") + text);
    };
    // Every non-separator action counts, shown or not, since a menu is hidden until it pops up.
    auto menu = [&](QMenu* m) {
        for (QAction* a : m->actions())
            if (!a->isSeparator()) check(QStringLiteral("menu"), a->text());
    };
    // findChildren searches the whole tree. The root is put first so its own title is checked too.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        // Menus are handled before the visibility filter, because a menu that is not open would
        // fail it.
        if (auto* m = qobject_cast<QMenu*>(w)) {
            menu(m);
            continue;
        }
        // Hidden widgets, for example pages that are not shown, are skipped; the root is always
        // checked.
        if (w != root && !w->isVisibleTo(root)) continue;
        const QString where = QString::fromLatin1(w->metaObject()->className());
        if (w->isWindow()) check(where + QStringLiteral(" title"), w->windowTitle());
        // A sub-window's title and its system menu are checked explicitly.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            check(where + QStringLiteral(" title"), sub->windowTitle());
            if (sub->systemMenu()) menu(sub->systemMenu());
        }
        // Label text may be rich text; converting it to plain text keeps tags and entities from
        // counting as English letters.
        if (auto* l = qobject_cast<QLabel*>(w)) check(where, QTextDocumentFragment::fromHtml(l->text()).toPlainText());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            auto* tool = qobject_cast<QToolButton*>(w);
            // An icon-only tool button that has an icon shows no text, so its text is not checked.
            if (!(tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())) check(where, b->text());
        }
        if (auto* g = qobject_cast<QGroupBox*>(w)) check(where, g->title());
        if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i) check(where, t->tabText(i));
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) check(where, c->itemText(i));
        if (auto* e = qobject_cast<QLineEdit*>(w)) check(where + QStringLiteral(" placeholder"), e->placeholderText());
        // A header without a model has no captions to read.
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                check(where, h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString());
    }
    return found;
}

class JapaneseScreens : public ::testing::Test {
protected:
    // Once for the whole suite: the suite fails if InstallJapanese returns false.
    static void SetUpTestSuite() { ASSERT_TRUE(InstallJapanese(*QCoreApplication::instance())) << "qtbase_ja"; }
    void SetUp() override {
        // A fixed day and screen size make every window show the same content on each run.
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 10, 0});
        MainWindow::setScreenSizeForTests(QSize(1280, 1024));
        // Name tables and a ledger with one record on the fixed day, so the windows have data to
        // show.
        WriteAll(tmp.File("店名.TBL"), sjis::S("駅前店\r\n"));
        WriteAll(tmp.File("台名.TBL"), sjis::S("海物語\r\n"));
        WriteLedger(tmp.File("2026度成績.TLR"), {MakeRecord(2026, 5, 10, "駅前店", "海物語", 10000, 30000)});
    }
    void TearDown() override {
        // The QPointer is null if the window has already been freed, and deleting null does
        // nothing.
        if (main) main->close();
        delete main.data();
        Flush();
        // The seams go back to their defaults, so later tests are not affected.
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    void Report(const char* window, const std::vector<QString>& english) {
        for (const QString& s : english) ADD_FAILURE() << window << " shows English: " << s.toStdString();
    }
    TempFolder tmp;
    // tmp is declared first, so it is built before program and destroyed after it.
    TestProgram program{tmp.Path()};
    QPointer<MainWindow> main;
};

}  // namespace

TEST_F(JapaneseScreens, QtsOwnButtonsReadInJapanese) {
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* text;
    } rows[] = {
        {QDialogButtonBox::Cancel, "キャンセル"}, {QDialogButtonBox::Save, "保存"}, {QDialogButtonBox::Open, "開く"},
        {QDialogButtonBox::Close, "閉じる"},      {QDialogButtonBox::Yes, "はい"},  {QDialogButtonBox::No, "いいえ"},
    };
    // A button box outside any window; each added standard button takes Qt's own translated
    // caption.
    QDialogButtonBox box;
    for (const auto& r : rows) {
        QPushButton* b = box.addButton(r.button);
        QString text = b->text();
        text.remove(QLatin1Char('&'));
        // startsWith, so text that follows the word, such as a mnemonic letter left after removing
        // "&", does not fail the check.
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(r.text))) << text.toStdString();
    }
    // The type column of the file dialog's list.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(QString::fromStdString(tmp.Path()))), QStringLiteral("フォルダー"));
    // The save dialog as the program shows it: the real implementation of the
    // dialog seam, answered by closing it.
    FileDialogSpec spec;
    spec.title = QStringLiteral("年間情報ﾃｷｽﾄﾌｧｲﾙ作成");
    spec.filter = QStringLiteral("通常ﾃｷｽﾄ(*.txt)|*.txt");
    spec.initialDir = QString::fromStdString(tmp.Path());
    QStringList seen;
    // SaveFile blocks in the dialog's event loop, so the look is scheduled beforehand. It runs
    // inside that loop and finds the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (b->isVisible()) seen << b->text();
        for (const QString& s : EnglishCaptions(dialog)) ADD_FAILURE() << "save dialog shows English: " << s.toStdString();
        dialog->reject();
    });
    // The dialog was rejected, so SaveFile gives false.
    EXPECT_FALSE(TheDialogs().SaveFile(nullptr, spec));
    EXPECT_TRUE(seen.join(QLatin1Char(' ')).contains(QStringLiteral("キャンセル"))) << seen.join(QLatin1Char('|')).toStdString();
}

TEST_F(JapaneseScreens, EveryWindowSpeaksJapanese) {
    {
        // A check of the scanner itself: one English label and one Japanese label must give
        // exactly one finding.
        QWidget probe;
        new QLabel(QStringLiteral("Look in:"), &probe);
        new QLabel(QStringLiteral("ファイル名(&N):"), &probe);
        probe.show();
        EXPECT_EQ(EnglishCaptions(&probe).size(), 1u) << "the scan sees an English word";
    }
    ScriptedDialogs dialogs;
    main = new MainWindow(program.context);
    main->show();
    Flush();
    Report("main window", EnglishCaptions(main));
    for (Command command : {Command::ShowYearList, Command::ShowYearStats, Command::ShowMonthStats, Command::ShowWeekdayStats,
                             Command::ShowShopStats, Command::ShowMachineStats, Command::ShowEventStats,
                             Command::ShowRecommendation, Command::ShowBalanceSearch, Command::ShowYearBars,
                             Command::ShowMonthBars, Command::ShowBalanceGraph, Command::ShowOptions, Command::ShowAbout}) {
        // Each command opens its child window; Flush lets it finish showing before the next
        // command.
        main->runCommand(command);
        Flush();
    }
    // The colour settings are opened by the balance graph's button.
    for (QPushButton* b : main->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("色設定")) b->click();
    Flush();
    // The 14 windows of the commands above plus the colour settings window.
    EXPECT_EQ(main->childArea()->subWindowList().size(), 15) << "every child window open";
    Report("child windows", EnglishCaptions(main));

    // The modal windows, looked at while they run.
    for (Command command : {Command::EnterResult, Command::EditShopNames, Command::EditMachineNames,
                            Command::EditEventNames}) {
        bool looked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog) << static_cast<int>(command);
            Report("modal window", EnglishCaptions(dialog));
            // A field's own popup menu (undo, cut, paste ...).
            if (auto* edit = dialog->findChild<QLineEdit*>()) {
                // createStandardContextMenu returns a new menu owned by the caller; unique_ptr
                // frees it.
                std::unique_ptr<QMenu> popup(edit->createStandardContextMenu());
                Report("edit field menu", EnglishCaptions(popup.get()));
            }
            looked = true;
            dialog->reject();
        });
        main->runCommand(command);
        Flush();
        EXPECT_TRUE(looked) << static_cast<int>(command);
    }
    SetDialogs(nullptr);

    // Qt's own dialogs as the program opens them.
    QFileDialog save(main, QStringLiteral("保存"), QString::fromStdString(tmp.Path()), QStringLiteral("通常ﾃｷｽﾄ (*.txt)"));
    save.setAcceptMode(QFileDialog::AcceptSave);
    QPrinter printer;
    QPrintDialog print(&printer, main);
    QFontDialog font(main);
    QColorDialog colour(main);
    QMessageBox question(QMessageBox::Question, QStringLiteral("【確認】"), QStringLiteral("まだ入力しますか"),
                         QMessageBox::Yes | QMessageBox::No, main);
    QMessageBox note(QMessageBox::Information, QStringLiteral("【ヘルプ】"), QStringLiteral("ヘルプ"), QMessageBox::Ok, main);
    const std::pair<const char*, QDialog*> standard[] = {
        {"save dialog", &save}, {"print dialog", &print},      {"font dialog", &font},
        {"colour dialog", &colour}, {"question box", &question}, {"message box", &note},
    };
    for (const auto& [name, dialog] : standard) {
        dialog->show();
        Flush();
        Report(name, EnglishCaptions(dialog));
        // Each one is hidden before the next is shown.
        dialog->hide();
    }
}

TEST(SingleInstance, AFolderThatCannotBeLockedIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this function pointer. An ASSERT inside one returns only
        // from the lambda.
        void (*plant)(const std::string& lockPath);
        const char* reason;
    };
    const Case cases[] = {
        {"planted link", [](const std::string& p) { ASSERT_EQ(::symlink("/tmp/elsewhere", p.c_str()), 0); },
         "シンボリックリンク"},
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "通常のファイルではありません"},
        {"folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0700), 0); }, "通常のファイルではありません"},
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        TempFolder data;
        // The path is planted before the InstanceLock is made, so the lock meets it.
        c.plant(InstanceLock::LockPath(data.Path()));
        InstanceLock lock(data.Path());
        EXPECT_FALSE(CheckSingleInstance(lock)) << c.what;
        // Exactly one message, naming the folder, the case's reason and that the program cannot
        // start.
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
        const auto& m = dialogs.messages[0];
        EXPECT_EQ(m.caption, QStringLiteral("【ファイルＩ／Ｏエラー】")) << c.what;
        EXPECT_EQ(m.icon, MsgIcon::Error);
        EXPECT_TRUE(m.text.contains(QString::fromStdString(data.Path()))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QString::fromUtf8(c.reason))) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains(QStringLiteral("起動できません"))) << m.text.toStdString();
    }
    ScriptedDialogs dialogs;
    // A folder that does not exist is refused with a message of its own.
    InstanceLock missing("/nonexistent/solbeck/");
    EXPECT_FALSE(CheckSingleInstance(missing));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("フォルダがありません")));
}

TEST(ProgramCommandLine, FolderLedgerAndTheEndOfOptions) {
    using Outcome = CommandLine::Outcome;
    struct Case {
        QStringList args;
        Outcome outcome;
        const char* folder;
        const char* ledger;
    };
    // Option order does not matter and the last --folder wins. After "--" everything counts as a
    // ledger name, even "--help". An unknown option makes the outcome Wrong even next to --help,
    // as do a second ledger name, a --folder without a value and an empty argument.
    const Case cases[] = {
        {{}, Outcome::Start, "", ""},
        {{"--folder", "/srv/x"}, Outcome::Start, "/srv/x", ""},
        {{"--folder=/srv/y", "2026度成績.TLR"}, Outcome::Start, "/srv/y", "2026度成績.TLR"},
        {{"2026度成績.TLR", "--folder=/srv/y"}, Outcome::Start, "/srv/y", "2026度成績.TLR"},
        {{"--folder", "a", "--folder", "b"}, Outcome::Start, "b", ""},
        {{"--", "--help"}, Outcome::Start, "", "--help"},
        {{"--", "-x.TLR"}, Outcome::Start, "", "-x.TLR"},
        {{"--help", "--bogus"}, Outcome::Wrong, "", ""},
        {{"--version"}, Outcome::ShowVersion, "", ""},
        {{"-V"}, Outcome::ShowVersion, "", ""},
        {{"-h"}, Outcome::ShowHelp, "", ""},
        {{"--folder"}, Outcome::Wrong, "", ""},
        {{"--folder="}, Outcome::Wrong, "", ""},
        {{"--foldr", "x"}, Outcome::Wrong, "", ""},
        {{"a.TLR", "b.TLR"}, Outcome::Wrong, "", ""},
        {{""}, Outcome::Wrong, "", ""},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.args);
        const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.outcome, c.outcome) << what << ": " << parsed.error.toStdString();
        // Folder and ledger are checked only for cases that start the program.
        if (c.outcome != Outcome::Start) continue;
        EXPECT_EQ(parsed.folder, QString::fromUtf8(c.folder)) << what;
        EXPECT_EQ(parsed.ledgerFile, QString::fromUtf8(c.ledger)) << what;
    }
    // The exact text of the unknown-option error.
    EXPECT_EQ(ParseCommandLine({QStringLiteral("--foldr")}).error, QStringLiteral("不明なオプションです: --foldr"));
}

TEST(SingleInstance, ALedgerFileHandedOverByASecondStartArrivesWhole) {
    TempFolder runtime;
    // Kept here and restored at the end of the test, after the listener's block has closed and
    // freed it.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path()));
    {
        FrontRequestListener listener("handover-test");
        ASSERT_TRUE(listener.listening());
        QStringList opened;
        QObject::connect(&listener, &FrontRequestListener::ledgerFileRequested,
                         [&opened](const QString& path) { opened << path; });
        // Names a file manager may hand over: spaces, Japanese, a percent
        // sign, a line break.
        const QString paths[] = {QStringLiteral("/home/a b/収支/2026度成績.TLR"), QStringLiteral("/tmp/100%/x.TLR"),
                                 QStringLiteral("/tmp/two\nlines.TLR")};
        // The asker waits on its socket: it runs beside this thread's event loop.
        auto ask = [](const std::function<bool()>& asking) {
            std::atomic<bool> done = false;
            bool answered = false;
            std::thread second([&] {
                answered = asking();
                done = true;
            });
            while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            second.join();
            return answered;
        };
        for (const QString& path : paths) {
            EXPECT_TRUE(ask([&] { return AskRunningCopyToOpen("handover-test", path, 10000); })) << path.toStdString();
            ASSERT_FALSE(opened.isEmpty());
            // Each path arrives unchanged, with its spaces, Japanese, percent sign and line break.
            EXPECT_EQ(opened.back(), path);
        }
        // A plain second start still only brings the window to the front.
        EXPECT_TRUE(ask([] { return AskRunningCopyToFront("handover-test", 10000); }));
        // Still three: the plain front request hands over no ledger.
        EXPECT_EQ(opened.size(), 3);
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
}

TEST(Termination, EachSignalClosesTheMainWindowThroughOpenDialogsAndWritesTheSettings) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        TempFolder tmp;
        TestProgram program(tmp.Path());
        MainWindow::setScreenSizeForTests(QSize(1280, 1024));
        auto* window = new MainWindow(program.context);
        // Closing then frees the window, which the QPointer shows as null.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        Flush();
        QPointer<QWidget> mainWindow(window);
        TerminationWatcher watcher;
        // A termination signal is turned into CloseLikeTheUser on the main window.
        QObject::connect(&watcher, &TerminationWatcher::requested, [&mainWindow] { CloseLikeTheUser(mainWindow); });

        // A question inside a dialog, as the user may have left them open.
        QPointer<QDialog> outer = new QDialog(window);
        bool innerEnded = false;
        // Runs inside outer's exec loop. It schedules the signal first and then opens inner's own
        // exec, so the signal arrives with two modal loops nested.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [signalNumber] { ::raise(signalNumber); });
            QMessageBox inner(QMessageBox::Question, QStringLiteral("【確認】"), QStringLiteral("?"),
                              QMessageBox::Yes | QMessageBox::No, outer);
            inner.exec();
            innerEnded = true;
        });
        outer->exec();
        // The inner exec returned, so the close went through the open dialogs.
        EXPECT_TRUE(innerEnded) << signalNumber;
        // Up to 200 flushes, ending as soon as the window is gone.
        for (int i = 0; i < 200 && mainWindow; ++i) Flush();
        EXPECT_FALSE(mainWindow) << "the main window closed and was freed, signal " << signalNumber;
        delete mainWindow.data();  // never outlives the program context
        struct stat st {};
        // The settings are written into the program's folder on the way out.
        ASSERT_EQ(::stat(tmp.File(kSystemSettingsFile).c_str(), &st), 0) << signalNumber;
        EXPECT_EQ(st.st_size, 328) << signalNumber;
        MainWindow::setScreenSizeForTests(std::nullopt);
    }
}
