// The help shipped with the program: a topic for every help context a window
// uses, in the Shift_JIS file the program reads, opened in the viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFontInfo>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <set>

#include "core/entry/NameListEdit.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/entry/EntryDialog.h"
#include "ui/frame/MainWindow.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/ChildWindow.h"

using namespace solbeck;

namespace {

// Both paths come from build definitions: the help file the program ships and reads, and the
// source text it is made from.
const std::string kShippedHelp = SOLBECK_HELP_FILE;
const std::string kHelpSource = SOLBECK_HELP_SOURCE;

// Objects queued with deleteLater are deleted first, then pending events run, so windows closed or
// replaced are gone before a test looks for children.
void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Every help context a window of the program uses: the frame's own, each child
// window's as it really opens, the entry window's and each name list's.
std::set<int> HelpContextsOfTheWindows(const TempFolder& tmp) {
    // The set starts with 2, the frame's own context, which no window is asked for here; a
    // std::set keeps each context once, however many windows share it.
    std::set<int> contexts = {2};
    // Child windows open as they would on a 1280 x 1024 screen; the size is set back to none at
    // the end of the function.
    MainWindow::setScreenSizeForTests(QSize(1280, 1024));
    {
        ScriptedDialogs dialogs;
        TestProgram program(tmp.Path());
        MainWindow main(program.context);
        main.show();
        Flush();
        // Each command opens a child window; their contexts are read only after the Flush below,
        // once every sub-window exists.
        for (Command command : {Command::ShowYearList, Command::ShowYearStats, Command::ShowMonthStats, Command::ShowWeekdayStats,
                             Command::ShowShopStats, Command::ShowMachineStats, Command::ShowEventStats,
                             Command::ShowRecommendation, Command::ShowBalanceSearch, Command::ShowYearBars,
                             Command::ShowMonthBars, Command::ShowBalanceGraph, Command::ShowOptions, Command::ShowAbout,
                             Command::ShowSpins, Command::ShowBorderTable})
            main.runCommand(command);
        // Each button labelled 色設定 is clicked, so the window it opens is in the sub-window list as
        // well.
        for (QPushButton* b : main.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("色設定")) b->click();
        Flush();
        // Only sub-windows that hold a ChildWindow count; qobject_cast gives null for any other
        // widget.
        for (QMdiSubWindow* sub : main.childArea()->subWindowList())
            if (auto* w = qobject_cast<ChildWindow*>(sub->widget())) contexts.insert(w->helpContext());
        // The entry window is a dialog, not a sub-window, so it is built here and asked for its
        // context directly.
        EntryDialog entry(program.context, main.document(), &main);
        contexts.insert(entry.helpContext());
        // The block ends here, so main, program and dialogs are destroyed in that order, before
        // the name lists are read.
        main.close();
    }
    // The name lists' contexts come from the table of name kinds, not from an open window.
    for (NameField kind : {NameField::Shop, NameField::Machine, NameField::Event})
        contexts.insert(names::KindOf(kind).HelpContext);
    contexts.erase(0);  // "none": the frame's topic is shown
    MainWindow::setScreenSizeForTests(std::nullopt);
    // Runs the deletions the closed windows queued, so nothing of the frame is left when the test
    // reads the help.
    Flush();
    return contexts;
}

}  // namespace

TEST(ShippedHelp, HasATopicForEveryHelpContextTheWindowsUse) {
    TempFolder tmp;
    // A fixed day makes the windows open the same way on every run; it is cleared once the
    // contexts are gathered.
    clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 10, 0});
    const std::set<int> contexts = HelpContextsOfTheWindows(tmp);
    clock_seam::SetFixedToday(std::nullopt);
    // 21 is the frame's context 2 plus the 20 window contexts.
    EXPECT_EQ(contexts.size(), 21u) << "the main window and 20 windows with a topic";
    for (int context : contexts) {
        // ReadTopic gives an empty optional when the file has no topic with that id, and the
        // ASSERT stops the test at the first missing one.
        const std::optional<std::string> topic = help::ReadTopic(kShippedHelp, help::TopicId(context));
        ASSERT_TRUE(topic) << "no topic " << help::TopicId(context);
        const QString text = Glass(*topic);
        // A replacement character in the text would mark bytes that did not convert.
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter)) << context;
        // A title line and some paragraphs of explanation.
        EXPECT_GT(text.indexOf(QLatin1Char('\n')), 0) << context;
        EXPECT_GT(text.size(), 150) << context;
    }
}

TEST(ShippedHelp, IsTheSourceTextInShiftJis) {
    const std::string shipped = ReadAll(kShippedHelp);
    const std::string source = ReadAll(kHelpSource);
    ASSERT_FALSE(shipped.empty());
    // ToUtf8 of the shipped file must equal the source, so equal bytes here would mean the file
    // was copied instead of converted.
    EXPECT_NE(shipped, source) << "converted, not copied";
    EXPECT_EQ(sjis::ToUtf8(shipped), source) << "every character survives the round trip";
    std::string back;
    // FromUtf8 reports false when the text holds a character it cannot write.
    EXPECT_TRUE(sjis::FromUtf8(source, back));
    EXPECT_EQ(back, shipped) << "the program's own codec gives the same bytes";
}

TEST(HelpViewer, OpensOnTheTopicListsEveryTopicAndJumps) {
    TempFolder data;  // no help of its own: the installed one is read
    // The data folder is searched first, then the folder of the installed file, as
    // TheDataFoldersHelpComesFirst shows.
    const help::HelpPlaces places{QString::fromStdString(data.Path()),
                                  QFileInfo(QString::fromStdString(kShippedHelp)).absolutePath()};
    const std::vector<help::Topic> topics = help::ReadTopics(kShippedHelp);
    ASSERT_GT(topics.size(), 18u);
    ScriptedDialogs dialogs;
    QWidget owner;
    owner.show();
    // Four contexts in turn, each shown through the same owner, so the second and later calls must
    // reuse the first viewer.
    for (int context : {2, 4, 12, 27}) {
        help::ShowTopic(&owner, dialogs, places, context);
        Flush();
        auto* viewer = owner.findChild<HelpViewer*>();
        ASSERT_TRUE(viewer);
        EXPECT_EQ(owner.findChildren<HelpViewer*>().size(), 1) << "one viewer, reused";
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(viewer->currentTopicId(), help::TopicId(context));
        const help::Topic* topic = nullptr;
        for (const help::Topic& t : topics)
            if (t.id == help::TopicId(context)) topic = &t;
        ASSERT_TRUE(topic);
        EXPECT_TRUE(viewer->windowTitle().contains(help::TopicTitle(*topic))) << viewer->windowTitle().toStdString();
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("page"));
        ASSERT_TRUE(page);
        // Only the first line of the body, trimmed, is looked for in the page.
        EXPECT_TRUE(page->toPlainText().contains(help::TopicBody(*topic).section(QLatin1Char('\n'), 0, 0).trimmed()))
            << context;
    }
    // No message at all: every one of the four topics was found.
    EXPECT_TRUE(dialogs.messages.empty());

    // The contents list every topic by its title; a click shows that topic.
    auto* viewer = owner.findChild<HelpViewer*>();
    auto* contents = viewer->findChild<QListWidget*>(QStringLiteral("contents"));
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->count(), static_cast<int>(topics.size()));
    for (int i = 0; i < contents->count(); ++i)
        EXPECT_EQ(contents->item(i)->text(), help::TopicTitle(topics[static_cast<std::size_t>(i)]));
    const int target = contents->count() - 1;
    // Scrolling first puts the last item inside the viewport, so the click below lands on it.
    contents->scrollToItem(contents->item(target));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(contents->item(target)).center());
    EXPECT_EQ(viewer->currentTopicId(), topics.back().id);
    EXPECT_TRUE(viewer->windowTitle().contains(help::TopicTitle(topics.back())));

    // Readable: a Japanese font of a comfortable size, a page that scrolls.
    auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("page"));
    EXPECT_GE(QFontInfo(page->font()).pixelSize(), 14);
    EXPECT_TRUE(QFontInfo(page->font()).family().startsWith(QStringLiteral("IPA"))) << QFontInfo(page->font()).family().toStdString();
    EXPECT_GE(viewer->width(), 600);
    EXPECT_GE(viewer->height(), 400);

    // Esc closes it.
    QPointer<HelpViewer> alive(viewer);
    QTest::keyClick(viewer, Qt::Key_Escape);
    Flush();
    EXPECT_FALSE(alive && alive->isVisible());
}

TEST(HelpViewer, TheDataFoldersHelpComesFirst) {
    TempFolder data;
    const help::HelpPlaces places{QString::fromStdString(data.Path()),
                                  QFileInfo(QString::fromStdString(kShippedHelp)).absolutePath()};
    // With no help file in the data folder, the installed one is used.
    EXPECT_EQ(help::HelpFilePath(places), QString::fromStdString(kShippedHelp));
    // Context 2 becomes the header [HID00000002]: the id is HID and the context written in eight
    // digits.
    WriteAll(data.File("ミレト.HLP"), sjis::S("[HID00000002]\r\n自分のヘルプ\r\n本文\r\n"));
    EXPECT_EQ(help::HelpFilePath(places), QString::fromStdString(data.File("ミレト.HLP")));
    ScriptedDialogs dialogs;
    QWidget owner;
    help::ShowTopic(&owner, dialogs, places, 2);
    auto* viewer = owner.findChild<HelpViewer*>();
    ASSERT_TRUE(viewer);
    // The viewer lists only the topics of the file it read, here one.
    EXPECT_EQ(viewer->topics().size(), 1u);
    EXPECT_TRUE(viewer->windowTitle().contains(QStringLiteral("自分のヘルプ")));
    // A topic the file does not have is said plainly.
    help::ShowTopic(&owner, dialogs, places, 12);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // For context 12 the message names HID00000012, the id the own file lacks.
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("HID00000012")));
}

// The command-line tools have topics of their own, reached by links from the
// CSV topic and the main topic; every link line of the shipped help names a
// topic that is there.
TEST(HelpViewer, LinksLeadToTheToolsTopics) {
    const std::vector<help::Topic> topics = help::ReadTopics(kShippedHelp);
    std::set<QString> titles;
    for (const help::Topic& t : topics) titles.insert(help::TopicTitle(t));
    for (const help::Topic& t : topics)
        for (const QString& line : help::TopicBody(t).split(QLatin1Char('\n')))
            if (line.startsWith(QStringLiteral("→"))) {
                EXPECT_TRUE(titles.count(line.mid(1).trimmed())) << t.id << ": " << line.toStdString();
            }

    TempFolder data;
    const help::HelpPlaces places{QString::fromStdString(data.Path()),
                                  QFileInfo(QString::fromStdString(kShippedHelp)).absolutePath()};
    ScriptedDialogs dialogs;
    QWidget owner;
    owner.show();
    // Each row gives the topic shown, the topic linked to and a word its title must hold.
    const struct {
        int from, to;
        const char* title;
    } links[] = {{44, 45, "solbeck-export"}, {44, 46, "solbeck-import"}, {2, 45, "solbeck-export"},
                 {2, 46, "solbeck-import"},  {45, 46, "solbeck-import"}, {46, 45, "solbeck-export"}};
    for (const auto& l : links) {
        help::ShowTopic(&owner, dialogs, places, l.from);
        auto* viewer = owner.findChild<HelpViewer*>();
        ASSERT_TRUE(viewer);
        auto* page = viewer->findChild<QTextBrowser*>(QStringLiteral("page"));
        const QString target = QString::fromStdString(help::TopicId(l.to));
        // The page's HTML must hold an anchor to #HID… of the target.
        EXPECT_TRUE(page->toHtml().contains(QStringLiteral("#") + target)) << l.from << " → " << l.to;
        // The signal a click on that link would send is emitted directly.
        emit page->anchorClicked(QUrl(QStringLiteral("#") + target));
        EXPECT_EQ(viewer->currentTopicId(), help::TopicId(l.to));
        EXPECT_TRUE(viewer->windowTitle().contains(QString::fromLatin1(l.title)))
            << viewer->windowTitle().toStdString();
    }
    EXPECT_TRUE(dialogs.messages.empty());
}
