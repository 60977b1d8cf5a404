// The drawn grids on a busy year: a grid with more rows than it shows scrolls
// to its last row by wheel, scroll bar and keys and still draws no selection;
// every other grid shows all its rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "BusyYear.h"
#include "support/Pixels.h"
#include "ui/stats/NameStatsWindow.h"
#include "ui/widgets/CellGrid.h"

using namespace solbeck;

namespace {

// The whole row lies inside the grid's visible area.
bool RowShown(const CellGrid* grid, int row) {
    // Column 0 stands for the whole row. The row counts only if its cell lies fully inside the
    // viewport, so a row cut by the bottom edge is not shown.
    const QRect r = grid->cellRect(0, row);
    return !r.isEmpty() && grid->viewport()->rect().contains(r);
}

// Each notch is one event with a 120 angle delta, negative for a negative count. For example,
// Wheel(g, -5) sends five events of -120. sendEvent delivers them synchronously to the viewport,
// so the scroll has happened by the time the loop ends.
void Wheel(CellGrid* grid, int notches) {
    const QPointF at = grid->viewport()->rect().center();
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &e);
    }
}

// keyClick goes to the grid itself, and the caller sets focus first.
void Keys(CellGrid* grid, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(grid, key);
}

// Clicks the scroll bar below its thumb, as often as asked.
void ClickBarBelowThumb(CellGrid* grid, int times) {
    // The click point is the bar's middle column, bar->width() + 3 pixels above its bottom, so it
    // stays clear of a square piece the bar's width at the lower end while still lying below the
    // thumb.
    QScrollBar* bar = grid->verticalScrollBar();
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->width() - 3));
}

}  // namespace

// The grid's row 0 is the headings and the names fill rows 1 to N. With 30 shops, for example, the
// last name is row 30, which is why lastName is the size and not size - 1.
TEST_F(BusyYear, PerNameGridsReachTheirLastNameEveryWay) {
    struct Way {
        const char* name;
        std::function<void(CellGrid*)> toBottom;
    };
    const Way ways[] = {
        {"wheel", [](CellGrid* g) { Wheel(g, -5); }},
        {"End", [](CellGrid* g) { Keys(g, Qt::Key_End); }},
        {"PageDown", [](CellGrid* g) { Keys(g, Qt::Key_PageDown, 2); }},
        {"Down", [](CellGrid* g) { Keys(g, Qt::Key_Down, 20); }},
        {"scroll bar", [](CellGrid* g) { ClickBarBelowThumb(g, 3); }},
    };
    for (const Command command : {Command::ShowShopStats, Command::ShowMachineStats}) {
        ChildWindow* w = Open(command);
        ASSERT_TRUE(w) << static_cast<int>(command);
        auto* grid = w->findChild<CellGrid*>(QStringLiteral("nameGrid"));
        ASSERT_TRUE(grid);
        const int lastName = static_cast<int>(command == Command::ShowShopStats ? shops.size() : machines.size());
        // If the last name were already visible, every scroll way below would pass without
        // scrolling at all.
        EXPECT_FALSE(RowShown(grid, lastName)) << "the list is longer than the grid";
        grid->setFocus(Qt::TabFocusReason);
        // This also shows the grid accepts tab focus. The key ways depend on the grid handling
        // keys while it is focused.
        EXPECT_TRUE(grid->hasFocus());
        // Each way starts from the top, because Home ends the previous iteration.
        for (const Way& way : ways) {
            way.toBottom(grid);
            EXPECT_TRUE(RowShown(grid, lastName)) << static_cast<int>(command) << " " << way.name;
            // Back at the top: the first name again under the headings.
            Keys(grid, Qt::Key_Home);
            EXPECT_EQ(grid->topRow(), 1) << way.name;
            EXPECT_TRUE(RowShown(grid, 1));
        }
        Keys(grid, Qt::Key_End);
        const int bottomTop = grid->topRow();
        // Up must move the view by exactly one row from the bottom, which shows the keys scroll
        // rows and do not move a selection.
        Keys(grid, Qt::Key_Up);
        EXPECT_EQ(grid->topRow(), bottomTop - 1);
        // A single notch upward must scroll more than one row.
        Wheel(grid, 1);
        EXPECT_LT(grid->topRow(), bottomTop - 1);

        // Scrolled and focused, no cell shows a selection.
        Keys(grid, Qt::Key_End);
        const QImage shot = grid->viewport()->grab().toImage();
        const QColor highlight = grid->palette().color(QPalette::Highlight);
        // Only pixels exactly equal to the palette's Highlight colour are counted, so zero means
        // no selected cell is drawn.
        int marked = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) marked += shot.pixelColor(x, y) == highlight;
        EXPECT_EQ(marked, 0) << static_cast<int>(command);
        pixels::Grab(w, command == Command::ShowShopStats ? "shop-scrolled" : "machine-scrolled");
        // The window is closed before the next command opens its own.
        w->closeWindow();
        QApplication::processEvents();
    }
}

TEST_F(BusyYear, EveryOtherGridShowsAllItsRows) {
    // Yearly to weekday, per-name, recommendation, search, both bar tables.
    for (const Command command : {Command::ShowYearStats, Command::ShowMonthStats, Command::ShowWeekdayStats, Command::ShowShopStats, Command::ShowMachineStats, Command::ShowEventStats, Command::ShowRecommendation, Command::ShowBalanceSearch, Command::ShowYearBars, Command::ShowMonthBars}) {
        ChildWindow* w = Open(command);
        ASSERT_TRUE(w) << static_cast<int>(command);
        for (CellGrid* grid : w->findChildren<CellGrid*>()) {
            const std::string which = std::to_string(static_cast<int>(command)) + " " + grid->objectName().toStdString();
            // A maximum above zero means the rows overflow the grid. Such grids must take tab
            // focus so that keys can scroll them, while grids that fit must take no focus at all.
            if (grid->verticalScrollBar()->maximum() > 0) {
                EXPECT_NE(grid->focusPolicy() & Qt::TabFocus, 0) << which;
                Keys(grid, Qt::Key_End);
            } else {
                EXPECT_EQ(grid->focusPolicy(), Qt::NoFocus) << which;
            }
            // The last row that has something to show is shown whole.
            const int last = grid->objectName() == QStringLiteral("nameGrid") && (command == Command::ShowShopStats || command == Command::ShowMachineStats || command == Command::ShowEventStats)
                                 ? static_cast<int>(command == Command::ShowShopStats   ? shops.size()
                                                    : command == Command::ShowMachineStats ? machines.size()
                                                                    : events.size())
                                 : grid->rowCount() - 1;
            // For the shop, machine and event name grids, the last row is the name count,
            // following the same headings-at-row-0 rule. Every other grid uses its final row.
            // Scrollable grids were sent to the bottom first, so the last row is checked after
            // scrolling.
            EXPECT_TRUE(RowShown(grid, last)) << which;
        }
        w->closeWindow();
        QApplication::processEvents();
    }
}
