/*
 * Builds a busy 2026 for window tests: a data folder with name lists of 16 shops, 19 machines and
 * 6 events, an INI file and a 239-visit ledger, with the main window opened on it and the date
 * pinned to 2026-06-15. Visits() spreads the visits over twelve months and bends the last one so
 * the year sums to kYearBalance. SetUp must fill the names before Visits() indexes them, and write
 * the ledger and queue its path before MainWindow is built. Tests reach windows through Open() and
 * the finders, which return null once a window is gone.
 */
#pragma once
// A player's busy year in a temporary data folder, with the frame open on
// it: 16 shops, 19 machines, 6 events and 239 visits over twelve months whose
// balance ends at -¥1,209,800 (seven-digit sums everywhere).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/settings/Settings.h"
#include "core/storage/DataStore.h"
#include "ui/frame/MainWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"

namespace solbeck {

// Returns stem1 to stemN; an n below 1 gives an empty list.
inline std::vector<std::string> Names(const char* stem, int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

inline void WriteNameList(const TempFolder& dir, const char* file, const std::vector<std::string>& names) {
    std::string bytes;
    // Each name is converted by sjis::S, and each line ends in CRLF.
    for (const std::string& n : names) bytes += sjis::S(n) + "\r\n";
    WriteAll(dir.File(file), bytes);
}

class BusyYear : public ::testing::Test {
protected:
    static constexpr int kVisits = 239;
    static constexpr std::int32_t kYearBalance = -1209800;

    void SetUp() override {
        // The fixed date goes in before the frame is built and is released only in TearDown.
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 6, 15, 1});
        shops = Names("パーラー駅前", 16);
        machines = Names("海物語スペシャル", 19);
        events = Names("新装", 6);
        WriteNameList(folder, NameListFileName(NameField::Shop), shops);
        WriteNameList(folder, NameListFileName(NameField::Machine), machines);
        WriteNameList(folder, NameListFileName(NameField::Event), events);
        WriteAll(folder.File("Tolmira.INI"), "[Main]\r\nUtilizationINIFile=1\r\nDefaultShowView=0\r\n");
        WriteLedger(ledger(), Visits());
        // The ledger path is queued in the scripted dialogs' open answers before the frame is
        // made.
        dialogs.openAnswers.push_back(QString::fromStdString(ledger()));
        main = std::make_unique<MainWindow>(program.context);
        main->show();
        // The frame as on a 1024 x 768 screen.
        main->resize(1024, 740);
        QApplication::setActiveWindow(main.get());
        QApplication::processEvents();
        ASSERT_TRUE(main->needYearList());
        QApplication::processEvents();
    }

    void TearDown() override {
        // The frame closes and is destroyed, and pending events run, before the date is released.
        main->close();
        main.reset();
        QApplication::processEvents();
        clock_seam::SetFixedToday(std::nullopt);
    }

    std::string ledger() const { return folder.File("2026度成績.TLR"); }

    // Every shop, machine and event has visits; the last shop and machine too.
    std::vector<ResultRecord> Visits() const {
        std::vector<ResultRecord> year;
        std::int64_t total = 0;
        for (int i = 0; i < kVisits; ++i) {
            // Months rise evenly: i = 0 gives 1, i = 238 gives 1 + 2856 / 239 = 12.
            const int month = 1 + i * 12 / kVisits;
            // Days run 1 to 28 in steps of 7, wrapping at 28.
            const int day = 1 + (i * 7) % 28;
            const std::int32_t investment = 10000 + (i % 7) * 3000;
            // One visit in three wins 20,000 to 36,000 over its stake, one loses the stake
            // outright, one gets half back.
            const std::int32_t exchange = i % 3 == 0   ? investment + 20000 + (i % 5) * 4000
                                          : i % 3 == 1 ? 0
                                                       : investment / 2;
            // Shop i % 16 meets all 16 in the first 16 visits; since 5 and 19 share no factor,
            // machine (i * 5) % 19 meets all 19 in any 19 visits in a row.
            year.push_back(MakeRecord(2026, month, day, shops[static_cast<std::size_t>(i % 16)],
                                      machines[static_cast<std::size_t>((i * 5) % 19)], investment, exchange,
                                      i % 4 == 0 ? events[static_cast<std::size_t>(i % 6)] : std::string()));
            total += exchange - investment;
        }
        // The last visit brings the year to its balance.
        ResultRecord& last = year.back();
        // total minus the last visit's Balance is the sum before it; the remainder becomes the
        // last visit's exchange if a gain or its investment if a loss, so a rest of −50,000 gives
        // investment 50,000 and exchange 0.
        const std::int64_t rest = kYearBalance - (total - last.Balance);
        last.Exchange = rest >= 0 ? static_cast<std::int32_t>(rest) : 0;
        last.Investment = rest >= 0 ? 0 : static_cast<std::int32_t>(-rest);
        last.Balance = static_cast<std::int32_t>(rest);
        return year;
    }

    // Runs a tree command and returns the window it made active.
    ChildWindow* Open(Command command) {
        // The command runs and events settle before asking which child is active.
        main->runCommand(command);
        QApplication::processEvents();
        return main->activeChild();
    }

    // The frame's windows that the tests look at, while they are open.
    YearListWindow* YearList() const { return main->findChild<YearListWindow*>(QStringLiteral("yearListWindow")); }
    BalanceSearchWindow* Search() const {
        return main->findChild<BalanceSearchWindow*>(QStringLiteral("balanceSearchWindow"));
    }
    GraphColoursDialog* Colours() const {
        return main->findChild<GraphColoursDialog*>(QStringLiteral("graphColoursDialog"));
    }

    // Members build in this order, so program gets folder's path after the folder exists.
    TempFolder folder;
    ScriptedDialogs dialogs;
    TestProgram program{folder.Path()};
    std::unique_ptr<MainWindow> main;
    std::vector<std::string> shops, machines, events;
};

}  // namespace solbeck
