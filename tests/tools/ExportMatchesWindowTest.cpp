// The exporter and the year list window write the same bytes for the same
// month and the same header clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>
#include <memory>
#include <random>

#include "ExportRun.h"
#include "ui/frame/MainWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/year/YearList.h"
#include "core/platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestProgram.h"

using namespace solbeck;

// Drives the real main window: it picks a month, clicks the list's header, exports through the
// window's command, then runs the exporter with the same choices and compares the two files.
TEST(ExportMatchesWindow, SameBytesAfterClicksAndAMonthChoice) {
    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program(tmp.Path());
    // The fixed day is cleared at the end with nullopt so that later tests see the real clock
    // again.
    clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 6, 1, 1});
    // These names differ only in script, width or case, so the header sorts have to order
    // near-equal names the same way in both places.
    const char* shops[] = {"駅前", "北口", "ｴｷﾏｴ", "Ａ店", "a店", "A店"};
    // The fixed seed gives the same 300 records on every run; days stop at 28 so every month gets
    // valid dates.
    std::mt19937 rng(3);
    std::vector<ResultRecord> recs;
    for (int i = 0; i < 300; ++i)
        recs.push_back(MakeRecord(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 28),
                                  shops[rng() % 6], shops[rng() % 6], static_cast<std::int32_t>(rng() % 10) * 1000,
                                  static_cast<std::int32_t>(rng() % 8) * 2500, shops[rng() % 6]));
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, recs);

    auto main = std::make_unique<MainWindow>(program.context);
    main->show();
    QApplication::processEvents();
    auto* list = main->findChild<YearListWindow*>(QStringLiteral("yearListWindow"));
    ASSERT_TRUE(list);
    auto* mon = list->findChild<QComboBox*>(QStringLiteral("monthBox"));
    auto* lv = list->findChild<QTreeView*>(QStringLiteral("list"));
    // Combo index 3 is paired with --month 03 in the exporter's arguments below.
    mon->setCurrentIndex(3);
    // Columns 1 and 6 are clicked twice, so their direction is reversed along the way, and the
    // order of the clicks decides the final tie-breaking.
    const std::vector<int> clicks = {1, 5, 1, 0, 6, 3, 6};
    for (int c : clicks) {
        QHeaderView* h = lv->header();
        // Each click lands in the middle of the section, which stays correct even if the sections
        // have been resized or moved.
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2));
    }
    const std::string fromWindow = tmp.File("window.txt");
    // The scripted dialogs answer the save prompt with this path instead of showing a file dialog.
    dialogs.saveAnswers.push_back(QString::fromStdString(fromWindow));
    main->runCommand(Command::ExportText);

    std::vector<std::string> args = {"--month", "03"};
    // The clicks become --sort options in the same order, one option per click.
    for (int c : clicks) args.insert(args.end(), {"--sort", std::to_string(c)});
    const std::string fromTool = tmp.File("tool.txt");
    args.insert(args.end(), {"list", ledger, fromTool});
    const ExportRun run = RunExporter(tmp, args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string a = ReadAll(fromWindow), b = ReadAll(fromTool);
    // Without this size floor, two empty or near-empty outputs would pass the equality check.
    EXPECT_GT(a.size(), 113u * 5);
    EXPECT_EQ(a, b);

    main->close();
    clock_seam::SetFixedToday(std::nullopt);
}
