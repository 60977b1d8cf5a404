// The calendar window on a year loaded from a temporary folder: the month it
// opens on, the keys and buttons that move the day and the month, Enter and
// double clicks on days and listed visits, reloading, the picture, the text
// export (the exporter's bytes) and the printed page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>

#include "tools/ExportRun.h"
#include "core/platform/Clock.h"
#include "core/storage/DataStore.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/yearlist/CalendarWindow.h"

using namespace solbeck;

namespace {

// 2026: May has four visits on three days (the 20th twice), April and
// November one each, and one record dated 30 February.
std::vector<ResultRecord> SampleYear() {
    return {
        MakeRecord(2026, 5, 3, "駅前ホール", "海物語", 10000, 25000, "新装開店"),  // 0: +15,000
        MakeRecord(2026, 5, 20, "港", "北斗", 5000, 0),                       // 1: -5,000
        MakeRecord(2026, 4, 29, "港", "北斗", 1000, 0),                       // 2: the first visit
        MakeRecord(2026, 5, 20, "港", "番長", 3000, 4000),                    // 3: +1,000
        MakeRecord(2026, 5, 10, "駅前ホール", "海物語", 2000, 2000),           // 4: even
        MakeRecord(2026, 11, 2, "港", "北斗", 1000, 3000),                    // 5: the last visit
        MakeRecord(2026, 2, 30, "港", "北斗", 1000, 0),                       // 6: no such date
    };
}

class CalendarWindowTest : public ::testing::Test {
protected:
    void SetUp() override { clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 5, 20, 3}); }
    void TearDown() override {
        window.reset();
        clock_seam::SetFixedToday(std::nullopt);
    }

    CalendarWindow* Open(const std::vector<ResultRecord>& records = SampleYear()) {
        ledger = tmp.File("2026度成績.TLR");
        WriteLedger(ledger, records);
        program.document.open(ledger);
        window = std::make_unique<CalendarWindow>(program.context, program.document);
        window->show();
        QApplication::processEvents();
        return window.get();
    }

    template <class T>
    T* Child(const char* name) {
        T* w = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* Grid() { return Child<QWidget>("monthGrid"); }
    QTreeWidget* DayList() { return Child<QTreeWidget>("dayList"); }
    QString caption(const char* name) { return Child<LabelPanel>(name)->caption(); }
    void Press(Qt::Key key, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::keyClick(Grid(), key);
    }
    QPoint DayCentre(int day) { return window->dayRect(day).center(); }

    TempFolder tmp;
    std::string ledger;
    TestProgram program{tmp.Path()};
    std::unique_ptr<CalendarWindow> window;
};

TEST_F(CalendarWindowTest, OpensOnTodayInTodaysYearElseOnTheFirstVisit) {
    struct Case {
        clock_seam::LocalDate today;
        CalendarDate opened;
    } const cases[] = {
        {{2026, 5, 20, 3}, {5, 20}},
        {{2026, 1, 7, 3}, {1, 7}},
        {{2027, 5, 20, 4}, {4, 29}},  // 30 February is no visit's date
    };
    for (const Case& c : cases) {
        clock_seam::SetFixedToday(c.today);
        Open();
        EXPECT_EQ(window->selectedDate(), c.opened) << c.today.Year;
        EXPECT_EQ(Child<QComboBox>("monthBox")->currentText(), QString::asprintf("%02d", c.opened.Month));
        EXPECT_EQ(caption("yearPanel"), QStringLiteral("2026年"));
        EXPECT_EQ(window->focusWidget(), Grid()) << "the keys start on that day";
    }
}

TEST_F(CalendarWindowTest, KeysMoveTheSelectedDayAndTheMonth) {
    struct Step {
        Qt::Key key;
        int times;
    };
    struct Case {
        std::vector<Step> steps;
        CalendarDate to;
    } const cases[] = {
        {{{Qt::Key_Right, 1}}, {5, 21}},
        {{{Qt::Key_Left, 1}}, {5, 19}},
        {{{Qt::Key_Down, 1}}, {5, 27}},
        {{{Qt::Key_Up, 1}}, {5, 13}},
        {{{Qt::Key_Down, 2}}, {6, 3}},           // across the month's end
        {{{Qt::Key_Up, 3}}, {4, 29}},            // and back into April
        {{{Qt::Key_PageDown, 1}}, {6, 20}},
        {{{Qt::Key_PageUp, 2}}, {3, 20}},
        {{{Qt::Key_Right, 11}, {Qt::Key_PageDown, 1}}, {6, 30}},  // the 31st becomes the 30th
        {{{Qt::Key_PageUp, 4}, {Qt::Key_Home, 1}}, {1, 1}},
        {{{Qt::Key_PageDown, 1}, {Qt::Key_End, 1}}, {6, 30}},
        {{{Qt::Key_PageDown, 7}}, {12, 20}},
        {{{Qt::Key_PageUp, 4}, {Qt::Key_Up, 2}}, {1, 6}},
    };
    for (const Case& c : cases) {
        Open();
        QSignalSpy years(window.get(), &CalendarWindow::yearRequested);
        for (const Step& s : c.steps) Press(s.key, s.times);
        EXPECT_EQ(window->selectedDate(), c.to) << c.to.Month << "/" << c.to.Day;
        EXPECT_EQ(Child<QComboBox>("monthBox")->currentText(), QString::asprintf("%02d", c.to.Month));
        EXPECT_EQ(years.count(), 0) << "inside the year";
    }
}

// A step over the year's end asks for the year around; nobody loading it, the
// day stays, and once the document holds that year the day stepped to is shown.
TEST_F(CalendarWindowTest, KeysOverTheYearsEndAskForTheYearAround) {
    const std::string next = tmp.File("2027度成績.TLR");
    WriteLedger(next, {MakeRecord(2027, 1, 5, "港", "北斗", 1000, 2000)});
    struct Case {
        Qt::Key key;
        int times;
        int year;
    } const cases[] = {
        {Qt::Key_PageDown, 8, 2027},
        {Qt::Key_Down, 33, 2027},
        {Qt::Key_PageUp, 5, 2025},
        {Qt::Key_Up, 20, 2025},
    };
    for (const Case& c : cases) {
        Open();
        QSignalSpy years(window.get(), &CalendarWindow::yearRequested);
        Press(c.key, c.times);
        ASSERT_EQ(years.count(), 1) << c.year;
        EXPECT_EQ(years[0][0].toInt(), c.year);
        EXPECT_EQ(caption("yearPanel"), QStringLiteral("2026年")) << "nobody loaded it";
    }
    Open();
    QObject::connect(window.get(), &CalendarWindow::yearRequested, window.get(), [&](int year) {
        if (year == 2027) program.document.open(next);
    });
    Press(Qt::Key_PageDown, 8);  // 20 May 2026 + 8 months: 20 January 2027
    EXPECT_EQ(caption("yearPanel"), QStringLiteral("2027年"));
    EXPECT_EQ(window->selectedDate(), (CalendarDate{1, 20}));
    EXPECT_EQ(Child<QComboBox>("monthBox")->currentText(), QStringLiteral("01"));
}

TEST_F(CalendarWindowTest, MonthBoxAndButtonsChooseTheMonth) {
    Open();
    Child<QComboBox>("monthBox")->setCurrentIndex(1);  // February: the 20th exists
    EXPECT_EQ(window->selectedDate(), (CalendarDate{2, 20}));
    Child<QPushButton>("nextButton")->click();
    EXPECT_EQ(window->selectedDate(), (CalendarDate{3, 20}));
    Child<QPushButton>("previousButton")->click();
    Child<QPushButton>("previousButton")->click();
    Child<QPushButton>("previousButton")->click();
    EXPECT_EQ(window->selectedDate(), (CalendarDate{1, 20}));
    EXPECT_EQ(Child<QComboBox>("monthBox")->currentText(), QStringLiteral("01"));
}

TEST_F(CalendarWindowTest, MonthFiguresAndTheInvalidDatesLine) {
    Open();
    EXPECT_EQ(caption("visitsValue"), QStringLiteral("4"));
    EXPECT_EQ(caption("balanceValue"), QStringLiteral("¥11,000"));
    EXPECT_EQ(caption("rateValue"), QStringLiteral("50.0"));
    EXPECT_EQ(caption("invalidDatesLabel"), QStringLiteral("日付の不正な記録: 1 件"));
    EXPECT_TRUE(Child<LabelPanel>("invalidDatesLabel")->isVisible());
    Press(Qt::Key_PageUp);  // April: one loss
    EXPECT_EQ(caption("visitsValue"), QStringLiteral("1"));
    EXPECT_EQ(caption("balanceValue"), QStringLiteral("-¥1,000"));
    EXPECT_EQ(caption("rateValue"), QStringLiteral("0.0"));

    std::vector<ResultRecord> clean = SampleYear();
    clean.pop_back();
    Open(clean);
    EXPECT_FALSE(Child<LabelPanel>("invalidDatesLabel")->isVisible());
}

TEST_F(CalendarWindowTest, EnterOnADayListsItsVisitsAndEnterOnOneAsksToCorrectIt) {
    Open();
    QSignalSpy correct(window.get(), &CalendarWindow::correctVisitRequested);
    QSignalSpy fresh(window.get(), &CalendarWindow::newVisitRequested);
    QTreeWidget* list = DayList();
    // The list follows the selected day.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("北斗"));
    EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("-¥5,000"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("番長"));
    EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("¥3,000"));
    EXPECT_EQ(list->topLevelItem(1)->text(3), QStringLiteral("¥4,000"));
    EXPECT_EQ(caption("dayCaption"), QStringLiteral("2026年05月20日(水)  2 件"));

    // Enter on the day opens its first visit, as a double click does.
    Press(Qt::Key_Return);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    ASSERT_EQ(correct.count(), 1);
    EXPECT_EQ(correct[0][0].toInt(), 1);  // the records' positions in the file
    // Enter on a listed visit opens that one.
    QTest::keyClick(list, Qt::Key_Return);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter);
    ASSERT_EQ(correct.count(), 3);
    EXPECT_EQ(correct[1][0].toInt(), 1);
    EXPECT_EQ(correct[2][0].toInt(), 3);
    EXPECT_EQ(fresh.count(), 0);
}

TEST_F(CalendarWindowTest, EnterOnADayWithoutVisitsAsksForANewVisitOnThatDate) {
    Open();
    QSignalSpy correct(window.get(), &CalendarWindow::correctVisitRequested);
    QSignalSpy fresh(window.get(), &CalendarWindow::newVisitRequested);
    Press(Qt::Key_Right);
    EXPECT_EQ(DayList()->topLevelItemCount(), 0);
    EXPECT_EQ(caption("dayCaption"), QStringLiteral("2026年05月21日(木)  記録なし（Enter で新規入力）"));
    Press(Qt::Key_Enter);
    Press(Qt::Key_PageDown);  // 21 June
    Press(Qt::Key_Return);
    ASSERT_EQ(fresh.count(), 2);
    EXPECT_EQ(fresh[0], (QList<QVariant>{2026, 5, 21}));
    EXPECT_EQ(fresh[1], (QList<QVariant>{2026, 6, 21}));
    EXPECT_EQ(correct.count(), 0);
}

TEST_F(CalendarWindowTest, ClicksSelectDaysAndDoubleClicksOpenThem) {
    Open();
    QSignalSpy correct(window.get(), &CalendarWindow::correctVisitRequested);
    QSignalSpy fresh(window.get(), &CalendarWindow::newVisitRequested);
    QTest::mouseClick(Grid(), Qt::LeftButton, {}, DayCentre(3));
    EXPECT_EQ(window->selectedDate(), (CalendarDate{5, 3}));
    // A double click on a day with visits opens its first visit.
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, DayCentre(10));
    EXPECT_EQ(window->selectedDate(), (CalendarDate{5, 10}));
    ASSERT_EQ(DayList()->topLevelItemCount(), 1);
    ASSERT_EQ(correct.count(), 1);
    EXPECT_EQ(correct[0][0].toInt(), 4);
    QTreeWidget* list = DayList();
    // A real double click begins with a click, which the list needs to see.
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    ASSERT_EQ(correct.count(), 2);
    EXPECT_EQ(correct[1][0].toInt(), 4);
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, DayCentre(11));
    ASSERT_EQ(fresh.count(), 1);
    EXPECT_EQ(fresh[0], (QList<QVariant>{2026, 5, 11}));
    // A cell before the 1st is no day: nothing changes.
    QTest::mouseDClick(Grid(), Qt::LeftButton, {}, window->dayRect(1).center() - QPoint(window->dayRect(1).width(), 0));
    EXPECT_EQ(window->selectedDate(), (CalendarDate{5, 11}));
    EXPECT_EQ(fresh.count(), 1);
}

// The year list's sort reorders the loaded year: the calendar lists a day's
// visits in the new order, and each still opens its own place in the file.
TEST_F(CalendarWindowTest, ASortOfTheLoadedYearDoesNotChangeWhatADayOpens) {
    Open();
    QSignalSpy correct(window.get(), &CalendarWindow::correctVisitRequested);
    program.document.sortByColumn(3);  // 投資額 ascending: 番長 (3,000) now before 北斗 (5,000)
    ASSERT_EQ(DayList()->topLevelItemCount(), 2);
    EXPECT_EQ(DayList()->topLevelItem(0)->text(1), QStringLiteral("番長"));
    Press(Qt::Key_Return);  // the day's first visit, 番長
    QTest::keyClick(DayList(), Qt::Key_Return);
    ASSERT_EQ(correct.count(), 2);
    EXPECT_EQ(correct[0][0].toInt(), 3) << "the file's index, not the sorted array's (4)";
    EXPECT_EQ(correct[1][0].toInt(), 3) << "the file's index, not the sorted array's (4)";
}

TEST_F(CalendarWindowTest, ReloadRedrawsFromTheReloadedYear) {
    Open();
    Press(Qt::Key_Left);  // 19 May, no visit yet
    std::vector<ResultRecord> records = SampleYear();
    records.push_back(MakeRecord(2026, 5, 19, "港", "番長", 1000, 9000));
    WriteLedger(ledger, records);
    program.document.reload();  // the calendar follows the document on its own
    EXPECT_EQ(window->selectedDate(), (CalendarDate{5, 19}));
    ASSERT_EQ(DayList()->topLevelItemCount(), 1);
    EXPECT_EQ(DayList()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 7);
    EXPECT_EQ(caption("visitsValue"), QStringLiteral("5"));
    EXPECT_EQ(caption("balanceValue"), QStringLiteral("¥19,000"));
}

TEST_F(CalendarWindowTest, ThePictureColoursWinsLossesWeekdaysAndToday) {
    Open();
    Press(Qt::Key_Up);  // select the 13th, so the 20th shows only as today
    const QImage img = pixels::Grab(window.get(), "calendar_may");
    auto area = [&](int day) {
        QRect r = window->dayRect(day);
        r.moveTopLeft(Grid()->mapTo(window.get(), r.topLeft()));
        return r.adjusted(24, 20, -2, -2);  // below and right of the day number
    };
    const QColor blue(0, 0, 255), red(255, 0, 0), black(0, 0, 0);
    struct Case {
        int day;
        int blue, red, black;  // ink expected (1) or not (0)
    } const cases[] = {
        {3, 1, 0, 0},   // +15,000
        {20, 0, 1, 0},  // -4,000 over two visits
        {10, 0, 0, 1},  // even
        {12, 0, 0, 0},  // no visit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(pixels::CountInk(img, area(c.day), blue) > 0, c.blue == 1);
        EXPECT_EQ(pixels::CountInk(img, area(c.day), red) > 0, c.red == 1);
        EXPECT_EQ(pixels::CountInk(img, area(c.day), black) > 0, c.black == 1);
    }
    // Today has its own background; the selected day its frame.
    QRect today = window->dayRect(20);
    today.moveTopLeft(Grid()->mapTo(window.get(), today.topLeft()));
    EXPECT_EQ(img.pixelColor(today.left() + 2, today.bottom() - 2), QColor(0xFF, 0xF8, 0xC0));
    QRect selected = window->dayRect(13);
    selected.moveTopLeft(Grid()->mapTo(window.get(), selected.topLeft()));
    EXPECT_EQ(img.pixelColor(selected.left() + 2, selected.center().y()), QColor(0x00, 0x78, 0xD7));
    // Sunday's heading red, Saturday's blue: the columns of the 3rd and the 9th.
    const QRect sunday = window->dayRect(3), saturday = window->dayRect(9);
    const int headingY = Grid()->mapTo(window.get(), QPoint(0, 2)).y();
    auto heading = [&](const QRect& cell) {
        return QRect(Grid()->mapTo(window.get(), QPoint(cell.left(), 0)).x(), headingY, cell.width(), 18);
    };
    EXPECT_GT(pixels::CountInk(img, heading(sunday), red), 0);
    EXPECT_GT(pixels::CountInk(img, heading(saturday), blue), 0);
}

TEST_F(CalendarWindowTest, TextExportWritesTheExportersBytesForTheShownMonth) {
    Open();
    Press(Qt::Key_PageUp);  // April
    ASSERT_TRUE(window->writeTextFile(tmp.File("window.csv")));
    const ExportRun run =
        RunExporter(tmp, {"--month", "04", "calendar", ledger, tmp.File("exporter.csv")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = ReadAll(tmp.File("window.csv"));
    EXPECT_EQ(bytes, ReadAll(tmp.File("exporter.csv")));
    EXPECT_NE(bytes.find("2026-04-29,水,1,1000,0,-1000\r\n"), std::string::npos);
    EXPECT_FALSE(window->writeTextFile(""));
}

TEST_F(CalendarWindowTest, PrintsOnePage) {
    Open();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(tmp.File("calendar.pdf")));
    window->printTo(printer);
    const std::string pdf = ReadAll(tmp.File("calendar.pdf"));
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    int pages = 0;
    for (std::size_t at = 0; (at = pdf.find("/Type /Page", at)) != std::string::npos; ++at)
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages, 1);
    if (const char* dir = std::getenv("SOLBECK_SHOTS"))
        WriteAll(std::string(dir) + "/calendar_print.pdf", pdf);
}

}  // namespace
