// The keys every child window shares, pressed as a user does on a busy year:
// Esc in an open drop-down list closes only the list, Esc elsewhere closes the
// window, Enter on a focused button clicks it.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "BusyYear.h"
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
        int command;  // 0: the year list, already open
        const char* box;
    };
    const Case cases[] = {{14, "shopBox"},  {14, "machineBox"}, {14, "eventBox"}, {14, "weekdayBox"},
                          {16, "monthBox"}, {17, "monthBox"},   {17, "kindBox"},  {0, "monthBox"}};
    for (const Case& c : cases) {
        QPointer<ChildWindow> w = c.command ? Open(c.command) : static_cast<ChildWindow*>(View.data());
        ASSERT_TRUE(w) << c.command;
        auto* box = w->findChild<QComboBox*>(QLatin1String(c.box));
        ASSERT_TRUE(box) << c.box;
        box->setCurrentIndex(1);
        box->setFocus();
        box->showPopup();
        QApplication::processEvents();
        ASSERT_TRUE(PopupOf(box)->isVisible()) << c.box;
        QTest::keyClick(box->view(), Qt::Key_Down);
        Press(PopupOf(box), Qt::Key_Escape);
        ASSERT_TRUE(w) << "the window closed with the list: " << c.command << c.box;
        EXPECT_FALSE(PopupOf(box)->isVisible()) << c.command << c.box;
        EXPECT_EQ(box->currentIndex(), 1) << "the choice stays";
        EXPECT_TRUE(View) << "the year list stays";
        // With the list shut, Esc closes the window.
        Press(main.get(), Qt::Key_Escape);
        EXPECT_FALSE(w) << c.command << c.box;
    }
    EXPECT_FALSE(View);
}

TEST_F(BusyYear, EnterOnAFocusedButtonClicksIt) {
    struct Case {
        int command;  // 0: the year list; -1: the colour settings, from the balance graph
        const char* button;
        std::function<bool()> done;  // what the click did
    };
    QPointer<ChildWindow> target;
    const Case cases[] = {
        {7, "closeButton", [&] { return target.isNull(); }},
        {8, "closeButton", [&] { return target.isNull(); }},
        {9, "closeButton", [&] { return target.isNull(); }},
        {10, "closeButton", [&] { return target.isNull(); }},
        {11, "closeButton", [&] { return target.isNull(); }},
        {12, "closeButton", [&] { return target.isNull(); }},
        {13, "closeButton", [&] { return target.isNull(); }},
        {14, "searchButton", [&] { return Sear && Sear->Rows().AllRecords.Visits == kVisits; }},
        {14, "closeButton", [&] { return target.isNull(); }},
        {15, "closeButton", [&] { return target.isNull(); }},
        {16, "closeButton", [&] { return target.isNull(); }},
        {17, "colourButton", [&] { return !HMon2.isNull(); }},
        {-1, "okButton", [&] { return target.isNull(); }},
        {20, "changeFontButton", [&] { return dialogs.fonts == 1; }},
        {20, "saveButton", [&] { return target.isNull(); }},
        {20, "cancelButton", [&] { return target.isNull(); }},
        {22, "okButton", [&] { return target.isNull(); }},
        {0, "closeButton", [&] { return target.isNull() && View.isNull(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const Qt::Key key = ++n % 2 ? Qt::Key_Return : Qt::Key_Enter;
        target = c.command > 0    ? Open(c.command)
                 : c.command == 0 ? static_cast<ChildWindow*>(View.data())
                                  : HMon2.data();
        ASSERT_TRUE(target) << c.command;
        auto* button = target->findChild<QPushButton*>(QLatin1String(c.button));
        ASSERT_TRUE(button) << c.command << c.button;
        button->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button);
        QSignalSpy clicks(button, &QPushButton::clicked);
        Press(main.get(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(clicks.count(), 1) << c.command << c.button;
        EXPECT_TRUE(c.done()) << c.command << c.button;
    }
}

TEST_F(BusyYear, EnterElsewhereIsTheControlsOwn) {
    // On a drop-down list Enter clicks nothing and closes nothing.
    QPointer<ChildWindow> w = Open(14);
    ASSERT_TRUE(w);
    auto* box = w->findChild<QComboBox*>(QStringLiteral("shopBox"));
    QSignalSpy searches(w->findChild<QPushButton*>(QStringLiteral("searchButton")), &QPushButton::clicked);
    QSignalSpy closes(w->findChild<QPushButton*>(QStringLiteral("closeButton")), &QPushButton::clicked);
    box->setFocus();
    Press(main.get(), Qt::Key_Return);
    EXPECT_TRUE(w);
    EXPECT_EQ(searches.count() + closes.count(), 0);
}
