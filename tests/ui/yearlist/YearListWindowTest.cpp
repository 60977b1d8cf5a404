// The year list window under the offscreen platform, driven through the frame
// and real mouse and key events, with the dialogs scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <memory>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/yearlist/CalendarWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"
#include "core/platform/Clock.h"
#include "ui/platform/QtText.h"
#include "ui/stats/YearStatsWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

// Builds the run of spaces that the status panels pad their amounts with; for example, "¥0" in a
// twelve-character field follows Blanks(10).
QString Blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Each test writes a 2026 ledger into a temporary data folder, opens the main frame on it and
// reads the year list window back out of the frame by object name.
class YearListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is pinned to 15 May 2026 so that the list opens on month "05" and the tests'
        // May totals hold on any run date.
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 15, 5});
        // The ledger carries the data folder's own name for the 2026 file, which is the file the
        // frame loads on start.
        ledger = tmp.File("2026度成績.TLR");
    }
    void TearDown() override {
        // The frame is closed before it is destroyed so that its windows go through their closing
        // path, and the clock is freed so that later tests see the real date.
        if (main) main->close();
        main.reset();
        clock_seam::SetFixedToday(std::nullopt);
    }

    // The year's records: three in May, two in April, in this file order.
    static std::vector<ResultRecord> Year2026() {
        // The May records are file indexes 0, 2 and 3, with balances +32,000, -7,000 and +3,500,
        // for May totals of 33,000 invested, 61,500 exchanged and +28,500. The April records are 1
        // (-5,000) and 4 (-40,000).
        return {MakeRecord(2026, 5, 20, "駅前", "海物語", 20000, 52000, "新装"),
                MakeRecord(2026, 4, 5, "北口", "ジャグ", 5000, 0),
                MakeRecord(2026, 5, 2, "北口", "ジャグ", 10000, 3000),
                MakeRecord(2026, 5, 1, "南店", "番長", 3000, 6500, "旧イベ"),
                MakeRecord(2026, 4, 30, "駅前", "番長", 40000, 0)};
    }

    YearListWindow* Open(const std::vector<ResultRecord>& recs = Year2026()) {
        // The ledger must exist before the frame is built, because the frame opens the year list
        // on its own as it starts; see MissingLedgerGivesAnEmptyList.
        WriteLedger(ledger, recs);
        main = std::make_unique<MainWindow>(program.context);
        main->show();
        // Making the frame the active window lets focus, and the key clicks that follow, reach its
        // widgets under the offscreen platform.
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
        return Window();
    }

    // The frame's year list and yearly window, while they are open.
    YearListWindow* Window() const { return main->findChild<YearListWindow*>(QStringLiteral("yearListWindow")); }
    // These lookups return null once the window has closed, which the closing tests rely on.
    YearStatsWindow* YearStats() const { return main->findChild<YearStatsWindow*>(QStringLiteral("yearStatsWindow")); }

    QTreeView* List() const { return Window()->findChild<QTreeView*>(QStringLiteral("list")); }
    // Counts only the rows the month filter lets through; count() on the window counts every
    // loaded record.
    int rows() const { return List()->model()->rowCount(); }
    QVariant Cell(int row, int c, int role = Qt::DisplayRole) const {
        return List()->model()->index(row, c).data(role);
    }
    QComboBox* MonthBox() const { return Window()->findChild<QComboBox*>(QStringLiteral("monthBox")); }
    // Panels 0 to 3 read "selected/total" for the visit count, investment, exchange and balance.
    QString panel(int i) const {
        return Window()->findChild<LabelPanel*>(QStringLiteral("statusPanel%1").arg(i))->caption();
    }

    // Reads one column's display text top to bottom, in the order the view shows it.
    QStringList Column(int c) const {
        QStringList out;
        for (int i = 0; i < rows(); ++i) out << Cell(i, c).toString();
        return out;
    }

    void ClickHeader(int column) {
        QHeaderView* h = List()->header();
        // The click lands at the centre of the section in header-viewport coordinates, so it
        // follows any scrolling or resizing of the columns.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }

    // Clicks the centre of the row's first cell. Passing Qt::ControlModifier adds that row to the
    // selection instead of replacing it.
    void ClickRow(int row, Qt::KeyboardModifiers mods = {}) {
        QRect r = List()->visualRect(List()->model()->index(row, 0));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, mods, r.center());
    }

    void Shot(const char* name) {
        // Screenshots are written only when SOLBECK_SHOT_DIR is set, so ordinary runs leave no
        // files behind.
        if (const char* dir = std::getenv("SOLBECK_SHOT_DIR"))
            main->grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png");
    }

    SystemSettings& Sys() { return program.context.sys(); }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    std::unique_ptr<MainWindow> main;
    std::string ledger;
};

}  // namespace

TEST_F(YearListWindowTest, OpensOnTheCurrentMonthWithFacesAndTotals) {
    YearListWindow* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("2026年度一覧表"));
    EXPECT_EQ(view->count(), 5);
    EXPECT_EQ(MonthBox()->currentText(), QStringLiteral("05"));
    // In May the rows keep file order (indexes 0, 2 and 3), and Qt::UserRole carries each row's
    // file index: row 1 holds 2.
    EXPECT_EQ(Column(0), (QStringList{"05/20(水)", "05/02(土)", "05/01(金)"}));
    EXPECT_EQ(Column(3), (QStringList{"  ¥20,000", "  ¥10,000", "   ¥3,000"}));
    EXPECT_EQ(Column(5), (QStringList{"  ¥32,000", "  -¥7,000", "   ¥3,500"}));
    EXPECT_EQ(Cell(0, 0, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(Cell(1, 0, Qt::UserRole).toInt(), 2);
    EXPECT_FALSE(Cell(0, 0, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(List()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("イベント等"));
    EXPECT_EQ(List()->columnWidth(0), 88);
    // With nothing selected, each panel shows zero against the May total: 3 visits and ¥33,000
    // invested.
    EXPECT_EQ(panel(0), QStringLiteral("回数    0/   3"));
    EXPECT_EQ(panel(1), "投資額 " + Blanks(10) + "¥0/" + Blanks(5) + "¥33,000");
    EXPECT_EQ(panel(4), QString());
    auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->pos(), QPoint(0, 0));
    // The sub window opens at the origin at its default 680×578, the same size the Esc test later
    // finds stored.
    EXPECT_EQ(sub->size(), QSize(680, 578));
    Shot("view-may");
}

TEST_F(YearListWindowTest, HeaderClicksSortEachColumnInItsOwnDirectionForTheWholeRun) {
    Open();
    MonthBox()->setCurrentIndex(0);  // 全て
    ASSERT_EQ(rows(), 5);
    ClickHeader(3);  // 投資額 ascending
    // The first click on a column sorts it ascending and the second descending. A column not
    // clicked before starts ascending.
    EXPECT_EQ(Column(3), (QStringList{"   ¥3,000", "   ¥5,000", "  ¥10,000", "  ¥20,000", "  ¥40,000"}));
    ClickHeader(3);  // then descending
    EXPECT_EQ(Column(3), (QStringList{"  ¥40,000", "  ¥20,000", "  ¥10,000", "   ¥5,000", "   ¥3,000"}));
    ClickHeader(0);  // another column starts ascending
    EXPECT_EQ(Column(0), (QStringList{"04/05(日)", "04/30(木)", "05/01(金)", "05/02(土)", "05/20(水)"}));

    // A sort under a month filter reorders every record; the list shows May.
    MonthBox()->setCurrentIndex(5);
    ClickHeader(5);  // 収支額 ascending
    // A sort under the month filter sorts every record. The view shows May's -7,000, +3,500 and
    // +32,000, while the array starts with April's -40,000 (file index 4).
    EXPECT_EQ(Column(5), (QStringList{"  -¥7,000", "   ¥3,500", "  ¥32,000"}));
    EXPECT_EQ(Window()->records()[0].FileIndex, 4);  // the April -40000 leads the array
    EXPECT_EQ(panel(3), "収支額 " + Blanks(10) + "¥0/" + Blanks(5) + "¥28,500");

    // The directions outlive the window.
    Window()->closeWindow();
    QApplication::processEvents();
    ASSERT_FALSE(Window());
    dialogs.openAnswers.push_back(QString::fromStdString(ledger));
    // The scripted open dialog answers with the same ledger, so the year list opens on it again.
    main->runCommand(Command::ShowYearList);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->records()[0].FileIndex, 0);  // loaded in file order again
    MonthBox()->setCurrentIndex(0);
    // Column 0 last sorted ascending before the window closed, so this click sorts it descending.
    // The same holds for column 5.
    ClickHeader(0);  // the third click on 日付: descending
    EXPECT_EQ(Column(0).first(), QStringLiteral("05/20(水)"));
    ClickHeader(5);
    EXPECT_EQ(Column(5).first(), QStringLiteral("  ¥32,000"));
}

TEST_F(YearListWindowTest, SelectionShowsInTheStatusBar) {
    Open();
    ClickRow(0);
    // Rows 0 and 2 are file records 0 and 3. They give 20,000+3,000 = 23,000 invested,
    // 52,000+6,500 = 58,500 exchanged and 32,000+3,500 = 35,500 balance.
    ClickRow(2, Qt::ControlModifier);
    EXPECT_EQ(panel(0), QStringLiteral("回数    2/   3"));
    EXPECT_EQ(panel(1), "投資額 " + Blanks(5) + "¥23,000/" + Blanks(5) + "¥33,000");
    EXPECT_EQ(panel(2), "換金額 " + Blanks(5) + "¥58,500/" + Blanks(5) + "¥61,500");
    EXPECT_EQ(panel(3), "収支額 " + Blanks(5) + "¥35,500/" + Blanks(5) + "¥28,500");
    // Keyboard selection: the totals follow on key release.
    ClickRow(0);
    // Shift+Down from row 0 selects rows 0 and 1, which is 20,000+10,000 = 30,000 invested.
    QTest::keyClick(List(), Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(panel(0), QStringLiteral("回数    2/   3"));
    EXPECT_EQ(panel(1), "投資額 " + Blanks(5) + "¥30,000/" + Blanks(5) + "¥33,000");
    Shot("view-selected");
    // A month change keeps nothing selected and covers the new month.
    MonthBox()->setCurrentIndex(4);
    EXPECT_EQ(panel(0), QStringLiteral("回数    0/   2"));
}

TEST_F(YearListWindowTest, DeletesOnlyTheTopmostSelectedRowAfterAsking) {
    Open();
    MonthBox()->setCurrentIndex(0);
    // In this order the rows are file records 3, 1, 2, 0 and 4.
    ClickHeader(3);  // rows by investment: 3000, 5000, 10000, 20000, 40000
    ClickRow(1);
    ClickRow(2, Qt::ControlModifier);
    ClickRow(4, Qt::ControlModifier);
    QMenu* rowMenu = Window()->findChild<QMenu*>(QStringLiteral("rowMenu"));
    QAction* deleteRow = Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"));
    // The row menu sets the enabled state of its items when it is about to show, so the test emits
    // that signal itself before checking them.
    emit rowMenu->aboutToShow();
    EXPECT_TRUE(deleteRow->isEnabled());

    // Rows 1, 2 and 4 are selected, but the question names only row 1, shown as "2 行目": file
    // record 1, 04/05 北口 ジャグ. Answering No leaves the file at five records of 600 bytes.
    dialogs.messageAnswers.push_back(MsgResult::No);
    deleteRow->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("上から 2 行目の 04/05(日) の【北口】の【ジャグ】をファイルから削除してもいいですか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【削除確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(ledger).size(), 5 * 600u);

    dialogs.messageAnswers.push_back(MsgResult::Yes);
    deleteRow->trigger();
    const std::string bytes = ReadAll(ledger);
    ASSERT_EQ(bytes.size(), 4 * 600u);
    ResultRecord second;
    // After the deletion, the second 600-byte record in the file is the former file record 2,
    // which is dated the 2nd.
    std::memcpy(&second, bytes.data() + 600, 600);
    EXPECT_EQ(second.Day, 2);  // file record 1 (04/05) is gone
    // Reloaded: file order, directions untouched.
    EXPECT_EQ(Window()->count(), 4);
    // The list is read again in file order under 全て, but column 3 keeps its last direction
    // (ascending), so the next click sorts it descending.
    EXPECT_EQ(Column(0), (QStringList{"05/20(水)", "05/02(土)", "05/01(金)", "04/30(木)"}));
    ClickHeader(3);  // the next click on 投資額 sorts descending, as before the deletion
    EXPECT_EQ(Column(3), (QStringList{"  ¥40,000", "  ¥20,000", "  ¥10,000", "   ¥3,000"}));

    // Nothing selected: the item is disabled.
    List()->clearSelection();
    emit rowMenu->aboutToShow();
    EXPECT_FALSE(deleteRow->isEnabled());
}

TEST_F(YearListWindowTest, FailedDeletionSaysSoAndKeepsTheList) {
    Open();
    ClickRow(0);
    // Removing the file makes the deletion fail. The scripted Yes answers the confirmation, and
    // the second message is the I/O error.
    std::remove(ledger.c_str());  // the file went away under the list
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("データファイルの削除処理に失敗しました"));
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Error);
    EXPECT_EQ(Window()->count(), 5);
    // The failed deletion leaves the loaded records alone: five in all, with May's three listed.
    EXPECT_EQ(rows(), 3);
}

TEST_F(YearListWindowTest, DeletionsAreUndoneFromTheMenuOneByOne) {
    Open();
    const std::string original = ReadAll(ledger);
    QMenu* rowMenu = Window()->findChild<QMenu*>(QStringLiteral("rowMenu"));
    QAction* deleteRow = Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"));
    QAction* undo = Window()->findChild<QAction*>(QStringLiteral("undoAction"));
    emit rowMenu->aboutToShow();
    EXPECT_FALSE(undo->isEnabled()) << "nothing done yet";

    // Both passes delete May's row 1. First that is file record 2 (05/02). After the reload, May's
    // row 1 is 05/01 南店 番長.
    for (int i = 0; i < 2; ++i) {
        ClickRow(1);
        emit rowMenu->aboutToShow();
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        deleteRow->trigger();
    }
    ASSERT_EQ(Window()->count(), 3);
    // A backup version of the ledger is written before each deletion, so two deletions leave two
    // versions.
    EXPECT_EQ(backup::ListVersions(tmp.Path(), "2026度成績.TLR").size(), 2u) << "a version before each deletion";
    emit rowMenu->aboutToShow();
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("元に戻す（05/01(金) の【南店】の【番長】の削除）"));

    // The question names the visit; "いいえ" leaves everything as it is.
    dialogs.messages.clear();
    dialogs.messageAnswers.push_back(MsgResult::No);
    // Answering No to the undo question keeps the count at three.
    undo->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("05/01(金) の【南店】の【番長】の削除を元に戻します。いいですか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【元に戻す】"));
    EXPECT_EQ(Window()->count(), 3);

    // The last deletion first, then the one before it; Ctrl+Z does the same.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    undo->trigger();
    EXPECT_EQ(Window()->count(), 4);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    // Ctrl+Z in the list runs the same undo. Restoring both deletions, newest first, brings back
    // the original bytes, with each record back in its place.
    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(dialogs.messages.back().text,
              QStringLiteral("05/02(土) の【北口】の【ジャグ】の削除を元に戻します。いいですか"));
    EXPECT_EQ(Window()->count(), 5);
    EXPECT_EQ(ReadAll(ledger), original);
    emit rowMenu->aboutToShow();
    // Once every deletion is undone, the undo item is disabled again.
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(YearListWindowTest, AnOpenCalendarFollowsDeletionsAndUndos) {
    Open();
    // The calendar is opened from the frame, and it reads the same document as the list.
    main->runCommand(Command::ShowCalendar);
    auto* calendar = main->findChild<CalendarWindow*>();
    ASSERT_TRUE(calendar);
    ASSERT_EQ(calendar->days().VisitsOn(5, 2).size(), 1u);
    QMenu* rowMenu = Window()->findChild<QMenu*>(QStringLiteral("rowMenu"));
    ClickRow(1);  // 05/02
    emit rowMenu->aboutToShow();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"))->trigger();
    // The deletion of 05/02 and its undo both reach the open calendar without any call on it.
    EXPECT_TRUE(calendar->days().VisitsOn(5, 2).empty());
    emit rowMenu->aboutToShow();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Window()->findChild<QAction*>(QStringLiteral("undoAction"))->trigger();
    EXPECT_EQ(calendar->days().VisitsOn(5, 2).size(), 1u);
}

TEST_F(YearListWindowTest, NoBackupNoDeletion) {
    Open();
    const std::string original = ReadAll(ledger);
    // A plain file named バックアップ takes up the name the backup folder needs. Making the backup then
    // fails, and the deletion is refused before the ledger is touched.
    WriteAll(tmp.File("バックアップ"), "a file where the folder belongs");
    ClickRow(0);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("バックアップを作れないため削除しませんでした")))
        << dialogs.messages[1].text.toStdString();
    EXPECT_EQ(ReadAll(ledger), original);
    EXPECT_EQ(Window()->count(), 5);
}

TEST_F(YearListWindowTest, ACorrectionGoesToTheLedgerTheListShows) {
    // The data folder has a 2026 ledger of its own; the list shows another folder's.
    TempFolder elsewhere;
    // The other folder holds a one-record 2026 ledger with the same file name, so only its folder
    // tells the two files apart.
    const std::string other = elsewhere.File("2026度成績.TLR");
    WriteLedger(other, {MakeRecord(2026, 5, 3, "西口", "花火", 7000, 0)});
    Open();
    const std::string ours = ReadAll(ledger);
    Window()->closeWindow();
    QApplication::processEvents();
    dialogs.openAnswers.push_back(QString::fromStdString(other));
    main->runCommand(Command::ShowYearList);
    ASSERT_TRUE(Window());
    ASSERT_EQ(Window()->count(), 1);

    QString shownShop;
    // The entry dialog is modal, so this zero-delay timer runs inside its event loop. There it
    // reads the shop shown, sets the exchange to 9000 and saves.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<EntryDialog*>(QApplication::activeModalWidget());
        if (!w) return;
        shownShop = w->findChild<QComboBox*>(QStringLiteral("shopBox"))->currentText();
        w->findChild<QLineEdit*>(QStringLiteral("exchangeEdit"))->setText(QStringLiteral("9000"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
    });
    ClickRow(0);
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(shownShop, QStringLiteral("西口")) << "the visit the list shows, not the data folder's";
    // The correction goes to the other folder's file only. The data folder's ledger keeps its
    // bytes, and the list's record shows the new exchange.
    EXPECT_EQ(ReadAll(ledger), ours);
    ResultRecord corrected;
    ASSERT_EQ(ReadAll(other).size(), sizeof corrected);
    std::memcpy(&corrected, ReadAll(other).data(), sizeof corrected);
    EXPECT_EQ(corrected.Exchange, 9000);
    EXPECT_EQ(Window()->records()[0].Exchange, 9000);
}

TEST_F(YearListWindowTest, EnterOpensTheSelectedRowForCorrection) {
    Open();
    ClickRow(1);
    int year = -1, index = -2;
    // The dialog is rejected after its record year and index are read, so nothing is saved.
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<EntryDialog*>(QApplication::activeModalWidget())) {
            year = w->RecordYear;
            index = w->RecordIndex;
            w->reject();
        }
    });
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(year, 2026);
    // Row 1 of May is file record 2.
    EXPECT_EQ(index, 2);
}

TEST_F(YearListWindowTest, EscClosesStoringSizeAndWidthsAndClosesTheDependentWindows) {
    Open();
    main->runCommand(Command::ShowYearStats);
    ASSERT_TRUE(YearStats());
    List()->setColumnWidth(1, 150);
    // Esc acts only on the active sub window with focus in its list.
    main->childArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(Window()->parentWidget()));
    List()->setFocus();
    QTest::keyClick(List(), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing the year list also closes the yearly stats window opened from it.
    EXPECT_FALSE(Window());
    EXPECT_FALSE(YearStats());
    EXPECT_EQ(Sys().ColumnWidths[0], 88);
    EXPECT_EQ(Sys().ColumnWidths[1], 150);
    // Every column width is stored: the changed one (150) and the defaults (88, 106). The sub
    // window's 680×578 is stored as the list size.
    EXPECT_EQ(Sys().ColumnWidths[6], 106);
    EXPECT_EQ(Sys().ListWidth, 680);
    EXPECT_EQ(Sys().ListHeight, 578);
}

TEST_F(YearListWindowTest, SettingsOfTheIniFileAndStoredGeometry) {
    WriteAll(tmp.File("Tolmira.INI"),
             "[Main]\r\nUtilizationINIFile=1\r\n[View]\r\nMonIndex=0\r\nMonVisible=0\r\nPosition=0\r\n");
    SystemSettings s = DefaultSystemSettings();
    s.KeepListSize = 1;
    s.ListWidth = 500;
    // The damaged height 99999 is brought down to 8000 or less, and the negative width -40 becomes
    // 0. Width 500 and the other column widths are kept.
    s.ListHeight = 99999;  // damaged: kept within reason
    s.KeepColumnWidths = 1;
    for (int c = 0; c < 7; ++c) s.ColumnWidths[c] = 50 + c;
    s.ColumnWidths[2] = -40;
    ASSERT_TRUE(WriteSystemSettings(s, tmp.Path()));
    Open();
    ASSERT_TRUE(Window());
    // The INI file's view settings make the list open on 全て with all five rows and with the filter
    // bar hidden.
    EXPECT_EQ(MonthBox()->currentIndex(), 0);
    EXPECT_EQ(rows(), 5);
    EXPECT_FALSE(Window()->findChild<QWidget*>(QStringLiteral("filterBar"))->isVisible());
    EXPECT_EQ(List()->columnWidth(0), 50);
    EXPECT_EQ(List()->columnWidth(2), 0);
    EXPECT_EQ(Window()->parentWidget()->width(), 500);
    EXPECT_LE(Window()->parentWidget()->height(), 8000);
}

TEST_F(YearListWindowTest, MissingLedgerGivesAnEmptyList) {
    // No ledger is written here. The frame still opens the list, with zero records and zero
    // totals.
    main = std::make_unique<MainWindow>(program.context);
    main->show();
    QApplication::processEvents();
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->count(), 0);
    EXPECT_EQ(panel(0), QStringLiteral("回数    0/   0"));
    EXPECT_EQ(panel(3), "収支額 " + Blanks(10) + "¥0/" + Blanks(10) + "¥0");
}

TEST_F(YearListWindowTest, TextExportWritesTheListedRows) {
    Open();
    // The export follows the list's current sort: May's rows by balance ascending, so 05/02
    // (-7,000) comes first.
    ClickHeader(5);
    const std::string out = tmp.File("list.csv");
    dialogs.saveAnswers.push_back(QString::fromStdString(out));
    main->runCommand(Command::ExportText);
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].fileName, QStringLiteral("2026年度一覧表"));
    EXPECT_EQ(dialogs.saves[0].title, QStringLiteral("2026年度一覧表ﾃｷｽﾄﾌｧｲﾙ作成"));
    const std::string bytes = ReadAll(out);
    // heading, the three May rows by balance, totals
    ASSERT_EQ(bytes.size(), 4 * 113u + 93u);  // heading and rows of 111 bytes, totals of 91, each + CR LF
    EXPECT_EQ(bytes.substr(113, 10), Bytes(QStringLiteral("05/02(土),")));
    EXPECT_NE(bytes.find(Bytes(QStringLiteral("合計金額 ,"))), std::string::npos);
}

TEST_F(YearListWindowTest, PrintsTheListToPdf) {
    std::vector<ResultRecord> many;
    // The 150 records are spread over every month, and every fifth one has an event.
    for (int i = 0; i < 150; ++i)
        many.push_back(MakeRecord(2026, 1 + i % 12, 1 + i % 28, i % 3 ? "駅前パチンコ" : "北口", "海物語",
                                  1000 * (i % 40), 1500 * (i % 30), i % 5 ? "" : "新装"));
    Open(many);
    MonthBox()->setCurrentIndex(0);
    const QString pdf = QString::fromStdString(tmp.File("list.pdf"));
    dialogs.printAnswers.push_back(true);
    dialogs.printToPdf = pdf;
    main->runCommand(Command::Print);
    EXPECT_EQ(dialogs.prints, 1);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // 10-point lines on A4: more than one page for 150 rows
    const int pages = static_cast<int>(data.count("/Type /Page") - data.count("/Type /Pages"));
    EXPECT_GE(pages, 2);
    if (const char* dir = std::getenv("SOLBECK_SHOT_DIR")) QFile::copy(pdf, QString::fromUtf8(dir) + "/list.pdf");
}

TEST_F(YearListWindowTest, PrintCancelledPrintsNothing) {
    Open();
    const QString pdf = QString::fromStdString(tmp.File("none.pdf"));
    dialogs.printAnswers.push_back(false);
    dialogs.printToPdf = pdf;
    main->runCommand(Command::Print);
    // The print dialog is still shown once, but a cancel writes no PDF.
    EXPECT_EQ(dialogs.prints, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Another copy of the program deleted a record since this list was loaded: the
// row asked about is no longer at its place in the file, so nothing is deleted,
// and on Yes the list is read again.
TEST_F(YearListWindowTest, DeletionAfterTheFileChangedElsewhereDeletesNothing) {
    Open();
    MonthBox()->setCurrentIndex(0);
    ClickRow(1);  // file record 1, 04/05
    std::vector<ResultRecord> elsewhere = Year2026();
    // The copy written here drops file record 0. File index 1, where the selected 04/05 visit sat,
    // now holds a different record.
    elsewhere.erase(elsewhere.begin());
    WriteLedger(ledger, elsewhere);
    const std::string before = ReadAll(ledger);
    dialogs.messageAnswers.push_back(MsgResult::Yes);  // delete
    // The first Yes confirms the deletion. The second answers the question about reading the file
    // again.
    dialogs.messageAnswers.push_back(MsgResult::Yes);  // read again
    Window()->findChild<QAction*>(QStringLiteral("deleteRowAction"))->trigger();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, QStringLiteral("データファイルが他で変更されているため削除できません。読み直しますか"));
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages[1].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(ledger), before) << "the other copy's file stays as it is";
    // Nothing is deleted, and the list is read again from the four-record file.
    EXPECT_EQ(Window()->count(), 4) << "read again";
}
