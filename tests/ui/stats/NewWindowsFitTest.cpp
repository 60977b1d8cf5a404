// The calendar and lifetime windows inside the frame as a player meets them:
// whole inside the child area at the usual frame and reachable (scrolling)
// inside an 800 x 600 screen; the calendar's keys, its steps into the years
// around and 今日; the lifetime graph's axis from the data.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPrinter>
#include <QImage>
#include <QPainter>
#include <QMimeData>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <QTabWidget>
#include <QDragEnterEvent>
#include <QDropEvent>

#include "core/graphs/LifetimeGraph.h"
#include "core/platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/TreeIcons.h"
#include "core/platform/HelpFile.h"
#include "core/platform/Sjis.h"
#include "tools/ExportRun.h"
#include "ui/backup/BackupWindow.h"
#include "ui/backup/ImportReportWindow.h"
#include "core/stats/PlayTime.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/widgets/CellGrid.h"
#include "ui/yearlist/CalendarWindow.h"

using namespace solbeck;

namespace {

class NewWindowsFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 20, 3});
        WriteLedger(tmp.File("2025度成績.TLR"), {MakeRecord(2025, 12, 30, "港", "北斗", 1000, 15400)});
        WriteLedger(tmp.File("2026度成績.TLR"), {MakeRecord(2026, 1, 2, "港", "北斗", 5000, 0),
                                                MakeRecord(2026, 5, 3, "駅前ホール", "海物語", 10000, 14000),
                                                MakeRecord(2026, 5, 3, "港", "番長", 1000, 2000)});
    }
    void TearDown() override {
        main.reset();
        Flush();
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    static void Flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void Start(QSize screen) {
        MainWindow::setScreenSizeForTests(screen);
        main = std::make_unique<MainWindow>(program.Context());
        main->show();
        Flush();
        // The offscreen screen is larger than the one pretended: the frame is
        // held at what a maximised frame has of an 800 x 600 screen (less
        // its caption).
        if (screen.height() <= 600) {
            main->setWindowState(Qt::WindowNoState);
            main->setGeometry(QRect(QPoint(0, 0), screen - QSize(0, 30)));
            Flush();
        }
    }
    // The window's sub-window lies inside the child area, and either shows
    // the whole window or scrolls.
    void ExpectFits(ChildWindow* w, const char* what) {
        ASSERT_TRUE(w) << what;
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        ASSERT_TRUE(sub) << what;
        const QRect area = main->childArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(sub->geometry())) << what << ": " << sub->geometry().x() << "," << sub->geometry().y()
                                                    << " " << sub->width() << "x" << sub->height() << " in "
                                                    << area.width() << "x" << area.height();
    }
    void Shoot(QWidget* w, const QString& name) {
        if (const char* dir = std::getenv("SOLBECK_SHOTS")) w->grab().save(QDir(QString::fromUtf8(dir)).filePath(name));
    }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    std::unique_ptr<MainWindow> main;
    QTabWidget* tabs_ = nullptr;
};

TEST_F(NewWindowsFitTest, CalendarAndLifetimeFitTheChildAreaAtBothFrameSizes) {
    const struct {
        QSize screen;
        bool whole;  // the whole window shows, without scrolling
        const char* name;
    } sizes[] = {{QSize(1024, 768), true, "1024"}, {QSize(800, 600), false, "800"}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        Start(s.screen);
        main->runCommand(Command::ShowTimeStats);
        main->runCommand(Command::ShowBackups);
        main->runCommand(Command::ShowCalendar);
        main->runCommand(Command::ShowLifetime);
        Flush();
        auto* calendar = main->findChild<CalendarWindow*>(QStringLiteral("calendarWindow"));
        auto* lifetime = main->findChild<LifetimeWindow*>(QStringLiteral("lifetimeWindow"));
        auto* time = main->findChild<TimeStatsWindow*>(QStringLiteral("timeStatsWindow"));
        auto* backups = main->findChild<BackupWindow*>(QStringLiteral("backupWindow"));
        ExpectFits(calendar, "calendar");
        ExpectFits(lifetime, "lifetime");
        ExpectFits(time, "time");
        ExpectFits(backups, "backups");
        Shoot(time->parentWidget(), QStringLiteral("time-%1.png").arg(QString::fromLatin1(s.name)));
        Shoot(backups->parentWidget(), QStringLiteral("backups-%1.png").arg(QString::fromLatin1(s.name)));
        if (s.whole) {
            EXPECT_FALSE(calendar->findChild<QScrollArea*>(QStringLiteral("scrollArea"))) << "calendar is whole";
        } else {
            EXPECT_TRUE(calendar->findChild<QScrollArea*>(QStringLiteral("scrollArea"))) << "calendar scrolls";
            // The day list and the close button are still there to scroll to.
            auto* close = calendar->findChild<QPushButton*>(QStringLiteral("closeButton"));
            ASSERT_TRUE(close);
            EXPECT_FALSE(close->isHidden());
        }
        Shoot(main.get(), QStringLiteral("frame-%1.png").arg(QString::fromLatin1(s.name)));
        main->childArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(calendar->parentWidget()));
        Shoot(calendar->parentWidget(), QStringLiteral("calendar-%1.png").arg(QString::fromLatin1(s.name)));
        Shoot(lifetime->parentWidget(), QStringLiteral("lifetime-%1.png").arg(QString::fromLatin1(s.name)));
        main.reset();
        Flush();
    }
}

// Opened from the tree, the keys walk the days at once; Enter opens the day's
// first visit; steps over the year's end load the other year's ledger in the
// document (the year list follows); 今日 comes back.
TEST_F(NewWindowsFitTest, CalendarKeysStepAcrossYearsAndTodayReturns) {
    Start(QSize(1024, 768));
    main->runCommand(Command::ShowCalendar);
    Flush();
    auto* calendar = main->findChild<CalendarWindow*>(QStringLiteral("calendarWindow"));
    ASSERT_TRUE(calendar);
    QWidget* grid = calendar->findChild<QWidget*>(QStringLiteral("monthGrid"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(QApplication::focusWidget(), grid) << "the keys start on the days";
    EXPECT_EQ(calendar->selectedDate(), (CalendarDate{5, 20}));

    const struct {
        Qt::Key key;
        int year;
        CalendarDate to;
    } steps[] = {
        {Qt::Key_Right, 2026, {5, 21}}, {Qt::Key_Down, 2026, {5, 28}}, {Qt::Key_Up, 2026, {5, 21}},
        {Qt::Key_Left, 2026, {5, 20}},  {Qt::Key_Home, 2026, {5, 1}},  {Qt::Key_End, 2026, {5, 31}},
        {Qt::Key_PageUp, 2026, {4, 30}}, {Qt::Key_PageDown, 2026, {5, 30}},
    };
    for (const auto& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(calendar->year(), s.year);
        EXPECT_EQ(calendar->selectedDate(), s.to) << s.key;
    }

    // Enter on the 3rd opens its first visit for correction, as a double click does.
    QSignalSpy corrections(calendar, &CalendarWindow::correctVisitRequested);
    calendar->findChild<QWidget*>(QStringLiteral("monthGrid"))->setFocus();
    for (int i = 0; i < 27; ++i) QTest::keyClick(grid, Qt::Key_Left);
    ASSERT_EQ(calendar->selectedDate(), (CalendarDate{5, 3}));
    QObject::disconnect(calendar, &CalendarWindow::correctVisitRequested, main.get(), nullptr);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(corrections.size(), 1);
    EXPECT_EQ(corrections[0][0].toInt(), 1);

    // Into 2025: January 2nd, a week back.
    for (int i = 0; i < 4; ++i) QTest::keyClick(grid, Qt::Key_PageUp);
    ASSERT_EQ(calendar->selectedDate(), (CalendarDate{1, 3}));
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(calendar->year(), 2025);
    EXPECT_EQ(calendar->selectedDate(), (CalendarDate{12, 27}));
    EXPECT_EQ(main->document().ledgerYear(), 2025) << "the year list follows";
    EXPECT_EQ(calendar->days().Day(12, 30).Visits, 1) << "2025's own visits";
    EXPECT_EQ(main->findChild<QWidget*>(QStringLiteral("yearListWindow"))->windowTitle(), main->document().caption());

    // And back with 今日.
    calendar->findChild<QPushButton*>(QStringLiteral("todayButton"))->click();
    EXPECT_EQ(calendar->year(), 2026);
    EXPECT_EQ(calendar->selectedDate(), (CalendarDate{5, 20}));
    EXPECT_EQ(main->document().ledgerYear(), 2026);
}

// Every value at most +¥14,400 (and nothing lost): the axis runs from zero to
// a round figure just above, not a symmetric range.
TEST_F(NewWindowsFitTest, LifetimeWindowScalesFromTheData) {
    LifetimeWindow w(program.Context());
    w.show();
    Flush();
    const LifetimeFigures& f = w.figures();
    ASSERT_FALSE(f.Years.empty());
    graphs::LifetimeGraphMetrics m;
    m.Width = 600;
    m.Height = 300;
    const graphs::LifetimeGraphLayout g = graphs::LayOutLifetimeGraph(f, m);
    EXPECT_EQ(g.Bottom, 0);
    EXPECT_EQ(g.Top, 15000);
}

// 時給 is off at first; checked, the graph gains the line, its axis and a
// legend entry, and the window still fits an 800 x 600 screen.
TEST_F(NewWindowsFitTest, LifetimeHourlyLineOnRequest) {
    ResultRecord timed = MakeRecord(2025, 6, 1, "港", "北斗", 2000, 9000);
    timed.StartHour = 10, timed.StartMinute = 0, timed.EndHour = 13, timed.EndMinute = 0;
    WriteLedger(tmp.File("2024度成績.TLR"), {MakeRecord(2024, 3, 1, "港", "北斗", 3000, 0)});
    WriteLedger(tmp.File("2025度成績.TLR"), {timed, MakeRecord(2025, 12, 30, "港", "北斗", 1000, 15400)});
    Start(QSize(800, 600));
    main->runCommand(Command::ShowLifetime);
    Flush();
    auto* w = main->findChild<LifetimeWindow*>(QStringLiteral("lifetimeWindow"));
    ASSERT_TRUE(w);
    ExpectFits(w, "lifetime");
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("hourlyBox"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    QWidget* graph = w->findChild<QWidget*>(QStringLiteral("graphArea"));
    ASSERT_TRUE(graph);
    const QImage without = graph->grab().toImage();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    Flush();
    EXPECT_TRUE(box->isChecked());
    const QImage with = graph->grab().toImage();
    EXPECT_NE(with, without);
    Shoot(w->parentWidget(), QStringLiteral("lifetime-hourly-800.png"));
    Shoot(main.get(), QStringLiteral("lifetime-hourly-frame-800.png"));
}

// Every grid of 時間と時給 sorts by a click on any heading: up, down, and
// back to its own order; its first column has a heading.
TEST_F(NewWindowsFitTest, EveryTimeGridSortsByAnyColumnAndBack) {
    program.Document().open(tmp.File("2026度成績.TLR"));
    TimeStatsWindow w(program.Document());
    w.show();
    Flush();
    const struct {
        TimeGroup group;
        const char* grid;
        const char* firstHeading;
    } grids[] = {{TimeGroup::Month, "monthGrid", "月"},     {TimeGroup::Weekday, "weekdayGrid", "曜日"},
                 {TimeGroup::StartHour, "hourGrid", "時"},  {TimeGroup::Shop, "shopGrid", "店名"},
                 {TimeGroup::Machine, "machineGrid", "台名"}, {TimeGroup::Event, "eventGrid", "イベント"}};
    const auto labels = [&](TimeGroup g) {
        std::vector<std::string> out;
        for (const TimeRow& r : w.rows(g)) out.push_back(r.Label);
        return out;
    };
    const auto visits = [&](TimeGroup g) {
        std::vector<int> out;
        for (const TimeRow& r : w.rows(g)) out.push_back(r.Figures.Visits);
        return out;
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        EXPECT_EQ(TimeCell(0, 0, w.rows(g.group), g.group).Text, sjis::S(g.firstHeading));
        auto* grid = w.findChild<CellGrid*>(QString::fromLatin1(g.grid));
        ASSERT_TRUE(grid);
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("groupTabs"));
        tabs->setCurrentWidget(grid->parentWidget());
        Flush();
        const std::vector<std::string> natural = labels(g.group);
        const QPoint visitsHeading = grid->cellRect(1, 0).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, visitsHeading);
        const std::vector<int> up = visits(g.group);
        EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, visitsHeading);
        const std::vector<int> down = visits(g.group);
        EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
        if (g.group == TimeGroup::Month) {
            EXPECT_EQ(w.rows(g.group).front().Label, sjis::S("05月"));
        }
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, visitsHeading);
        EXPECT_EQ(labels(g.group), natural) << "the third click returns to the grid's own order";
    }
    // Printed, every page of the tabs goes on paper as text, and the page
    // shown stays.
    tabs_ = w.findChild<QTabWidget*>(QStringLiteral("groupTabs"));
    tabs_->setCurrentIndex(2);
    const std::string pdf = tmp.File("time.pdf");
    dialogs.printAnswers.push_back(true);
    dialogs.printToPdf = QString::fromStdString(pdf);
    QPrinter printer;
    ASSERT_TRUE(dialogs.Print(&w, printer));
    w.printTo(printer);
    if (const char* dir = std::getenv("SOLBECK_SHOTS"))
        std::filesystem::copy_file(pdf, std::string(dir) + "/time.pdf", std::filesystem::copy_options::overwrite_existing);
    const std::string bytes = ReadAll(pdf);
    std::size_t pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_GE(pages, 1u);
    const std::string text = tmp.File("time.txt");
    ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + text + "'").c_str()), 0);
    for (int i = 0; i < tabs_->count(); ++i)
        EXPECT_NE(ReadAll(text).find(tabs_->tabText(i).toStdString()), std::string::npos) << i;
    EXPECT_EQ(tabs_->currentIndex(), 2);

    // Twelve months fit the page whole: nothing to scroll to.
    auto* months = w.findChild<CellGrid*>(QStringLiteral("monthGrid"));
    EXPECT_EQ(months->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GE(months->viewport()->height(), months->cellRect(0, 12).bottom());
}

// The CSV windows' text files are offered as CSV, in the data folder at
// first and then where the last file went; a CSV dropped on the frame is read.
TEST_F(NewWindowsFitTest, CsvSaveDialogsAndADroppedFile) {
    Start(QSize(1024, 768));
    main->runCommand(Command::ShowCalendar);
    Flush();
    const std::string elsewhere = tmp.File("out");
    std::filesystem::create_directories(elsewhere);
    dialogs.saveAnswers.push_back(QString::fromStdString(elsewhere + "/カレンダー.csv"));
    main->runCommand(Command::ExportText);
    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_TRUE(dialogs.saves[0].filter.startsWith(QStringLiteral("CSVファイル (*.csv)|*.csv"))) << dialogs.saves[0].filter.toStdString();
    EXPECT_EQ(dialogs.saves[0].fileName, QStringLiteral("カレンダー.csv"));
    EXPECT_EQ(QDir(dialogs.saves[0].initialDir).canonicalPath(), QDir(QString::fromStdString(tmp.Path())).canonicalPath());
    // The shown month: a heading and May's 31 days.
    const auto lines = [](const std::string& bytes) { return std::count(bytes.begin(), bytes.end(), '\n'); };
    EXPECT_EQ(lines(ReadAll(elsewhere + "/カレンダー.csv")), 1 + 31);
    // 1年分を書出: every day of the year, as "--month all" writes it.
    main->findChild<QCheckBox*>(QStringLiteral("wholeYearBox"))->setChecked(true);
    dialogs.saveAnswers.push_back(QString::fromStdString(elsewhere + "/year.csv"));
    main->runCommand(Command::ExportText);
    EXPECT_EQ(lines(ReadAll(elsewhere + "/year.csv")), 1 + 365);
    dialogs.saves.pop_back();
    main->runCommand(Command::ExportCsv);
    ASSERT_EQ(dialogs.saves.size(), 2u);
    EXPECT_EQ(QDir(dialogs.saves[1].initialDir).canonicalPath(), QDir(QString::fromStdString(elsewhere)).canonicalPath())
        << "the last folder used";

    // A dropped file asks first, naming the year.
    const std::string csv = elsewhere + "/new.csv";
    WriteAll(csv, "\xEF\xBB\xBF日付,店名,台名,投資額,換金額\r\n2026-06-01,港,北斗,1000,3000\r\n");
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(csv))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &drop);
    Flush();
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(dialogs.messages.back().text, QStringLiteral("2026年に 1 件を追加します（重複: 0 件）。よろしいですか"));
    EXPECT_EQ(main->document().count(), 4) << "the open year took the visit";
    if (auto* report = main->findChild<ChildWindow*>(QStringLiteral("importReportWindow")))
        Shoot(report->parentWidget(), QStringLiteral("import-report.png"));
}

// Each new window has a help context whose topic names the window.
TEST_F(NewWindowsFitTest, EachNewWindowHasItsHelpTopic) {
    program.Document().open(tmp.File("2026度成績.TLR"));
    CalendarWindow calendar(program.Context(), program.Document());
    LifetimeWindow lifetime(program.Context());
    TimeStatsWindow time(program.Document());
    BackupWindow backups(program.Context(), tmp.File("2026度成績.TLR"));
    ImportReportWindow report;
    for (ChildWindow* w : std::initializer_list<ChildWindow*>{&calendar, &lifetime, &time, &backups, &report}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_NE(w->helpContext(), 0);
        const auto topic = help::ReadTopic(SOLBECK_HELP_FILE, help::TopicId(w->helpContext()));
        ASSERT_TRUE(topic.has_value());
        const std::string title = sjis::ToUtf8(topic->substr(0, topic->find('\n')));
        EXPECT_NE(title.find(w->windowTitle().toStdString()), std::string::npos) << title;
    }
    // The main topic lists the added group.
    const auto main = help::ReadTopic(SOLBECK_HELP_FILE, help::TopicId(2));
    ASSERT_TRUE(main.has_value());
    EXPECT_NE(sjis::ToUtf8(*main).find("便利機能"), std::string::npos);
}

// Every node of 便利機能 shows a picture of its own, unlike any other node's.
TEST_F(NewWindowsFitTest, EachAddedNodeHasItsOwnPicture) {
    const Command added[] = {Command::ShowTimeStats, Command::ShowCalendar, Command::ExportCsv,
                             Command::ExportWorkbook, Command::ImportCsv,   Command::ShowLifetime,
                             Command::ShowBackups};
    QImage sheet(16 * kTreeIconCount, 16, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (int i = 0; i < kTreeIconCount; ++i) p.drawPixmap(16 * i, 0, TreePixmap(i, 1.0));
    p.end();
    if (const char* dir = std::getenv("SOLBECK_SHOTS"))
        sheet.scaled(sheet.size() * 4).save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("tree-pictures.png")));
    for (Command c : added) {
        const int picture = MainWindow::iconOf(c);
        SCOPED_TRACE(picture);
        const QImage mine = TreePixmap(picture, 1.0).toImage();
        for (int other = 0; other < kTreeIconCount; ++other)
            if (other != picture) {
                EXPECT_NE(mine, TreePixmap(other, 1.0).toImage()) << other;
            }
        for (Command d : added)
            if (d != c) {
                EXPECT_NE(MainWindow::iconOf(d), picture);
            }
    }
}

// A ledger named bare, as the usage shows it, is found in the data folder;
// the lifetime kind names a torn tail on stderr as the window does.
TEST_F(NewWindowsFitTest, ExporterFindsABareLedgerNameInTheDataFolder) {
    const std::string elsewhere = tmp.File("elsewhere");
    std::filesystem::create_directories(elsewhere);
    char here[4096];
    ASSERT_TRUE(::getcwd(here, sizeof here));
    ASSERT_EQ(::chdir(elsewhere.c_str()), 0);
    const ExportRun time = RunExporter(tmp, {"--folder", tmp.Path(), "time", "2026度成績.TLR", "out.csv"});
    EXPECT_EQ(time.status, 0) << time.err;
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/out.csv"));
    WriteAll(tmp.File("2025度成績.TLR"), ReadAll(tmp.File("2025度成績.TLR")) + "torn");
    const ExportRun lifetime = RunExporter(tmp, {"--folder", tmp.Path(), "lifetime", "life.csv"});
    ASSERT_EQ(::chdir(here), 0);
    EXPECT_NE(lifetime.err.find("2025度成績.TLR"), std::string::npos) << lifetime.err;
}

}  // namespace
