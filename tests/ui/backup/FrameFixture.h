/*
 * Runs the main window on a pinned clock and a pinned screen size inside a temporary data folder,
 * and drives its command tree by clicking items as a user would. SetUp pins the clock and screen
 * before any test calls Start, which builds and shows the window. TearDown destroys the window and
 * flushes deferred deletes before it releases the pins. Tests then call Click with a tree caption
 * and find the windows it opens by object name through Child.
 */
#pragma once
// The frame in a temporary data folder on a fixed day (1999/05/10) and a
// fixed moment, with its tree clicked as the user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <memory>
#include <string>

#include "core/platform/Clock.h"
#include "ui/frame/MainWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"

namespace solbeck {

// The Date part is what SetUp hands to SetFixedToday, so "today" and "now" agree on the day.
inline constexpr clock_seam::LocalTime kFixedNow{{1999, 5, 10, 1}, 21, 5, 30};

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        clock_seam::SetFixedToday(kFixedNow.Date);
        clock_seam::SetFixedNow(kFixedNow);
        MainWindow::setScreenSizeForTests(QSize(1024, 768));
    }
    void TearDown() override {
        // The window goes first, and its deferred deletes are flushed, while the clock and screen
        // are still pinned; the pins are released only after that.
        main.reset();
        Flush();
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedNow(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    // Deferred deletes are sent first, so windows closed with deleteLater are really gone before
    // the remaining posted events run and before a test checks for them.
    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // Starts the frame; this year's list (1999) opens at start unless withoutYearList.
    void Start(bool withoutYearList = false) {
        // The INI is written before the window is built, because the window is expected to read it
        // when it starts. Without the file, the current year's list opens at start.
        if (withoutYearList)
            WriteAll(tmp.File("Tolmira.INI"), "[Main]\r\nUtilizationINIFile=1\r\nDefaultShowView=0\r\n");
        main = std::make_unique<MainWindow>(program.context);
        main->show();
        Flush();
    }
    QTreeWidget* Tree() const { return main->findChild<QTreeWidget*>(QStringLiteral("tree")); }
    // When several items share the caption, the last one the iterator meets is clicked, because
    // each later match overwrites node.
    void Click(const QString& caption) {
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
            if ((*it)->text(0) == caption) node = *it;
        // An ASSERT inside a void helper returns from Click only, so the test body goes on after
        // recording the failure.
        ASSERT_TRUE(node) << caption.toStdString();
        // Scrolling first puts the item's rectangle inside the viewport, so the click on its
        // centre lands on the item.
        Tree()->scrollToItem(node);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {}, Tree()->visualItemRect(node).center());
        Flush();
    }
    template <class T>
    T* Child(const char* objectName) const {
        return main->findChild<T*>(QString::fromLatin1(objectName));
    }
    YearListWindow* YearList() const { return Child<YearListWindow>("yearListWindow"); }

    // Declaration order matters: program is built from tmp.Path(), so tmp must be constructed
    // before it.
    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    // Reset in TearDown, ahead of the members declared above it.
    std::unique_ptr<MainWindow> main;
};

}  // namespace solbeck
