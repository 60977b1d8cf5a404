// The windows 回転率と期待値 and ボーダー表 as a user sees them: built over a
// player's year and the machine table of a folder, clicked, typed at, grabbed.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <cstdlib>
#include <random>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/settings/Settings.h"
#include "core/spins/BorderTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/platform/QtText.h"
#include "ui/spins/BorderTableWindow.h"
#include "ui/spins/SpinsWindow.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

const char* const kMachines[] = {"ＣＲ海物語", "エヴァ覚醒", "ジャグラー", "ハナハナ", "北斗の拳"};

// A player's year: five machines, most visits with spins (pachislot ones with
// bonus counts), losses more often than wins.
LoadedYear PlayerYear(int visits) {
    static const char* const kShops[] = {"駅前ホール", "ザオルホール", "本町会館", "港の灯"};
    std::mt19937 rng(28);
    LoadedYear year;
    for (int i = 0; i < visits; ++i) {
        const int machine = static_cast<int>(rng() % 5);
        const std::int32_t invest = static_cast<std::int32_t>(1000 * (5 + rng() % 40));
        const std::int32_t exchange = rng() % 5 < 2 ? static_cast<std::int32_t>(1000 * (rng() % 90)) : 0;
        ResultRecord r = MakeRecord(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                                    kShops[rng() % 4], kMachines[machine], invest, exchange);
        if (rng() % 8 != 0) {
            const bool slot = machine == 2 || machine == 3;
            // About 18 spins per 1,000 yen on pachinko, 33 games on pachislot.
            r.Spins = static_cast<std::int32_t>(invest / 1000 * (slot ? 33 : 16 + rng() % 5));
            if (slot) {
                r.BigCount = static_cast<std::int32_t>(rng() % 6);
                r.RegCount = static_cast<std::int32_t>(rng() % 4);
            }
        }
        r.FileIndex = i;
        year.Records.push_back(r);
    }
    return year;
}

void WriteTable(const TempFolder& dir) {
    WriteAll(dir.File("ボーダー.csv"), "\xEF\xBB\xBF台名,種別,ボーダー\r\n"
                                       "ＣＲ海物語,P,18.5\r\n"
                                       "エヴァ覚醒,P,17.0\r\n"
                                       "ジャグラー,S,\r\n"
                                       "ハナハナ,S,\r\n"
                                       "北斗の拳,P,160\r\n");  // a bad row: 160 is no border
}

void Grab(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("SOLBECK_GRAB_DIR")) w->grab().save(QString::fromUtf8(dir) + "/" + name);
}

void ClickHeading(CellGrid* grid, int col) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, 0).center());
}

QString Caption(const QWidget* w, const char* name) {
    const auto* box = w->findChild<LabelPanel*>(QLatin1String(name));
    return box ? box->caption() : QStringLiteral("(none)");
}

}  // namespace

TEST(SpinsWindow, ShowsTheYearsVisitsWithSpinsAgainstTheMachineTable) {
    TempFolder dir;
    WriteTable(dir);
    LoadedYear year = PlayerYear(160);
    std::size_t withSpins = 0;
    for (const ResultRecord& r : year.Records) withSpins += r.Spins > 0;
    SpinsWindow w(year, dir.Path(), DefaultSystemSettings().Graph);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("回転率と期待値の奴"));
    EXPECT_EQ(w.helpContext(), 30);

    ASSERT_EQ(w.visitRows().size(), withSpins);
    EXPECT_EQ(Caption(&w, "visitsBox"), QString::number(withSpins));
    EXPECT_EQ(w.figures().Machines.size(), 5u);
    // The bad row of the table is named, and its machine has no border.
    EXPECT_TRUE(w.tableProblems().contains(QStringLiteral("6 行目"))) << w.tableProblems().toStdString();
    EXPECT_TRUE(w.findChild<QLabel*>("noteLabel")->text().contains(QStringLiteral("1 行を読めませんでした")));
    for (const spins::SpinVisit& v : w.visitRows()) {
        if (v.Machine == sjis::S("北斗の拳")) {
            EXPECT_FALSE(v.Expected);
        }
        if (v.Machine == sjis::S("ＣＲ海物語")) {
            EXPECT_TRUE(v.Expected);
        }
        if (v.Kind == spins::MachineKind::Pachislot) {
            EXPECT_TRUE(v.ShowsOdds);
        }
    }
    const spins::SpinSums& t = w.figures().Totals;
    EXPECT_EQ(Caption(&w, "luckBox"), Glass(locale_jp::Money(*t.Luck())));

    auto* tabs = w.findChild<QTabWidget*>("pageTabs");
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->count(), 3);
    Grab(&w, "spins-visits.png");
    tabs->setCurrentIndex(1);
    Grab(&w, "spins-machines.png");
    tabs->setCurrentIndex(2);
    Grab(&w, "spins-graph.png");
    tabs->setCurrentIndex(0);

    // The written file is the exporter's: a row a visit and the sums.
    const std::string path = dir.File("out.csv");
    ASSERT_TRUE(w.writeTextFile(path));
    const std::string file = ReadAll(path);
    EXPECT_EQ(file.rfind("\xEF\xBB\xBF日付,店名,台名,種別,投資額,総回転数,回転率,ボーダー,期待値,収支額,", 0), 0u);
    EXPECT_NE(file.find("\r\n合計,,,,"), std::string::npos);
}

TEST(SpinsWindow, HeadingClicksSortAndARefreshKeepsTheOrderAndTheScroll) {
    TempFolder dir;
    WriteTable(dir);
    LoadedYear year = PlayerYear(160);
    SpinsWindow w(year, dir.Path(), DefaultSystemSettings().Graph);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = w.findChild<CellGrid*>("visitGrid");
    ASSERT_TRUE(grid);

    ClickHeading(grid, 4);  // 総回転数, ascending
    auto spinsInOrder = [&](bool descending) {
        const auto& rows = w.visitRows();
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (descending ? rows[i - 1].Spins < rows[i].Spins : rows[i - 1].Spins > rows[i].Spins) return false;
        return true;
    };
    EXPECT_TRUE(spinsInOrder(false));
    ClickHeading(grid, 4);
    EXPECT_TRUE(spinsInOrder(true));
    EXPECT_TRUE(Glass(spins::SpinVisitCell(4, 0, w.visitRows()).Text) == QStringLiteral("総回転数"));

    grid->setTopRow(40);
    const int top = grid->topRow();
    // A visit entered meanwhile, and a border changed in the table: both show.
    ResultRecord big = MakeRecord(2026, 12, 30, "駅前ホール", "ＣＲ海物語", 1000, 0);
    big.Spins = 99999;
    big.FileIndex = 160;
    year.Records.push_back(big);
    WriteAll(dir.File("ボーダー.csv"), "\xEF\xBB\xBF台名,種別,ボーダー\r\n北斗の拳,P,16.0\r\n");
    const std::size_t before = w.visitRows().size();
    w.refresh();
    EXPECT_EQ(w.visitRows().size(), before + 1);
    EXPECT_EQ(w.visitRows().front().Spins, 99999) << "still sorted by spins, descending";
    EXPECT_TRUE(spinsInOrder(true));
    EXPECT_EQ(grid->topRow(), top);
    EXPECT_TRUE(w.tableProblems().isEmpty());
    for (const spins::SpinVisit& v : w.visitRows()) {
        if (v.Machine == sjis::S("北斗の拳")) {
            EXPECT_EQ(v.Border10, 160);
        }
        if (v.Machine == sjis::S("ＣＲ海物語")) {
            EXPECT_FALSE(v.Expected) << "no longer in the table";
        }
    }
}

TEST(SpinsWindow, AYearWithoutSpinsSaysSo) {
    TempFolder dir;
    LoadedYear year;
    year.Records.push_back(MakeRecord(2026, 1, 1, "s", "m", 1000, 0));
    SpinsWindow w(year, dir.Path(), DefaultSystemSettings().Graph);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.visitRows().empty());
    EXPECT_TRUE(w.findChild<QLabel*>("noteLabel")->text().startsWith(QStringLiteral("総回転数の入った成績がありません")));
    w.findChild<QTabWidget*>("pageTabs")->setCurrentIndex(2);
    w.grab();  // the empty graph paints
}

TEST(BorderTableWindow, ListsTheMachinesAndSavesWhatWasEditedWithAVersion) {
    TempFolder dir;
    ScriptedDialogs dialogs;
    clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 17, 4}, 1, 2, 3});
    WriteTable(dir);
    WriteAll(dir.File("台名.TBL"), sjis::S("ＣＲ海物語\r\n新台\r\n"));
    LoadedYear year = PlayerYear(120);
    BorderTableWindow w(year, dir.Path(), TheDialogs());
    QSignalSpy saved(&w, &BorderTableWindow::tableSaved);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.helpContext(), 31);

    auto* table = w.findChild<QTableWidget*>("machineTable");
    ASSERT_TRUE(table);
    // The name list first, then the year's other machines.
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("ＣＲ海物語"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("18.5"));
    EXPECT_EQ(table->item(1, 0)->text(), QStringLiteral("新台"));
    auto* problems = w.findChild<QLabel*>("problemsLabel");
    EXPECT_TRUE(problems->text().contains(QStringLiteral("6 行目: ボーダー「160」は")));
    Grab(&w, "border-table.png");

    // 新台 becomes a pachinko machine of 19.5, typed into its cell.
    auto* kind = qobject_cast<QComboBox*>(table->cellWidget(1, 1));
    ASSERT_TRUE(kind);
    kind->setCurrentIndex(1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    table->setFocus();
    table->setCurrentCell(1, 2);
    QTest::keyClick(table, Qt::Key_F2);  // opens the cell's editor
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("19.5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over queued
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("19.5"));
    EXPECT_TRUE(w.hasEdits());

    // A border that is no number of the table is refused, nothing written.
    int hokuto = -1;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == QStringLiteral("北斗の拳")) hokuto = r;
    ASSERT_GE(hokuto, 0);
    qobject_cast<QComboBox*>(table->cellWidget(hokuto, 1))->setCurrentIndex(1);
    table->item(hokuto, 2)->setText(QStringLiteral("160"));
    const std::string before = ReadAll(dir.File("ボーダー.csv"));
    EXPECT_FALSE(w.saveTable());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_EQ(ReadAll(dir.File("ボーダー.csv")), before);

    table->item(hokuto, 2)->setText(QStringLiteral("16"));
    EXPECT_TRUE(w.saveTable());
    EXPECT_EQ(saved.count(), 1);
    const std::string expected = "\xEF\xBB\xBF台名,種別,ボーダー\r\n"
                                 "ＣＲ海物語,P,18.5\r\n"
                                 "新台,P,19.5\r\n";
    const std::string file = ReadAll(dir.File("ボーダー.csv"));
    EXPECT_EQ(file.substr(0, expected.size()), expected);
    EXPECT_NE(file.find("北斗の拳,P,16.0\r\n"), std::string::npos);
    EXPECT_NE(file.find("ジャグラー,S,\r\n"), std::string::npos);
    const auto versions = backup::ListVersions(dir.Path(), "ボーダー.csv");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(ReadAll(versions[0].Path), before);
    EXPECT_FALSE(w.hasEdits());
    EXPECT_FALSE(problems->isVisible()) << "the file has no bad row now";
    clock_seam::SetFixedNow(std::nullopt);
}
