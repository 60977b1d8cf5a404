// The entry window, driven like a user would: keys, clicks, scripted answers
// to its questions, a fixed "today" and a temporary data folder.
#include <gtest/gtest.h>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "support/RecordBytes.h"
#include "support/TypeText.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/FileIo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

// The refusal text for an empty required page-1 item; the checks for the shop and for the exchange
// both expect it.
const QString kRequired = QStringLiteral("【データ１】ページの項目（ｲﾍﾞﾝﾄ等以外）は省略できません");

// Windows are held by QPointer, so those that close and free themselves become null and are
// skipped in TearDown.
class EntryDialogTest : public ::testing::Test {
protected:
    // tf must be constructed before program, which is built from its path.
    TempFolder tf;
    ScriptedDialogs dialogs;
    TestProgram program{tf.Path()};
    std::vector<QPointer<EntryDialog>> windows;
    QPointer<YearListWindow> yearList;

    IniSettings& Ini() { return program.context.ini(); }

    void SetUp() override {
        // A fixed "today" of 1999-01-01, so new records start on that date.
        clock_seam::SetFixedToday(clock_seam::LocalDate{1999, 1, 1, 5});
        // The tables are Shift JIS with CRLF line ends: two shops, two machines and one event. The
        // tests count on these numbers.
        WriteAll(tf.File("店名.TBL"), sjis::S("駅前ホール\r\nAlpha\r\n"));
        WriteAll(tf.File("台名.TBL"), sjis::S("海物語\r\nBeta\r\n"));
        WriteAll(tf.File("イベント.TBL"), sjis::S("新装開店\r\n"));
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so windows already freed by the dialog are passed
        // over.
        for (auto& w : windows) delete w.data();
        delete yearList.data();
        clock_seam::SetFixedToday(std::nullopt);
    }

    // RecordIndex -1 opens a new record; any other value picks the record to correct in
    // RecordYear's ledger. Both are set before show, because showing the window is what reads the
    // record.
    EntryDialog* Open(int recordIndex = -1, int recordYear = 0) {
        auto* w = new EntryDialog(program.context, program.document);
        w->RecordIndex = recordIndex;
        w->RecordYear = recordYear;
        windows.emplace_back(w);
        w->show();
        w->activateWindow();
        // Waiting until the window is active makes later keys reach it. EXPECT rather than ASSERT,
        // because this helper returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A year list showing the ledger of a year, as the frame would open it.
    void openYearList(int year) {
        // The document is opened first; the year list then shows that document's year.
        program.document.open(tf.File(LedgerFileName(year)));
        yearList = new YearListWindow(program.context, program.document);
    }
    // The year list closes and lets its year go.
    void CloseYearList() {
        // The list is deleted before its document is closed.
        delete yearList.data();
        program.document.close();
    }

    std::string Ledger(int year) const { return ReadAll(tf.File(LedgerFileName(year))); }

    static void Type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    // With no widget given, the key goes to whatever has the focus, as a user's key press would.
    static void Enter(QWidget* w = nullptr) {
        QTest::keyClick(w ? w : QApplication::focusWidget(), Qt::Key_Return);
    }
    static QString caption(const LabelPanel* p) { return p->caption(); }

    // The window's controls, by their names.
    template <class T>
    static T* Control(const EntryDialog* w, const char* name) {
        // A missing control records a failure that names it, and null is returned.
        T* control = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(control) << name;
        return control;
    }
    static QComboBox* Box(const EntryDialog* w, const char* name) { return Control<QComboBox>(w, name); }
    static QLineEdit* Edit(const EntryDialog* w, const char* name) { return Control<QLineEdit>(w, name); }
    static QPushButton* Button(const EntryDialog* w, const char* name) { return Control<QPushButton>(w, name); }
    static QWidget* Page(const EntryDialog* w, const char* name) { return Control<QWidget>(w, name); }
    static QTabWidget* Pages(const EntryDialog* w) { return Control<QTabWidget>(w, "pages"); }
    static QTextEdit* Memo(const EntryDialog* w) { return Control<QTextEdit>(w, "memoEdit"); }
    static LabelPanel* Balance(const EntryDialog* w) { return Control<LabelPanel>(w, "balancePanel"); }

    // Puts the fields every save needs on page 1.
    static void FillRequired(EntryDialog* w) {
        Box(w, "shopBox")->setCurrentIndex(0);
        Box(w, "machineBox")->setCurrentIndex(0);
    }
};

TEST_F(EntryDialogTest, NewRecordStartsOnTodayWithTheDefaults) {
    EntryDialog* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("成績の新規作成"));
    EXPECT_EQ(Pages(w)->currentWidget(), Page(w, "visitPage"));
    EXPECT_EQ(w->size(), QSize(436, 251));
    // RecordYear follows the fixed today when no record is given.
    EXPECT_EQ(w->RecordYear, 1999);
    EXPECT_TRUE(Box(w, "yearBox")->isEnabled());
    EXPECT_EQ(Box(w, "yearBox")->currentText(), QStringLiteral("1999"));
    EXPECT_EQ(Box(w, "monthBox")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(Box(w, "dayBox")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("金曜日"));
    EXPECT_EQ(Edit(w, "investmentEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Edit(w, "exchangeEdit")->text(), QStringLiteral("0"));
    // The balance is right-aligned in seven characters: six spaces and "0".
    EXPECT_EQ(caption(Balance(w)), QStringLiteral("      0"));
    for (const char* box : {"startHourBox", "startMinuteBox", "endHourBox", "endMinuteBox", "bigCountBox", "regCountBox",
                            "streakCountBox", "punkCountBox"})
        EXPECT_EQ(Box(w, box)->currentText(), QStringLiteral("00")) << box;
    EXPECT_EQ(Box(w, "evaluationBox")->currentIndex(), -1);
    EXPECT_EQ(Box(w, "shopBox")->count(), 2);
    EXPECT_EQ(Box(w, "shopBox")->itemText(0), QStringLiteral("駅前ホール"));
    EXPECT_EQ(Box(w, "shopBox")->currentIndex(), -1);
    EXPECT_EQ(Box(w, "eventBox")->count(), 1);
    EXPECT_FALSE(w->RepeatSaved);
    // Thirteen phrases, so index 12 is the last.
    EXPECT_EQ(Box(w, "evaluationBox")->count(), 13);
    EXPECT_EQ(Box(w, "evaluationBox")->itemText(12), QStringLiteral("2度と行くかー！"));
}

TEST_F(EntryDialogTest, SettingsGiveInvestmentNamesAndFocus) {
    clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 12, 16, 3});
    Ini().Entry.DefaultInvestmentMoney = 3000;
    // Read as a 1-based position in the table: 2 picks Alpha, the second shop.
    Ini().Entry.DefaultShop = 2;
    Ini().Entry.DefaultStan = 3;  // the list is shorter: nothing chosen
    Ini().Entry.DefaultEven = 1;
    // Position 6 is expected to put the focus on the investment, with its text selected so that
    // typing replaces it.
    Ini().Entry.DefaultCursorPosition = 6;
    EntryDialog* w = Open();
    EXPECT_EQ(w->RecordYear, 2026);
    EXPECT_EQ(Box(w, "yearBox")->currentText(), QStringLiteral("2026"));  // the year box reaches today
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("水曜日"));
    EXPECT_EQ(Edit(w, "investmentEdit")->text(), QStringLiteral("3000"));
    // 0 - 3000, right-aligned in seven characters.
    EXPECT_EQ(caption(Balance(w)), QStringLiteral("  -3000"));
    EXPECT_EQ(Box(w, "shopBox")->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(Box(w, "machineBox")->currentIndex(), -1);
    EXPECT_EQ(Box(w, "eventBox")->currentText(), QStringLiteral("新装開店"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(w, "investmentEdit"));
    EXPECT_EQ(Edit(w, "investmentEdit")->selectedText(), QStringLiteral("3000"));
    EXPECT_EQ(Box(w, "yearBox")->count(), 118);
    // 118 items ending at 2107, so the list starts at 1990.
    EXPECT_EQ(Box(w, "yearBox")->itemText(117), QStringLiteral("2107"));
}

TEST_F(EntryDialogTest, WeekdayFollowsTheDateBoxes) {
    EntryDialog* w = Open();
    // Down moves the month from 01 to 02; the weekday is recomputed from the three date boxes.
    QTest::keyClick(Box(w, "monthBox"), Qt::Key_Down);  // 1999-02-01
    EXPECT_EQ(Box(w, "monthBox")->currentText(), QStringLiteral("02"));
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("月曜日"));
    QTest::keyClick(Box(w, "dayBox"), Qt::Key_Down);  // 1999-02-02
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("火曜日"));
    QTest::keyClick(Box(w, "yearBox"), Qt::Key_Up);  // 1998-02-02
    EXPECT_EQ(Box(w, "yearBox")->currentText(), QStringLiteral("1998"));
    // Changing the year alone also recomputes the weekday: 1998-02-02 is a Monday.
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("月曜日"));
}

// Each case gives the balance (exchange minus investment) and the phrase index that お任せ picks for
// it. ±1000 gives 6 while ±1001 gives 7, so the edge is the same on both sides. The case "12a"
// ends with the investment counted as zero, so the balance is 300.
TEST_F(EntryDialogTest, BalanceFollowsTheMoneyAndOmakasePicksThePhrase) {
    const struct {
        const char *investment, *exchange, *balance;
        int phrase;
    } cases[] = {
        {"5000", "10000", "   5000", 5}, {"0", "1000", "   1000", 6},   {"0", "1001", "   1001", 7},
        {"1000", "0", "  -1000", 6},      {"1001", "0", "  -1001", 7},   {"50000", "0", " -50000", 12},
        {"0", "50000", "  50000", 0},     {"12a", "300", "    300", 6},
    };
    EntryDialog* w = Open();
    // The お任せ button is on the notes page, so that page is shown before clicking it.
    Pages(w)->setCurrentWidget(Page(w, "notesPage"));
    for (const auto& c : cases) {
        Edit(w, "investmentEdit")->clear();
        Edit(w, "exchangeEdit")->clear();
        Type(Edit(w, "investmentEdit"), QString::fromLatin1(c.investment));
        Type(Edit(w, "exchangeEdit"), QString::fromLatin1(c.exchange));
        EXPECT_EQ(caption(Balance(w)), QString::fromLatin1(c.balance)) << c.investment << " " << c.exchange;
        QTest::mouseClick(Button(w, "autoEvaluateButton"), Qt::LeftButton);
        EXPECT_EQ(Box(w, "evaluationBox")->currentIndex(), c.phrase) << c.balance;
    }
    Edit(w, "investmentEdit")->clear();
    Type(Edit(w, "investmentEdit"), QStringLiteral("123456789"));
    // The field takes at most seven digits, so 123456789 stops at 1234567.
    EXPECT_EQ(Edit(w, "investmentEdit")->text(), QStringLiteral("1234567"));  // seven places
}

TEST_F(EntryDialogTest, EmptyShopIsRefusedAndEverythingStays) {
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    Box(w, "machineBox")->setCurrentIndex(1);
    // Typing appends to the default "0", which is why "000" is expected below; "7" likewise gives
    // "07".
    Type(Edit(w, "investmentEdit"), QStringLiteral("00"));
    Type(Edit(w, "exchangeEdit"), QStringLiteral("7"));
    Box(w, "evaluationBox")->setCurrentIndex(3);
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kRequired);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
    QApplication::processEvents();
    // The refusal leaves the window open and keeps every value entered.
    ASSERT_TRUE(alive);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Box(w, "machineBox")->currentIndex(), 1);
    EXPECT_EQ(Edit(w, "investmentEdit")->text(), QStringLiteral("000"));
    EXPECT_EQ(Edit(w, "exchangeEdit")->text(), QStringLiteral("07"));
    EXPECT_EQ(Box(w, "evaluationBox")->currentIndex(), 3);

    // Each of the other required items is checked too.
    FillRequired(w);
    // With the shop and machine filled, an empty exchange is refused with the same text.
    Edit(w, "exchangeEdit")->clear();
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, kRequired);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(EntryDialogTest, SavedRecordHasTheBytesOfTheControls) {
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    Box(w, "monthBox")->setCurrentIndex(2);  // 03
    // Index 8 is day 09.
    Box(w, "dayBox")->setCurrentIndex(8);  // 09: a Tuesday in 1999
    Box(w, "shopBox")->setCurrentIndex(0);
    Box(w, "machineBox")->setCurrentIndex(1);
    Box(w, "eventBox")->setCurrentIndex(0);
    Edit(w, "investmentEdit")->setText(QStringLiteral("5000"));
    Edit(w, "exchangeEdit")->setText(QStringLiteral("12000"));
    Box(w, "startHourBox")->setCurrentIndex(10);
    Box(w, "startMinuteBox")->setCurrentIndex(3);
    Box(w, "endHourBox")->setCurrentIndex(18);
    Box(w, "endMinuteBox")->setCurrentIndex(11);
    Box(w, "bigCountBox")->setCurrentIndex(3);
    Box(w, "regCountBox")->setCurrentIndex(2);
    Box(w, "streakCountBox")->setCurrentIndex(1);
    Type(Edit(w, "coinCountEdit"), QStringLiteral("456"));
    Type(Edit(w, "bestOkMachineEdit"), QStringLiteral("123"));
    Type(Edit(w, "bestHotMachineEdit"), QStringLiteral("77"));
    Type(Edit(w, "playedMachinesEdit"), QStringLiteral("101,102"));
    Edit(w, "suspectMachinesEdit")->setText(QStringLiteral("角の台"));
    Edit(w, "blunderCountEdit")->setText(QStringLiteral("2"));
    Pages(w)->setCurrentWidget(Page(w, "notesPage"));
    // 12000 - 5000 = 7000 picks this phrase.
    QTest::mouseClick(Button(w, "autoEvaluateButton"), Qt::LeftButton);  // 7000: 負けてないけど
    Memo(w)->setFocus();
    // TypeText is used for the Japanese text; plain ASCII goes through keyClicks.
    TypeText(Memo(w), QStringLiteral("朝から"));
    Enter(Memo(w));
    QTest::keyClicks(Memo(w), QStringLiteral("ok"));
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());

    GoldenRecord g = SampleDay();
    // The golden sample is adjusted at the two places where this entry differs from it.
    g.I32(248, 77);
    g.I32(444, 5);
    // The new visit's identity: random, never zero, the only bytes not the controls'.
    std::string saved = Ledger(1999);
    // One record is 600 bytes.
    ASSERT_EQ(saved.size(), 600u);
    EXPECT_NE(saved.substr(576, 8), std::string(8, '\0'));
    // The identity bytes are zeroed so the rest of the record can be compared exactly.
    saved.replace(576, 8, std::string(8, '\0'));
    EXPECT_EQ(saved, g.bytes);
    QApplication::processEvents();
    // On success the window closes and frees itself, so the pointer becomes null.
    EXPECT_FALSE(alive);  // closed (and freed) with the result OK
}

TEST_F(EntryDialogTest, EnterAnotherShowsEverySavedVisitInTheYearListAtOnce) {
    // 1 is expected to make each save ask "まだ入力しますか".
    Ini().Entry.InputAgainMessage = 1;
    Ini().Entry.DefaultInvestmentMoney = 2000;
    Ini().Entry.DefaultShop = 1;
    openYearList(1999);
    ASSERT_EQ(yearList->count(), 0);
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    // Index 4 is day 05, so the reset to day 01 can be seen below.
    Box(w, "dayBox")->setCurrentIndex(4);
    Box(w, "evaluationBox")->setCurrentIndex(2);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("まだ入力しますか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Ledger(1999).size(), 600u);
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    // Yes keeps the window open and clears it for another visit.
    EXPECT_TRUE(w->RepeatSaved);
    // Cleared to today: no default investment or names this time.
    EXPECT_EQ(Box(w, "dayBox")->currentText(), QStringLiteral("01"));
    EXPECT_EQ(Edit(w, "investmentEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(caption(Balance(w)), QStringLiteral("      0"));
    EXPECT_EQ(Box(w, "shopBox")->currentIndex(), -1);
    EXPECT_EQ(Box(w, "evaluationBox")->currentIndex(), -1);
    // The list reloads right after the save, before any answer closes the window.
    EXPECT_EQ(yearList->count(), 1) << "the list follows each saved visit, not the window's close";

    // A second record, answered No: saved, list reloaded, window closed.
    FillRequired(w);
    dialogs.messageAnswers = {MsgResult::No};
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    // Two records of 600 bytes each.
    EXPECT_EQ(Ledger(1999).size(), 1200u);
    EXPECT_EQ(yearList->count(), 2);
    QApplication::processEvents();
    EXPECT_FALSE(alive);

    // Yes, then cancel: the list showed the visit already, and keeps it.
    EntryDialog* again = Open();
    QPointer<EntryDialog> alive2(again);
    FillRequired(again);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(Button(again, "saveButton"), Qt::LeftButton);
    EXPECT_EQ(yearList->count(), 3);
    // Cancel after a Yes does not take the saved visit back out of the list.
    QTest::mouseClick(Button(again, "cancelButton"), Qt::LeftButton);
    EXPECT_EQ(yearList->count(), 3);
    QApplication::processEvents();
    EXPECT_FALSE(alive2);
}

TEST_F(EntryDialogTest, YearListOfAnotherYearOrNoneIsLeftAlone) {
    openYearList(1999);
    // Written after the list opened, so the list still shows 0 records.
    WriteLedger(tf.File(LedgerFileName(1999)), {MakeRecord(1999, 5, 5, "x", "y", 1, 2)});  // not yet loaded
    EntryDialog* w = Open();
    FillRequired(w);
    // The list starts at 1990, so index 8 is 1998.
    Box(w, "yearBox")->setCurrentIndex(8);  // 1998
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    EXPECT_EQ(Ledger(1998).size(), 600u);
    // A save to another year leaves the 1999 list unreloaded.
    EXPECT_EQ(yearList->count(), 0);  // no reload for another year

    // Without a year list, Yes then cancel only closes.
    CloseYearList();
    Ini().Entry.InputAgainMessage = 1;
    EntryDialog* again = Open();
    QPointer<EntryDialog> alive(again);
    FillRequired(again);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(Button(again, "saveButton"), Qt::LeftButton);
    QTest::mouseClick(Button(again, "cancelButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    // The record written directly plus the one saved here: 2 × 600 bytes.
    EXPECT_EQ(Ledger(1999).size(), 1200u);
}

TEST_F(EntryDialogTest, CorrectionWritesTheSamePositionOfTheSameFile) {
    // Set so the test can show that a correction never asks; no message is expected below.
    Ini().Entry.InputAgainMessage = 1;  // never asked in a correction
    // Position 1 is expected to focus the month, as checked after opening.
    Ini().Entry.DefaultCursorPosition = 1;
    const std::string path = tf.File(LedgerFileName(1999));
    const ResultRecord a = MakeRecord(1999, 1, 3, "駅前ホール", "海物語", 1000, 0);
    ResultRecord b = MakeRecord(1999, 2, 4, "Alpha", "Beta", 3000, 8000, "新装開店");
    // The box shows this stored 6 as 土曜日, although 1999-02-04 is a Thursday.
    b.Weekday = 6;  // as stored, not recomputed
    b.BigCount = 4;
    b.Spins = 4321;
    b.VisitId = 0x0123456789ABCDEFull;  // kept by the correction, with the reserved bytes after it
    b.Reserved3[2] = 9;
    SetFieldText(b.MemoLines[0], sjis::S("一行目"));
    SetFieldText(b.MemoLines[1], sjis::S("二行目"));
    const ResultRecord c = MakeRecord(1999, 3, 5, "Alpha", "Beta", 0, 0);
    WriteLedger(path, {a, b, c});
    openYearList(1999);
    // Corrects record 1 (b) of the 1999 ledger.
    EntryDialog* w = Open(1, 1999);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("成績の修正"));
    EXPECT_FALSE(Box(w, "yearBox")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Box(w, "monthBox"));
    EXPECT_EQ(Box(w, "yearBox")->currentText(), QStringLiteral("1999"));
    EXPECT_EQ(Box(w, "dayBox")->currentText(), QStringLiteral("04"));
    EXPECT_EQ(Box(w, "weekdayBox")->currentText(), QStringLiteral("土曜日"));
    EXPECT_EQ(Box(w, "shopBox")->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(Box(w, "eventBox")->currentText(), QStringLiteral("新装開店"));
    // 8000 - 3000.
    EXPECT_EQ(caption(Balance(w)), QStringLiteral("   5000"));
    EXPECT_EQ(Box(w, "bigCountBox")->currentText(), QStringLiteral("04"));
    EXPECT_EQ(Edit(w, "spinsEdit")->text(), QStringLiteral("4321"));
    EXPECT_EQ(w->memoLines(), (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));

    Edit(w, "exchangeEdit")->setText(QStringLiteral("9000"));
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());
    ResultRecord expected = b;
    expected.Exchange = 9000;
    // 9000 - 3000; only these two fields of b change, and its identity and reserved bytes are
    // kept.
    expected.Balance = 6000;
    // The correction rewrites record 1 in place; a and c keep their bytes and their positions.
    EXPECT_EQ(ReadAll(path), RecordBytes(a) + RecordBytes(expected) + RecordBytes(c));
    EXPECT_EQ(yearList->count(), 3);
    EXPECT_EQ(yearList->records()[1].Exchange, 9000);

    // The ledger as it was is kept, and the year list can take the correction back.
    const auto versions = backup::ListVersions(tf.Path(), LedgerFileName(1999));
    ASSERT_EQ(versions.size(), 1u);
    // The single version holds the ledger as it was before the correction.
    EXPECT_EQ(ReadAll(versions[0].Path), RecordBytes(a) + RecordBytes(b) + RecordBytes(c));
    const backup::LedgerStep* step = program.context.history().Last(path);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Kind, backup::ChangeKind::Correction);
    // The history step keeps the visit as it was, exchange 8000, so the correction can be taken
    // back.
    EXPECT_EQ(step->Visit.Exchange, 8000);
}

TEST_F(EntryDialogTest, UnreadableRecordIsReportedAndNeverWritten) {
    const std::string path = tf.File(LedgerFileName(1999));
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2)});
    const std::string before = ReadAll(path);
    QPointer<EntryDialog> alive(new EntryDialog(program.context, program.document));
    // Index 4 is past the only record, so the read made by show fails.
    alive->RecordIndex = 4;
    alive->RecordYear = 1999;
    alive->show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    QApplication::processEvents();
    // processEvents alone does not run deleteLater here, so the deferred deletes are sent
    // explicitly before checking that the window is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(EntryDialogTest, CorrectionOfARecordGoneMeanwhileDoesNotAppend) {
    const std::string path = tf.File(LedgerFileName(1999));
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2), MakeRecord(1999, 1, 4, "Alpha", "Beta", 1, 2)});
    EntryDialog* w = Open(1, 1999);
    // The ledger now has one record, so index 1 no longer exists.
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2)});  // shrank behind the window's back
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("成績データのファイルが他で変更されているため修正できません。一覧表を読み直しますか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    // The save asks to reload instead of appending; the file stays at one record.
    EXPECT_EQ(FileIo::FileSize(path), 600u);
}

// Another copy of the program changed the record since the window read it: the
// correction writes nothing, and on Yes the year list shows the file as it is.
TEST_F(EntryDialogTest, CorrectionOfARecordChangedElsewhereWritesNothing) {
    const std::string path = tf.File(LedgerFileName(1999));
    const ResultRecord a = MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2);
    const ResultRecord b = MakeRecord(1999, 1, 4, "Alpha", "Beta", 3, 4);
    WriteLedger(path, {a, b});
    openYearList(1999);
    QPointer<EntryDialog> w = Open(1, 1999);
    const ResultRecord elsewhere = MakeRecord(1999, 1, 4, "Alpha", "Beta", 3, 99);
    // Only the exchange differs (99), and that is enough for the save to refuse the correction.
    WriteLedger(path, {a, elsewhere});
    Edit(w, "exchangeEdit")->setText(QStringLiteral("9000"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(ReadAll(path), RecordBytes(a) + RecordBytes(elsewhere)) << "the other copy's change stays";
    EXPECT_EQ(yearList->records()[1].Exchange, 99) << "the list was read again";
    QApplication::processEvents();
    // The window counts as closed if it is either freed or hidden.
    EXPECT_TRUE(!w || !w->isVisible()) << "the window closed";
}

TEST_F(EntryDialogTest, WriteFailureKeepsTheWindowAndItsContent) {
    // A directory with the ledger's name, so opening that path as a file for writing fails.
    std::filesystem::create_directory(tf.File(LedgerFileName(1999)));  // cannot be written as a file
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    Type(Edit(w, "exchangeEdit"), QStringLiteral("5"));
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("成績データのファイル書き込みができません"));
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    // "5" was typed onto the default "0".
    EXPECT_EQ(Edit(w, "exchangeEdit")->text(), QStringLiteral("05"));
    EXPECT_EQ(Box(w, "shopBox")->currentIndex(), 0);
}

TEST_F(EntryDialogTest, TextFieldsAreLimitedInBytes) {
    EntryDialog* w = Open();
    Pages(w)->setCurrentWidget(Page(w, "notesPage"));
    Edit(w, "playedMachinesEdit")->setFocus();
    // Twenty two-byte characters are typed, and the field keeps 15 of them: a 30-byte limit.
    TypeText(Edit(w, "playedMachinesEdit"), QString(20, QChar(0x30A2)));  // ア: two bytes each
    EXPECT_EQ(Edit(w, "playedMachinesEdit")->text(), QString(15, QChar(0x30A2)));
    Memo(w)->setFocus();
    // 70 characters are typed into the memo.
    TypeText(Memo(w), QString(70, QChar(0x30A2)));
    // Two wrapped lines of 29 double-byte characters: 116 bytes, each line
    // within its 59-byte field, and typing is not stopped early.
    EXPECT_EQ(w->memoLines(), (QStringList{QString(29, QChar(0x30A2)), QString(29, QChar(0x30A2))}));
    Memo(w)->clear();
    // 130 single-byte characters wrap as 59 + 57, the same 116-byte total as 2 × 29 two-byte
    // characters (2 × 58).
    TypeText(Memo(w), QString(130, QLatin1Char('z')));
    EXPECT_EQ(w->memoLines(), (QStringList{QString(59, QLatin1Char('z')), QString(57, QLatin1Char('z'))}));
}

TEST_F(EntryDialogTest, TextShiftJisCannotHoldIsRefused) {
    EntryDialog* w = Open();
    FillRequired(w);
    // Korean text has no Shift JIS encoding, so the save refuses it with an operation error and
    // writes nothing.
    Edit(w, "playedMachinesEdit")->setText(QStringLiteral("한국"));
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(EntryDialogTest, EnterWalksThePagesAndTheMemoKeepsTwoLines) {
    EntryDialog* w = Open();
    Box(w, "yearBox")->setFocus();
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), Box(w, "monthBox"));
    Edit(w, "exchangeEdit")->setFocus();
    Enter();
    // Enter on the exchange goes on to page 2, passing over the event box.
    EXPECT_EQ(Pages(w)->currentWidget(), Page(w, "playPage"));  // the event box is skipped
    EXPECT_EQ(QApplication::focusWidget(), Box(w, "startHourBox"));
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), Box(w, "startMinuteBox"));
    Edit(w, "bestHotMachineEdit")->setFocus();
    Enter();
    EXPECT_EQ(Pages(w)->currentWidget(), Page(w, "notesPage"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(w, "playedMachinesEdit"));

    Memo(w)->setFocus();
    QTest::keyClicks(Memo(w), QStringLiteral("a"));
    Enter();
    QTest::keyClicks(Memo(w), QStringLiteral("b"));
    Enter();  // a third line: dropped
    QTest::keyClicks(Memo(w), QStringLiteral("c"));
    EXPECT_EQ(Memo(w)->toPlainText(), QStringLiteral("a\nbc"));
    // Wrapping into a third line is taken back as well.
    QTest::keyClicks(Memo(w), QString(70, QLatin1Char('x')));
    const QStringList lines = w->memoLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("a"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("bc")));
    EXPECT_LE(lines[1].size(), 59);
    // What the memo shows is what is stored.
    FillRequired(w);
    QTest::mouseClick(Button(w, "saveButton"), Qt::LeftButton);
    const std::optional<ResultRecord> read = program.context.store().ReadRecord(tf.File(LedgerFileName(1999)), 0);
    ASSERT_TRUE(read);
    const ResultRecord& saved = *read;
    EXPECT_EQ(FieldText(saved.MemoLines[0]), "a");
    // fromLatin1 works here because the memo holds only ASCII.
    EXPECT_EQ(QString::fromLatin1(FieldText(saved.MemoLines[1])), lines[1]);
}

TEST_F(EntryDialogTest, EscapeClosesWithoutWritingOrReloading) {
    openYearList(1999);
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    // Escape closes without a save, so no ledger file is created.
    QTest::keyClick(Edit(w, "investmentEdit"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(EntryDialogTest, EveryControlReachedByEnterShowsItHasTheFocus) {
    EntryDialog* w = Open();
    FillRequired(w);
    // The controls in the order Enter walks them, from the exchange field on.
    const char* const walk[] = {"startHourBox", "startMinuteBox", "endHourBox",  "endMinuteBox",
                                "bigCountBox",  "regCountBox",    "streakCountBox", "punkCountBox",
                                "coinCountEdit", "spinsEdit", "bestOkMachineEdit", "bestHotMachineEdit",
                                "playedMachinesEdit", "suspectMachinesEdit", "blunderCountEdit", "evaluationBox", "autoEvaluateButton"};
    Edit(w, "exchangeEdit")->setFocus();
    for (const char* name : walk) {
        Enter();
        QWidget* control = w->findChild<QWidget*>(QLatin1String(name));
        ASSERT_EQ(QApplication::focusWidget(), control) << name;
        // The control is grabbed with the focus and again without it; the two pictures must
        // differ.
        const QImage focused = control->grab().toImage();
        // The same control without the focus, on the same page.
        control->clearFocus();
        const QImage plain = control->grab().toImage();
        EXPECT_NE(focused, plain) << name << " looks the same with the focus";
        // The focus is put back so the next Enter starts from this control.
        control->setFocus();
    }
}

TEST_F(EntryDialogTest, ADayEnteredByKeyboardAlone) {
    // Position 4 is expected to focus the shop box, as the assert below checks.
    Ini().Entry.DefaultCursorPosition = 4;
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    ASSERT_EQ(QApplication::focusWidget(), Box(w, "shopBox"));
    // Down moves from no choice to the first item.
    key(Qt::Key_Down);  // 駅前ホール
    key(Qt::Key_Return);
    key(Qt::Key_Down);  // 海物語
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Edit(w, "investmentEdit"));
    // Backspace removes the default "0" before typing.
    key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000"));
    key(Qt::Key_Return);
    key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25000"));
    key(Qt::Key_Return);  // page 2
    ASSERT_EQ(QApplication::focusWidget(), Box(w, "startHourBox"));
    // Ten Downs move the hour from 00 to 10.
    for (int i = 0; i < 10; ++i) key(Qt::Key_Down);  // 10 o'clock
    // From the start hour, nine Enters pass the start minute, end hour, end minute, four count
    // boxes and the coin count, and reach the spins.
    for (int i = 0; i < 9; ++i) key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Edit(w, "spinsEdit")) << "after the coins, before the machine numbers";
    // Only digits are kept: "2x87-0" becomes 2870.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2x87-0"));  // digits only
    EXPECT_EQ(Edit(w, "spinsEdit")->text(), QStringLiteral("2870"));
    // A five-digit limit: "99" adds only one 9, then Backspace removes it again.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));  // five digits at most
    EXPECT_EQ(Edit(w, "spinsEdit")->text(), QStringLiteral("28709"));
    key(Qt::Key_Backspace);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Edit(w, "bestHotMachineEdit"));
    key(Qt::Key_Return);  // page 3
    // Four Enters pass the suspect machines, the blunder count and the evaluation, and reach the
    // お任せ button.
    for (int i = 0; i < 4; ++i) key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), Button(w, "autoEvaluateButton"));
    // Enter on the button clicks it: 25000 - 10000 = 15000 picks phrase 4.
    key(Qt::Key_Return);  // お任せ: 15000
    EXPECT_EQ(Box(w, "evaluationBox")->currentText(), QStringLiteral("ゆるしてやるか"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Memo(w));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("good"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Button(w, "saveButton"));
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.empty());
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    const std::optional<ResultRecord> read = program.context.store().ReadRecord(tf.File(LedgerFileName(1999)), 0);
    ASSERT_TRUE(read);
    const ResultRecord& saved = *read;
    EXPECT_EQ(FieldText(saved.ShopName), sjis::S("駅前ホール"));
    EXPECT_EQ(saved.Balance, 15000);
    EXPECT_EQ(saved.StartHour, 10);
    EXPECT_EQ(saved.Evaluation, 4);
    EXPECT_EQ(saved.Spins, 2870);
    EXPECT_EQ(FieldText(saved.MemoLines[0]), "good");
}

TEST_F(EntryDialogTest, PagesLookLikeTheirLayout) {
    const char* dir = std::getenv("SOLBECK_GRAB_DIR");
    // Without the variable the test is skipped; with it, the three pages are saved as pictures.
    if (!dir) GTEST_SKIP() << "set SOLBECK_GRAB_DIR to write the pictures";
    EntryDialog* w = Open();
    FillRequired(w);
    Edit(w, "investmentEdit")->setText(QStringLiteral("5000"));
    Edit(w, "exchangeEdit")->setText(QStringLiteral("12000"));
    Memo(w)->setPlainText(QStringLiteral("メモの一行目\n二行目"));
    Edit(w, "spinsEdit")->setText(QStringLiteral("2870"));
    const QWidget* pages[] = {Page(w, "visitPage"), Page(w, "playPage"), Page(w, "notesPage")};
    for (int i = 0; i < 3; ++i) {
        Pages(w)->setCurrentIndex(i);
        QApplication::processEvents();
        w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/entry-page%1.png").arg(i + 1));
        EXPECT_EQ(Pages(w)->currentWidget(), pages[i]);
    }
}

}  // namespace
