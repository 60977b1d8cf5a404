// The keys every child window shares, pressed as a user does on a busy year:
// Esc in an open drop-down list closes only the list, Esc elsewhere closes the
// window, Enter on a focused button clicks it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTreeView>
#include <QTest>
#include <functional>

#include "BusyYear.h"
#include "support/HeldKeys.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/yearlist/YearListWindow.h"

using namespace solbeck;

namespace {

// A key pressed on the window that has the keyboard, as the system delivers it.
void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, mods);
    QApplication::processEvents();
}

QWidget* PopupOf(QComboBox* box) {
    return box->view()->window();
}

}  // namespace

TEST_F(BusyYear, EscInAnOpenListClosesOnlyTheList) {
    struct Case {
        Command command;  // 0: the year list, already open
        const char* box;
    };
    const Case cases[] = {{Command::ShowBalanceSearch, "shopBox"},  {Command::ShowBalanceSearch, "machineBox"}, {Command::ShowBalanceSearch, "eventBox"}, {Command::ShowBalanceSearch, "weekdayBox"},
                          {Command::ShowMonthBars, "monthBox"}, {Command::ShowBalanceGraph, "monthBox"},   {Command::ShowBalanceGraph, "kindBox"},  {Command::ShowYearList, "monthBox"}};
    for (const Case& c : cases) {
        QPointer<ChildWindow> w = Open(c.command);
        ASSERT_TRUE(w) << static_cast<int>(c.command);
        auto* box = w->findChild<QComboBox*>(QLatin1String(c.box));
        ASSERT_TRUE(box) << c.box;
        box->setCurrentIndex(1);
        box->setFocus();
        box->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(PopupOf(box)->isVisible()) << c.box;
        QTest::keyClick(box->view(), Qt::Key_Down);
        Press(PopupOf(box), Qt::Key_Escape);
        ASSERT_TRUE(w) << "the window closed with the list: " << static_cast<int>(c.command) << c.box;
        EXPECT_FALSE(PopupOf(box)->isVisible()) << static_cast<int>(c.command) << c.box;
        EXPECT_EQ(box->currentIndex(), 1) << "the choice stays";
        EXPECT_TRUE(YearList()) << "the year list stays";
        // With the list shut, Esc closes the window.
        Press(main.get(), Qt::Key_Escape);
        EXPECT_FALSE(w) << static_cast<int>(c.command) << c.box;
    }
    EXPECT_FALSE(YearList());
}

TEST_F(BusyYear, EnterOnAFocusedButtonClicksIt) {
    struct Case {
        Command command;  // None: the colour settings, from the balance graph
        const char* button;
        std::function<bool()> done;  // what the click did
    };
    QPointer<ChildWindow> target;
    const Case cases[] = {
        {Command::ShowYearStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowMonthStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowWeekdayStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowShopStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowMachineStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowEventStats, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowRecommendation, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowBalanceSearch, "searchButton", [&] { return Search() && Search()->rows().AllRecords.Visits == kVisits; }},
        {Command::ShowBalanceSearch, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowYearBars, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowMonthBars, "closeButton", [&] { return target.isNull(); }},
        {Command::ShowBalanceGraph, "colourButton", [&] { return Colours(); }},
        {Command::None, "okButton", [&] { return target.isNull(); }},
        {Command::ShowOptions, "changeFontButton", [&] { return dialogs.fonts == 1; }},
        {Command::ShowOptions, "saveButton", [&] { return target.isNull(); }},
        {Command::ShowOptions, "cancelButton", [&] { return target.isNull(); }},
        {Command::ShowAbout, "okButton", [&] { return target.isNull(); }},
        {Command::ShowYearList, "closeButton", [&] { return target.isNull() && !YearList(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Qt::Key key = ++n % 2 ? Qt::Key_Return : Qt::Key_Enter;
        target = c.command == Command::None ? Colours() : Open(c.command);
        ASSERT_TRUE(target) << static_cast<int>(c.command);
        auto* button = target->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button) << static_cast<int>(c.command) << c.button;
        button->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button);
        QSignalSpy clicks(button, &QPushButton::clicked);
        Press(main.get(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.count(), 1) << static_cast<int>(c.command) << c.button;
        EXPECT_TRUE(c.done()) << static_cast<int>(c.command) << c.button;
    }
}

TEST_F(BusyYear, EnterElsewhereIsTheControlsOwn) {
    // On a drop-down list Enter clicks nothing and closes nothing.
    QPointer<ChildWindow> w = Open(Command::ShowBalanceSearch);
    ASSERT_TRUE(w);
    auto* box = w->findChild<QComboBox*>(QStringLiteral("shopBox"));
    QSignalSpy searches(w->findChild<QPushButton*>(QStringLiteral("searchButton")), &QPushButton::clicked);
    QSignalSpy closes(w->findChild<QPushButton*>(QStringLiteral("closeButton")), &QPushButton::clicked);
    box->setFocus();
    Press(main.get(), Qt::Key_Return);
    EXPECT_TRUE(w);
    EXPECT_EQ(searches.count() + closes.count(), 0);
}

TEST_F(BusyYear, AnEnterHeldOnAButtonActsOnlyThere) {
    // A row chosen in the year list behind: the key's release or its repeats,
    // reaching the list once the window is gone, must not open its correction.
    auto* list = YearList()->findChild<QTreeView*>(QStringLiteral("list"));
    list->setCurrentIndex(list->model()->index(3, 0));
    list->setFocus();
    struct Case {
        Command command;  // None: the colour settings, from the balance graph
        const char* button;
        int windows;  // what the click does to the count of windows: -1 closes its own
    };
    const Case cases[] = {
        {Command::ShowYearStats, "closeButton", -1},     {Command::ShowMonthStats, "closeButton", -1},
        {Command::ShowWeekdayStats, "closeButton", -1},  {Command::ShowShopStats, "closeButton", -1},
        {Command::ShowMachineStats, "closeButton", -1},  {Command::ShowEventStats, "closeButton", -1},
        {Command::ShowRecommendation, "closeButton", -1}, {Command::ShowBalanceSearch, "searchButton", 0},
        {Command::ShowBalanceSearch, "closeButton", -1}, {Command::ShowYearBars, "closeButton", -1},
        {Command::ShowMonthBars, "closeButton", -1},     {Command::ShowBalanceGraph, "colourButton", 1},
        {Command::None, "okButton", -1},                 {Command::ShowTimeStats, "closeButton", -1},
        {Command::ShowCalendar, "closeButton", -1},      {Command::ShowLifetime, "closeButton", -1},
        {Command::ShowBackups, "closeButton", -1},       {Command::ShowOptions, "saveButton", -1},
        {Command::ShowOptions, "cancelButton", -1},      {Command::ShowAbout, "okButton", -1},
    };
    auto shown = [&] {
        int n = 0;
        for (QMdiSubWindow* sub : main->childArea()->subWindowList()) n += sub->isVisible() ? 1 : 0;
        return n;
    };
    // The repeats marked as Qt marks them, then as an X server may send them.
    for (const bool asX : {false, true})
    for (const Case& c : cases) {
        const std::string which = std::to_string(static_cast<int>(c.command)) + " " + c.button + (asX ? " (X)" : "");
        QPointer<ChildWindow> target = c.command == Command::None ? Colours() : Open(c.command);
        ASSERT_TRUE(target) << which;
        // The windows open besides: the repeats, reaching the one activated
        // next, must neither close it nor open another.
        std::vector<QPointer<QWidget>> others;
        for (QMdiSubWindow* sub : main->childArea()->subWindowList())
            if (sub->widget() != target) others.emplace_back(sub->widget());
        const int before = shown();
        auto* button = target->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button) << which;
        button->setFocus();
        QSignalSpy clicks(button, &QPushButton::clicked);
        ModalWatch modals;
        if (asX)
            HoldKeyAsX(Qt::Key_Return);
        else
            HoldKey(main->windowHandle(), Qt::Key_Return);
        EXPECT_EQ(clicks.count(), 1) << which;
        EXPECT_EQ(modals.seen, std::vector<std::string>{}) << which;
        EXPECT_EQ(target.isNull(), c.windows < 0) << which;
        for (const QPointer<QWidget>& other : others) EXPECT_TRUE(other) << which << ": another window closed too";
        EXPECT_EQ(shown(), before + c.windows) << which;
    }
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
}
