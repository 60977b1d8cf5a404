// Every label and status bar panel shows its whole text, in the stand-in fonts
// and with the seven-digit sums of a busy year.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

#include "BusyYear.h"
#include "support/Pixels.h"
#include "ui/entry/EntryDialog.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatusBar.h"
#include "ui/yearlist/YearListWindow.h"

using namespace solbeck;

namespace {

// The texts of window that do not show whole.
std::vector<std::string> CutTexts(const QWidget* window) {
    std::vector<std::string> cut;
    for (const LabelPanel* p : window->findChildren<LabelPanel*>()) {
        if (!p->isVisibleTo(window)) continue;
        if (p->width() < FittingWidth(p->font(), p->caption(), 0) || p->width() < p->givenWidth())
            cut.push_back(p->objectName().toStdString() + " \"" + p->caption().toStdString() + "\"");
    }
    for (const QLabel* l : window->findChildren<QLabel*>()) {
        // The font sample shows a font of any size in a fixed box.
        if (!l->isVisibleTo(window) || l->text().isEmpty() || l->objectName() == QStringLiteral("fontSample")) continue;
        if (QFontMetrics(l->font()).horizontalAdvance(l->text()) > l->contentsRect().width())
            cut.push_back(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
    }
    return cut;
}

// Labels outside a status bar that had to grow past their given width, and
// so may cover their neighbours.
std::vector<std::string> GrownLabels(const QWidget* window) {
    std::vector<std::string> grown;
    for (const LabelPanel* p : window->findChildren<LabelPanel*>())
        if (!qobject_cast<const StatusBar*>(p->parentWidget()) && p->width() != p->givenWidth())
            grown.push_back(p->objectName().toStdString() + " \"" + p->caption().toStdString() + "\"");
    return grown;
}

// Panels side by side, in order, none over its neighbour.
void ExpectSideBySide(const StatusBar* bar, const char* which) {
    ASSERT_TRUE(bar) << which;
    for (int i = 1; i < bar->panelCount(); ++i)
        EXPECT_GE(bar->panel(i)->x(), bar->panel(i - 1)->geometry().right() + 1) << which << " " << i;
}

}  // namespace

TEST_F(BusyYear, EveryWindowShowsItsTextsWhole) {
    for (const Command command : {Command::ShowYearStats, Command::ShowMonthStats, Command::ShowWeekdayStats, Command::ShowShopStats, Command::ShowMachineStats, Command::ShowEventStats, Command::ShowRecommendation, Command::ShowBalanceSearch, Command::ShowYearBars, Command::ShowMonthBars, Command::ShowBalanceGraph, Command::ShowOptions, Command::ShowAbout}) {
        ChildWindow* w = Open(command);
        ASSERT_TRUE(w) << static_cast<int>(command);
        EXPECT_EQ(CutTexts(w), std::vector<std::string>{}) << static_cast<int>(command);
        EXPECT_EQ(GrownLabels(w), std::vector<std::string>{}) << static_cast<int>(command);
        pixels::Grab(w, ("labels-" + std::to_string(static_cast<int>(command))).c_str());
    }
    EXPECT_EQ(CutTexts(YearList()), std::vector<std::string>{});
    EntryDialog entry(program.context, main->document());
    entry.RecordIndex = -1;
    entry.show();
    QApplication::processEvents();
    // A seven-digit loss in the balance box.
    auto* investment = entry.findChild<QLineEdit*>(QStringLiteral("investmentEdit"));
    investment->selectAll();
    QTest::keyClicks(investment, QStringLiteral("1209800"));
    const auto* balance = entry.findChild<LabelPanel*>(QStringLiteral("balancePanel"));
    EXPECT_TRUE(balance->caption().contains(QStringLiteral("1209800"))) << balance->caption().toStdString();
    EXPECT_EQ(balance->width(), balance->givenWidth());  // fits as laid out
    for (int page = 0; page < 3; ++page) {
        entry.findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(page);
        EXPECT_EQ(CutTexts(&entry), std::vector<std::string>{}) << "entry page " << page;
        EXPECT_EQ(GrownLabels(&entry), std::vector<std::string>{}) << "entry page " << page;
        pixels::Grab(&entry, ("labels-entry-" + std::to_string(page)).c_str());
    }
}

TEST_F(BusyYear, StatusBarsWidenToTheirSums) {
    // The year list with every row selected: the sums as selected/listed.
    YearList()->findChild<QComboBox*>(QStringLiteral("monthBox"))->setCurrentIndex(0);  // 全て
    QTest::keyClick(YearList()->findChild<QTreeView*>(QStringLiteral("list")), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    const auto* balance = YearList()->findChild<LabelPanel*>(QStringLiteral("statusPanel3"));
    EXPECT_EQ(balance->caption(), QStringLiteral("収支額  -¥1,209,800/ -¥1,209,800"));
    ChildWindow* graph = Open(Command::ShowBalanceGraph);
    ASSERT_TRUE(graph);
    const QWidget* area = main->childArea()->viewport();
    for (const auto& [window, which] :
         {std::pair<QWidget*, const char*>{YearList(), "year list"}, {graph, "balance graph"}}) {
        const auto* bar = window->findChild<StatusBar*>(QStringLiteral("statusBar"));
        ExpectSideBySide(bar, which);
        EXPECT_EQ(CutTexts(bar), std::vector<std::string>{}) << which;
        // Its window grew to show them, as far as the child area goes.
        const QWidget* sub = window->parentWidget();
        EXPECT_TRUE(bar->neededWidth() <= window->width() || sub->geometry().right() + 1 >= area->width())
            << which << " needs " << bar->neededWidth() << ", has " << window->width();
        pixels::Grab(window, (std::string("status-") + which).c_str());
    }
}

TEST_F(BusyYear, AWindowGrowsOnceForTheWidthItsTextsNeed) {
    // A balance graph on its own, at the width its layout was made for.
    ASSERT_TRUE(YearList());
    BalanceGraphWindow graph(program.context, main->document());
    graph.show();
    QApplication::processEvents();
    const auto* bar = graph.findChild<StatusBar*>(QStringLiteral("statusBar"));
    ASSERT_TRUE(bar);
    EXPECT_GT(bar->neededWidth(), 632);  // more than the window had
    EXPECT_GE(graph.width(), bar->neededWidth());
    EXPECT_EQ(CutTexts(&graph), std::vector<std::string>{});
    pixels::Grab(&graph, "status-graph-alone");

    // Made narrower by the user, it stays so while its texts need no more room.
    graph.resize(500, graph.height());
    auto* month = graph.findChild<QComboBox*>(QStringLiteral("monthBox"));
    month->setCurrentIndex(month->currentIndex() == 0 ? 1 : 0);
    QApplication::processEvents();
    EXPECT_EQ(graph.width(), 500);
}

TEST_F(BusyYear, StatusTextsShowWholeInTheFrameOfA1024x768ScreenAndOnlyThePlayersWidthIsStored) {
    // The frame at its size on such a screen: a child area of 692 pixels.
    main->resize(843, 646);
    QApplication::processEvents();
    const QWidget* area = main->childArea()->viewport();
    YearListWindow* yearList = YearList();
    QWidget* sub = yearList->parentWidget();
    const int chosen = sub->width();
    EXPECT_EQ(chosen, 680);
    auto* list = yearList->findChild<QTreeView*>(QStringLiteral("list"));
    auto whole = [](const QWidget* window, const char* which) {
        const auto* bar = window->findChild<StatusBar*>(QStringLiteral("statusBar"));
        ASSERT_TRUE(bar) << which;
        for (int i = 0; i < bar->panelCount(); ++i) {
            const LabelPanel* p = bar->panel(i);
            if (p->caption().isEmpty()) continue;
            EXPECT_LE(p->geometry().right(), bar->width() - 1) << which << " \"" << p->caption().toStdString() << "\"";
            EXPECT_GE(p->width(), FittingWidth(p->font(), p->caption(), 0)) << which << " " << i;
        }
        EXPECT_LE(window->parentWidget()->geometry().right(), window->parentWidget()->parentWidget()->width() - 1)
            << which << " inside the child area";
    };
    auto selectAll = [&] {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        QApplication::processEvents();
        QApplication::processEvents();
    };

    yearList->findChild<QComboBox*>(QStringLiteral("monthBox"))->setCurrentIndex(0);  // 全て
    selectAll();
    EXPECT_EQ(yearList->findChild<LabelPanel*>(QStringLiteral("statusPanel3"))->caption(),
              QStringLiteral("収支額  -¥1,209,800/ -¥1,209,800"));
    whole(yearList, "year list, every row");
    pixels::Grab(yearList, "status-year-list-classic-frame");
    EXPECT_EQ(area->width(), 692);

    // One row chosen: the texts shrink, and so does the window, to the player's width.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QApplication::processEvents();
    QApplication::processEvents();
    whole(yearList, "year list, one row");
    EXPECT_EQ(sub->width(), chosen);

    // What is stored is the player's width, never the one the program widened.
    selectAll();
    yearList->storeListGeometry();
    EXPECT_EQ(program.context.sys().ListWidth, chosen);
    sub->resize(chosen - 40, sub->height());  // the player's own
    QApplication::processEvents();
    yearList->storeListGeometry();
    EXPECT_EQ(program.context.sys().ListWidth, chosen - 40);

    // The balance graph on the year's last month.
    ChildWindow* graph = Open(Command::ShowBalanceGraph);
    ASSERT_TRUE(graph);
    graph->findChild<QComboBox*>(QStringLiteral("monthBox"))->setCurrentIndex(11);
    QApplication::processEvents();
    QApplication::processEvents();
    whole(graph, "balance graph, December");
    pixels::Grab(graph, "status-balance-graph-classic-frame");
}
