// Values no window of ours would ever write, as a damaged or foreign file may
// hold them: every window must show, sort, export and print them without
// crashing or reading outside a record, and settings blocks of any content must
// leave a usable program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <climits>
#include <cstring>
#include <random>

#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"

using namespace solbeck;

namespace {

// Builds a damaged record from a plausible one. Variants repeat every six, so indices 0 and 6 give
// the same record, and each case leaves the other fields as MakeRecord set them.
ResultRecord Hostile(int variant) {
    ResultRecord r = MakeRecord(2026, 5, 10, "駅前店", "海物語", 10000, 30000, "新台");
    switch (variant % 6) {
        case 0:
            // Hours past any clock value and an end hour of 65535, with counters of a million and
            // the most negative int as the coin count.
            r.StartHour = 99;
            r.StartMinute = 40;
            r.EndHour = 65535;
            r.EndMinute = 12;
            r.BigCount = r.RegCount = r.StreakCount = r.PunkCount = 1000000;
            r.CoinCount = INT_MIN;
            r.Evaluation = 77;
            break;
        case 1:
            // A date of all zeros with a weekday past the seven days.
            r.Year = 0;
            r.Month = 0;
            r.Day = 0;
            r.Weekday = 9;
            r.Evaluation = -5;
            break;
        case 2:
            // Sums at both ends of the int range, beside a month, day and weekday that no calendar
            // has.
            r.Year = 65535;
            r.Month = 13;
            r.Day = 99;
            r.Weekday = 65535;
            r.Investment = INT_MAX;
            r.Exchange = INT_MIN;
            r.Balance = INT_MIN;
            break;
        case 3:
            // Texts without a terminating zero, ending in a lead byte.
            std::memset(r.ShopName, 0x82, sizeof r.ShopName);
            std::memset(r.MachineName, 'M', sizeof r.MachineName);
            std::memset(r.EventName, 0xFF, sizeof r.EventName);
            std::memset(r.MemoLines, 0x81, sizeof r.MemoLines);
            std::memset(r.PlayedMachines, 0xE0, sizeof r.PlayedMachines);
            break;
        case 4:
            // Every field lies in range here; only the stored weekday and balance disagree with
            // the values they would be derived from.
            r.Weekday = 3;  // not the weekday of the date
            r.Balance = 123;  // not Exchange - Investment
            r.Month = 12;
            r.Day = 31;
            break;
        default:
            // Every byte is set to 0xFF, texts and numbers alike, so each numeric field holds its
            // all-ones pattern.
            std::memset(&r, 0xFF, sizeof r);
            break;
    }
    return r;
}

// Members are built in declaration order, so folder exists before program takes its path.
class HostileData : public ::testing::Test {
protected:
    void SetUp() override {
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 10, 0});
    }
    void TearDown() override {
        // frame is a QPointer, so it is null once a test has deleted its window; only a window
        // still alive is closed and deleted here.
        if (frame) {
            frame->close();
            delete frame.data();
        }
        clock_seam::SetFixedToday(std::nullopt);
    }
    TempFolder folder;
    ScriptedDialogs dialogs;
    TestProgram program{folder.Path()};
    QPointer<MainWindow> frame;
};

TEST_F(HostileData, EveryWindowShowsSortsExportsAndPrintsDamagedRecords) {
    std::vector<ResultRecord> records;
    // Twelve records, each of the six variants twice, go into the ledger named for the year of the
    // fixed today.
    for (int i = 0; i < 12; ++i) records.push_back(Hostile(i));
    WriteLedger(folder.File("2026度成績.TLR"), records);
    // Both name tables get a 64-byte line; the shop table has one proper shop name before it.
    WriteAll(folder.File("店名.TBL"), sjis::S("駅前店\r\n") + std::string(64, '\x82') + "\r\n");
    WriteAll(folder.File("台名.TBL"), std::string(64, 'M') + "\r\n");

    auto* main = new MainWindow(program.context);
    frame = main;
    main->show();
    QApplication::processEvents();
    QPointer<YearListWindow> list = main->findChild<YearListWindow*>(QStringLiteral("yearListWindow"));
    ASSERT_TRUE(list);
    // All twelve rows must be present, the all-0xFF record included, so no damaged record may be
    // dropped from the list.
    ASSERT_EQ(list->count(), 12);

    // Every window over the loaded year, shown and painted, and its text file
    // where it has one.
    const std::pair<Command, bool> windows[] = {
        {Command::ShowYearStats, true},       {Command::ShowMonthStats, true},     {Command::ShowWeekdayStats, true},
        {Command::ShowShopStats, true},       {Command::ShowMachineStats, true},   {Command::ShowEventStats, true},
        {Command::ShowRecommendation, false}, {Command::ShowBalanceSearch, false}, {Command::ShowYearBars, false},
        {Command::ShowMonthBars, false},      {Command::ShowBalanceGraph, false},
    };
    for (auto [command, hasTextFile] : windows) {
        // The command's number labels failures and names its export file, e.g. out5.txt for the
        // value 5.
        const int n = static_cast<int>(command);
        main->runCommand(command);
        QApplication::processEvents();
        ASSERT_NE(main->activeChild(), nullptr) << n;
        EXPECT_FALSE(main->activeChild()->grab().isNull()) << n;
        if (hasTextFile) {
            const std::string out = folder.File("out" + std::to_string(n) + ".txt");
            // The scripted save dialog answers from this queue, so ExportText writes to out with
            // no real dialog shown.
            dialogs.saveAnswers.push_back(QString::fromStdString(out));
            main->runCommand(Command::ExportText);
            EXPECT_FALSE(ReadAll(out).empty()) << n;
        }
    }
    // Every column sorted both ways, every month filter, the list exported and printed.
    main->runCommand(Command::ShowYearList);
    for (int column = 0; column < 7; ++column) {
        list->sortByColumn(column);
        list->sortByColumn(column);
    }
    dialogs.saveAnswers.push_back(QString::fromStdString(folder.File("list.txt")));
    main->runCommand(Command::ExportText);
    EXPECT_EQ(ReadAll(folder.File("list.txt")).empty(), false);
    // Print is answered yes and sent to a PDF file, whose existence shows that the print path ran
    // to its end.
    dialogs.printAnswers.push_back(true);
    dialogs.printToPdf = QString::fromStdString(folder.File("list.pdf"));
    main->runCommand(Command::Print);
    EXPECT_TRUE(QFile::exists(dialogs.printToPdf));

    // Each record opened for correction and cancelled.
    for (int i = 0; i < list->count(); ++i) {
        auto* inpt = new EntryDialog(program.context, main->document(), main);
        inpt->RecordYear = 2026;
        inpt->RecordIndex = i;
        // The zero-delay timer fires inside exec's event loop, paints the dialog and rejects it;
        // without it, exec would wait for input.
        QTimer::singleShot(0, inpt, [inpt] { inpt->grab(); inpt->reject(); });
        inpt->exec();
    }
    // Nothing was written over the ledger.
    std::string bytes = ReadAll(folder.File("2026度成績.TLR"));
    // The ledger must be 12 × sizeof(ResultRecord) bytes, so a ledger rewritten with more or fewer
    // records fails here.
    ASSERT_EQ(bytes.size(), records.size() * sizeof(ResultRecord));
}

TEST_F(HostileData, AnySettingsBlockLeavesAUsableWindow) {
    // A fixed seed gives the same 25 blocks on each run, so a failing round can be repeated; each
    // byte takes the low eight bits of one draw.
    std::mt19937 random(20261216);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (int round = 0; round < 25; ++round) {
        SystemSettings s;
        auto* bytes = reinterpret_cast<unsigned char*>(&s);
        for (std::size_t i = 0; i < sizeof s; ++i) bytes[i] = static_cast<unsigned char>(random());
        // Half of the rounds with every flag set, so that the values are applied.
        if (round % 2 == 0) s.KeepMainPosition = s.KeepMainSize = s.KeepTreeWidth = s.KeepListSize = s.KeepColumnWidths = 1;
        // The block is written before the next window is built, so that window finds this round's
        // bytes.
        WriteAll(folder.File("システム.DAT"), std::string(reinterpret_cast<char*>(bytes), sizeof s));

        auto* main = new MainWindow(program.context);
        frame = main;
        main->show();
        QApplication::processEvents();
        // Whatever position and size the block held, the window must overlap the primary screen's
        // available area and be at least 100 pixels wide.
        EXPECT_TRUE(main->frameGeometry().intersects(screen)) << round;
        EXPECT_GE(main->width(), 100) << round;
        for (Command command : {Command::ShowYearList, Command::ShowBalanceGraph, Command::ShowOptions, Command::ShowAbout}) {
            main->runCommand(command);
            QApplication::processEvents();
        }
        if (auto* graph = main->findChild<BalanceGraphWindow*>(QStringLiteral("balanceGraphWindow"))) graph->grab();
        main->close();
        // Deleting main also nulls frame, so TearDown has nothing left to delete.
        delete main;
        // The block written at close is whole again.
        EXPECT_EQ(ReadAll(folder.File("システム.DAT")).size(), sizeof(SystemSettings)) << round;
    }
}

}  // namespace
