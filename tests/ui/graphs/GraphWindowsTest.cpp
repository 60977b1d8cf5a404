// The graph windows on a loaded year: bars and the balance graph checked at
// the few pixels that are fixed (bar ends, the zero line, a point mark), the
// month and kind boxes, and the colour settings window's working copy.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cstring>

#include "core/settings/Settings.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kLime = qRgb(0, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);

// Also records the colour each colour dialog opened with.
class RecordingDialogs : public ScriptedDialogs {
public:
    std::vector<QColor> presets;
    bool ChooseColor(QWidget* parent, QColor& color) override {
        presets.push_back(color);
        return ScriptedDialogs::ChooseColor(parent, color);
    }
};

// A positive balance goes into the last amount argument and a negative one is negated into the
// argument before it, the other being 0. For example Visit(7, 9, -2500) passes 2500 and 0.
ResultRecord Visit(int month, int day, std::int32_t balance) {
    return balance >= 0 ? MakeRecord(2001, month, day, "店", "台", 0, balance)
                        : MakeRecord(2001, month, day, "店", "台", -balance, 0);
}

// Keeps the RGB bits and forces alpha to 0xFF, so a grabbed pixel compares equal to the qRgb
// constants whatever its alpha.
QRgb Pixel(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) | 0xFF000000u; }

// Searches the half-open rectangle [x0, x1) by [y0, y1) for an exact colour.
bool RowHas(const QImage& image, int y0, int y1, int x0, int x1, QRgb colour) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Pixel(image, x, y) == colour) return true;
    return false;
}

class GraphWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed to June 2001, the ledger's year, so the month boxes start at "06".
        clock_seam::SetFixedToday(clock_seam::LocalDate{2001, 6, 15, 5});
    }

    void TearDown() override {
        // Each QPointer is null if its window is already gone, so the deletes are harmless.
        delete colours.data();
        delete graph.data();
        delete monthBars.data();
        delete yearBars.data();
        delete yearList.data();
        clock_seam::SetFixedToday(std::nullopt);
    }

    // The file name holds the year 2001, matching the records Visit makes. The year list window is
    // made but never shown.
    void Load(const std::vector<ResultRecord>& records) {
        const std::string path = folder_.File("2001度成績.TLR");
        WriteLedger(path, records);
        program.document.open(path);
        yearList = new YearListWindow(program.context, program.document);
    }

    // The balance graph, shown at its starting size.
    BalanceGraphWindow* OpenBalanceGraph() {
        graph = new BalanceGraphWindow(program.context, program.document);
        // Wired as the frame wires them: the button opens the colour window,
        // whose decision reaches the graph through the program context.
        QObject::connect(graph, &BalanceGraphWindow::coloursRequested, graph, [this] {
            if (!colours) colours = new GraphColoursDialog(program.context);
            colours->showNormal();
            colours->raise();
        });
        graph->show();
        QApplication::processEvents();
        return graph;
    }

    // The paint area as seen: it paints no background, the panel behind it does.
    QImage GraphPicture() {
        QWidget* pb = graph->findChild<QWidget*>("graphArea");
        // The paint area's origin is mapped into the graph's coordinates, so the grab covers
        // exactly the area.
        return graph->grab(QRect(pb->mapTo(graph, QPoint(0, 0)), pb->size())).toImage();
    }

    // Runs the same layout function on the paint area's current size and font, so tests can find
    // the frame, the zero line and the points in a grabbed picture.
    graphs::GraphLayout Layout() {
        QWidget* pb = graph->findChild<QWidget*>("graphArea");
        const QFontMetrics fm(pb->font());
        graphs::GraphMetrics m;
        m.Width = pb->width();
        m.Height = pb->height();
        m.FontHeight = pb->font().pixelSize();
        m.MoneyWidth = fm.horizontalAdvance(Glass("-\\99,999,999"));
        m.DayWidth = fm.horizontalAdvance(QStringLiteral("01"));
        return graphs::LayOutGraph(graph->series(), m);
    }

    GraphColoursDialog* OpenColourWindow() {
        graph->findChild<QPushButton*>("colourButton")->click();
        QApplication::processEvents();
        // Null if the click opened no window.
        return colours;
    }

    void ClickRow(int row) {
        CellGrid* grid = colours->findChild<CellGrid*>("settingsGrid");
        // Clicks the middle of the row's cell in column 1 of the settings grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, row).center());
    }

    // The five status bar panels' texts.
    QStringList StatusTexts() {
        QStringList texts;
        for (const char* name : {"visitsStatus", "investmentStatus", "exchangeStatus", "balanceStatus", "spareStatus"})
            texts << graph->findChild<LabelPanel*>(name)->caption();
        return texts;
    }

    // The program's live settings: changes here reach windows made afterwards.
    SystemSettings& Sys() { return program.context.sys(); }

    TempFolder folder_;
    // folder_ is declared first, so the program is built on an existing folder.
    TestProgram program{folder_.Path()};
    QPointer<YearListWindow> yearList;
    QPointer<BalanceGraphWindow> graph;
    QPointer<GraphColoursDialog> colours;
    QPointer<YearBarsWindow> yearBars;
    QPointer<MonthBarsWindow> monthBars;
};

TEST_F(GraphWindows, YearlyBarsEndWhereTheirLengthsSay) {
    Load({Visit(3, 2, 5000), Visit(7, 9, -2500)});
    yearBars = new YearBarsWindow(program.context, program.document);
    yearBars->show();
    QApplication::processEvents();
    yearBars->grab().save("/tmp/graphs_gyea.png");
    CellGrid* grid = yearBars->findChild<CellGrid*>("barGrid");
    const QImage img = grid->viewport()->grab().toImage();

    // March: the largest amount, 220 pixels right of the zero line, blue.
    const QRect march = grid->cellRect(2, 3);
    ASSERT_EQ(march.left(), 245);
    const int y = march.top() + 10;
    EXPECT_EQ(Pixel(img, 245, y), kBlack);
    EXPECT_EQ(Pixel(img, 246, y), kBlue);
    EXPECT_EQ(Pixel(img, 463, y), kBlue);
    EXPECT_EQ(Pixel(img, 464, y), kBlack);  // the bar's end: 245 + 220 - 1
    EXPECT_EQ(Pixel(img, 300, march.top()), kLime);  // one pixel free above the bar

    // July: half as large a loss, red, ending one pixel left of the zero line.
    const int y7 = grid->cellRect(2, 7).top() + 10;
    // July's 2500 is half of March's 5000, so its bar is 110 pixels: from its outline at 134 to
    // the black at 243.
    EXPECT_EQ(Pixel(img, 133, y7), kLime);
    EXPECT_EQ(Pixel(img, 134, y7), kBlack);
    EXPECT_EQ(Pixel(img, 135, y7), kRed);
    EXPECT_EQ(Pixel(img, 243, y7), kBlack);
    EXPECT_NE(Pixel(img, 244, y7), kBlack);  // the grid line between the columns stays
    EXPECT_TRUE(RowHas(img, y7 - 8, y7 + 8, 245, 330, kRed));  // its amount right of the zero line

    // January: nothing, its 0 in blue left of the zero line.
    const QRect jan = grid->cellRect(1, 1);
    // January has no visits: its "0" is drawn left of the zero line and nothing is drawn right of
    // it.
    EXPECT_TRUE(RowHas(img, jan.top(), jan.bottom(), 200, 245, kBlue));
    EXPECT_FALSE(RowHas(img, jan.top(), jan.bottom(), 245, 466, kBlue));
}

TEST_F(GraphWindows, OneYenLossAgainstAMillionIsABlueRow) {
    Load({Visit(1, 5, -1), Visit(2, 5, 1000000)});
    yearBars = new YearBarsWindow(program.context, program.document);
    yearBars->show();
    QApplication::processEvents();
    // Twice the largest amount.
    EXPECT_EQ(yearBars->monthBalances().BarScale, 2000000);
    CellGrid* grid = yearBars->findChild<CellGrid*>("barGrid");
    const QImage img = grid->viewport()->grab().toImage();
    const QRect jan = grid->cellRect(2, 1);
    // No red anywhere in January's row, and its blue stays left of 241.
    EXPECT_FALSE(RowHas(img, jan.top(), jan.bottom() + 1, 0, 466, kRed));
    EXPECT_TRUE(RowHas(img, jan.top(), jan.bottom() + 1, 150, 241, kBlue));
    EXPECT_FALSE(RowHas(img, jan.top(), jan.bottom() + 1, 241, 466, kBlue));
}

TEST_F(GraphWindows, MonthlyBarsShowThirtyOneDaysAndFollowTheMonthBox) {
    Load({Visit(6, 30, 3000), Visit(2, 28, -4000), Visit(2, 3, 1000)});
    monthBars = new MonthBarsWindow(program.context, program.document);
    monthBars->show();
    QApplication::processEvents();
    auto* monthBox = monthBars->findChild<QComboBox*>("monthBox");
    CellGrid* grid = monthBars->findChild<CellGrid*>("barGrid");
    EXPECT_EQ(monthBox->currentText(), QStringLiteral("06"));  // today's month
    // 32 rows for 31 days.
    EXPECT_EQ(grid->rowCount(), 32);
    // Zero-based: index 29 is day 30.
    EXPECT_EQ(monthBars->dayBalances().Amounts[29], 3000);
    monthBars->grab().save("/tmp/graphs_gmon_june.png");

    // Index 1 is February, "02".
    monthBox->setCurrentIndex(1);  // February: still 31 rows, days 29-31 empty
    EXPECT_EQ(monthBars->dayBalances().Amounts.size(), 31u);
    // Index 27 is day 28 and index 29 is day 30, which February lacks.
    EXPECT_EQ(monthBars->dayBalances().Amounts[27], -4000);
    EXPECT_EQ(monthBars->dayBalances().Amounts[29], 0);
    const QImage img = grid->viewport()->grab().toImage();
    monthBars->grab().save("/tmp/graphs_gmon_feb.png");
    const QRect d28 = grid->cellRect(1, 28);
    const int y = d28.top() + 7;
    EXPECT_EQ(Pixel(img, 24, y), kBlack);  // the largest loss reaches the left edge
    EXPECT_EQ(Pixel(img, 25, y), kRed);
    EXPECT_EQ(Pixel(img, 243, y), kBlack);
    const QRect d31 = grid->cellRect(2, 31);
    EXPECT_TRUE(d31.isValid());
    // Day 31's cell exists and shows "0".
    EXPECT_TRUE(RowHas(img, d31.top(), d31.bottom() + 1, 200, 245, kBlue));  // its "0"
}

TEST_F(GraphWindows, ShownAgainTheMonthWindowsKeepTheChosenMonth) {
    Load({Visit(2, 3, 1000)});
    monthBars = new MonthBarsWindow(program.context, program.document);
    monthBars->show();
    OpenBalanceGraph();
    // Hiding and showing each window must keep the month chosen before.
    for (ChildWindow* w : {static_cast<ChildWindow*>(monthBars.data()), static_cast<ChildWindow*>(graph.data())}) {
        auto* monthBox = w->findChild<QComboBox*>("monthBox");
        monthBox->setCurrentIndex(1);
        w->hide();
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(monthBox->currentText(), QStringLiteral("02")) << w->windowTitle().toStdString();
    }
    EXPECT_EQ(monthBars->dayBalances().Amounts[2], 1000);
    // Index 2 is day 3, whose 1000 is both windows' February value.
    EXPECT_EQ(graph->series().Values[2], 1000);
}

TEST_F(GraphWindows, SwitchingTheKindChangesTheGraphNotTheStatusTexts) {
    Load({Visit(6, 1, 10000), Visit(6, 2, -30000), Visit(6, 3, 5000), Visit(5, 1, 777)});
    OpenBalanceGraph();
    auto* kindBox = graph->findChild<QComboBox*>("kindBox");
    EXPECT_EQ(graph->findChild<QComboBox*>("monthBox")->currentText(), QStringLiteral("06"));
    EXPECT_EQ(kindBox->currentIndex(), 0);
    // The first kind is the running total: day 2 gives 10000 - 30000 = -20000.
    EXPECT_EQ(graph->series().Values[1], -20000);
    EXPECT_EQ(graph->series().GraphScale, 25000);
    const QStringList before = StatusTexts();
    // Three visits in June out of four in the year.
    EXPECT_EQ(before[0], QStringLiteral("回数   3/  4"));
    // June gives 10000 - 30000 + 5000 = -15000, and with May's 777 the year gives -14223.
    EXPECT_EQ(before[3], QStringLiteral("収支額     -¥15,000/    -¥14,223"));
    const QImage total = GraphPicture();
    graph->grab().save("/tmp/graphs_hmon_total.png");

    kindBox->setCurrentIndex(1);
    // The second kind shows each day's own balance: day 2 is -30000.
    EXPECT_EQ(graph->series().Values[1], -30000);
    EXPECT_EQ(graph->series().GraphScale, 50000);
    const QStringList after = StatusTexts();
    // All five status texts stay as they were.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_FALSE(GraphPicture() == total);
    graph->grab().save("/tmp/graphs_hmon_perday.png");
}

TEST_F(GraphWindows, ZeroLineAndPointMarksArePaintedInTheirColours) {
    Sys().Graph.GraphFillPoints = 1;
    Sys().Graph.GraphPointColor = 0xFF00FF;  // magenta
    Load({Visit(6, 3, 10000), Visit(6, 10, 0)});  // running total: 10000 on both days
    OpenBalanceGraph();
    const QImage img = GraphPicture();
    const graphs::GraphLayout g = Layout();
    // A column a little right of the frame's middle, where the zero line runs.
    const int x = g.L + g.W / 2 + 3;
    EXPECT_EQ(Pixel(img, x, g.Z), kRed);  // the border colour
    EXPECT_EQ(Pixel(img, x, g.Z + 1), kBlack);  // its shadow
    EXPECT_EQ(Pixel(img, g.L, g.T + 3), kRed);  // the frame's left edge
    // Just left of the frame is the graph's background.
    EXPECT_EQ(Pixel(img, g.L - 1, g.T + 3), qRgb(128, 128, 0));  // olive background
    ASSERT_EQ(g.Points.size(), 2u);
    for (const auto& pt : g.Points) {
        // With filling on, the pixel two above each point has the mark colour.
        EXPECT_EQ(Pixel(img, pt.X, pt.Y - 2), qRgb(255, 0, 255));
        EXPECT_EQ(Pixel(img, pt.X, pt.Y), kLime);  // the line runs through the marks
    }
    // No mark on the days without data.
    EXPECT_NE(Pixel(img, g.L + 5 * g.S, g.Points[0].Y - 2), qRgb(255, 0, 255));
}

TEST_F(GraphWindows, TheGraphFollowsTheWindowSize) {
    Load({Visit(6, 1, 4000), Visit(6, 20, -9000)});
    OpenBalanceGraph();
    const graphs::GraphLayout small = Layout();
    graph->resize(900, 500);
    QApplication::processEvents();
    const graphs::GraphLayout large = Layout();
    EXPECT_GT(large.W, small.W);
    EXPECT_GT(large.H, small.H);
    const QImage img = GraphPicture();
    graph->grab().save("/tmp/graphs_hmon_large.png");
    // The frame's right edge, its bottom and the zero line stay red at the larger size.
    EXPECT_EQ(Pixel(img, large.L + large.W - 1, large.T + large.H / 4), kRed);  // the frame's right edge
    EXPECT_EQ(Pixel(img, large.L + large.W / 3, large.T + large.H - 1), kRed);  // and its bottom
    EXPECT_EQ(Pixel(img, large.L + large.W / 3, large.Z), kRed);
}

TEST_F(GraphWindows, DecideStoresTheCopyAndRepaintsButTheBackgroundWaits) {
    RecordingDialogs dialogs;
    Load({Visit(6, 3, 10000), Visit(6, 10, 0)});
    OpenBalanceGraph();
    ASSERT_TRUE(OpenColourWindow());
    colours->grab().save("/tmp/graphs_hmon2.png");

    // Answers are used in order: the first for row 9, the second for row 1.
    dialogs.colorAnswers = {QColor(0, 0, 255), QColor(255, 255, 0)};
    ClickRow(9);  // point colour: blue
    ClickRow(1);  // background: yellow
    ClickRow(8);  // fill the points
    // Row 8 opened no colour dialog, so only two presets were recorded.
    ASSERT_EQ(dialogs.presets.size(), 2u);
    EXPECT_EQ(dialogs.presets[0], QColor(Qt::black));  // black at first
    EXPECT_EQ(dialogs.presets[1], QColor(0, 0, 255));  // then the last colour chosen
    // The choices live in the window's working copy until it is decided.
    EXPECT_EQ(Sys().Graph.GraphPointColor, 0xFFFFFF);  // nothing stored yet
    colours->grab().save("/tmp/graphs_hmon2_changed.png");

    colours->findChild<QPushButton*>("okButton")->click();
    QApplication::processEvents();
    EXPECT_FALSE(colours);
    // Stored with red in the low byte: blue (0, 0, 255) becomes 0xFF0000 and yellow (255, 255, 0)
    // becomes 0x00FFFF.
    EXPECT_EQ(Sys().Graph.GraphPointColor, 0xFF0000);
    EXPECT_EQ(Sys().Graph.GraphBackColor, 0x00FFFF);
    EXPECT_EQ(Sys().Graph.GraphFillPoints, 1);

    const QImage img = GraphPicture();
    graph->grab().save("/tmp/graphs_hmon_decided.png");
    const graphs::GraphLayout g = Layout();
    EXPECT_EQ(Pixel(img, g.Points[0].X, g.Points[0].Y - 2), kBlue);  // at once
    EXPECT_EQ(Pixel(img, g.L - 1, g.T + 3), qRgb(128, 128, 0));  // background not yet

    // Shown again, the graph takes the new background.
    delete graph.data();
    OpenBalanceGraph();
    EXPECT_EQ(Pixel(GraphPicture(), Layout().L - 1, Layout().T + 3), qRgb(255, 255, 0));
}

TEST_F(GraphWindows, CancelOrEscapeLeavesEverythingUnchanged) {
    RecordingDialogs dialogs;
    Load({Visit(6, 3, 10000), Visit(6, 10, -3000)});
    OpenBalanceGraph();
    // A copy taken before any change, compared byte for byte after each cancel.
    const SystemSettings saved = Sys();
    const QImage picture = GraphPicture();

    // Way 0 closes with the Cancel button, way 1 with Escape.
    for (int way = 0; way < 2; ++way) {
        ASSERT_TRUE(OpenColourWindow());
        // One answer, used by row 5; rows 6 and 7 open no colour dialog.
        dialogs.colorAnswers = {QColor(10, 20, 30)};
        ClickRow(5);
        ClickRow(6);
        ClickRow(7);
        // The working copy did change, so an unchanged setting proves that cancelling threw it
        // away.
        EXPECT_EQ(colours->workingCopy().GraphLineColor, fonts::ToColorRef(QColor(10, 20, 30)));
        auto* cancelButton = colours->findChild<QPushButton*>("cancelButton");
        if (way == 0) {
            cancelButton->click();
        } else {
            // Escape reaches the dialog only when it is the active window and has focus.
            QApplication::setActiveWindow(colours);
            cancelButton->setFocus();
            QTest::keyClick(cancelButton, Qt::Key_Escape);
        }
        QApplication::processEvents();
        EXPECT_FALSE(colours) << way;
        EXPECT_EQ(std::memcmp(&Sys(), &saved, sizeof saved), 0) << way;
        EXPECT_TRUE(GraphPicture() == picture) << way;
    }
}

TEST_F(GraphWindows, ThicknessCyclesAndTogglesFlip) {
    RecordingDialogs dialogs;
    Load({});
    OpenBalanceGraph();
    for (int start = 0; start < 3; ++start) {
        // Set directly before each opening, so the window starts from each value in turn.
        Sys().Graph.GraphLineWidth = start;
        ASSERT_TRUE(OpenColourWindow());
        // Three clicks go round the cycle and back to the start: start 2 gives 0, 1, 2.
        const int expected[3] = {(start + 1) % 3, (start + 2) % 3, start};
        for (int k = 0; k < 3; ++k) {
            ClickRow(6);
            EXPECT_EQ(colours->workingCopy().GraphLineWidth, expected[k]) << start << k;
        }
        ClickRow(7);
        EXPECT_EQ(colours->workingCopy().GraphShowPoints, 0);
        ClickRow(7);
        EXPECT_EQ(colours->workingCopy().GraphShowPoints, 1);
        EXPECT_EQ(dialogs.colors, 0);  // no colour dialog for these rows
        // Cancel discards the working copy before the next round.
        colours->findChild<QPushButton*>("cancelButton")->click();
        QApplication::processEvents();
    }
}

}  // namespace
