// Drop-down lists open as lists of a set number of rows, scrolled to the
// chosen item, in every window that has them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "BusyYear.h"
#include "support/Pixels.h"
#include "ui/entry/EntryDialog.h"
#include "ui/yearlist/YearListWindow.h"

using namespace solbeck;

namespace {

// The items whose whole row shows in the open list.
int RowsShown(QComboBox* box) {
    // A row counts only when its whole rectangle lies inside the viewport. A hidden row gives an
    // empty rectangle, and a row scrolled away or cut by the list's edge falls outside the
    // viewport, so neither is counted. The result is the number of rows the open list holds at
    // once, not the number of items.
    QAbstractItemView* view = box->view();
    int shown = 0;
    for (int r = 0; r < box->count(); ++r) {
        const QRect row = view->visualRect(view->model()->index(r, box->modelColumn()));
        // The bool adds 0 or 1 to the count.
        shown += !row.isEmpty() && view->viewport()->rect().contains(row);
    }
    return shown;
}

// This applies the same whole-row test as RowsShown, but only to the current item, to check that
// the list scrolled to the choice.
bool ChosenShown(QComboBox* box) {
    QAbstractItemView* view = box->view();
    const QRect row = view->visualRect(view->model()->index(box->currentIndex(), box->modelColumn()));
    return !row.isEmpty() && view->viewport()->rect().contains(row);
}

struct ListCase {
    const char* box;
    int rows;  // shown at once when open
};

void ExpectLists(QWidget* window, std::initializer_list<ListCase> cases, const char* which) {
    for (const ListCase& c : cases) {
        auto* box = window->findChild<QComboBox*>(QLatin1String(c.box));
        ASSERT_TRUE(box) << which << " " << c.box;
        // Choosing the last item means that, when a box holds more items than it shows, the open
        // list has to scroll for ChosenShown to pass. With fewer items, no scrolling is needed and
        // the check is trivial.
        box->setCurrentIndex(box->count() - 1);
        box->showPopup();
        // The popup lays out and scrolls only after its events run, so measuring before this point
        // would see stale rectangles.
        QApplication::processEvents();
        EXPECT_EQ(RowsShown(box), c.rows) << which << " " << c.box << " of " << box->count();
        EXPECT_TRUE(ChosenShown(box)) << which << " " << c.box;
        pixels::Grab(box->view()->window(), (std::string("list-") + which + "-" + c.box).c_str());
        // Each popup is closed before the next box opens, so at most one list is open at a time.
        box->hidePopup();
    }
}

}  // namespace

TEST_F(BusyYear, ListsShowTheirRowsAndScrollToTheChoice) {
    ExpectLists(YearList(), {{"monthBox", 13}}, "year list");
    ExpectLists(Open(Command::ShowBalanceSearch), {{"shopBox", 10}, {"machineBox", 10}, {"eventBox", 7}, {"weekdayBox", 8}}, "search");
    ExpectLists(Open(Command::ShowMonthBars), {{"monthBox", 12}}, "monthly bars");
    ExpectLists(Open(Command::ShowBalanceGraph), {{"monthBox", 12}, {"kindBox", 2}}, "balance graph");
}

TEST_F(BusyYear, EntryListsStayInsideTheWindow) {
    auto* entry = new EntryDialog(program.context, main->document());
    // The QPointer becomes null if the dialog is deleted elsewhere, and deleting a null pointer
    // does nothing, so the final delete never runs twice.
    QPointer<EntryDialog> guard(entry);
    entry->RecordIndex = -1;
    entry->show();
    QApplication::processEvents();
    ExpectLists(entry, {{"shopBox", 10}, {"machineBox", 10}, {"dayBox", 10}, {"evaluationBox", 13}}, "entry");
    auto* yearBox = entry->findChild<QComboBox*>(QStringLiteral("yearBox"));
    ASSERT_TRUE(yearBox);
    EXPECT_EQ(yearBox->currentText(), QStringLiteral("2026"));
    yearBox->showPopup();
    QApplication::processEvents();
    // As many years as fit between the box and the window's bottom edge.
    const QRect list = yearBox->view()->window()->geometry();
    const QRect window = entry->geometry();
    EXPECT_TRUE(ChosenShown(yearBox));
    pixels::Grab(yearBox->view()->window(), "list-entry-yearBox");
    // These two checks pin the list's bottom edge. For example, with the window's bottom at 600, a
    // list bottom at 590 and rows 20 high, 590 ≤ 600 holds and 610 > 600 holds, so no further row
    // would have fit.
    EXPECT_LE(list.bottom(), window.bottom());
    EXPECT_GT(list.bottom() + yearBox->view()->sizeHintForRow(0), window.bottom());
    yearBox->hidePopup();
    delete guard.data();
}
