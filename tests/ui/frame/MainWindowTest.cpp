/*
 * Checks the main frame: the navigation tree's nodes, pictures, fonts and fit in its pane; how
 * each node's command opens a child window or a modal editor, or first asks for a year; help
 * topics, printing and text export; and the frame geometry read from and written back to the
 * 328-byte settings block. MainWindowTest gives each test a temporary data folder with a
 * TestProgram over it, a fixed today in 1999 and a 1024 x 768 screen, and undoes all three in
 * TearDown. A test writes its settings or ledger files first and then calls Start, which builds,
 * shows and flushes the frame. ScriptedDialogs records every file, print and message request
 * instead of showing it, so tests check those records and queue any answers in advance; an open or
 * save request with no queued answer comes back cancelled.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "ui/frame/MainWindow.h"
#include "ui/stats/LifetimeWindow.h"
#include "core/settings/Settings.h"
#include "core/storage/FileIo.h"
#include "ui/frame/Startup.h"
#include "ui/frame/TreeIcons.h"
#include "ui/platform/Help.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/stats/YearStatsWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "core/platform/InstanceLock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"

using namespace solbeck;

namespace {

// One expected row of the tree: icon is the TreePixmap index the node shows, and Command::None
// marks a group node that runs nothing.
struct NodeRow {
    const char* caption;
    const char* parent;  // nullptr: top level
    int icon;
    Command command;
};

// The navigation tree as the user sees it, top to bottom.
const NodeRow kTree[] = {
    {"登録", nullptr, 1, Command::None},
    {"成績入力", "登録", 2, Command::EnterResult},
    {"テーブル", "登録", 1, Command::None},
    {"店の名前", "テーブル", 3, Command::EditShopNames},
    {"台の名前", "テーブル", 4, Command::EditMachineNames},
    {"ｲﾍﾞﾝﾄ等", "テーブル", 5, Command::EditEventNames},
    {"年間リスト", nullptr, 6, Command::ShowYearList},
    {"年間情報", "年間リスト", 7, Command::ShowYearStats},
    {"月間情報", "年間リスト", 8, Command::ShowMonthStats},
    {"曜日情報", "年間リスト", 9, Command::ShowWeekdayStats},
    {"店別情報", "年間リスト", 10, Command::ShowShopStats},
    {"台別情報", "年間リスト", 11, Command::ShowMachineStats},
    {"ｲﾍﾞﾝﾄ別情報", "年間リスト", 12, Command::ShowEventStats},
    {"お勧め", "年間リスト", 13, Command::ShowRecommendation},
    {"収支検索", "年間リスト", 14, Command::ShowBalanceSearch},
    {"グラフ", "年間リスト", 1, Command::None},
    {"年間", "グラフ", 15, Command::ShowYearBars},
    {"月間", "グラフ", 16, Command::ShowMonthBars},
    {"月間収支", "グラフ", 17, Command::ShowBalanceGraph},
    {"ﾃｷｽﾄ作成", "年間リスト", 18, Command::ExportText},
    {"便利機能", nullptr, 1, Command::None},
    {"時間と時給", "便利機能", 24, Command::ShowTimeStats},
    {"カレンダー", "便利機能", 25, Command::ShowCalendar},
    {"生涯収支", "便利機能", 26, Command::ShowLifetime},
    {"CSV書き出し", "便利機能", 27, Command::ExportCsv},
    {"Excel書き出し", "便利機能", 30, Command::ExportWorkbook},
    {"CSV読み込み", "便利機能", 28, Command::ImportCsv},
    {"バックアップ", "便利機能", 29, Command::ShowBackups},
    {"期待値", "便利機能", 7, Command::ShowSpins},
    {"ボーダー表", "便利機能", 11, Command::ShowBorderTable},
    {"印刷", nullptr, 19, Command::Print},
    {"ｵﾌﾟｼｮﾝ", nullptr, 20, Command::ShowOptions},
    {"ﾍﾙﾌﾟ", nullptr, 21, Command::ShowHelp},
    {"ﾊﾞｰｼﾞｮﾝ", "ﾍﾙﾌﾟ", 22, Command::ShowAbout},
    {"終了", nullptr, 23, Command::Exit},
};

// The windows that read the loaded year, by object name, with the node that opens each.
const std::pair<const char*, const char*> kYearWindows[] = {
    {"年間情報", "yearStatsWindow"},   {"月間情報", "monthStatsWindow"},     {"曜日情報", "weekdayStatsWindow"},
    {"店別情報", "shopStatsWindow"},   {"台別情報", "machineStatsWindow"},   {"ｲﾍﾞﾝﾄ別情報", "eventStatsWindow"},
    {"お勧め", "recommendationWindow"}, {"収支検索", "balanceSearchWindow"}, {"年間", "yearBarsWindow"},
    {"月間", "monthBarsWindow"},       {"月間収支", "balanceGraphWindow"},
};

// Encodes v as four little-endian bytes, going through uint32 so negative values keep their
// two's-complement bits; for example 640 (0x280) becomes 0x80, 0x02, 0x00, 0x00.
std::string LE32(std::int32_t v) {
    std::string b(4, '\0');
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}

// Reverses LE32: bytes are read from off+3 down to off, so the highest byte ends up shifted
// furthest left; off must leave four bytes in b.
std::int32_t ReadLE32(const std::string& b, std::size_t off) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(b[off + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(u);
}

// Fixture order matters: tmp and dialogs are built before program, and main is always reset before
// program in TearDown so the frame never outlives the context it was built on.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TestProgram>(tmp.Path());
        // With today fixed in 1999, the frame's start opens 1999度成績.TLR, which
        // StartOpensTheCurrentYearsListWithoutADialog checks.
        clock_seam::SetFixedToday(clock_seam::LocalDate{1999, 5, 10, 1});
        // A 1024 x 768 screen gives the default 843 x 646 frame, centred at (90, 61), that several
        // tests expect.
        MainWindow::setScreenSizeForTests(QSize(1024, 768));
    }
    void TearDown() override {
        // The frame goes first and its deferred deletions are flushed before the screen size and
        // date overrides are cleared.
        main.reset();
        Flush();
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    static void Flush() {
        // Deferred deletions are sent explicitly because processEvents alone does not run
        // deleteLater requests, so closed windows would still be found by findChild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Tolmira.INI in use, with the given lines of [Main].
    void Ini(const std::string& mainLines) {
        WriteAll(tmp.File(kIniFile), "[Main]\r\nUtilizationINIFile=1\r\n" + mainLines);
    }
    // DefaultShowView=0 keeps the year list closed at start, so Children() starts at 0 and year
    // commands must ask for a ledger.
    void NoYearListAtStart() { Ini("DefaultShowView=0\r\n"); }
    void Start() {
        main = std::make_unique<MainWindow>(program->context);
        main->show();
        Flush();
    }
    QTreeWidget* Tree() const { return main->findChild<QTreeWidget*>(QStringLiteral("tree")); }
    QWidget* TreePane() const { return main->findChild<QWidget*>(QStringLiteral("treePane")); }
    YearListWindow* YearList() const { return main->findChild<YearListWindow*>(QStringLiteral("yearListWindow")); }
    // Searches in tree order and returns the first node with the caption; on a miss it records a
    // failure and returns nullptr, so callers assert before use.
    QTreeWidgetItem* Node(const QString& caption) {
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->text(0) == caption) return *it;
        ADD_FAILURE() << "no node " << caption.toStdString();
        return nullptr;
    }
    // Scrolls the node into view before clicking the centre of its row, because a row outside the
    // viewport cannot be hit; the flush lets any window the command opens appear before the caller
    // checks.
    void Click(const QString& caption) {
        QTreeWidgetItem* item = Node(caption);
        ASSERT_TRUE(item);
        QTreeWidget* tv = Tree();
        tv->scrollToItem(item);
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, tv->visualItemRect(item).center());
        Flush();
    }
    // Counts every sub-window in the child area, minimised ones included.
    int Children() const { return static_cast<int>(main->childArea()->subWindowList().size()); }
    // Empty when no child window is active.
    QString ActiveName() const { return main->activeChild() ? main->activeChild()->objectName() : QString(); }
    std::string Block() const { return ReadAll(tmp.File(kSystemSettingsFile)); }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    std::unique_ptr<TestProgram> program;  // outlives main
    std::unique_ptr<MainWindow> main;
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    // Only the pointer is kept, so the counter variable must outlive the filter.
    explicit PaintCounter(int* count) : count_(count) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++*count_;
        // Counts without consuming: the paint still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    int* count_;
};

}  // namespace

// Both locks use the same data folder name, so the second cannot be acquired; the first passes
// with no message, the second is refused with exactly one error note.
TEST(Startup, SecondStartIsRefusedWithTheUsageNote) {
    ScriptedDialogs dialogs;
    TempFolder data;
    const std::string name = data.Path();
    InstanceLock first(name);
    ASSERT_TRUE(first.Acquired());
    EXPECT_TRUE(CheckSingleInstance(first));
    EXPECT_TRUE(dialogs.messages.empty());

    InstanceLock second(name);
    EXPECT_FALSE(CheckSingleInstance(second));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("ソルベックは二重起動できません！"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【使用上の注意】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
}

// Items are collected in the iterator's top-to-bottom order and compared row by row with kTree, so
// a node moved, added or dropped shifts every later row.
TEST_F(MainWindowTest, TreeHoldsEveryNodeWithItsCaptionNestingAndPicture) {
    Start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ソルベック"));
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it) items.push_back(*it);
    ASSERT_EQ(items.size(), std::size(kTree));
    // Every node's selected picture is picture 0, whatever its normal picture is.
    const QImage selected = TreePixmap(0).toImage();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const NodeRow& row = kTree[i];
        QTreeWidgetItem* item = items[i];
        EXPECT_EQ(item->text(0), QString::fromUtf8(row.caption)) << i;
        EXPECT_EQ(item->parent() ? item->parent()->text(0) : QString(), row.parent ? QString::fromUtf8(row.parent) : QString())
            << row.caption;
        EXPECT_EQ(MainWindow::iconIndexOf(item), row.icon) << row.caption;
        EXPECT_EQ(MainWindow::commandOf(item), row.command) << row.caption;
        // For command nodes the command's own picture, used elsewhere for window icons, must match
        // the node's.
        if (row.command != Command::None) {
            EXPECT_EQ(MainWindow::iconOf(row.command), row.icon) << row.caption;
        }
        QIcon icon = item->icon(0);
        EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage(), TreePixmap(row.icon).toImage()) << row.caption;
        EXPECT_EQ(icon.pixmap(16, 16, QIcon::Selected).toImage(), selected) << row.caption;
        EXPECT_TRUE(item->isExpanded() || item->childCount() == 0) << "fully expanded by default";
    }
    // Every picture differs from every other.
    for (int a = 0; a < kTreeIconCount; ++a)
        for (int b = a + 1; b < kTreeIconCount; ++b) EXPECT_NE(TreePixmap(a).toImage(), TreePixmap(b).toImage()) << a << "/" << b;
    EXPECT_EQ(Tree()->indentation(), 19);
    EXPECT_EQ(Tree()->height(), TreePane()->height()) << "fills a pane taller than 405";
    EXPECT_TRUE(Tree()->font().bold());
    EXPECT_EQ(Tree()->font().pointSize(), 10);
    EXPECT_EQ(QFontInfo(Tree()->font()).family(), QStringLiteral("IPAPGothic")) << "ＭＳ Ｐゴシック";
    EXPECT_EQ(main->font().pixelSize(), 12);
    EXPECT_EQ(TreePane()->width(), 149);
}

TEST_F(MainWindowTest, EveryNodeShowsWholeInThePane) {
    // Rows of 16 pixels: the classic 25 rows fit 405 pixels. At the default
    // size the whole open tree fits; at the classic 242 x 500 the group of this
    // program's own commands starts closed so that the rest fits.
    struct Case {
        const char* name;
        // Zero width and height mean no settings block is written and the frame takes its default
        // size.
        std::int32_t width, height;  // 0: the default size
        bool extrasOpen;
    } cases[] = {{"default size", 0, 0, true}, {"classic size", 242, 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.width > 0) {
            // A zeroed 328-byte block with only the keep-size byte set; offset 12 holds the height
            // and 16 the width, the same places ClosingWritesTheBlockWithTheGeometry reads them
            // back from.
            std::string b(328, '\0');
            b[1] = 1;  // keep the size
            b.replace(12, 4, LE32(c.height));
            b.replace(16, 4, LE32(c.width));
            WriteAll(tmp.File(kSystemSettingsFile), b);
        }
        NoYearListAtStart();
        Start();
        EXPECT_EQ(Node(QStringLiteral("便利機能"))->isExpanded(), c.extrasOpen);
        EXPECT_EQ(TreePane()->width(), 149);
        const QRect view = Tree()->viewport()->rect();
        // The pane's bottom-right corner in viewport coordinates, so each row is checked against
        // the visible pane and not only against the tree, which may be taller.
        const QPoint pane = Tree()->viewport()->mapFrom(TreePane(), TreePane()->rect().bottomRight());
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
            const QRect r = Tree()->visualItemRect(*it);
            // Rows inside a collapsed group have an empty rectangle and are skipped.
            if (r.isEmpty()) continue;  // in a closed group
            EXPECT_EQ(r.height(), 16) << (*it)->text(0).toStdString();
            EXPECT_TRUE(view.contains(r) && r.bottom() <= pane.y()) << (*it)->text(0).toStdString();
            // The caption ends inside the view.
            const int textEnd = r.left() + Tree()->iconSize().width() + 8 +
                                QFontMetrics(Tree()->font()).horizontalAdvance((*it)->text(0));
            EXPECT_LE(textEnd, view.right()) << (*it)->text(0).toStdString();
        }
        EXPECT_FALSE(Tree()->verticalScrollBar()->isVisible());
        EXPECT_FALSE(Tree()->horizontalScrollBar()->isVisible());
        // The frame is rebuilt for each case so the next Start reads that case's block.
        main.reset();
        Flush();
    }
}

TEST_F(MainWindowTest, StartOpensTheCurrentYearsListWithoutADialog) {
    Start();
    EXPECT_TRUE(dialogs.opens.empty());
    ASSERT_TRUE(YearList());
    // The ledger of the fixed year, inside the data folder, is chosen without any open dialog.
    EXPECT_EQ(main->openDialogFileName(), QString::fromStdString(tmp.Path()) + QStringLiteral("1999度成績.TLR"));
    EXPECT_EQ(ActiveName(), QStringLiteral("yearListWindow"));
}

TEST_F(MainWindowTest, GroupNodesDoNothing) {
    NoYearListAtStart();
    Start();
    for (const char* group : {"登録", "テーブル", "グラフ"}) {
        Click(QString::fromUtf8(group));
        EXPECT_EQ(Children(), 0) << group;
    }
    EXPECT_TRUE(dialogs.opens.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    // The last group clicked stays the current item even though it ran nothing.
    EXPECT_EQ(Tree()->currentItem()->text(0), QStringLiteral("グラフ"));
}

TEST_F(MainWindowTest, CommandsNeedingAYearAskForOneAndACancelOpensNothing) {
    NoYearListAtStart();
    Start();
    // kTree rows 6 to 19 are 14 nodes; skipping the グラフ group leaves 13 commands, each asking once
    // for a year, which is the 13 checked below.
    for (int i = 6; i < 20; ++i) {  // 年間リスト .. ﾃｷｽﾄ作成
        if (kTree[i].command == Command::None) continue;
        Click(QString::fromUtf8(kTree[i].caption));
        EXPECT_EQ(Children(), 0) << kTree[i].caption;
    }
    // No answers were queued, so every open dialog was cancelled and no window opened.
    ASSERT_EQ(dialogs.opens.size(), 13u);
    const FileDialogSpec& od = dialogs.opens[0];
    EXPECT_EQ(od.title, QStringLiteral("年間データを開く"));
    EXPECT_EQ(od.filter, QStringLiteral("年間成績ファイル|????度成績.TLR|全てのファイル|*.*"));
    EXPECT_EQ(od.defaultExt, QStringLiteral("TLR"));
    EXPECT_TRUE(od.mustExist);
    EXPECT_EQ(od.initialDir, QString::fromStdString(tmp.Path()));
    EXPECT_TRUE(od.fileName.isEmpty());
    // ﾃｷｽﾄ作成 is in the range, but with its year cancelled it never reaches the save dialog.
    EXPECT_TRUE(dialogs.saves.empty()) << "the export stops with the cancelled year";
}

TEST_F(MainWindowTest, EveryYearCommandOpensItsOwnWindowOnce) {
    NoYearListAtStart();
    Start();
    const QString ledger = QString::fromStdString(tmp.File("1998度成績.TLR"));
    // The queued answer is used by the first open dialog, the one 年間情報 raises.
    dialogs.openAnswers.push_back(ledger);
    Click(QStringLiteral("年間情報"));
    ASSERT_TRUE(YearList()) << "the chosen year is loaded first";
    EXPECT_EQ(main->openDialogFileName(), ledger);
    EXPECT_EQ(ActiveName(), QStringLiteral("yearStatsWindow"));

    Click(QStringLiteral("年間リスト"));
    EXPECT_EQ(ActiveName(), QStringLiteral("yearListWindow"));
    for (auto [caption, name] : kYearWindows) {
        Click(QString::fromUtf8(caption));
        EXPECT_EQ(ActiveName(), QString::fromUtf8(name)) << caption;
        EXPECT_FALSE(main->activeChild()->windowIcon().isNull()) << caption;
    }
    // 12 windows: the year list plus the 11 of kYearWindows.
    EXPECT_EQ(Children(), 12);
    EXPECT_EQ(dialogs.opens.size(), 1u) << "the open year is used without asking again";

    // A minimised window is restored and raised, not created again.
    QMdiSubWindow* year = nullptr;
    for (QMdiSubWindow* sub : main->childArea()->subWindowList())
        if (qobject_cast<YearStatsWindow*>(sub->widget())) year = sub;
    ASSERT_TRUE(year);
    // Minimised, then clicked again: the count stays 12 and the existing window comes back
    // restored and active.
    year->showMinimized();
    Flush();
    Click(QStringLiteral("年間情報"));
    EXPECT_EQ(Children(), 12);
    EXPECT_FALSE(year->isMinimized());
    EXPECT_EQ(ActiveName(), QStringLiteral("yearStatsWindow"));
}

namespace {
class SizedChild : public ChildWindow {
public:
    SizedChild() : ChildWindow(QStringLiteral("Sized"), 0) { resize(300, 200); }
};
}  // namespace

TEST_F(MainWindowTest, ChildWindowKeepsItsOwnSizeInTheFrame) {
    NoYearListAtStart();
    Start();
    QPointer<SizedChild> ref;
    // ref starts null, so showChild creates the window and stores it in ref; a second call with
    // ref set returns the same window.
    main->showChild(ref, 20);
    Flush();
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->size(), QSize(300, 200));
    EXPECT_EQ(main->showChild(ref, 20), ref.data()) << "one instance";
    EXPECT_EQ(Children(), 1);
}

TEST_F(MainWindowTest, EntryAndNameListEditorsAreModalAndNewEachTime) {
    NoYearListAtStart();
    Start();
    struct Seen {
        QString kind;
        int value = -99;
        bool icon = false;
    };
    std::vector<Seen> seen;
    // Queued with singleShot before each Click, it runs inside the modal dialog's own event loop,
    // records which dialog it was, its record index or list kind, and whether it has an icon, then
    // closes it so the Click returns.
    auto closeModal = [&] {
        QWidget* w = QApplication::activeModalWidget();
        Seen s;
        if (auto* in = qobject_cast<EntryDialog*>(w)) s = {QStringLiteral("entry"), in->RecordIndex, !in->windowIcon().isNull()};
        if (auto* ta = qobject_cast<NameListEditor*>(w)) s = {QStringLiteral("names"), static_cast<int>(ta->Kind), !ta->windowIcon().isNull()};
        seen.push_back(s);
        if (w) w->close();
    };
    // 成績入力 comes twice to show that each click builds a fresh dialog.
    for (const char* caption : {"成績入力", "店の名前", "台の名前", "ｲﾍﾞﾝﾄ等", "成績入力"}) {
        QTimer::singleShot(0, closeModal);
        Click(QString::fromUtf8(caption));
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].kind, QStringLiteral("entry"));
    // RecordIndex -1 marks a new record.
    EXPECT_EQ(seen[0].value, -1) << "a new record";
    // The three name-list editors come in node order with kinds 0, 1 and 2.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(seen[static_cast<std::size_t>(k + 1)].kind, QStringLiteral("names"));
        EXPECT_EQ(seen[static_cast<std::size_t>(k + 1)].value, k);
    }
    for (const Seen& s : seen) EXPECT_TRUE(s.icon);
    // No dialog object remains under the frame once closed.
    EXPECT_EQ(main->findChildren<EntryDialog*>().size(), 0) << "freed after use";
    EXPECT_EQ(main->findChildren<NameListEditor*>().size(), 0);
    EXPECT_EQ(Children(), 0);
}

TEST_F(MainWindowTest, EnterRunsTheSelectedNodeAndOtherKeysMoveInTheTree) {
    NoYearListAtStart();
    Start();
    QTreeWidget* tv = Tree();
    tv->setCurrentItem(Node(QStringLiteral("ﾍﾙﾌﾟ")));
    // The tree is fully expanded, so Down from ﾍﾙﾌﾟ lands on its child ﾊﾞｰｼﾞｮﾝ without running it.
    QTest::keyClick(tv, Qt::Key_Down);
    Flush();
    EXPECT_EQ(tv->currentItem()->text(0), QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    EXPECT_EQ(Children(), 0) << "moving runs nothing";
    QTest::keyClick(tv, Qt::Key_Return);
    Flush();
    EXPECT_EQ(ActiveName(), QStringLiteral("aboutDialog"));
    tv->setCurrentItem(Node(QStringLiteral("ｵﾌﾟｼｮﾝ")));
    // The keypad Enter runs the current node just as Return does.
    QTest::keyClick(tv, Qt::Key_Enter);
    Flush();
    EXPECT_EQ(ActiveName(), QStringLiteral("optionsDialog"));
    // Two children: the about window and the options window.
    EXPECT_EQ(Children(), 2);
    EXPECT_TRUE(dialogs.opens.empty()) << "options and version need no year";
}

TEST_F(MainWindowTest, HelpJumpsToTheActiveWindowsTopic) {
    NoYearListAtStart();
    Start();
    // Empty when no message has been shown yet.
    auto lastText = [&] { return dialogs.messages.empty() ? QString() : dialogs.messages.back().text; };
    Click(QStringLiteral("ﾍﾙﾌﾟ"));
    // With no help file present, the message names the topic and the help file it looked for.
    EXPECT_TRUE(lastText().contains(QStringLiteral("HID00000002"))) << lastText().toStdString();
    EXPECT_TRUE(lastText().contains(QStringLiteral("ミレト.HLP")));
    Click(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    Click(QStringLiteral("ﾍﾙﾌﾟ"));
    // The about window is active but has no help context, so the frame's own topic is used.
    EXPECT_TRUE(lastText().contains(QStringLiteral("HID00000002"))) << "the about window has no help context";
    // The options window becomes active, so the next help request uses its topic.
    Click(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    // With a help file holding the topic, the viewer opens on it.
    WriteAll(tmp.File("ミレト.HLP"), "[HID00000016]\r\n\x83\x49\x83\x76\x83\x56\x83\x87\x83\x93\r\n");
    const std::size_t messagesBefore = dialogs.messages.size();
    Click(QStringLiteral("ﾍﾙﾌﾟ"));
    auto* viewer = main->findChild<HelpViewer*>();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentTopicId(), "HID00000016");
    EXPECT_TRUE(viewer->windowTitle().contains(QStringLiteral("オプション"))) << viewer->windowTitle().toStdString();
    // When the viewer opens, no message is shown.
    EXPECT_EQ(dialogs.messages.size(), messagesBefore);
}

TEST_F(MainWindowTest, PrintNeedsAnActiveChildAndACancelPrintsNothing) {
    NoYearListAtStart();
    Start();
    // With no active child there is nothing to print, so no print dialog is asked for.
    Click(QStringLiteral("印刷"));
    EXPECT_EQ(dialogs.prints, 0) << "no child window, no print dialog";
    Click(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    // A false answer is a cancelled print dialog; the later true answer, with printToPdf set,
    // prints to that PDF file.
    dialogs.printAnswers.push_back(false);
    Click(QStringLiteral("印刷"));
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_TRUE(dialogs.opens.empty()) << "printing needs no year";
    const std::string pdf = tmp.File("page.pdf");
    dialogs.printToPdf = QString::fromStdString(pdf);
    dialogs.printAnswers.push_back(true);
    Click(QStringLiteral("印刷"));
    EXPECT_EQ(dialogs.prints, 2);
    EXPECT_GT(FileIo::FileSize(pdf), 0u) << "a picture of the window on one page";
}

TEST_F(MainWindowTest, TextExportAsksForAFileForTheActiveWindow) {
    // The year list is active, so the export asks for a file at once without asking for a year.
    Start();  // the year list opens at start
    Click(QStringLiteral("ﾃｷｽﾄ作成"));
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].defaultExt, QStringLiteral("TXT"));
    EXPECT_TRUE(dialogs.saves[0].overwritePrompt);
    EXPECT_EQ(dialogs.saves[0].filter,
              QStringLiteral("通常ﾃｷｽﾄ(*.txt)|*.txt|ｴｸｾﾙ ｶﾝﾏﾃｷｽﾄ(*.csv)|*.csv|ﾜｰﾄﾞ文章(*.doc)|*.doc|全てのﾌｧｲﾙ(*.*)|*.*"));
    EXPECT_TRUE(dialogs.opens.empty());
}

TEST_F(MainWindowTest, SizeRuleAtTheTwoScreenSizes) {
    // An 800 x 600 screen opens the frame maximised.
    MainWindow::setScreenSizeForTests(QSize(800, 600));
    Start();
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized) << "800 x 600 opens maximised";
    main.reset();
    Flush();

    MainWindow::setScreenSizeForTests(QSize(1024, 768));
    Start();
    EXPECT_FALSE(main->windowState() & Qt::WindowMaximized);
    // 843 x 646 centred on 1024 x 768 gives (90, 61).
    EXPECT_EQ(main->size(), QSize(843, 646));
    EXPECT_EQ(main->pos(), QPoint((1024 - 843) / 2, (768 - 646) / 2)) << "centred";
    EXPECT_EQ(TreePane()->width(), 149);

    // 803 x 603 no longer maximises, though 800 x 600 does.
    MainWindow::setScreenSizeForTests(QSize(803, 603));
    main.reset();
    Flush();
    Start();
    EXPECT_FALSE(main->windowState() & Qt::WindowMaximized) << "just above 802 x 602";
}

// With all three keep flags at 1, the kept position, size and tree width are used even on the 800
// x 600 screen that would otherwise maximise.
TEST_F(MainWindowTest, KeptPositionSizeAndTreeWidthComeFromTheBlock) {
    SystemSettings s = DefaultSystemSettings();
    s.KeepMainPosition = 1;
    s.KeepMainSize = 1;
    s.KeepTreeWidth = 1;
    s.MainLeft = 30;
    s.MainTop = 20;
    s.MainWidth = 700;
    s.MainHeight = 520;
    s.TreeWidth = 200;
    ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
    MainWindow::setScreenSizeForTests(QSize(800, 600));
    Start();
    EXPECT_FALSE(main->windowState() & Qt::WindowMaximized) << "a kept size wins over the screen rule";
    EXPECT_EQ(main->pos(), QPoint(30, 20));
    EXPECT_EQ(main->size(), QSize(700, 520));
    EXPECT_EQ(TreePane()->width(), 200);
}

// Keep flags of 2, 255 and 3 are all ignored, so the defaults of the 1024 x 768 screen apply.
TEST_F(MainWindowTest, KeepFlagsCountOnlyWhenExactlyOne) {
    SystemSettings s = DefaultSystemSettings();
    s.KeepMainPosition = 2;
    s.KeepMainSize = 255;
    s.KeepTreeWidth = 3;
    s.MainLeft = 5;
    s.MainTop = 5;
    s.MainWidth = 300;
    s.MainHeight = 300;
    s.TreeWidth = 50;
    ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
    Start();
    EXPECT_EQ(main->size(), QSize(843, 646));
    EXPECT_EQ(main->pos(), QPoint((1024 - 843) / 2, (768 - 646) / 2));
    EXPECT_EQ(TreePane()->width(), 149);
}

// Extreme, zero and negative values, including INT32_MIN and INT32_MAX, must still leave a frame
// whose corner is on screen and whose size and tree pane are usable.
TEST_F(MainWindowTest, DamagedBlockKeepsTheWindowOnScreenAndUsable) {
    struct Case {
        std::int32_t left, top, width, height, tree;
    } cases[] = {
        {-100000, 90000, 843, 630, 149},
        {2147483647, -2147483647 - 1, 0, 0, -5},
        {1000, 700, -50, 2147483647, 2147483647},
        {-800, -10, 100000, 100000, 0},
    };
    for (const Case& c : cases) {
        std::string b(328, '\0');
        // Bytes 0 to 2 are the keep flags, all set; then left at 4, top at 8, height at 12, width
        // at 16 and tree width at 20.
        b[0] = b[1] = b[2] = 1;
        b.replace(4, 4, LE32(c.left));
        b.replace(8, 4, LE32(c.top));
        b.replace(12, 4, LE32(c.height));
        b.replace(16, 4, LE32(c.width));
        b.replace(20, 4, LE32(c.tree));
        WriteAll(tmp.File(kSystemSettingsFile), b);
        Start();
        const QRect screen(0, 0, 1024, 768);
        const QRect g = main->frameGeometry();
        EXPECT_TRUE(screen.contains(g.topLeft())) << c.left << "," << c.top;
        EXPECT_GE(g.width(), MainWindow::kDefaultWidth);
        EXPECT_LE(main->width(), 1024);
        EXPECT_LE(main->height(), 768);
        EXPECT_GT(TreePane()->width(), 0);
        main.reset();
        Flush();
    }
}

TEST_F(MainWindowTest, ClosingWritesTheBlockWithTheGeometry) {
    // No block exists before the first start, so the one read afterwards was written by closing.
    ASSERT_FALSE(std::filesystem::exists(tmp.File(kSystemSettingsFile)));
    Start();
    main->move(40, 50);
    main->resize(900, 640);
    Flush();
    ASSERT_TRUE(YearList());
    // Closing the frame also closes its children and writes the block.
    main->close();
    Flush();
    EXPECT_FALSE(YearList()) << "the children close with the frame";
    const std::string b = Block();
    ASSERT_EQ(b.size(), 328u);
    // Left, top, height, width and tree width are read back from offsets 4, 8, 12, 16 and 20.
    EXPECT_EQ(ReadLE32(b, 4), 40);
    EXPECT_EQ(ReadLE32(b, 8), 50);
    EXPECT_EQ(ReadLE32(b, 12), 640);
    EXPECT_EQ(ReadLE32(b, 16), 900);
    EXPECT_EQ(ReadLE32(b, 20), 149);
    EXPECT_EQ(b[0], 0) << "the Keep flags stay as they were";
    EXPECT_EQ(b.substr(76, 13), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E");

    // The next start with the flags set finds the window where it was left.
    std::string kept = b;
    // Setting the first two flags lets the next start take the position and size it saved.
    kept[0] = kept[1] = 1;
    WriteAll(tmp.File(kSystemSettingsFile), kept);
    Start();
    EXPECT_EQ(main->pos(), QPoint(40, 50));
    EXPECT_EQ(main->size(), QSize(900, 640));
}

TEST_F(MainWindowTest, ExitCommandClosesAndReplacesAnOddSizedBlock) {
    // A block one byte short of 328 is ignored at start and replaced by a full one when 終了 closes
    // the frame.
    WriteAll(tmp.File(kSystemSettingsFile), std::string(327, '\x01'));
    NoYearListAtStart();
    Start();
    EXPECT_EQ(main->size(), QSize(843, 646)) << "the odd-sized block is ignored";
    Click(QStringLiteral("終了"));
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(Block().size(), 328u);
}

TEST_F(MainWindowTest, TreeSettingsFromTheSettingsFile) {
    // Each key turns one tree default off or changes it: no expansion, font size 14, not bold,
    // height 300, no root decoration, no icons, and no year list at start.
    Ini("DefaultShowView=0\r\nTreeFullExpand=0\r\nTreeFontSize=14\r\nTreeFontStyle=0\r\nTreeHeight=300\r\n"
        "TreeShowRoot=0\r\nTreeShowIcons=0\r\n");
    Start();
    QTreeWidget* tv = Tree();
    EXPECT_FALSE(Node(QStringLiteral("登録"))->isExpanded());
    EXPECT_EQ(tv->font().pointSize(), 14);
    EXPECT_FALSE(tv->font().bold());
    EXPECT_EQ(tv->height(), 300);
    EXPECT_FALSE(tv->rootIsDecorated());
    EXPECT_TRUE(Node(QStringLiteral("終了"))->icon(0).isNull());
    EXPECT_FALSE(YearList());
}

TEST_F(MainWindowTest, JunkTreeSettingsGiveAUsableTree) {
    // An overflowing font size and a negative height are brought into range: height at least
    // kMinTreeHeight, point size between 1 and 200.
    Ini("DefaultShowView=0\r\nTreeFontSize=99999999999\r\nTreeHeight=-7\r\n");
    Start();
    EXPECT_GE(Tree()->height(), MainWindow::kMinTreeHeight);
    EXPECT_LE(Tree()->font().pointSize(), 200);
    EXPECT_GE(Tree()->font().pointSize(), 1);
    main.reset();
    Flush();

    // A very tall tree is still at least 405 high but is cut off by its pane, leaving the frame at
    // its default size.
    Ini("DefaultShowView=0\r\nTreeHeight=99999\r\n");
    Start();
    EXPECT_GE(Tree()->height(), 405);
    EXPECT_EQ(main->size(), QSize(843, 646)) << "a tall tree is cut off by its pane, not stretching the window";
}

TEST_F(MainWindowTest, UnwritableDataFolderStillStartsAndCloses) {
    // A plain file is given as the data folder: the frame still starts with an empty year list and
    // closes without reporting the block it could not write.
    WriteAll(tmp.File("notafolder"), "");
    program = std::make_unique<TestProgram>(tmp.File("notafolder"));
    Start();
    EXPECT_EQ(main->size(), QSize(843, 646));
    ASSERT_TRUE(YearList()) << "an empty year list of the current year";
    EXPECT_EQ(YearList()->count(), 0);
    main->close();
    Flush();
    EXPECT_TRUE(dialogs.messages.empty()) << "a lost settings block is not reported";
}

TEST_F(MainWindowTest, TextExportProposesEachWindowsNameAndSkipsWindowsWithoutAFile) {
    Start();
    // Each node with the file name its text export proposes; the save dialog's title is that name
    // followed by ﾃｷｽﾄﾌｧｲﾙ作成.
    const struct {
        const char* node;
        const char* file;  // nullptr: the window has no text file
    } cases[] = {
        {"年間情報", "年間情報"},     {"月間情報", "月間情報"}, {"曜日情報", "曜日情報"},
        {"店別情報", "店別情報"},     {"台別情報", "台別情報"}, {"ｲﾍﾞﾝﾄ別情報", "ｲﾍﾞﾝﾄ別情報"},
        {"お勧め", nullptr},          {"収支検索", nullptr},    {"年間", nullptr},
        {"月間", nullptr},            {"月間収支", nullptr},    {"ｵﾌﾟｼｮﾝ", nullptr},
        {"ﾊﾞｰｼﾞｮﾝ", nullptr},
    };
    for (const auto& c : cases) {
        Click(QString::fromUtf8(c.node));
        const std::size_t before = dialogs.saves.size();
        Click(QStringLiteral("ﾃｷｽﾄ作成"));  // cancelled: nothing is written
        // A window without a text file gets no save dialog at all.
        if (!c.file) {
            EXPECT_EQ(dialogs.saves.size(), before) << c.node;
            continue;
        }
        ASSERT_EQ(dialogs.saves.size(), before + 1) << c.node;
        EXPECT_EQ(dialogs.saves.back().fileName, QString::fromUtf8(c.file)) << c.node;
        EXPECT_EQ(dialogs.saves.back().title, QString::fromUtf8(c.file) + QStringLiteral("ﾃｷｽﾄﾌｧｲﾙ作成")) << c.node;
    }
    EXPECT_TRUE(dialogs.opens.empty());
}

TEST_F(MainWindowTest, ClosingTheYearListClosesEveryWindowOverTheYear) {
    Start();
    // 11 year windows, the year list, options and about make the 14 children.
    for (auto [caption, name] : kYearWindows) Click(QString::fromUtf8(caption));
    Click(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    Click(QStringLiteral("ﾊﾞｰｼﾞｮﾝ"));
    ASSERT_EQ(Children(), 14);
    ASSERT_TRUE(YearList());
    // Closing the year list closes every window that reads the year, leaving only options and
    // about.
    YearList()->closeWindow();
    Flush();
    EXPECT_FALSE(YearList());
    for (auto [caption, name] : kYearWindows)
        EXPECT_FALSE(main->findChild<ChildWindow*>(QString::fromUtf8(name))) << name;
    EXPECT_EQ(Children(), 2) << "options and about need no year";

    // The next year window asks for a year again, and shows the chosen one.
    WriteLedger(tmp.File("1998度成績.TLR"), {MakeRecord(1998, 3, 1, "駅前", "海", 1000, 4000)});
    dialogs.openAnswers.push_back(QString::fromStdString(tmp.File("1998度成績.TLR")));
    Click(QStringLiteral("年間情報"));
    ASSERT_EQ(dialogs.opens.size(), 1u);
    ASSERT_TRUE(YearList());
    EXPECT_EQ(YearList()->count(), 1);
    auto* year = main->findChild<YearStatsWindow*>(QStringLiteral("yearStatsWindow"));
    ASSERT_TRUE(year);
    EXPECT_EQ(year->figures().Summary.Count, 1);
}

TEST_F(MainWindowTest, GraphColourSettingsOpenOnTheScreenCentreOnceAndRepaintTheGraph) {
    Start();
    Click(QStringLiteral("月間収支"));
    auto* graph = main->findChild<BalanceGraphWindow*>(QStringLiteral("balanceGraphWindow"));
    ASSERT_TRUE(graph);
    graph->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
    Flush();
    // The colour settings open as a child window of the frame and become active.
    auto* colours = qobject_cast<GraphColoursDialog*>(main->activeChild());
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->objectName(), QStringLiteral("graphColoursDialog"));
    // Its icon is picture 17, the one of the 月間収支 node.
    EXPECT_EQ(colours->windowIcon().pixmap(16, 16).toImage(), TreePixmap(17).toImage());
    // Placed where the screen's centre is, within the child area.
    const QWidget* area = main->childArea()->viewport();
    const QRect frame = colours->parentWidget()->geometry();
    // The screen's centre in viewport coordinates; the frame is centred on it and clamped to the
    // area, and max(0, ...) keeps the range valid when the frame is larger than the area.
    const QPoint centre = area->mapFromGlobal(area->screen()->availableGeometry().center());
    EXPECT_EQ(frame.left(), std::clamp(centre.x() - frame.width() / 2, 0, std::max(0, area->width() - frame.width())));
    EXPECT_EQ(frame.top(), std::clamp(centre.y() - frame.height() / 2, 0, std::max(0, area->height() - frame.height())));

    // Asked again, the same one is raised.
    main->childArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(graph->parentWidget()));
    graph->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
    Flush();
    EXPECT_EQ(main->activeChild(), colours);
    EXPECT_EQ(Children(), 3);

    // Deciding paints the graph again at once.
    int paints = 0;
    // No flush follows the OK click, so exactly one paint must happen synchronously while handling
    // it.
    PaintCounter counter(&paints);
    graph->findChild<QWidget*>(QStringLiteral("graphArea"))->installEventFilter(&counter);
    colours->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    EXPECT_EQ(paints, 1);
    graph->findChild<QWidget*>(QStringLiteral("graphArea"))->removeEventFilter(&counter);
}

TEST_F(MainWindowTest, NewNodesOpenTheTimeCalendarAndLifetimeWindows) {
    Start();
    ASSERT_TRUE(YearList());
    const struct {
        Command command;
        const char* name;
    } cases[] = {{Command::ShowTimeStats, "timeStatsWindow"},
                 {Command::ShowCalendar, "calendarWindow"},
                 {Command::ShowLifetime, "lifetimeWindow"}};
    for (const auto& c : cases) {
        // runCommand opens each window directly, without a tree click.
        main->runCommand(c.command);
        Flush();
        EXPECT_EQ(ActiveName(), QString::fromLatin1(c.name));
    }
    // The year windows close with the year list; the lifetime window needs none.
    YearList()->closeWindow();
    Flush();
    EXPECT_FALSE(main->findChild<ChildWindow*>(QStringLiteral("timeStatsWindow")));
    EXPECT_FALSE(main->findChild<ChildWindow*>(QStringLiteral("calendarWindow")));
    EXPECT_TRUE(main->findChild<ChildWindow*>(QStringLiteral("lifetimeWindow")));
}

// Closing the active window activates the one used most recently before it, not the one opened
// before it.
TEST_F(MainWindowTest, ClosingAWindowActivatesTheOneUsedBeforeIt) {
    Start();
    ASSERT_TRUE(YearList());
    main->runCommand(Command::ShowYearStats);
    main->runCommand(Command::ShowMonthStats);
    main->runCommand(Command::ShowWeekdayStats);
    Flush();
    // Used in this order: weekday, then yearly, then monthly.
    main->runCommand(Command::ShowYearStats);
    main->runCommand(Command::ShowMonthStats);
    Flush();
    ASSERT_EQ(ActiveName(), QStringLiteral("monthStatsWindow"));
    main->activeChild()->closeWindow();
    Flush();
    EXPECT_EQ(ActiveName(), QStringLiteral("yearStatsWindow"));
    main->activeChild()->closeWindow();
    Flush();
    EXPECT_EQ(ActiveName(), QStringLiteral("weekdayStatsWindow"));
}

TEST_F(MainWindowTest, ALedgerNamedOnTheCommandLineReplacesTheOpenYear) {
    WriteLedger(tmp.File("1998度成績.TLR"), {MakeRecord(1998, 3, 1, "駅前", "海", 1000, 4000),
                                             MakeRecord(1998, 3, 2, "駅前", "海", 1000, 0)});
    Start();
    ASSERT_TRUE(YearList());
    main->runCommand(Command::ShowYearStats);
    Flush();
    // Opening another ledger replaces the year list's year and closes the year stats window that
    // read the previous year.
    main->openLedgerFile(QString::fromStdString(tmp.File("1998度成績.TLR")));
    Flush();
    ASSERT_TRUE(YearList());
    EXPECT_EQ(YearList()->ledgerPath(), tmp.File("1998度成績.TLR"));
    EXPECT_EQ(YearList()->count(), 2);
    EXPECT_FALSE(main->findChild<YearStatsWindow*>(QStringLiteral("yearStatsWindow"))) << "it read the other year";
}

// Another copy asks this one to open a file that is no ledger to read: a
// folder, a FIFO, a device, a missing file or one over the size bound. The
// open year stays, and the player is told why, with the file's name.
TEST_F(MainWindowTest, TheRunningCopyOpensOnlyALedgerItCanRead) {
    // Each path stands for one bad input: 1997 a folder, 1996 a FIFO, 1995 an empty file grown to
    // 8 GiB, /dev/zero a device, and 1994 a file that does not exist.
    WriteLedger(tmp.File("1998度成績.TLR"), {MakeRecord(1998, 3, 1, "駅前", "海", 1000, 4000)});
    std::filesystem::create_directory(tmp.File("1997度成績.TLR"));
    ASSERT_EQ(::mkfifo(tmp.File("1996度成績.TLR").c_str(), 0600), 0);
    WriteAll(tmp.File("1995度成績.TLR"), "");
    ASSERT_EQ(::truncate(tmp.File("1995度成績.TLR").c_str(), 8ll * 1024 * 1024 * 1024), 0);
    Start();
    // A good ledger is opened first so there is an open year to keep.
    main->openLedgerFile(QString::fromStdString(tmp.File("1998度成績.TLR")));
    Flush();
    ASSERT_TRUE(YearList());
    for (const std::string& path : {tmp.File("1997度成績.TLR"), tmp.File("1996度成績.TLR"), std::string("/dev/zero"),
                                    tmp.File("1995度成績.TLR"), tmp.File("1994度成績.TLR")}) {
        SCOPED_TRACE(path);
        // Cleared per path so exactly one message is counted and checked for that path's name.
        dialogs.messages.clear();
        main->openLedgerFile(QString::fromStdString(path));
        Flush();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromStdString(path)));
        EXPECT_EQ(YearList()->ledgerPath(), tmp.File("1998度成績.TLR"));
        EXPECT_EQ(YearList()->count(), 1);
    }
}

// A folder in place of this year's ledger: the year list is not opened empty
// in silence; the player hears what is wrong.
TEST_F(MainWindowTest, AFolderInPlaceOfTheLedgerIsToldAtStart) {
    // A folder takes the place of the fixed year's ledger, so no year list opens and one message
    // mentions the folder.
    std::filesystem::create_directory(tmp.File(LedgerFileName(clock_seam::Today().Year)));
    Start();
    EXPECT_FALSE(YearList());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("フォルダ")));
}

TEST_F(MainWindowTest, AYearChosenInTheLifetimeWindowOpensInTheYearList) {
    WriteLedger(tmp.File("1998度成績.TLR"), {MakeRecord(1998, 3, 1, "駅前", "海", 1000, 4000)});
    Start();
    ASSERT_TRUE(YearList());
    main->runCommand(Command::ShowYearStats);
    main->runCommand(Command::ShowLifetime);
    Flush();
    auto* lifetime = main->findChild<LifetimeWindow*>(QStringLiteral("lifetimeWindow"));
    ASSERT_TRUE(lifetime);
    // The lifetime window's request opens the chosen ledger in the year list, replacing the open
    // year and closing the year stats window over it.
    emit lifetime->openYearRequested(QString::fromStdString(tmp.File("1998度成績.TLR")));
    Flush();
    ASSERT_TRUE(YearList());
    EXPECT_EQ(YearList()->ledgerPath(), tmp.File("1998度成績.TLR"));
    EXPECT_EQ(YearList()->count(), 1);
    EXPECT_FALSE(main->findChild<YearStatsWindow*>(QStringLiteral("yearStatsWindow"))) << "it read the other year";
}
