// The per-name windows and the search window, as the user sees them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QImage>
#include <QPushButton>
#include <cstdlib>

#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Sjis.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/NameStatsWindow.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "support/TreeCommands.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/SummaryBlockView.h"

using namespace solbeck;

namespace {

// The four text colours that Inks distinguishes. Heading, name and figure colours are asserted
// only through these values.
const QColor kRedC(255, 0, 0), kGreenC(0, 128, 0), kBlueC(0, 0, 255), kBlackC(0, 0, 0);

// Writes each name followed by CRLF, in the order given, with duplicates kept. An empty list
// therefore produces an empty file, which NameStatsWindow reads as having no names.
void WriteList(const TempFolder& dir, const char* file, const std::vector<std::string>& utf8) {
    std::string bytes;
    for (const std::string& n : utf8) bytes += sjis::S(n) + "\r\n";
    WriteAll(dir.File(file), bytes);
}

// A data folder with name lists and a loaded year.
class Fixture : public ::testing::Test {
protected:
    // The ledger file must exist before the document opens it, so the write comes first. An empty
    // vector still writes a ledger, which gives a loaded year with no visits.
    void LoadYear(const std::vector<ResultRecord>& records) {
        WriteLedger(dir.File("2026度成績.TLR"), records);
        program.document.open(dir.File("2026度成績.TLR"));
    }
    // Returns the program's settings by reference, so a test can change a section before it builds
    // the window that reads it.
    IniSettings& Ini() { return program.context.ini(); }

    // Declared before program on purpose: members are initialised in declaration order, so
    // dir.Path() is valid when program is constructed.
    TempFolder dir;
    TestProgram program{dir.Path()};
};

// Pixels of a grid cell in the grabbed window.
struct Shot {
    QImage image;
    // Crops the grabbed picture to one cell. When the cell's area is empty (it is outside the
    // visible part of the grid), it returns a null QImage, and callers use that to skip rows that
    // are scrolled out of view.
    QImage Cell(const CellGrid* grid, const QWidget* window, int col, int row) const {
        QRect r = pixels::CellArea(window, grid, col, row);
        return r.isEmpty() ? QImage() : image.copy(r);
    }
};

Shot Grab(QWidget* w, const char* name) { return Shot{pixels::Grab(w, name)}; }

CellGrid* NameGrid(const QWidget& w) { return w.findChild<CellGrid*>("nameGrid"); }

// Counts over the whole cell image, so Inks can compare a total against its threshold.
int CountColour(const QImage& img, const QColor& c) { return pixels::CountInk(img, img.rect(), c); }

// The text colours a cell shows, of red, green, blue and black.
std::string Inks(const QImage& cell) {
    // Letters are always appended in R, G, B, K order, so a cell with red and black text reads
    // "RK". A colour needs more than three pixels to count, which ignores a few stray pixels of
    // that colour.
    std::string s;
    if (CountColour(cell, kRedC) > 3) s += 'R';
    if (CountColour(cell, kGreenC) > 3) s += 'G';
    if (CountColour(cell, kBlueC) > 3) s += 'B';
    if (CountColour(cell, kBlackC) > 3) s += 'K';
    return s;
}

// A cell is blank when every pixel matches its top-left pixel, so any text at all makes it
// non-blank.
bool Blank(const QImage& cell) {
    QRgb first = cell.pixel(0, 0);
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            if (cell.pixel(x, y) != first) return false;
    return true;
}

// 18 visits in all (5 + 10 + 3). Wins are the 6000, 9000, nine C店 and one D店 visits, so 12 of 18
// gives the 66.7 checked in the summary.
std::vector<ResultRecord> ShopYear() {
    std::vector<ResultRecord> y = {
        MakeRecord(2026, 3, 1, "A店", "海", 1000, 6000),  // A: +5000
        MakeRecord(2026, 3, 2, "A店", "海", 3000, 1000),  // A: -2000 -> 50.0%
        MakeRecord(2026, 3, 3, "B店", "海", 1000, 0),     // B: no win, -2000 in all
        MakeRecord(2026, 3, 4, "B店", "山", 1000, 0),
        MakeRecord(2026, 3, 5, "E店", "山", 500, 9000),   // not listed
    };
    // Ten C店 visits in April. Nine return 200 on 100 and the last returns 0, so the rate is 9 of
    // 10, 90.0%.
    for (int i = 0; i < 10; ++i) y.push_back(MakeRecord(2026, 4, i + 1, "C店", "川", 100, i < 9 ? 200 : 0));  // 90%
    // Only the first of three D店 visits wins, so the rate is 1 of 3, 33.3%.
    for (int i = 0; i < 3; ++i) y.push_back(MakeRecord(2026, 5, i + 1, "D店", "川", 100, i == 0 ? 200 : 0));  // 33.3%
    return y;
}

}  // namespace

using NameWindows = Fixture;
using SearchWindow = Fixture;

TEST_F(NameWindows, ShopWindowShowsTheRowsTheUserExpects) {
    // A店 appears twice, so there are five names, and the fifth row gets no figures of its own.
    WriteList(dir, NameListFileName(NameField::Shop), {"A店", "B店", "C店", "D店", "A店"});
    LoadYear(ShopYear());
    NameStatsWindow w(NameField::Shop, program.context, program.document);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("店別情報の奴"));
    EXPECT_EQ(w.objectName(), QStringLiteral("shopStatsWindow"));
    EXPECT_EQ(w.helpContext(), 9);
    EXPECT_EQ(w.size(), QSize(657, 424));

    const NameStatsResult& s = w.stats();
    ASSERT_EQ(s.Names.size(), 5u);
    EXPECT_EQ(s.Names[0].Visits, 2);
    // A店's sum is +5000 from the first visit plus -2000 from the second, which gives 3000.
    EXPECT_EQ(s.Names[0].BalanceSum, 3000);
    EXPECT_EQ(s.Names[1].BalanceSum, -2000);
    EXPECT_EQ(s.Names[4].Visits, 0);  // the second "A店"
    // The count covers every record in the year, including E店, which is not on the list.
    EXPECT_EQ(s.Summary.Count, 18);
    // The summary block over the whole year, unlisted shop included.
    EXPECT_EQ(w.findChild<LabelPanel*>("countBox")->caption(), QStringLiteral("  18"));
    EXPECT_EQ(w.findChild<LabelPanel*>("rateBox")->caption(), QStringLiteral(" 66.7"));

    CellGrid* g = NameGrid(w);
    // One heading row plus five names would need only 6 rows, but the grid never has fewer than 14
    // (see RowCountFollowsTheList).
    EXPECT_EQ(g->rowCount(), 14);
    Shot shot = Grab(&w, "shop");
    auto cell = [&](int c, int r) { return shot.Cell(g, &w, c, r); };
    // Headings green, names blue.
    for (int c = 1; c < 6; ++c) EXPECT_EQ(Inks(cell(c, 0)), "G") << c;
    EXPECT_TRUE(Blank(cell(0, 0)));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(Inks(cell(0, r)), "B") << r;
    // A店: sum black, 50.0% green; B店: sum red, 0.0% red; C店 90.0% blue; D店 33.3% black.
    EXPECT_EQ(Inks(cell(4, 1)), "K");
    EXPECT_EQ(Inks(cell(5, 1)), "G");
    EXPECT_EQ(Inks(cell(4, 2)), "R");
    EXPECT_EQ(Inks(cell(5, 2)), "R");
    EXPECT_EQ(Inks(cell(5, 3)), "B");
    EXPECT_EQ(Inks(cell(5, 4)), "K");
    // In B店's row, column 2 stays black even though the sum and rate in the same row are red.
    EXPECT_EQ(Inks(cell(2, 2)), "K");
    // The current cell shows its figure in black, with no highlight.
    EXPECT_EQ(Inks(cell(1, 1)), "K");
    EXPECT_EQ(CountColour(cell(1, 1), w.palette().color(QPalette::Highlight)), 0);
    // A name listed twice shows only its name the second time; rows past the
    // list are empty.
    for (int c = 1; c < 6; ++c) EXPECT_TRUE(Blank(cell(c, 5))) << c;
    // Rows 6 to 13 exist only to make up the 14-row minimum. Any row that is visible must be fully
    // blank.
    for (int r = 6; r < 14; ++r) {
        if (cell(0, r).isNull()) continue;  // below the visible rows
        for (int c = 0; c < 6; ++c) EXPECT_TRUE(Blank(cell(c, r))) << c << "," << r;
    }
}

TEST_F(NameWindows, SettingsSectionColoursAndFonts) {
    WriteList(dir, NameListFileName(NameField::Machine), {"海", "山"});
    LoadYear(ShopYear());
    // Colours are written with red in the low byte, so 0x0000FF is red, and the name cell at 165
    // is checked for R. This section controls the heading colour at (2,0) and the name colour.
    Ini().MachineStats.Grid[1] = GridSettings{0xFF00FF /* magenta */, 0x0000FF /* red */, 9, 0};
    NameStatsWindow w(NameField::Machine, program.context, program.document);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("台別情報の奴"));
    EXPECT_EQ(w.helpContext(), 10);
    EXPECT_FALSE(NameGrid(w)->font().bold());
    // 海 has three visits (two at A店, one at B店) and 山 has two (B店 and E店).
    EXPECT_EQ(w.stats().Names[0].Visits, 3);
    EXPECT_EQ(w.stats().Names[1].Visits, 2);
    Shot shot = Grab(&w, "stan");
    EXPECT_GT(CountColour(shot.Cell(NameGrid(w), &w, 2, 0), QColor(255, 0, 255)), 3);
    EXPECT_EQ(Inks(shot.Cell(NameGrid(w), &w, 0, 1)), "R");
}

TEST_F(NameWindows, RowCountFollowsTheList) {
    // Up to 13 names, the grid holds 14 rows. From 14 names on, it holds one heading row plus one
    // row per name.
    for (auto [n, rows] : {std::pair{0, 14}, {13, 14}, {14, 15}, {400, 401}, {450, 451}}) {
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("ev" + std::to_string(i));
        // The same list file is rewritten on each pass, and no year is loaded, so only the list
        // changes the row count.
        WriteList(dir, NameListFileName(NameField::Event), names);
        NameStatsWindow w(NameField::Event, program.context, program.document);
        w.show();
        EXPECT_EQ(NameGrid(w)->rowCount(), rows) << n;
        EXPECT_EQ(w.nameList().size(), static_cast<std::size_t>(n));
    }
}

TEST_F(NameWindows, EmptyYearShowsNamesOnly) {
    WriteList(dir, NameListFileName(NameField::Event), {"新装", "記念日"});
    LoadYear({});
    NameStatsWindow w(NameField::Event, program.context, program.document);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("イベント別情報の奴"));
    Shot shot = Grab(&w, "even-empty");
    EXPECT_EQ(Inks(shot.Cell(NameGrid(w), &w, 0, 2)), "B");
    // With no visits, the figure columns stay blank rather than showing zeros.
    for (int c = 1; c < 6; ++c) EXPECT_TRUE(Blank(shot.Cell(NameGrid(w), &w, c, 1))) << c;
}

TEST_F(NameWindows, TextFileMatchesTheExporter) {
    WriteList(dir, NameListFileName(NameField::Shop), {"A店", "B店", "C店"});
    WriteList(dir, NameListFileName(NameField::Machine), {"川", "海"});
    WriteList(dir, NameListFileName(NameField::Event), {"新装"});
    std::vector<ResultRecord> year = ShopYear();
    // Giving the first visit the event 新装 ensures the event window has figures to write.
    year[0] = MakeRecord(2026, 3, 1, "A店", "海", 1000, 6000, "新装");
    LoadYear(year);
    NameStatsWindow shop(NameField::Shop, program.context, program.document);
    NameStatsWindow stan(NameField::Machine, program.context, program.document);
    NameStatsWindow even(NameField::Event, program.context, program.document);
    struct Kind {
        ChildWindow* w;
        const char* kind;
    } kinds[] = {{&shop, "shop"}, {&stan, "stan"}, {&even, "even"}};
    for (const Kind& k : kinds) {
        k.w->show();
        std::string mine = dir.File(std::string(k.kind) + "-window.txt");
        std::string theirs = dir.File(std::string(k.kind) + "-export.txt");
        ASSERT_TRUE(k.w->writeTextFile(mine));
        // Runs the exporter on the same folder and ledger. Paths are single-quoted for the shell,
        // and a non-zero exit fails the test.
        std::string cmd = std::string(SOLBECK_EXPORT) + " --folder '" + dir.Path() + "' " + k.kind + " '" +
                          dir.File("2026度成績.TLR") + "' '" + theirs + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        // The window's text file must match the exporter's output byte for byte.
        EXPECT_EQ(ReadAll(mine), ReadAll(theirs)) << k.kind;
        EXPECT_NE(ReadAll(mine).find(sjis::S("今年回数,  18")), 0u);
    }
    // An empty path is refused, and the call returns false.
    EXPECT_FALSE(shop.writeTextFile(""));
}

// ---- balance search --------------------------------------------------------

TEST_F(SearchWindow, ListsAndConditions) {
    // No event list is written, so the event box below holds only its "all" item.
    WriteList(dir, NameListFileName(NameField::Shop), {"A店", "B店"});
    WriteList(dir, NameListFileName(NameField::Machine), {"海", "山"});
    // No event list: that list holds its first item only.
    LoadYear(ShopYear());
    BalanceSearchWindow w(program.context, program.document);
    w.show();
    auto* shopBox = w.findChild<QComboBox*>("shopBox");
    auto* machineBox = w.findChild<QComboBox*>("machineBox");
    auto* eventBox = w.findChild<QComboBox*>("eventBox");
    auto* weekdayBox = w.findChild<QComboBox*>("weekdayBox");
    auto* searchButton = w.findChild<QPushButton*>("searchButton");
    auto* resultGrid = w.findChild<CellGrid*>("resultGrid");
    ASSERT_TRUE(shopBox && machineBox && eventBox && weekdayBox && searchButton && resultGrid);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("収支検索の奴"));
    EXPECT_EQ(w.size(), QSize(590, 272));
    EXPECT_EQ(w.helpContext(), 25);
    // The "all" item plus the two listed shops.
    ASSERT_EQ(shopBox->count(), 3);
    EXPECT_EQ(shopBox->itemText(0), QStringLiteral("全ての店"));
    EXPECT_EQ(shopBox->itemText(2), QStringLiteral("B店"));
    EXPECT_EQ(machineBox->itemText(0), QStringLiteral("全ての台"));
    ASSERT_EQ(eventBox->count(), 1);
    EXPECT_EQ(eventBox->itemText(0), QStringLiteral("全てのイベント"));
    // The "all" item plus seven weekdays, starting with Sunday at index 1.
    ASSERT_EQ(weekdayBox->count(), 8);
    EXPECT_EQ(weekdayBox->itemText(1), QStringLiteral("日曜日"));
    for (QComboBox* c : {shopBox, machineBox, eventBox, weekdayBox}) EXPECT_EQ(c->currentIndex(), 0);

    // Before the first search every row shows zeros, in black.
    Shot before = Grab(&w, "sear-before");
    // Rows 1 to 3, columns 1 to 5, are all black before any search has run.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(Inks(before.Cell(resultGrid, &w, c, r)), "K") << c << "," << r;
    EXPECT_EQ(Inks(before.Cell(resultGrid, &w, 2, 0)), "G");
    EXPECT_EQ(Inks(before.Cell(resultGrid, &w, 0, 3)), "B");

    // B店 on the machine 山: one visit, no win.
    shopBox->setCurrentIndex(2);
    machineBox->setCurrentIndex(2);
    // Index 2 in both boxes, because index 0 is "all", selects B店 and 山. The single match spent
    // 1000 and got 0 back, giving -1000.
    searchButton->click();
    // The whole-year and average rows count all 18 visits, whatever the conditions.
    EXPECT_EQ(w.rows().AllRecords.Visits, 18);
    EXPECT_EQ(w.rows().AllAverage.Visits, 18);
    EXPECT_EQ(w.rows().Matches.Visits, 1);
    EXPECT_EQ(w.rows().Matches.BalanceSum, -1000);
    Shot after = Grab(&w, "sear");
    // A loss with no win turns both the sum and the rate red.
    EXPECT_EQ(Inks(after.Cell(resultGrid, &w, 4, 3)), "R");
    EXPECT_EQ(Inks(after.Cell(resultGrid, &w, 5, 3)), "R");
    EXPECT_EQ(Inks(after.Cell(resultGrid, &w, 1, 3)), "K");

    // A Sunday: 2026-03-01 is one, at A店.
    shopBox->setCurrentIndex(1);
    // Index 1 is A店. The machine returns to "all", and the Sunday condition leaves only the +5000
    // visit on 2026-03-01.
    machineBox->setCurrentIndex(0);
    weekdayBox->setCurrentIndex(1);
    searchButton->click();
    EXPECT_EQ(w.rows().Matches.Visits, 1);
    EXPECT_EQ(w.rows().Matches.BalanceSum, 5000);
    Shot sunday = Grab(&w, "sear-sunday");
    EXPECT_EQ(Inks(sunday.Cell(resultGrid, &w, 5, 3)), "B");  // 1 of 1: 100.0%
}

TEST_F(SearchWindow, EmptyYearShowsZerosInBlack) {
    LoadYear({});
    BalanceSearchWindow w(program.context, program.document);
    w.show();
    auto* resultGrid = w.findChild<CellGrid*>("resultGrid");
    ASSERT_TRUE(resultGrid);
    w.findChild<QPushButton*>("searchButton")->click();
    Shot shot = Grab(&w, "sear-empty");
    // Even after a search over an empty year, every rate cell shows black.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(Inks(shot.Cell(resultGrid, &w, 5, r)), "K") << r;
}

// ---- from the tree ---------------------------------------------------------

TEST_F(NameWindows, TreeCommandsOpenTheWindowsAtTheLeftEdgeAndExportThem) {
    WriteList(dir, NameListFileName(NameField::Shop), {"A店", "B店"});
    // The ledger is written but not opened. The scripted open dialog below supplies its path when
    // the main window asks for it.
    WriteLedger(dir.File("2026度成績.TLR"), ShopYear());
    ScriptedDialogs dialogs;
    dialogs.openAnswers.push_back(QString::fromStdString(dir.File("2026度成績.TLR")));
    MainWindow main(program.context);
    main.show();
    QApplication::processEvents();
    // The lambda checks that each window's sub-window lies at x = 0 in the child area.
    OpenAndExportEach(main, dialogs, dir,
                      {
                          {Command::ShowShopStats, "shopStatsWindow", "店別情報"},
                          {Command::ShowMachineStats, "machineStatsWindow", "台別情報"},
                          {Command::ShowEventStats, "eventStatsWindow", "ｲﾍﾞﾝﾄ別情報"},
                      },
                      sjis::S("今年回数,18") + "\r\n",
                      [](ChildWindow& w, const char* file) { EXPECT_EQ(w.parentWidget()->x(), 0) << file; });
    auto* shop = main.findChild<NameStatsWindow*>(QStringLiteral("shopStatsWindow"));
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->field(), NameField::Shop);
    // Names[1] is B店, which has two visits in ShopYear.
    EXPECT_EQ(shop->stats().Names[1].Visits, 2);
    Grab(&main, "frame-names");

    // The search window has no text file.
    main.runCommand(Command::ShowBalanceSearch);
    QApplication::processEvents();
    // A QPointer becomes null if the window is deleted, so the check at 326 fails if asking again
    // closed it instead of raising it.
    QPointer<BalanceSearchWindow> search = main.findChild<BalanceSearchWindow*>(QStringLiteral("balanceSearchWindow"));
    ASSERT_TRUE(search);
    EXPECT_EQ(main.activeChild(), search.data());
    const std::size_t saves = dialogs.saves.size();
    main.runCommand(Command::ExportText);
    // With the search window active, exporting text opens no save dialog.
    EXPECT_EQ(dialogs.saves.size(), saves);
    // Asking again raises the open window, choices kept.
    search->findChild<QComboBox*>("shopBox")->setCurrentIndex(1);
    // Asking for the search window again reuses the open one, so the shop choice made above must
    // survive.
    main.runCommand(Command::ShowBalanceSearch);
    ASSERT_TRUE(search);
    EXPECT_EQ(main.activeChild(), search.data());
    EXPECT_EQ(search->findChild<QComboBox*>("shopBox")->currentIndex(), 1);
}
