// The windows 回転率と期待値 and ボーダー表 as a user sees them: views of a
// player's year document and the machine table of its folder, clicked, typed
// at, printed, grabbed.
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QPrinter>
#include <QToolTip>
#include <QPushButton>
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
#include <map>
#include <QPointer>
#include <cstring>

#include "core/backup/Versions.h"
#include "core/platform/Clock.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/settings/Settings.h"
#include "core/spins/BorderTable.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "core/storage/ProgramFiles.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/platform/QtText.h"
#include "ui/spins/BorderTableWindow.h"
#include "ui/spins/SpinsWindow.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

// The indices matter: PlayerYear makes machines 2 and 3 pachislot, and WriteTable gives both of
// them kind S.
const char* const kMachines[] = {"ＣＲ海物語", "エヴァ覚醒", "ジャグラー", "ハナハナ", "北斗の拳"};

// A player's year: five machines, most visits with spins (pachislot ones with
// bonus counts), losses more often than wins.
std::vector<ResultRecord> PlayerYear(int visits) {
    static const char* const kShops[] = {"駅前ホール", "ザオルホール", "本町会館", "港の灯"};
    // A fixed seed gives the same year on every run, so counts such as the number of 北斗の拳 visits
    // with a rate are the same each time.
    std::mt19937 rng(28);
    std::vector<ResultRecord> year;
    for (int i = 0; i < visits; ++i) {
        const int machine = static_cast<int>(rng() % 5);
        const std::int32_t invest = static_cast<std::int32_t>(1000 * (5 + rng() % 40));
        // Two draws in five pay out, from 0 to 89,000 yen; the others lose the whole investment.
        const std::int32_t exchange = rng() % 5 < 2 ? static_cast<std::int32_t>(1000 * (rng() % 90)) : 0;
        ResultRecord r = MakeRecord(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                                    kShops[rng() % 4], kMachines[machine], invest, exchange);
        // Seven visits in eight get spins; the rest keep none and drop out of the spins window.
        if (rng() % 8 != 0) {
            const bool slot = machine == 2 || machine == 3;
            // About 18 spins per 1,000 yen on pachinko, 33 games on pachislot.
            r.Spins = static_cast<std::int32_t>(invest / 1000 * (slot ? 33 : 16 + rng() % 5));
            if (slot) {
                // Big counts run 0 to 5 and regular counts 0 to 3.
                r.BigCount = static_cast<std::int32_t>(rng() % 6);
                r.RegCount = static_cast<std::int32_t>(rng() % 4);
            }
        }
        // FileIndex keeps the order of the file, which the third heading click must bring back.
        r.FileIndex = i;
        year.push_back(r);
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

// Images are saved only when SOLBECK_GRAB_DIR is set; otherwise nothing is grabbed.
void Grab(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("SOLBECK_GRAB_DIR")) w->grab().save(QString::fromUtf8(dir) + "/" + name);
}

void ClickHeading(CellGrid* grid, int col) {
    // Row 0 of a grid is its heading row, so the click lands on the heading of column col.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(col, 0).center());
}

QString Caption(const QWidget* w, const char* name) {
    const auto* box = w->findChild<LabelPanel*>(QLatin1String(name));
    // A missing panel gives "(none)", so a failed comparison prints something readable.
    return box ? box->caption() : QStringLiteral("(none)");
}

// A data folder with a year's ledger, the machine table and the year open in
// the document, as the frame holds it.
struct SpinsFolder : ::testing::Test {
    void Open(const std::vector<ResultRecord>& records) {
        WriteLedger(dir.File(LedgerFileName(2026)), records);
        // open returns the number of records read, which must equal the number written.
        ASSERT_EQ(program.document.open(dir.File(LedgerFileName(2026))), static_cast<int>(records.size()));
    }
    // The text of a PDF the window printed, through poppler's pdftotext.
    std::string PrintedText(ChildWindow& w, const char* name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(dir.File(std::string(name) + ".pdf")));
        // The window prints itself into a PDF in the temporary folder.
        w.printTo(printer);
        const std::string pdf = dir.File(std::string(name) + ".pdf"), txt = dir.File(std::string(name) + ".txt");
        // A copy of the PDF is kept only when SOLBECK_GRAB_DIR is set.
        if (const char* shots = std::getenv("SOLBECK_GRAB_DIR")) WriteAll(std::string(shots) + "/" + name + ".pdf", ReadAll(pdf));
        // -layout keeps each printed row on one line of text, which LinesStarting relies on.
        const std::string cmd = "pdftotext -layout '" + pdf + "' '" + txt + "'";
        // If pdftotext fails, an empty string comes back; callers assert the text is not empty.
        if (std::system(cmd.c_str()) != 0) return {};
        return ReadAll(txt);
    }

    TempFolder dir;
    ScriptedDialogs dialogs;
    TestProgram program{dir.Path()};
};

// Lines of text that start with what (after blanks).
std::size_t LinesStarting(const std::string& text, const std::string& what) {
    // Counts lines whose first character other than a space or form feed begins what; pdftotext
    // marks page breaks with form feeds.
    std::size_t n = 0, at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        // The search may run past the end of the line, so first < end keeps a blank line from
        // being counted by the text of the next one.
        const std::size_t first = text.find_first_not_of(" \f", at);
        n += first < end && text.compare(first, what.size(), what) == 0;
        // Moving past the newline, or past the end for a last line without one, ends the loop.
        at = end + 1;
    }
    return n;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    // Matches do not overlap: "aa" is found once in "aaa".
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

}  // namespace

TEST_F(SpinsFolder, ShowsTheYearsVisitsWithSpinsAgainstTheMachineTable) {
    WriteTable(dir);
    const std::vector<ResultRecord> year = PlayerYear(160);
    Open(year);
    std::size_t withSpins = 0;
    // Only records with spins make rows in the window, so this is the number of rows expected.
    for (const ResultRecord& r : year) withSpins += r.Spins > 0;
    SpinsWindow w(program.context, program.document);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("回転率と期待値の奴"));
    EXPECT_EQ(w.helpContext(), 30);

    ASSERT_EQ(w.visitRows().size(), withSpins);
    EXPECT_EQ(Caption(&w, "visitsBox"), QString::number(withSpins));
    // All five machines and all four shops of the year are expected among the 160 visits.
    EXPECT_EQ(w.figures().Machines.size(), 5u);
    EXPECT_EQ(w.figures().Shops.size(), 4u);
    // The bad row of the table is named, and its machine has no border.
    EXPECT_TRUE(w.tableProblems().contains(QStringLiteral("6 行目"))) << w.tableProblems().toStdString();
    EXPECT_TRUE(w.findChild<QLabel*>("noteLabel")->text().contains(QStringLiteral("1 行を読めませんでした")));
    std::int64_t hokuto = 0;
    for (const spins::SpinVisit& v : w.visitRows()) {
        const std::string& machine = w.figures().MachineOf(v);
        if (machine == sjis::S("北斗の拳")) {
            // The bad row leaves 北斗の拳 with no border, so none of its visits has an expected value.
            EXPECT_FALSE(v.Expected);
            // Only 北斗の拳 visits that have a rate are counted; that count must equal NoBorderVisits.
            hokuto += v.Rate10().has_value();
        }
        if (machine == sjis::S("ＣＲ海物語")) {
            EXPECT_TRUE(v.Expected);
        }
        if (v.Kind == spins::MachineKind::Pachislot) {
            EXPECT_TRUE(v.ShowsOdds);
        }
    }
    // The visits of the machine whose row is bad have no 期待値, and say so.
    ASSERT_GT(hokuto, 0);
    EXPECT_EQ(w.figures().NoBorderVisits, hokuto);
    EXPECT_EQ(w.findChild<QLabel*>("noBorderLabel")->text(),
              QStringLiteral("ボーダーのない台の %1 回（1 台）には期待値がありません").arg(hokuto));
    EXPECT_FALSE(w.findChild<QPushButton*>("bordersButton")->isHidden());
    const spins::SpinSums& t = w.figures().Totals;
    EXPECT_EQ(Caption(&w, "luckBox"), Glass(locale_jp::Money(*t.Luck())));

    auto* tabs = w.findChild<QTabWidget*>("pageTabs");
    ASSERT_TRUE(tabs);
    // Four pages, 0 to 3; each is grabbed in turn and the first is shown again.
    EXPECT_EQ(tabs->count(), 4);
    Grab(&w, "spins-visits.png");
    tabs->setCurrentIndex(1);
    Grab(&w, "spins-machines.png");
    tabs->setCurrentIndex(2);
    Grab(&w, "spins-shops.png");
    tabs->setCurrentIndex(3);
    Grab(&w, "spins-graph.png");
    tabs->setCurrentIndex(0);

    // The written file is the exporter's: a row a visit and the sums.
    const std::string path = dir.File("out.csv");
    ASSERT_TRUE(w.writeTextFile(path));
    const std::string file = ReadAll(path);
    // rfind from position 0 finds the header only at the very start of the file.
    EXPECT_EQ(file.rfind("\xEF\xBB\xBF日付,店名,台名,種別,投資額,総回転数,回転率,ボーダー,期待値,収支額,", 0), 0u);
    EXPECT_NE(file.find("\r\n合計,,,,"), std::string::npos);
}

// The figures a player checks by hand: a P machine, an S machine, a machine
// the table lacks and a typing slip, at two shops.
TEST_F(SpinsFolder, KindsOddsShopsAndASlipAsThePlayerSeesThem) {
    // Only 海物語 has a border; ジャグラー is pachislot and 謎の台 is missing.
    WriteAll(dir.File("ボーダー.csv"), "\xEF\xBB\xBF台名,種別,ボーダー\r\n海物語,P,18.0\r\nジャグラー,S,\r\n");
    auto visit = [](int day, const char* shop, const char* machine, int invest, int exchange, int spins, int big = 0,
                    int reg = 0) {
        ResultRecord r = MakeRecord(2026, 3, day, shop, machine, invest, exchange);
        r.Spins = spins;
        r.BigCount = big;
        r.RegCount = reg;
        return r;
    };
    // ¥2,222 fits 20 spins per 1,000 yen against a border of 18: 20,000 × 2 / 18 = 2,222.2.
    Open({visit(1, "駅前", "海物語", 20000, 30000, 400),            // 期待値 ¥2,222
          visit(2, "港", "ジャグラー", 10000, 0, 3000, 10, 5),       // 1/300.0 1/600.0 1/200.0
          visit(3, "駅前", "謎の台", 5000, 0, 100),                  // not in the table
          visit(4, "駅前", "海物語", 7000, 0, 48511),                // 6930.1: a slip
          visit(5, "港", "ジャグラー", 20000, 40000, 6000, 20, 10)});
    SpinsWindow w(program.context, program.document);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    // Reads a cell through the function that gives that grid's cells, picked by the grid's name,
    // using the window's own rows.
    auto text = [&](const char* grid, int col, int row) {
        auto* g = w.findChild<CellGrid*>(QLatin1String(grid));
        Q_UNUSED(g);
        const std::string name(grid);
        if (name == "visitGrid") return Glass(spins::SpinVisitCell(col, row, w.visitRows(), w.figures()).Text).trimmed();
        if (name == "machineGrid") return Glass(spins::SpinMachineCell(col, row, w.machineRows()).Text).trimmed();
        return Glass(spins::SpinShopCell(col, row, w.shopRows()).Text).trimmed();
    };
    // Row 0 is the heading, so row 1 is the first visit or the first machine or shop.
    const struct {
        const char* grid;
        int col, row;
        const char* shown;
    } cells[] = {
        {"visitGrid", 3, 1, "P"},          {"visitGrid", 3, 2, "S"},           {"visitGrid", 3, 3, ""},
        {"visitGrid", 6, 4, "6930.1!"},    {"visitGrid", 8, 1, "¥2,222"},      {"visitGrid", 8, 3, ""},
        {"machineGrid", 1, 2, "S"},        {"machineGrid", 10, 2, "1/300.0"},  {"machineGrid", 11, 2, "1/600.0"},
        {"machineGrid", 12, 2, "1/200.0"}, {"machineGrid", 1, 3, ""},          {"shopGrid", 0, 1, "駅前"},
        {"shopGrid", 1, 1, "3"},           {"shopGrid", 2, 1, "49011"},        {"shopGrid", 4, 1, "1531.6"},
        {"shopGrid", 0, 2, "港"},          {"shopGrid", 5, 2, ""},             {"shopGrid", 6, 2, "¥10,000"},
    };
    // 駅前 has 3 visits and 400 + 100 + 48,511 = 49,011 spins over ¥32,000, which is 1531.6 per
    // 1,000 yen; 港 invested ¥30,000 and got back ¥40,000, a balance of ¥10,000; ジャグラー played 9,000
    // games with 30 big and 15 regular bonuses, so 1/300.0, 1/600.0 and 1/200.0.
    for (const auto& c : cells) EXPECT_EQ(text(c.grid, c.col, c.row), QString::fromUtf8(c.shown)) << c.grid << c.col << "," << c.row;
    // 48,511 spins over ¥7,000 still count in the sums.
    EXPECT_EQ(Caption(&w, "spinsBox"), QStringLiteral("58011"));
    EXPECT_EQ(spins::SpinVisitCell(6, 4, w.visitRows(), w.figures()).Colour, spins::kSlipColour);
    EXPECT_TRUE(w.findChild<QLabel*>("slipLabel")->text().contains(QStringLiteral("60.0 を超える回が 1 回")));
    EXPECT_EQ(w.findChild<QLabel*>("noBorderLabel")->text(),
              QStringLiteral("ボーダーのない台の 1 回（1 台）には期待値がありません"));
}

// A name cut by its cell shows whole in a tooltip; a name that fits has none.
TEST_F(SpinsFolder, ANameCutByItsCellShowsWholeInATooltip) {
    // The long name does not fit its cell; 番長 does.
    ResultRecord longName = MakeRecord(2026, 3, 1, "駅前", "ＣＲスーパー海物語ＩＮ沖縄５桜バージョン", 10000, 0);
    longName.Spins = 180;
    ResultRecord shortName = MakeRecord(2026, 3, 2, "駅前", "番長", 10000, 0);
    shortName.Spins = 330;
    Open({longName, shortName});
    SpinsWindow w(program.context, program.document);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = w.findChild<CellGrid*>("visitGrid");
    ASSERT_TRUE(grid);
    auto tipAt = [&](int col, int row) {
        const QPoint at = grid->cellRect(col, row).center();
        // A tooltip event is sent at the cell's centre, as a hover would send it.
        QHelpEvent tip(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &tip);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The fitting name first: a tip once shown goes away only after a delay.
    EXPECT_EQ(tipAt(2, 2), QString()) << "番長 fits";
    EXPECT_EQ(tipAt(2, 1), QStringLiteral("ＣＲスーパー海物語ＩＮ沖縄５桜バージョン"));
}

TEST_F(SpinsFolder, HeadingClicksSortInThreeStepsAndTheViewFollowsTheDocumentAndTheTable) {
    WriteTable(dir);
    Open(PlayerYear(160));
    SpinsWindow w(program.context, program.document);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto* grid = w.findChild<CellGrid*>("visitGrid");
    ASSERT_TRUE(grid);

    ClickHeading(grid, 5);  // 総回転数, ascending
    // Neighbouring equal spins pass in either direction; only a pair out of order fails.
    auto spinsInOrder = [&](bool descending) {
        const auto& rows = w.visitRows();
        for (std::size_t i = 1; i < rows.size(); ++i)
            if (descending ? rows[i - 1].Spins < rows[i].Spins : rows[i - 1].Spins > rows[i].Spins) return false;
        return true;
    };
    EXPECT_TRUE(spinsInOrder(false));
    ClickHeading(grid, 5);
    EXPECT_TRUE(spinsInOrder(true));

    // The top row is set so that a change in the document can be seen not to move the view.
    grid->setTopRow(40);
    const int top = grid->topRow();
    // A visit entered through the document, and a border changed in the table: both show.
    ResultRecord big = MakeRecord(2026, 12, 30, "駅前ホール", "ＣＲ海物語", 1000, 0);
    big.Spins = 99999;
    const std::size_t before = w.visitRows().size();
    // The visit enters through the document alone; the window must pick it up without being told.
    ASSERT_TRUE(program.document.appendVisit(2026, big));
    EXPECT_EQ(w.visitRows().size(), before + 1);
    EXPECT_EQ(w.visitRows().front().Spins, 99999) << "still sorted by spins, descending";
    EXPECT_TRUE(spinsInOrder(true));
    EXPECT_EQ(grid->topRow(), top);

    // The new table has only 北斗の拳, with a readable border, so no problem is left and ＣＲ海物語 loses
    // its border.
    WriteAll(dir.File("ボーダー.csv"), "\xEF\xBB\xBF台名,種別,ボーダー\r\n北斗の拳,P,16.0\r\n");
    // announceBorderTable is what makes the window read the file again.
    program.context.announceBorderTable();
    EXPECT_TRUE(w.tableProblems().isEmpty());
    for (const spins::SpinVisit& v : w.visitRows()) {
        if (w.figures().MachineOf(v) == sjis::S("北斗の拳")) {
            // Border10 holds tenths: 16.0 is kept as 160.
            EXPECT_EQ(v.Border10, 160);
        }
        if (w.figures().MachineOf(v) == sjis::S("ＣＲ海物語")) {
            EXPECT_FALSE(v.Expected) << "no longer in the table";
        }
    }

    // The third click: the visits in file order again.
    ClickHeading(grid, 5);
    for (std::size_t i = 1; i < w.visitRows().size(); ++i)
        ASSERT_LT(w.visitRows()[i - 1].FileIndex, w.visitRows()[i].FileIndex);
}

TEST_F(SpinsFolder, AYearWithoutSpinsSaysSo) {
    Open({MakeRecord(2026, 1, 1, "s", "m", 1000, 0)});
    SpinsWindow w(program.context, program.document);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.visitRows().empty());
    EXPECT_TRUE(w.findChild<QLabel*>("noteLabel")->text().startsWith(QStringLiteral("総回転数の入った成績がありません")));
    EXPECT_TRUE(w.findChild<QPushButton*>("bordersButton")->isHidden());
    // Page 3 holds the graph; grabbing it makes it paint with no visits.
    w.findChild<QTabWidget*>("pageTabs")->setCurrentIndex(3);
    w.grab();  // the empty graph paints
}

// Paper holds every row of every grid, not the rows the window shows.
TEST_F(SpinsFolder, PrintsEveryRowOfEveryGridAsText) {
    WriteTable(dir);
    std::vector<ResultRecord> year = PlayerYear(90);
    // 18 machines, so that the machine grids run past what a page of the window shows.
    for (std::size_t i = 0; i < year.size(); ++i) {
        // 90 visits over 18 names, 機種10 to 機種27, by i % 18 + 10.
        const std::string name = sjis::S("機種") + std::to_string(i % 18 + 10);
        // The buffer is zeroed first so no byte of the longer old name stays after the new one.
        std::memset(year[i].MachineName, 0, sizeof year[i].MachineName);
        std::memcpy(year[i].MachineName, name.data(), name.size());
        // Every visit gets spins, so every visit is a row on paper.
        if (year[i].Spins <= 0) year[i].Spins = 100;
    }
    Open(year);
    SpinsWindow spinsWindow(program.context, program.document);
    const std::string spinsText = PrintedText(spinsWindow, "spins-print");
    ASSERT_FALSE(spinsText.empty());
    // Each machine name appears at least twice: on a visit's row and on its own row.
    for (int m = 10; m < 28; ++m)
        EXPECT_GE(Count(spinsText, "機種" + std::to_string(m)), 2u) << "machine " << m << " in the visits and its own row";
    // Every visit's row: its date on paper as often as the year has visits on that day.
    std::map<std::string, std::size_t> dates;
    for (const spins::SpinVisit& v : spinsWindow.visitRows()) {
        char date[8];
        // For 14 March the date reads "03/14": five characters and the terminator fit in date[8].
        std::snprintf(date, sizeof date, "%02d/%02d", v.Month, v.Day);
        ++dates[date];
    }
    for (const auto& [date, n] : dates) EXPECT_EQ(LinesStarting(spinsText, date), n) << date;
    // The visits run onto a second page, under their title and headings again.
    EXPECT_NE(spinsText.find("来店別（続き）"), std::string::npos);
    // Exactly two heading lines, one per page, so the visits fill two pages.
    EXPECT_EQ(LinesStarting(spinsText, "日付"), 2u) << "the visits' headings on both pages";
    EXPECT_NE(spinsText.find("店別"), std::string::npos);

    // The time statistics window is printed as well; each of its tabs must appear on paper by its
    // title.
    TimeStatsWindow time(program.document);
    const std::string timeText = PrintedText(time, "time-print");
    for (int m = 10; m < 28; ++m)
        EXPECT_GE(Count(timeText, "機種" + std::to_string(m)), 1u) << "machine " << m << " of 台別";
    for (const char* tab : {"月別", "曜日別", "開始時刻別", "店別", "台別", "イベント別"})
        EXPECT_NE(timeText.find(tab), std::string::npos) << tab;
}

TEST_F(SpinsFolder, TheBorderTableListsTheMachinesAndSavesWhatWasEditedWithAVersion) {
    // The clock is fixed for this test and cleared at the end.
    clock_seam::SetFixedNow(clock_seam::LocalTime{{2026, 12, 17, 4}, 1, 2, 3});
    WriteTable(dir);
    // The name list has ＣＲ海物語 and 新台; 新台 is never played.
    WriteAll(dir.File("台名.TBL"), sjis::S("ＣＲ海物語\r\n新台\r\n"));
    Open(PlayerYear(120));
    BorderTableWindow w(program.context, program.document);
    QSignalSpy saved(&program.context, &ProgramContext::borderTableChanged);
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
    // Index 1 of the kind box is P, as the saved file below shows.
    kind->setCurrentIndex(1);
    w.activateWindow();
    // The window must be active for F2 to open the cell's editor.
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
    // The row is found by name, since the year's machines follow the name list.
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0)->text() == QStringLiteral("北斗の拳")) hokuto = r;
    ASSERT_GE(hokuto, 0);
    qobject_cast<QComboBox*>(table->cellWidget(hokuto, 1))->setCurrentIndex(1);
    // 160, the bad value of the file, is typed as a border.
    table->item(hokuto, 2)->setText(QStringLiteral("160"));
    const std::string before = ReadAll(dir.File("ボーダー.csv"));
    // The refusal comes as one message with the caption 【操作エラー】, and the file stays as it was.
    EXPECT_FALSE(w.saveTable());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_EQ(ReadAll(dir.File("ボーダー.csv")), before);

    // 16 is accepted and written as 16.0.
    table->item(hokuto, 2)->setText(QStringLiteral("16"));
    EXPECT_TRUE(w.saveTable());
    EXPECT_EQ(saved.count(), 1) << "the windows that read the table are told";
    EXPECT_TRUE(w.findChild<QLabel*>("statusLabel")->text().contains(QStringLiteral("保存しました（")));
    // The name list's rows come first in the file, in their order; the other machines follow.
    const std::string expected = "\xEF\xBB\xBF台名,種別,ボーダー\r\n"
                                 "ＣＲ海物語,P,18.5\r\n"
                                 "新台,P,19.5\r\n";
    const std::string file = ReadAll(dir.File("ボーダー.csv"));
    EXPECT_EQ(file.substr(0, expected.size()), expected);
    EXPECT_NE(file.find("北斗の拳,P,16.0\r\n"), std::string::npos);
    EXPECT_NE(file.find("ジャグラー,S,\r\n"), std::string::npos);
    // One version is kept, and it holds the file as it was before the save.
    const auto versions = backup::ListVersions(dir.Path(), "ボーダー.csv");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(ReadAll(versions[0].Path), before);
    EXPECT_FALSE(w.hasEdits());
    EXPECT_FALSE(problems->isVisible()) << "the file has no bad row now";

    // A machine added to the name list appears without reopening.
    WriteAll(dir.File("台名.TBL"), sjis::S("ＣＲ海物語\r\n新台\r\n入替台\r\n"));
    program.context.announceNameList(NameField::Machine);
    // 入替台 appears at row 2, right after the first two rows of the name list.
    EXPECT_EQ(table->item(2, 0)->text(), QStringLiteral("入替台"));
    clock_seam::SetFixedNow(std::nullopt);
}

TEST_F(SpinsFolder, TheBorderTableSortsAndShowsTheMachinesPlayedWithoutABorder) {
    WriteTable(dir);
    WriteAll(dir.File("台名.TBL"), sjis::S("ＣＲ海物語\r\n新台\r\n"));
    Open(PlayerYear(120));
    BorderTableWindow w(program.context, program.document);
    w.show();
    auto* table = w.findChild<QTableWidget*>("machineTable");
    ASSERT_TRUE(table);
    auto names = [&] {
        QStringList n;
        for (int r = 0; r < table->rowCount(); ++r) n << table->item(r, 0)->text();
        return n;
    };
    // By border, up: 17.0, 18.5, then the rows without one.
    w.sortByColumn(2);
    EXPECT_EQ(names().mid(0, 2), (QStringList{QStringLiteral("エヴァ覚醒"), QStringLiteral("ＣＲ海物語")}));
    w.sortByColumn(2);
    EXPECT_EQ(names().mid(0, 2), (QStringList{QStringLiteral("ＣＲ海物語"), QStringLiteral("エヴァ覚醒")}));
    EXPECT_FALSE(w.hasEdits()) << "a sort is no edit";

    // Played with total spins, not pachislot, no border: 北斗の拳 (its row of
    // the file is bad); 新台 was never played.
    w.findChild<QCheckBox*>("wantingBorderBox")->setChecked(true);
    EXPECT_EQ(w.shownNames(), (std::vector<std::string>{sjis::S("北斗の拳")}));
    w.findChild<QCheckBox*>("wantingBorderBox")->setChecked(false);
    // With the box cleared, all six rows show again.
    EXPECT_EQ(w.shownNames().size(), 6u);
}

TEST_F(SpinsFolder, ClosingOverUnsavedEditsAsksToSaveDiscardOrCancel) {
    WriteTable(dir);
    Open(PlayerYear(40));
    const std::string before = ReadAll(dir.File("ボーダー.csv"));
    const struct {
        MsgResult answer;
        bool staysOpen;
        bool written;
    } cases[] = {{MsgResult::Cancel, true, false}, {MsgResult::Discard, false, false}, {MsgResult::Save, false, true}};
    for (const auto& c : cases) {
        // Each case starts from the original file, so the Save case cannot leave 20.0 behind for
        // the next case.
        WriteAll(dir.File("ボーダー.csv"), before);
        auto* w = new BorderTableWindow(program.context, program.document);
        // Closing deletes the window, and the QPointer then turns null.
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<BorderTableWindow> alive(w);
        w->show();
        auto* table = w->findChild<QTableWidget*>("machineTable");
        ASSERT_TRUE(table);
        const auto found = table->findItems(QStringLiteral("ＣＲ海物語"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        table->item(found[0]->row(), 2)->setText(QStringLiteral("20.0"));
        ASSERT_TRUE(w->hasEdits());
        dialogs.messages.clear();
        dialogs.messageAnswers.push_back(c.answer);
        // Esc on the table starts the close, which asks first because of the edit.
        QTest::keyClick(table, Qt::Key_Escape);
        // Runs the queued deletion, so a closed window is gone before alive is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::SaveDiscardCancel);
        EXPECT_EQ(!alive.isNull() && alive->isVisible(), c.staysOpen) << static_cast<int>(c.answer);
        EXPECT_EQ(ReadAll(dir.File("ボーダー.csv")).find("ＣＲ海物語,P,20.0") != std::string::npos, c.written);
        // Deletes the window the Cancel case kept open; for the others alive is null, and deleting
        // null does nothing.
        delete alive.data();
    }
}
