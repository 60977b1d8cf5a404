// Every door through which a ledger changes while the program runs, with
// every window over the year open and the lifetime window beside them: after
// the door, each window shows the figures of the ledger as it now is on disk,
// computed here from the file by the same core functions.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/advice/Recommendation.h"
#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/graphs/BalanceGraph.h"
#include "core/graphs/BarTables.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/spins/BorderTable.h"
#include "core/spins/SpinFigures.h"
#include "core/stats/BalanceSearch.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameStats.h"
#include "core/stats/PlayTime.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/Calendar.h"
#include "core/year/Lifetime.h"
#include "core/year/LoadedYear.h"
#include "core/year/YearList.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/advice/RecommendationWindow.h"
#include "ui/backup/BackupWindow.h"
#include "ui/entry/EntryDialog.h"
#include "ui/frame/MainWindow.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/spins/BorderTableWindow.h"
#include "ui/spins/SpinsWindow.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/NameStatsWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/yearlist/CalendarWindow.h"
#include "ui/yearlist/YearListWindow.h"

using namespace solbeck;

namespace {

// ---- a player's data folder ----------------------------------------------------

const char* const kShops[] = {"駅前ホール", "北口会館", "港の灯", "パーラー中央"};  // the last is not listed
// All four machine names go into the machine list in SetUp, unlike the shops, so a border row or
// name figure exists for each; kEvents gives the two events used on every fifth visit.
const char* const kMachines[] = {"海物語", "番長", "北斗", "ジャグラー"};
const char* const kEvents[] = {"新装開店", "月末"};

// Sets start and end times on a copy of the record; the end hour wraps at midnight by the modulo,
// so a start at 22 for 3 hours ends at hour 1. The minute fields hold steps, not minutes.
ResultRecord Timed(ResultRecord r, int startHour, int hours) {
    r.StartHour = static_cast<std::uint16_t>(startHour);
    r.StartMinute = 3;  // minutes are kept in steps of 5: :15
    r.EndHour = static_cast<std::uint16_t>((startHour + hours) % 24);
    r.EndMinute = 9;  // :45
    return r;
}

// visits spread over the months 1 to lastMonth: wins, losses and evens, most
// with their play time, a few with an event.
std::vector<ResultRecord> PlayerYear(int year, int visits, int lastMonth, int seed) {
    // Each visit i uses k = i + seed, so two years with different seeds get different patterns
    // from the same formulas.
    std::vector<ResultRecord> out;
    for (int i = 0; i < visits; ++i) {
        const int k = i + seed;
        // Spreads visits evenly over the months: with 48 visits and lastMonth 5, i = 0..9 fall in
        // January (i*5/48 < 1) and i = 47 gives 1 + 235/48 = 5, May.
        const int month = 1 + i * lastMonth / visits;
        const int day = 1 + (k * 11) % 14;  // the first half of the month: before "today" in May
        // Investment runs from 3,000 to 32,000 yen in steps of 1,000.
        const std::int32_t invest = 1000 * (3 + (k * 7) % 30);
        // k%3 picks the outcome: 0 wins by 1,000*(k%17) (even when k%17 is 0, as at k = 51 in the
        // 2025 year), 1 loses everything, 2 gets half back.
        const std::int32_t exchange = k % 3 == 0 ? invest + 1000 * (k % 17) : k % 3 == 1 ? 0 : invest / 2;
        // kShops[k%4] reaches the unlisted fourth shop whenever k%4 is 3.
        ResultRecord r = MakeRecord(year, month, day, kShops[k % 4], kMachines[(k * 3) % 4], invest, exchange,
                                    k % 5 == 0 ? kEvents[k % 2] : "");
        // Those same k%4 == 3 visits, the ones at the unlisted shop, are left without play time,
        // so the time figures see untimed visits.
        if (k % 4 != 3) r = Timed(r, 10 + k % 9, 1 + k % 6);
        // Spins are left unset on the visits that got nothing back (k%3 == 1), so spin figures
        // cover only some visits.
        if (k % 3 != 1) r.Spins = 17 * (3 + (k * 7) % 30) + k % 11;  // about 17 spins per 1,000 yen
        out.push_back(r);
    }
    return out;
}

// Visits of a day of May 2026 and of 2025, as a CSV file would bring them.
std::vector<ResultRecord> NewVisits() {
    // Two visits fall in May 2026 before the fixed day and one in 2025, so an import of these
    // changes both ledgers; the test expects the 2025 file to change only for the import doors.
    return {Timed(MakeRecord(2026, 5, 9, "港の灯", "北斗", 25000, 61000, "新装開店"), 11, 5),
            MakeRecord(2026, 5, 12, "駅前ホール", "番長", 18000, 0),
            Timed(MakeRecord(2025, 11, 3, "北口会館", "海物語", 9000, 30000), 13, 2)};
}

// Path of a year's ledger inside the data folder, named by LedgerFileName.
std::string LedgerOf(const TempFolder& folder, int year) { return folder.File(LedgerFileName(year)); }

void WriteList(const TempFolder& folder, NameField kind, const std::vector<std::string>& utf8) {
    // Each name is passed through sjis::S and ended with CRLF, one name per line, and the whole
    // list is written at once.
    std::string bytes;
    for (const std::string& n : utf8) bytes += sjis::S(n) + "\r\n";
    WriteAll(folder.File(NameListFileName(kind)), bytes);
}

// ---- figures as text, so that a difference shows where it is ----------------

struct Text {
    // Collects name=value pairs separated by spaces; each operator() returns the Text so calls
    // chain, and line() breaks the text so a failed comparison points at the differing block.
    std::ostringstream out;
    template <class T>
    Text& operator()(const char* name, const T& value) {
        out << name << '=' << value << ' ';
        return *this;
    }
    Text& line() {
        out << '\n';
        return *this;
    }
    std::string str() const { return out.str(); }
};

// The Put overloads write each kind of figure in a fixed field order; two figures compare equal
// exactly when their texts do.
void Put(Text& t, const MoneyTriple& m) { t("inv", m.Investment)("exch", m.Exchange)("bal", m.Balance); }
void Put(Text& t, const SummaryBlock& s) {
    t("count", s.Count)("wins", s.Wins);
    Put(t, s.Totals);
    Put(t, s.Averages);
    Put(t, s.DailyMaxima);
    t.line();
}
void Put(Text& t, const GroupStats& g) {
    t("visits", g.Visits)("inv", g.InvestmentSum)("exch", g.ExchangeSum)("bal", g.BalanceSum)("wins", g.Wins).line();
}
void Put(Text& t, const TimeFigures& f) {
    t("visits", f.Visits)("timed", f.TimedVisits)("min", f.Minutes)("bal", f.TimedBalance).line();
}
void Put(Text& t, const DayTotals& d) {
    t("visits", d.Visits)("wins", d.Wins)("inv", d.Investment)("exch", d.Exchange)("bal", d.Balance).line();
}
template <class T, std::size_t N>
void Put(Text& t, const std::array<T, N>& items) {
    // Writes every element of a fixed array, one line each when the element type ends its own
    // line.
    for (const T& item : items) Put(t, item);
}
void Put(Text& t, const std::vector<GroupStats>& items) {
    for (const GroupStats& item : items) Put(t, item);
}

std::string Of(const YearFigures& f) {
    Text t;
    Put(t, f.Summary);
    // The best and worst shop and machine, each name converted back to UTF-8 so the text is
    // readable on failure.
    for (const NamedBalance* n : {&f.Info.BestShop, &f.Info.BestMachine, &f.Info.WorstShop, &f.Info.WorstMachine})
        t("name", sjis::ToUtf8(n->Name))("bal", n->Balance).line();
    // The best and worst month, each with its month number and money sums.
    for (const MonthResult* m : {&f.Info.WonMonth, &f.Info.LostMonth}) {
        t("month", m->Month);
        Put(t, m->Sums);
        t.line();
    }
    return t.str();
}
std::string Of(const MonthFigures& f) {
    Text t;
    Put(t, f.Summary);
    Put(t, f.Months);
    return t.str();
}
std::string Of(const WeekdayFigures& f) {
    Text t;
    Put(t, f.Summary);
    Put(t, f.Days);
    return t.str();
}
std::string Of(const NameStatsResult& f) {
    Text t;
    Put(t, f.Summary);
    Put(t, f.Names);
    return t.str();
}
std::string Of(const Advice& a) {
    Text t;
    Put(t, a.Summary);
    t("shop", sjis::ToUtf8(a.Choice.RecommendedShop))("machine", sjis::ToUtf8(a.Choice.RecommendedMachine))(
        "weekday", sjis::ToUtf8(a.Choice.RecommendedWeekday))("result", sjis::ToUtf8(a.Choice.ResultLine))(
        "remark", sjis::ToUtf8(a.Remark.Text));
    return t.str();
}
std::string Of(const SearchRows& r) {
    Text t;
    // The search window's three result rows: all records, their average and the matches.
    for (const GroupStats* g : {&r.AllRecords, &r.AllAverage, &r.Matches}) Put(t, *g);
    return t.str();
}
std::string Of(const graphs::BarTable& b) {
    Text t;
    t("scale", b.BarScale);
    // Amounts are written with an empty name, as "=amount ", so only their order identifies them.
    for (std::int64_t a : b.Amounts) t("", a);
    return t.str();
}
std::string Of(const graphs::DaySeries& s) {
    Text t;
    t("last", s.LastDay)("scale", s.GraphScale);
    // Days without a value are written as "-", so an empty day and a day at zero differ in the
    // text.
    for (const auto& v : s.Values) t("", v ? std::to_string(*v) : std::string("-"));
    return t.str();
}
std::string Of(const TimeStats& s) {
    Text t;
    Put(t, s.Year);
    Put(t, s.Months);
    Put(t, s.Weekdays);
    Put(t, s.Hours);
    for (const auto* names : {&s.Shops, &s.Machines, &s.Events})
        for (const NamedTime& n : *names) {
            t("name", sjis::ToUtf8(n.Name));
            Put(t, n.Figures);
        }
    return t.str();
}
std::string Of(const spins::SpinSums& s) {
    Text t;
    // A rate or expected sum that has no value is written as -1.
    t("visits", s.Visits)("inv", s.Investment)("spins", s.Spins)("bal", s.Balance)("rate", s.Rate10().value_or(-1))(
        "exp", s.ExpectedSum().value_or(-1))("expVisits", s.ExpectedVisits)("big", s.Big)("reg", s.Reg).line();
    return t.str();
}
std::string Of(const spins::SpinFigures& f) {
    std::string s = Of(f.Totals);
    for (const spins::SpinMachine& m : f.Machines) s += sjis::ToUtf8(m.Name) + " " + Of(m.Sums);
    for (const spins::SpinShop& m : f.Shops) s += sjis::ToUtf8(m.Name) + " " + Of(m.Sums);
    // Of the running series only its size is written, not its values.
    s += "noBorder=" + std::to_string(f.NoBorderVisits) + " running=" + std::to_string(f.Running.size());
    return s;
}
std::string Of(const std::vector<spins::MachineBorder>& rows) {
    std::string s;
    for (const spins::MachineBorder& m : rows)
        s += sjis::ToUtf8(m.Name) + "," + spins::KindText(m.Kind) + "," + spins::BorderText(m.Border10) + "\n";
    return s;
}
std::string Of(const CalendarYear& c) {
    Text t;
    // Whether the calendar holds visits outside its year is part of the comparison.
    t("year", c.Year())("outOfRange", c.OutOfRange()).line();
    for (int m = 1; m <= 12; ++m) {
        Put(t, c.Month(m));
        // Each month's totals, then only the days that have visits, each tagged with its day
        // number; days 1 to 31 are asked of every month.
        for (int d = 1; d <= 31; ++d)
            if (c.Day(m, d).Visits > 0) {
                t("day", d);
                Put(t, c.Day(m, d));
            }
    }
    return t.str();
}
std::string Of(const YearTotals& y) {
    Text t;
    t("year", y.Year)("visits", y.Visits())("inv", y.Investment)("exch", y.Exchange)("bal", y.Balance)("wins", y.Wins)(
        "running", y.Running)("min", y.Time.Minutes);
    for (std::int64_t b : y.MonthBalances) t("", b);
    t.line();
    return t.str();
}
std::string Of(const LifetimeFigures& f) {
    std::string s;
    for (const YearTotals& y : f.Years) s += Of(y);
    s += Of(f.Total);
    // Skipped entries are compared only by count, while every running value is written out.
    s += "skipped=" + std::to_string(f.Skipped.size()) + " running=" + std::to_string(f.Running.size());
    for (std::int64_t r : f.Running) s += " " + std::to_string(r);
    return s;
}

// ---- the frame with every window open ---------------------------------------

const clock_seam::LocalDate kToday{2026, 5, 15, 5};

// The frame over a data folder with name lists and two years, on a fixed day.
struct FrameOverTwoYears : ::testing::Test {
    // The clock and the screen size are fixed before any window exists. The shop list holds only
    // the first three shops; 2025 gets 70 visits over twelve months and 2026 gets 48 over January
    // to May. The border table lists three of the four machines, 番長 with an empty border.
    void SetUp() override {
        clock_seam::SetFixedToday(kToday);
        MainWindow::setScreenSizeForTests(QSize(1280, 1024));
        WriteList(tmp, NameField::Shop, {kShops[0], kShops[1], kShops[2]});
        WriteList(tmp, NameField::Machine, {kMachines[0], kMachines[1], kMachines[2], kMachines[3]});
        WriteList(tmp, NameField::Event, {kEvents[0], kEvents[1]});
        WriteLedger(LedgerOf(tmp, 2025), PlayerYear(2025, 70, 12, 1));
        WriteLedger(LedgerOf(tmp, 2026), PlayerYear(2026, 48, 5, 2));
        WriteAll(tmp.File(kBorderTableFile), "\xEF\xBB\xBF台名,種別,ボーダー\r\n海物語,P,17.5\r\n番長,S,\r\n北斗,P,18.0\r\n");
    }
    void TearDown() override {
        // Closing before reset lets the window's close handling run; Flush then deletes the
        // windows scheduled with deleteLater before the clock and screen seams are cleared for the
        // next test.
        if (main) main->close();
        main.reset();
        Flush();
        MainWindow::setScreenSizeForTests(std::nullopt);
        clock_seam::SetFixedToday(std::nullopt);
    }
    static void Flush() {
        // Deferred deletes first, then any other pending events, so objects torn down with
        // deleteLater are gone when it returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The frame as at start: this year's list open.
    void Start() {
        // The frame reads its folder through the test program's context, which points at tmp.
        main = std::make_unique<MainWindow>(program.context);
        main->show();
        // Made active so focus and keyboard input reach its children as they would for a user.
        QApplication::setActiveWindow(main.get());
        Flush();
    }

    template <class T>
    T* Child(const char* objectName) const {
        // findChild searches all descendants of the frame by object name and yields null when none
        // matches, which the callers' ASSERTs and qobject_casts rely on.
        return main->findChild<T*>(QString::fromLatin1(objectName));
    }
    YearListWindow* YearList() const { return Child<YearListWindow>("yearListWindow"); }
    QTreeView* List() const { return YearList()->findChild<QTreeView*>(QStringLiteral("list")); }
    QAction* RowAction(const char* name) const {
        // The menu enables its items for the rows chosen now, as when it pops up.
        emit YearList()->findChild<QMenu*>(QStringLiteral("rowMenu"))->aboutToShow();
        return YearList()->findChild<QAction*>(QString::fromLatin1(name));
    }
    void ChooseListRow(int row) {
        // Focus, current index and selection are all set, because the Enter key acts on the
        // current row and the row actions on the selection.
        const QModelIndex index = List()->model()->index(row, 0);
        List()->setFocus();
        List()->setCurrentIndex(index);
        List()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void DeleteFirstListedVisit() {
        ChooseListRow(0);
        // The answer is queued before the trigger, since the confirmation is asked inside it.
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        RowAction("deleteRowAction")->trigger();
    }

    // Every window that shows the year, and the lifetime window; the search
    // has searched once (the first listed shop).
    void OpenEveryWindow() {
        // A flush after each command lets every window finish opening before the next is asked
        // for.
        for (Command c : {Command::ShowCalendar, Command::ShowYearStats, Command::ShowMonthStats,
                          Command::ShowWeekdayStats, Command::ShowShopStats, Command::ShowMachineStats,
                          Command::ShowEventStats, Command::ShowRecommendation, Command::ShowBalanceSearch,
                          Command::ShowYearBars, Command::ShowMonthBars, Command::ShowBalanceGraph,
                          Command::ShowTimeStats, Command::ShowLifetime, Command::ShowSpins,
                          Command::ShowBorderTable}) {
            main->runCommand(c);
            Flush();
        }
        auto* search = Child<BalanceSearchWindow>("balanceSearchWindow");
        ASSERT_TRUE(search);
        // Index 1 of the box is taken as the first listed shop, the same one the check later
        // searches with shops.at(0).
        search->findChild<QComboBox*>(QStringLiteral("shopBox"))->setCurrentIndex(1);
        search->findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
        // No file was asked for, so the search ran over the year already open.
        ASSERT_EQ(dialogs.opens.size(), 0u) << "the open year is used";
    }

    // Each window's figures against the ledger as the file holds it now.
    void ExpectEveryWindowShowsTheFile() {
        LoadedYear file;
        // The ledger is read again from disk here, so every expectation follows the file and not
        // the frame's memory.
        ASSERT_TRUE(ReadYear(file, program.context.store(), LedgerOf(tmp, 2026)));
        const std::vector<ResultRecord>& records = file.Records;
        const auto shops = program.context.loadNameList(NameField::Shop);
        const auto machines = program.context.loadNameList(NameField::Machine);
        const auto events = program.context.loadNameList(NameField::Event);

        // The year list: its rows of the chosen month and the status texts.
        YearListWindow* list = YearList();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->count(), static_cast<int>(records.size()));
        // The list's month box index is passed to ListRows to give the expected rows of the month
        // shown.
        const int month = list->findChild<QComboBox*>(QStringLiteral("monthBox"))->currentIndex();
        const std::vector<int> rows = ListRows(records, month);
        EXPECT_EQ(List()->model()->rowCount(), static_cast<int>(rows.size())) << "year list rows";
        std::vector<bool> selected(rows.size(), false);
        // The selection is turned into per-row flags; a selected row outside the expected count is
        // ignored here and shows up in the row count check instead.
        for (const QModelIndex& i : List()->selectionModel()->selectedRows())
            if (static_cast<std::size_t>(i.row()) < selected.size()) selected[static_cast<std::size_t>(i.row())] = true;
        // The four status captions are rebuilt from the file's records and the current selection,
        // then compared through Glass.
        const auto texts = StatusTexts(ComputeTotals(records, rows, selected));
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(list->findChild<LabelPanel*>(QStringLiteral("statusPanel%1").arg(p))->caption(),
                      Glass(texts[static_cast<std::size_t>(p)]))
                << "year list status " << p;

        // EXPECT rather than ASSERT, so one missing window is reported while the others are still
        // checked; qobject_cast of null gives null and its block is skipped.
        const auto window = [this](const char* name) {
            ChildWindow* w = Child<ChildWindow>(name);
            EXPECT_TRUE(w) << name << " is open";
            return w;
        };
        // The month a window shows, read as a number from its month box.
        const auto monthOf = [](ChildWindow* w) {
            return w->findChild<QComboBox*>(QStringLiteral("monthBox"))->currentText().toInt();
        };
        if (auto* w = qobject_cast<CalendarWindow*>(window("calendarWindow"))) {
            EXPECT_EQ(Of(w->days()), Of(CalendarYear(records, 2026))) << "calendar";
        }
        if (auto* w = qobject_cast<YearStatsWindow*>(window("yearStatsWindow"))) {
            EXPECT_EQ(Of(w->figures()), Of(ComputeYearInfo(records, shops, machines))) << "年間情報";
        }
        if (auto* w = qobject_cast<MonthStatsWindow*>(window("monthStatsWindow"))) {
            EXPECT_EQ(Of(w->figures()), Of(ComputeMonthStats(records))) << "月間情報";
        }
        if (auto* w = qobject_cast<WeekdayStatsWindow*>(window("weekdayStatsWindow"))) {
            EXPECT_EQ(Of(w->figures()), Of(ComputeWeekdayStats(records))) << "曜日情報";
        }
        const std::pair<const char*, NameField> perName[] = {
            {"shopStatsWindow", NameField::Shop}, {"machineStatsWindow", NameField::Machine},
            {"eventStatsWindow", NameField::Event}};
        for (const auto& [name, field] : perName)
            if (auto* w = qobject_cast<NameStatsWindow*>(window(name))) {
                // Each name window is compared with its own name list, read anew from the context.
                EXPECT_EQ(Of(w->stats()), Of(ComputeNameStats(records, program.context.loadNameList(field), field)))
                        << name;
            }
        if (auto* w = qobject_cast<RecommendationWindow*>(window("recommendationWindow"))) {
            EXPECT_EQ(Of(w->figures()), Of(ComputeAdvice(records, shops, machines))) << "お勧め";
        }
        if (auto* w = qobject_cast<BalanceSearchWindow*>(window("balanceSearchWindow"))) {
            SearchCriteria firstShop;
            firstShop.Shop = shops.at(0);
            EXPECT_EQ(Of(w->rows()), Of(RunBalanceSearch(records, firstShop))) << "収支検索";
        }
        if (auto* w = qobject_cast<YearBarsWindow*>(window("yearBarsWindow"))) {
            EXPECT_EQ(Of(w->monthBalances()), Of(graphs::MonthBalances(records))) << "年間 bars";
        }
        if (auto* w = qobject_cast<MonthBarsWindow*>(window("monthBarsWindow"))) {
            EXPECT_EQ(Of(w->dayBalances()), Of(graphs::DayBalances(records, monthOf(w)))) << "月間 bars";
        }
        if (auto* w = qobject_cast<BalanceGraphWindow*>(window("balanceGraphWindow"))) {
            // Box index 0 means the running total; any other index means per-day values.
            const int kind = w->findChild<QComboBox*>(QStringLiteral("kindBox"))->currentIndex();
            EXPECT_EQ(Of(w->series()),
                      Of(graphs::ComputeDaySeries(records, monthOf(w),
                                                  kind == 0 ? graphs::SeriesKind::RunningTotal
                                                            : graphs::SeriesKind::PerDay)))
                << "balance graph";
        }
        if (auto* w = qobject_cast<TimeStatsWindow*>(window("timeStatsWindow"))) {
            EXPECT_EQ(Of(w->stats()), Of(ComputeTimeStats(records))) << "時間と時給";
        }
        // The border table is read from the folder each time, and both spin windows are checked
        // against it.
        const spins::BorderTableRead table = spins::ReadBorderTable(tmp.Path());
        if (auto* w = qobject_cast<SpinsWindow*>(window("spinsWindow"))) {
            EXPECT_EQ(Of(w->figures()), Of(spins::ComputeSpinFigures(records, table.Machines))) << "回転率と期待値";
        }
        if (auto* w = qobject_cast<BorderTableWindow*>(window("borderTableWindow"))) {
            EXPECT_EQ(Of(w->rows()), Of(spins::BorderRows(machines, records, table.Machines))) << "ボーダー表";
        }

        // The lifetime window reads the whole folder; it may learn of the
        // change from the folder watcher, a moment later.
        auto* lifetime = qobject_cast<LifetimeWindow*>(window("lifetimeWindow"));
        ASSERT_TRUE(lifetime);
        const std::string folderNow = Of(ComputeLifetime(tmp.Path()));
        (void)QTest::qWaitFor([&] { return Of(lifetime->figures()) == folderNow; }, 5000);
        EXPECT_EQ(Of(lifetime->figures()), folderNow) << "生涯収支";
    }

    // The windows as the user sees them, when pictures are asked for.
    void Shoot(const char* door) {
        // Pictures are taken only when SOLBECK_SHOT_DIR is set; each is saved as
        // door-<door>-<window>.png.
        const char* dir = std::getenv("SOLBECK_SHOT_DIR");
        if (!dir) return;
        for (const char* name : {"yearListWindow", "yearStatsWindow", "monthStatsWindow", "shopStatsWindow"})
            if (ChildWindow* w = Child<ChildWindow>(name))
                w->grab().save(QStringLiteral("%1/door-%2-%3.png").arg(QString::fromUtf8(dir), QString::fromUtf8(door),
                                                                      QString::fromLatin1(name)));
    }

    // Answers the modal entry window that opens next: the form as fill leaves it, saved.
    void SaveNextEntry(const std::function<void(EntryDialog&)>& fill) {
        // A zero-delay timer fires once the modal dialog's own event loop is running; if no entry
        // dialog is modal by then, it does nothing and entrySaved stays false.
        QTimer::singleShot(0, [this, fill] {
            auto* w = qobject_cast<EntryDialog*>(QApplication::activeModalWidget());
            if (!w) return;
            fill(*w);
            // A real mouse click, so the dialog's own save path runs rather than a direct call.
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
            entrySaved = true;
        });
    }

    // tmp is declared before program, so the folder exists when program is built from its path.
    TempFolder tmp;
    TempFolder work;  // CSV files and the importer's output, outside the data folder
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    // Declared after program, so it is destroyed first; TearDown also resets it explicitly.
    std::unique_ptr<MainWindow> main;
    bool entrySaved = false;
};

// A door: what is on disk before the program starts, what the user did
// before the windows were opened, and the door itself.
struct Door {
    // A null step is skipped, so a door may leave out either preparation.
    const char* name;
    void (*prepareFiles)(FrameOverTwoYears&);
    void (*prepareInProgram)(FrameOverTwoYears&);
    void (*pass)(FrameOverTwoYears&);
};

// Lets gtest print a door by its name in failure messages.
void printTo(const Door& door, std::ostream* out) { *out << door.name; }

struct DocumentDoors : FrameOverTwoYears, ::testing::WithParamInterface<Door> {};

const Door kDoors[] = {
    {"Entry", nullptr, nullptr,
     [](FrameOverTwoYears& t) {
         // A visit of today typed into the entry window opened from the tree.
         t.SaveNextEntry([](EntryDialog& w) {
             // The second shop and third machine in the boxes, with amounts typed as a user would.
             w.findChild<QComboBox*>(QStringLiteral("shopBox"))->setCurrentIndex(1);
             w.findChild<QComboBox*>(QStringLiteral("machineBox"))->setCurrentIndex(2);
             w.findChild<QLineEdit*>(QStringLiteral("investmentEdit"))->setText(QStringLiteral("12000"));
             w.findChild<QLineEdit*>(QStringLiteral("exchangeEdit"))->setText(QStringLiteral("30500"));
         });
         // The command opens the modal entry window, which the timer set above fills and saves.
         t.main->runCommand(Command::EnterResult);
         EXPECT_TRUE(t.entrySaved);
     }},
    {"Correction", nullptr, nullptr,
     [](FrameOverTwoYears& t) {
         // Enter on the list's first row, a new exchange, saved.
         t.SaveNextEntry([](EntryDialog& w) {
             w.findChild<QLineEdit*>(QStringLiteral("exchangeEdit"))->setText(QStringLiteral("77000"));
         });
         // Return on the chosen first row opens it in the entry window, which changes only its
         // exchange.
         t.ChooseListRow(0);
         QTest::keyClick(t.List(), Qt::Key_Return);
         EXPECT_TRUE(t.entrySaved);
     }},
    {"Deletion", nullptr, nullptr, [](FrameOverTwoYears& t) { t.DeleteFirstListedVisit(); }},
    {"Undo", nullptr, [](FrameOverTwoYears& t) { t.DeleteFirstListedVisit(); },
     [](FrameOverTwoYears& t) {
         // The visit deleted before the windows opened is brought back, after a confirmation
         // answered Yes.
         t.dialogs.messageAnswers.push_back(MsgResult::Yes);
         t.RowAction("undoAction")->trigger();
     }},
    {"Restore",
     [](FrameOverTwoYears& t) {
         // A version of the ledger from before two more visits and a correction.
         std::vector<ResultRecord> earlier = PlayerYear(2026, 46, 5, 2);
         earlier[40].Exchange += 5000;
         earlier[40].Balance += 5000;
         WriteLedger(LedgerOf(t.tmp, 2026), earlier);
         // The kept version is the earlier ledger; the current 48-visit ledger is written over it,
         // so restoring makes a different file.
         ASSERT_TRUE(backup::KeepVersion(t.tmp.Path(), LedgerFileName(2026)).Ok);
         WriteLedger(LedgerOf(t.tmp, 2026), PlayerYear(2026, 48, 5, 2));
     },
     nullptr,
     [](FrameOverTwoYears& t) {
         t.main->runCommand(Command::ShowBackups);
         FrameOverTwoYears::Flush();
         auto* backups = t.Child<BackupWindow>("backupWindow");
         ASSERT_TRUE(backups);
         t.dialogs.messageAnswers.push_back(MsgResult::Yes);
         // The restore button's confirmation is answered by the Yes queued just before.
         QTest::mouseClick(backups->findChild<QPushButton*>(QStringLiteral("restoreButton")), Qt::LeftButton);
     }},
    {"ImportInTheProgram", nullptr, nullptr,
     [](FrameOverTwoYears& t) {
         WriteAll(t.work.File("visits.csv"), csv::VisitsCsv(NewVisits()));
         // The open dialog is answered with the CSV path and the confirmation with Yes, both
         // queued before the command asks.
         t.dialogs.openAnswers.push_back(QString::fromStdString(t.work.File("visits.csv")));
         t.dialogs.messageAnswers.push_back(MsgResult::Yes);
         t.main->runCommand(Command::ImportCsv);
     }},
    {"ImporterRunBeside", nullptr, nullptr,
     [](FrameOverTwoYears& t) {
         // Another program writes the folder; the program learns of it from
         // the folder watcher alone.
         WriteAll(t.work.File("visits.csv"), csv::VisitsCsv(NewVisits()));
         // Every path is wrapped in single quotes for the shell, and all output goes to out.txt so
         // a failure can show it.
         const std::string cmd = std::string("'") + SOLBECK_IMPORT + "' --folder '" + t.tmp.Path() + "' '" +
                                 t.work.File("visits.csv") + "' > '" + t.work.File("out.txt") + "' 2>&1";
         const int raw = std::system(cmd.c_str());
         // Passes only when the importer exits normally with status 0; otherwise its output is
         // printed.
         ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadAll(t.work.File("out.txt"));
         // The new visit count is the ledger's size in whole ResultRecord units.
         const std::size_t visits = ReadAll(LedgerOf(t.tmp, 2026)).size() / sizeof(ResultRecord);
         // Up to ten seconds for the frame's document to reach that count by itself.
         EXPECT_TRUE(QTest::qWaitFor(
             [&] { return static_cast<std::size_t>(t.main->document().count()) == visits; }, 10000))
             << "the watcher saw the ledger change";
     }},
};

TEST_P(DocumentDoors, EveryOpenWindowShowsTheLedgerAsItNowIs) {
    const Door& door = GetParam();
    // Files are prepared before the frame starts, so it opens them as it finds them.
    if (door.prepareFiles) door.prepareFiles(*this);
    Start();
    ASSERT_TRUE(YearList());
    // More than two rows of May are listed, so the deletion and correction doors have a row to act
    // on.
    ASSERT_GT(List()->model()->rowCount(), 2) << "May has visits to change";
    if (door.prepareInProgram) door.prepareInProgram(*this);
    OpenEveryWindow();
    // The first check shows the windows agree with the file before any door.
    ExpectEveryWindowShowsTheFile();  // as opened

    // Both ledgers' bytes are kept, to tell afterwards which years the door changed.
    const std::string before2026 = ReadAll(LedgerOf(tmp, 2026));
    const std::string before2025 = ReadAll(LedgerOf(tmp, 2025));
    door.pass(*this);
    Flush();
    ASSERT_TRUE(ReadAll(LedgerOf(tmp, 2026)) != before2026) << "the door changed the year shown";
    // Only the two doors whose names contain "Import" may change 2025; every other door must leave
    // it as it was.
    const bool importing = std::string(door.name).find("Import") != std::string::npos;
    EXPECT_EQ(ReadAll(LedgerOf(tmp, 2025)) != before2025, importing) << "another year changes only by an import";
    ExpectEveryWindowShowsTheFile();
    Shoot(door.name);
}

// Each instance is named after its door, so a failure names the door.
INSTANTIATE_TEST_SUITE_P(Doors, DocumentDoors, ::testing::ValuesIn(kDoors),
                         [](const ::testing::TestParamInfo<Door>& info) { return std::string(info.param.name); });

// ---- graph colours reach the lifetime graph ----------------------------------

using GraphColours = FrameOverTwoYears;

// Both windows are opened first, so the lifetime graph is already drawn when the colour changes.
TEST_F(GraphColours, DecidedColoursRepaintTheLifetimeGraph) {
    Start();
    main->runCommand(Command::ShowLifetime);
    main->runCommand(Command::ShowBalanceGraph);
    Flush();
    auto* lifetime = Child<LifetimeWindow>("lifetimeWindow");
    auto* graph = Child<BalanceGraphWindow>("balanceGraphWindow");
    ASSERT_TRUE(lifetime && graph);
    QWidget* area = lifetime->findChild<QWidget*>(QStringLiteral("graphArea"));
    ASSERT_TRUE(area);
    // Before the change no pixel of the graph area may be in this colour.
    const QColor line(255, 0, 255);  // a colour nothing else is drawn in
    // Counts the graph area's pixels drawn in the chosen colour, from a fresh grab each time.
    const auto ink = [&] { return pixels::CountInk(area->grab().toImage(), area->rect(), line); };
    ASSERT_EQ(ink(), 0);

    // 色設定 from the balance graph: the line colour (row 5) chosen, then 決 定.
    graph->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
    Flush();
    auto* colours = Child<GraphColoursDialog>("graphColoursDialog");
    ASSERT_TRUE(colours);
    // Queued before the click, so the colour dialog it opens is answered with magenta.
    dialogs.colorAnswers.push_back(line);
    auto* grid = colours->findChild<CellGrid*>(QStringLiteral("settingsGrid"));
    // The click on cell (1, 5) opens the colour choice for the line.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 5).center());
    // The dialog's working copy holds the new colour before it is confirmed.
    ASSERT_EQ(colours->workingCopy().GraphLineColor, fonts::ToColorRef(line));
    colours->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    Flush();
    // More than 20 pixels in the new colour show the lifetime graph was repainted.
    EXPECT_GT(ink(), 20) << "the running balance is drawn in the new line colour";
    // The confirmed colour is also kept in the program's settings.
    EXPECT_EQ(program.context.sys().Graph.GraphLineColor, fonts::ToColorRef(line));
}

}  // namespace
