// 回転率と期待値 and ボーダー表 inside the frame as a player meets them: whole
// inside the child area of a 1024 x 768 screen and scrolling inside an
// 800 x 600 one, however many windows are open; the button for the machines
// without a border; the table's versions in 「バックアップ」.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QPointer>
#include <memory>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/ProgramFiles.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/backup/BackupWindow.h"
#include "ui/frame/MainWindow.h"
#include "ui/spins/BorderTableWindow.h"
#include "ui/spins/SpinsWindow.h"

using namespace solbeck;

namespace {

ResultRecord Spun(int month, int day, const char* shop, const char* machine, int invest, int exchange, int spins) {
    ResultRecord r = MakeRecord(2026, month, day, shop, machine, invest, exchange);
    r.Spins = spins;
    return r;
}

class SpinsInTheFrame : public ::testing::Test {
protected:
    void SetUp() override {
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 20, 3});
        std::vector<ResultRecord> year;
        const char* const machines[] = {"海物語", "ジャグラー", "北斗", "番長"};
        for (int i = 0; i < 60; ++i)
            year.push_back(Spun(1 + i % 5, 1 + i % 28, i % 2 ? "港" : "駅前ホール", machines[i % 4], 1000 * (5 + i % 20),
                                i % 3 ? 0 : 30000, 18 * (5 + i % 20)));
        WriteLedger(tmp.File(LedgerFileName(2026)), year);
        WriteAll(tmp.File(kBorderTableFile), "\xEF\xBB\xBF台名,種別,ボーダー\r\n海物語,P,18.0\r\nジャグラー,S,\r\n");
    }
    void TearDown() override {
        main.reset();
        Flush();
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void Start(QSize screen) {
        MainWindow::setScreenSizeForTests(screen);
        main = std::make_unique<MainWindow>(program.Context());
        main->show();
        Flush();
        // The offscreen screen is larger than the one pretended: the frame is
        // held at what a maximised frame has of an 800 x 600 screen.
        if (screen.height() <= 600) {
            main->setWindowState(Qt::WindowNoState);
            main->setGeometry(QRect(QPoint(0, 0), screen - QSize(0, 30)));
            Flush();
        }
    }
    template <class T>
    T* Child(const char* name) const {
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    // The window's sub-window lies inside the child area.
    void ExpectInside(ChildWindow* w, const char* what) {
        ASSERT_TRUE(w) << what;
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(sub) << what;
        const QRect area = main->childArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(sub->geometry())) << what << ": " << sub->geometry().x() << "," << sub->geometry().y()
                                                    << " " << sub->width() << "x" << sub->height() << " in "
                                                    << area.width() << "x" << area.height();
    }
    void Shoot(QWidget* w, const QString& name) {
        if (const char* dir = std::getenv("SOLBECK_SHOTS")) w->grab().save(QDir(QString::fromUtf8(dir)).filePath(name));
    }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    std::unique_ptr<MainWindow> main;
};

TEST_F(SpinsInTheFrame, BothWindowsFitTheChildAreaAndScrollInASmallOne) {
    const struct {
        QSize screen;
        bool whole;
        const char* name;
    } sizes[] = {{QSize(1024, 768), true, "1024"}, {QSize(800, 600), false, "800"}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        Start(s.screen);
        // Eight windows open first: the new ones still open within reach.
        for (Command c : {Command::ShowYearStats, Command::ShowMonthStats, Command::ShowWeekdayStats,
                          Command::ShowShopStats, Command::ShowMachineStats, Command::ShowTimeStats,
                          Command::ShowCalendar, Command::ShowLifetime, Command::ShowSpins, Command::ShowBorderTable}) {
            main->runCommand(c);
            Flush();
        }
        auto* spinsWindow = Child<SpinsWindow>("spinsWindow");
        auto* borders = Child<BorderTableWindow>("borderTableWindow");
        ExpectInside(spinsWindow, "spins");
        ExpectInside(borders, "borders");
        for (ChildWindow* w : {static_cast<ChildWindow*>(spinsWindow), static_cast<ChildWindow*>(borders)}) {
            if (!w) continue;
            auto* close = w->findChild<QPushButton*>(QStringLiteral("closeButton"));
            ASSERT_TRUE(close);
            if (s.whole) {
                // Every control shows without scrolling.
                EXPECT_FALSE(w->findChild<QScrollArea*>(QStringLiteral("scrollArea"))) << w->objectName().toStdString();
                EXPECT_TRUE(w->rect().contains(QRect(close->mapTo(w, QPoint(0, 0)), close->size())))
                    << w->objectName().toStdString() << " shows 閉じる";
            }
            EXPECT_FALSE(close->isHidden());
        }
        if (s.whole) {
            // The graph has every month in view.
            Shoot(spinsWindow->parentWidget(), QStringLiteral("spins-%1.png").arg(QString::fromLatin1(s.name)));
        } else {
            EXPECT_TRUE(spinsWindow->findChild<QScrollArea*>(QStringLiteral("scrollArea"))) << "spins scrolls";
            Shoot(spinsWindow->parentWidget(), QStringLiteral("spins-%1.png").arg(QString::fromLatin1(s.name)));
        }
        Shoot(borders->parentWidget(), QStringLiteral("borders-%1.png").arg(QString::fromLatin1(s.name)));
        Shoot(main.get(), QStringLiteral("frame-spins-%1.png").arg(QString::fromLatin1(s.name)));
        main.reset();
        Flush();
    }
}

// 北斗 and 番長 are not in the table: their visits have no 期待値, and the
// button opens ボーダー表 on those machines alone.
TEST_F(SpinsInTheFrame, TheButtonForMachinesWithoutABorderOpensTheTableOnThem) {
    Start(QSize(1024, 768));
    main->runCommand(Command::ShowSpins);
    Flush();
    auto* spinsWindow = Child<SpinsWindow>("spinsWindow");
    ASSERT_TRUE(spinsWindow);
    EXPECT_EQ(spinsWindow->figures().NoBorderVisits, 30);
    spinsWindow->findChild<QPushButton*>(QStringLiteral("bordersButton"))->click();
    Flush();
    auto* borders = Child<BorderTableWindow>("borderTableWindow");
    ASSERT_TRUE(borders);
    EXPECT_TRUE(borders->findChild<QCheckBox*>(QStringLiteral("wantingBorderBox"))->isChecked());
    EXPECT_EQ(borders->shownNames(), (std::vector<std::string>{sjis::S("北斗"), sjis::S("番長")}));

    // Both get a border; saved, the spins window computes again at once.
    auto* table = borders->findChild<QTableWidget*>(QStringLiteral("machineTable"));
    for (int r = 0; r < table->rowCount(); ++r)
        if (!table->isRowHidden(r)) {
            qobject_cast<QComboBox*>(table->cellWidget(r, 1))->setCurrentIndex(1);
            table->item(r, 2)->setText(QStringLiteral("17.5"));
        }
    ASSERT_TRUE(borders->saveTable());
    EXPECT_EQ(spinsWindow->figures().NoBorderVisits, 0);
    EXPECT_TRUE(spinsWindow->findChild<QPushButton*>(QStringLiteral("bordersButton"))->isHidden());
}

// A table saved by mistake comes back from 「バックアップ」, whatever year
// it shows, and the spins window follows the restored table.
TEST_F(SpinsInTheFrame, TheTablesVersionsAreListedInBackupsAndRestored) {
    Start(QSize(1024, 768));
    main->runCommand(Command::ShowSpins);
    main->runCommand(Command::ShowBorderTable);
    Flush();
    auto* spinsWindow = Child<SpinsWindow>("spinsWindow");
    auto* borders = Child<BorderTableWindow>("borderTableWindow");
    ASSERT_TRUE(spinsWindow && borders);
    const std::string good = ReadAll(tmp.File(kBorderTableFile));
    const std::int64_t expectedVisits = spinsWindow->figures().Totals.ExpectedVisits;
    ASSERT_GT(expectedVisits, 0);

    // 海物語 made a pachislot machine by mistake, and saved.
    auto* table = borders->findChild<QTableWidget*>(QStringLiteral("machineTable"));
    const auto sea = table->findItems(QStringLiteral("海物語"), Qt::MatchExactly);
    ASSERT_EQ(sea.size(), 1);
    const int seaRow = sea[0]->row();  // the items are made afresh when the table is read again
    qobject_cast<QComboBox*>(table->cellWidget(seaRow, 1))->setCurrentIndex(2);
    ASSERT_TRUE(borders->saveTable());
    EXPECT_EQ(spinsWindow->figures().Totals.ExpectedVisits, 0);

    main->runCommand(Command::ShowBackups);
    Flush();
    auto* backups = Child<BackupWindow>("backupWindow");
    ASSERT_TRUE(backups);
    auto* list = backups->findChild<QTreeWidget*>(QStringLiteral("versionList"));
    ASSERT_TRUE(list);
    QTreeWidgetItem* version = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QStringLiteral("ボーダー.csv")) version = list->topLevelItem(i);
    ASSERT_TRUE(version) << "the table's version is listed";
    list->setCurrentItem(version);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    backups->findChild<QPushButton*>(QStringLiteral("restoreButton"))->click();
    Flush();
    EXPECT_EQ(ReadAll(tmp.File(kBorderTableFile)), good);
    EXPECT_EQ(spinsWindow->figures().Totals.ExpectedVisits, expectedVisits) << "the spins window follows the restore";
    EXPECT_EQ(borders->rows()[static_cast<std::size_t>(seaRow)].Kind, spins::MachineKind::Pachinko);

    // Another program (an editor) writes the table: the folder watcher brings it in.
    WriteAll(tmp.File(kBorderTableFile), "\xEF\xBB\xBF台名,種別,ボーダー\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return spinsWindow->figures().Totals.ExpectedVisits == 0; }, 10000))
        << "the spins window follows a table written outside";
}

// After a restore the run's deletion can no longer be taken back by 元に戻す:
// the item says so and is not offered; Ctrl+Z says why without asking first.
TEST_F(SpinsInTheFrame, UndoIsOfferedOnlyWhenItCanBeDone) {
    Start(QSize(1024, 768));
    QWidget* yearList = Child<QWidget>("yearListWindow");
    ASSERT_TRUE(yearList);
    auto* list = yearList->findChild<QTreeView*>(QStringLiteral("list"));
    auto* menu = yearList->findChild<QMenu*>(QStringLiteral("rowMenu"));
    auto* undo = yearList->findChild<QAction*>(QStringLiteral("undoAction"));
    ASSERT_TRUE(list && menu && undo);
    const QModelIndex first = list->model()->index(0, 0);
    list->setCurrentIndex(first);
    list->selectionModel()->select(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    emit menu->aboutToShow();
    yearList->findChild<QAction*>(QStringLiteral("deleteRowAction"))->trigger();
    emit menu->aboutToShow();
    EXPECT_TRUE(undo->isEnabled()) << "the deletion can be taken back";

    // The version the deletion kept, restored from 「バックアップ」.
    main->runCommand(Command::ShowBackups);
    Flush();
    auto* backups = Child<BackupWindow>("backupWindow");
    ASSERT_TRUE(backups);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    backups->findChild<QPushButton*>(QStringLiteral("restoreButton"))->click();
    Flush();

    emit menu->aboutToShow();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(undo->text().contains(QStringLiteral("「バックアップ」から"))) << undo->text().toStdString();
    dialogs.messages.clear();
    QMetaObject::invokeMethod(yearList, "undoLastChange");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok) << "no question before the refusal";
}

// Inside the frame, a cancelled close keeps the sub-window and its edits.
TEST_F(SpinsInTheFrame, ACancelledCloseKeepsTheTableInTheFrame) {
    Start(QSize(1024, 768));
    main->runCommand(Command::ShowBorderTable);
    Flush();
    QPointer<BorderTableWindow> borders = Child<BorderTableWindow>("borderTableWindow");
    ASSERT_TRUE(borders);
    auto* table = borders->findChild<QTableWidget*>(QStringLiteral("machineTable"));
    table->item(0, 2)->setText(QStringLiteral("19.0"));
    ASSERT_TRUE(borders->hasEdits());
    dialogs.messageAnswers.push_back(MsgResult::Cancel);
    borders->closeWindow();
    Flush();
    ASSERT_TRUE(borders);
    EXPECT_TRUE(borders->parentWidget()->isVisible());
    EXPECT_TRUE(borders->hasEdits());
    dialogs.messageAnswers.push_back(MsgResult::Discard);
    borders->closeWindow();
    Flush();
    EXPECT_FALSE(borders);
}

}  // namespace
