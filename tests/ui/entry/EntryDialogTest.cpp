// The entry window, driven like a user would: keys, clicks, scripted answers
// to its questions, a fixed "today" and a temporary program folder.
#include <gtest/gtest.h>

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
#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/entry/EntryDialog.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/FileIo.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

const QString kRequired = QStringLiteral("【データ１】ページの項目（ｲﾍﾞﾝﾄ等以外）は省略できません");

class InptTest : public ::testing::Test {
protected:
    TempFolder tf;
    ScriptedDialogs dialogs;
    std::vector<QPointer<EntryDialog>> windows;

    void SetUp() override {
        SetProgramFolder(tf.Path());
        SetIniDefaults(Ini());
        clock_seam::SetFixedToday(clock_seam::LocalDate{1999, 1, 1, 5});
        WriteAll(tf.File("店名.TBL"), sjis::S("駅前ホール\r\nAlpha\r\n"));
        WriteAll(tf.File("台名.TBL"), sjis::S("海物語\r\nBeta\r\n"));
        WriteAll(tf.File("イベント.TBL"), sjis::S("新装開店\r\n"));
    }
    void TearDown() override {
        for (auto& w : windows) delete w.data();
        delete View.data();
        clock_seam::SetFixedToday(std::nullopt);
    }

    EntryDialog* Open(int recordIndex = -1, int recordYear = 0) {
        auto* w = new EntryDialog;
        w->RecordIndex = recordIndex;
        w->RecordYear = recordYear;
        windows.emplace_back(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A year list showing the ledger of a year, as the frame would open it.
    void OpenYearList(int year) {
        View = new YearListWindow;
        View->setWindowTitle(QString::number(year) + QStringLiteral("年度一覧表"));
        View->LoadYear(tf.File(LedgerFileName(year)));
    }

    std::string Ledger(int year) const { return ReadAll(tf.File(LedgerFileName(year))); }

    static void Type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    static void Enter(QWidget* w = nullptr) {
        QTest::keyClick(w ? w : QApplication::focusWidget(), Qt::Key_Return);
    }
    static QString Caption(const LabelPanel* p) { return p->Caption(); }
    // Puts the fields every save needs on page 1.
    static void FillRequired(EntryDialog* w) {
        w->Shop->setCurrentIndex(0);
        w->Stan->setCurrentIndex(0);
    }
};

TEST_F(InptTest, NewRecordStartsOnTodayWithTheDefaults) {
    EntryDialog* w = Open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("成績の新規作成"));
    EXPECT_EQ(w->PC->currentWidget(), w->TS1);
    EXPECT_EQ(w->size(), QSize(436, 251));
    EXPECT_EQ(w->RecordYear, 1999);
    EXPECT_TRUE(w->Yea->isEnabled());
    EXPECT_EQ(w->Yea->currentText(), QStringLiteral("1999"));
    EXPECT_EQ(w->Mon->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w->Day->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("金曜日"));
    EXPECT_EQ(w->Inve->text(), QStringLiteral("0"));
    EXPECT_EQ(w->Real->text(), QStringLiteral("0"));
    EXPECT_EQ(Caption(w->Inco), QStringLiteral("      0"));
    for (QComboBox* c : {w->HH1, w->MM1, w->HH2, w->MM2, w->Big, w->Reg, w->Ren, w->Pan})
        EXPECT_EQ(c->currentText(), QStringLiteral("00"));
    EXPECT_EQ(w->Hyou->currentIndex(), -1);
    EXPECT_EQ(w->Shop->count(), 2);
    EXPECT_EQ(w->Shop->itemText(0), QStringLiteral("駅前ホール"));
    EXPECT_EQ(w->Shop->currentIndex(), -1);
    EXPECT_EQ(w->Even->count(), 1);
    EXPECT_FALSE(w->RepeatSaved);
    EXPECT_EQ(w->Hyou->count(), 13);
    EXPECT_EQ(w->Hyou->itemText(12), QStringLiteral("2度と行くかー！"));
}

TEST_F(InptTest, SettingsGiveInvestmentNamesAndFocus) {
    clock_seam::SetFixedToday(clock_seam::LocalDate{2026, 12, 16, 3});
    Ini().Inpt.DefaultInvestmentMoney = 3000;
    Ini().Inpt.DefaultShop = 2;
    Ini().Inpt.DefaultStan = 3;  // the list is shorter: nothing chosen
    Ini().Inpt.DefaultEven = 1;
    Ini().Inpt.DefaultCursorPosition = 6;
    EntryDialog* w = Open();
    EXPECT_EQ(w->RecordYear, 2026);
    EXPECT_EQ(w->Yea->currentText(), QStringLiteral("2026"));  // the year box reaches today
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("水曜日"));
    EXPECT_EQ(w->Inve->text(), QStringLiteral("3000"));
    EXPECT_EQ(Caption(w->Inco), QStringLiteral("  -3000"));
    EXPECT_EQ(w->Shop->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(w->Stan->currentIndex(), -1);
    EXPECT_EQ(w->Even->currentText(), QStringLiteral("新装開店"));
    EXPECT_EQ(QApplication::focusWidget(), w->Inve);
    EXPECT_EQ(w->Inve->selectedText(), QStringLiteral("3000"));
    EXPECT_EQ(w->Yea->count(), 118);
    EXPECT_EQ(w->Yea->itemText(117), QStringLiteral("2107"));
}

TEST_F(InptTest, WeekdayFollowsTheDateBoxes) {
    EntryDialog* w = Open();
    QTest::keyClick(w->Mon, Qt::Key_Down);  // 1999-02-01
    EXPECT_EQ(w->Mon->currentText(), QStringLiteral("02"));
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("月曜日"));
    QTest::keyClick(w->Day, Qt::Key_Down);  // 1999-02-02
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("火曜日"));
    QTest::keyClick(w->Yea, Qt::Key_Up);  // 1998-02-02
    EXPECT_EQ(w->Yea->currentText(), QStringLiteral("1998"));
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("月曜日"));
}

TEST_F(InptTest, BalanceFollowsTheMoneyAndOmakasePicksThePhrase) {
    const struct {
        const char *investment, *exchange, *balance;
        int phrase;
    } cases[] = {
        {"5000", "10000", "   5000", 5}, {"0", "1000", "   1000", 6},   {"0", "1001", "   1001", 7},
        {"1000", "0", "  -1000", 6},      {"1001", "0", "  -1001", 7},   {"50000", "0", " -50000", 12},
        {"0", "50000", "  50000", 0},     {"12a", "300", "    300", 6},
    };
    EntryDialog* w = Open();
    w->PC->setCurrentWidget(w->TS3);
    for (const auto& c : cases) {
        w->Inve->clear();
        w->Real->clear();
        Type(w->Inve, QString::fromLatin1(c.investment));
        Type(w->Real, QString::fromLatin1(c.exchange));
        EXPECT_EQ(Caption(w->Inco), QString::fromLatin1(c.balance)) << c.investment << " " << c.exchange;
        QTest::mouseClick(w->BitBtn3, Qt::LeftButton);
        EXPECT_EQ(w->Hyou->currentIndex(), c.phrase) << c.balance;
    }
    w->Inve->clear();
    Type(w->Inve, QStringLiteral("123456789"));
    EXPECT_EQ(w->Inve->text(), QStringLiteral("1234567"));  // seven places
}

TEST_F(InptTest, EmptyShopIsRefusedAndEverythingStays) {
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    w->Stan->setCurrentIndex(1);
    Type(w->Inve, QStringLiteral("00"));
    Type(w->Real, QStringLiteral("7"));
    w->Hyou->setCurrentIndex(3);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, kRequired);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::Ok);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Stan->currentIndex(), 1);
    EXPECT_EQ(w->Inve->text(), QStringLiteral("000"));
    EXPECT_EQ(w->Real->text(), QStringLiteral("07"));
    EXPECT_EQ(w->Hyou->currentIndex(), 3);

    // Each of the other required items is checked too.
    FillRequired(w);
    w->Real->clear();
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, kRequired);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(InptTest, SavedRecordHasTheBytesOfTheControls) {
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    w->Mon->setCurrentIndex(2);  // 03
    w->Day->setCurrentIndex(8);  // 09: a Tuesday in 1999
    w->Shop->setCurrentIndex(0);
    w->Stan->setCurrentIndex(1);
    w->Even->setCurrentIndex(0);
    w->Inve->setText(QStringLiteral("5000"));
    w->Real->setText(QStringLiteral("12000"));
    w->HH1->setCurrentIndex(10);
    w->MM1->setCurrentIndex(3);
    w->HH2->setCurrentIndex(18);
    w->MM2->setCurrentIndex(11);
    w->Big->setCurrentIndex(3);
    w->Reg->setCurrentIndex(2);
    w->Ren->setCurrentIndex(1);
    Type(w->Coi, QStringLiteral("456"));
    Type(w->Sok, QStringLiteral("123"));
    Type(w->Sng, QStringLiteral("77"));
    Type(w->Numb, QStringLiteral("101,102"));
    w->Ayas->setText(QStringLiteral("角の台"));
    w->Yatt->setText(QStringLiteral("2"));
    w->PC->setCurrentWidget(w->TS3);
    QTest::mouseClick(w->BitBtn3, Qt::LeftButton);  // 7000: 負けてないけど
    w->Memo->setFocus();
    TypeText(w->Memo, QStringLiteral("朝から"));
    Enter(w->Memo);
    QTest::keyClicks(w->Memo, QStringLiteral("ok"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());

    GoldenRecord g = SampleDay();
    g.I32(248, 77);
    g.I32(444, 5);
    EXPECT_EQ(Ledger(1999), g.bytes);
    QApplication::processEvents();
    EXPECT_FALSE(alive);  // closed (and freed) with the result OK
}

TEST_F(InptTest, EnterAnotherThenCancelReloadsTheYearList) {
    Ini().Inpt.InputAgainMessage = 1;
    Ini().Inpt.DefaultInvestmentMoney = 2000;
    Ini().Inpt.DefaultShop = 1;
    OpenYearList(1999);
    ASSERT_EQ(View->Count(), 0);
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    w->Day->setCurrentIndex(4);
    w->Hyou->setCurrentIndex(2);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("まだ入力しますか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(Ledger(1999).size(), 600u);
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_TRUE(w->RepeatSaved);
    // Cleared to today: no default investment or names this time.
    EXPECT_EQ(w->Day->currentText(), QStringLiteral("01"));
    EXPECT_EQ(w->Inve->text(), QStringLiteral("0"));
    EXPECT_EQ(Caption(w->Inco), QStringLiteral("      0"));
    EXPECT_EQ(w->Shop->currentIndex(), -1);
    EXPECT_EQ(w->Hyou->currentIndex(), -1);
    EXPECT_EQ(View->Count(), 0);  // the list follows when the window closes

    // A second record, answered No: saved, list reloaded, window closed.
    FillRequired(w);
    dialogs.messageAnswers = {MsgResult::No};
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Ledger(1999).size(), 1200u);
    EXPECT_EQ(View->Count(), 2);
    QApplication::processEvents();
    EXPECT_FALSE(alive);

    // Yes, then cancel: the list follows.
    EntryDialog* again = Open();
    QPointer<EntryDialog> alive2(again);
    FillRequired(again);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(again->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(View->Count(), 2);
    QTest::mouseClick(again->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(View->Count(), 3);
    QApplication::processEvents();
    EXPECT_FALSE(alive2);
}

TEST_F(InptTest, YearListOfAnotherYearOrNoneIsLeftAlone) {
    OpenYearList(1999);
    WriteLedger(tf.File(LedgerFileName(1999)), {MakeRecord(1999, 5, 5, "x", "y", 1, 2)});  // not yet loaded
    EntryDialog* w = Open();
    FillRequired(w);
    w->Yea->setCurrentIndex(8);  // 1998
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(Ledger(1998).size(), 600u);
    EXPECT_EQ(View->Count(), 0);  // no reload for another year

    // Without a year list, Yes then cancel only closes.
    delete View.data();
    Ini().Inpt.InputAgainMessage = 1;
    EntryDialog* again = Open();
    QPointer<EntryDialog> alive(again);
    FillRequired(again);
    dialogs.messageAnswers = {MsgResult::Yes};
    QTest::mouseClick(again->BitBtn1, Qt::LeftButton);
    QTest::mouseClick(again->BitBtn2, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(Ledger(1999).size(), 1200u);
}

TEST_F(InptTest, CorrectionWritesTheSamePositionOfTheSameFile) {
    Ini().Inpt.InputAgainMessage = 1;  // never asked in a correction
    Ini().Inpt.DefaultCursorPosition = 1;
    const std::string path = tf.File(LedgerFileName(1999));
    const ResultRecord a = MakeRecord(1999, 1, 3, "駅前ホール", "海物語", 1000, 0);
    ResultRecord b = MakeRecord(1999, 2, 4, "Alpha", "Beta", 3000, 8000, "新装開店");
    b.Weekday = 6;  // as stored, not recomputed
    b.BigCount = 4;
    SetFieldText(b.MemoLines[0], sjis::S("一行目"));
    SetFieldText(b.MemoLines[1], sjis::S("二行目"));
    const ResultRecord c = MakeRecord(1999, 3, 5, "Alpha", "Beta", 0, 0);
    WriteLedger(path, {a, b, c});
    OpenYearList(1999);
    EntryDialog* w = Open(1, 1999);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("成績の修正"));
    EXPECT_FALSE(w->Yea->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->Mon);
    EXPECT_EQ(w->Yea->currentText(), QStringLiteral("1999"));
    EXPECT_EQ(w->Day->currentText(), QStringLiteral("04"));
    EXPECT_EQ(w->Week->currentText(), QStringLiteral("土曜日"));
    EXPECT_EQ(w->Shop->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(w->Even->currentText(), QStringLiteral("新装開店"));
    EXPECT_EQ(Caption(w->Inco), QStringLiteral("   5000"));
    EXPECT_EQ(w->Big->currentText(), QStringLiteral("04"));
    EXPECT_EQ(w->MemoLines(), (QStringList{QStringLiteral("一行目"), QStringLiteral("二行目")}));

    w->Real->setText(QStringLiteral("9000"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());
    ResultRecord expected = b;
    expected.Exchange = 9000;
    expected.Balance = 6000;
    EXPECT_EQ(ReadAll(path), RecordBytes(a) + RecordBytes(expected) + RecordBytes(c));
    EXPECT_EQ(View->Count(), 3);
    EXPECT_EQ(View->Records()[1].Exchange, 9000);
}

TEST_F(InptTest, UnreadableRecordIsReportedAndNeverWritten) {
    const std::string path = tf.File(LedgerFileName(1999));
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2)});
    const std::string before = ReadAll(path);
    QPointer<EntryDialog> alive(new EntryDialog);
    alive->RecordIndex = 4;
    alive->RecordYear = 1999;
    alive->show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Error);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(InptTest, CorrectionOfARecordGoneMeanwhileDoesNotAppend) {
    const std::string path = tf.File(LedgerFileName(1999));
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2), MakeRecord(1999, 1, 4, "Alpha", "Beta", 1, 2)});
    EntryDialog* w = Open(1, 1999);
    WriteLedger(path, {MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2)});  // shrank behind the window's back
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              QStringLiteral("成績データのファイルが他で変更されているため修正できません。一覧表を読み直しますか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(FileIo::FileSize(path), 600u);
}

// Another copy of the program changed the record since the window read it: the
// correction writes nothing, and on Yes the year list shows the file as it is.
TEST_F(InptTest, CorrectionOfARecordChangedElsewhereWritesNothing) {
    const std::string path = tf.File(LedgerFileName(1999));
    const ResultRecord a = MakeRecord(1999, 1, 3, "Alpha", "Beta", 1, 2);
    const ResultRecord b = MakeRecord(1999, 1, 4, "Alpha", "Beta", 3, 4);
    WriteLedger(path, {a, b});
    OpenYearList(1999);
    QPointer<EntryDialog> w = Open(1, 1999);
    const ResultRecord elsewhere = MakeRecord(1999, 1, 4, "Alpha", "Beta", 3, 99);
    WriteLedger(path, {a, elsewhere});
    w->Real->setText(QStringLiteral("9000"));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【確認】"));
    EXPECT_EQ(dialogs.messages[0].icon, MsgIcon::Question);
    EXPECT_EQ(ReadAll(path), RecordBytes(a) + RecordBytes(elsewhere)) << "the other copy's change stays";
    EXPECT_EQ(View->Records()[1].Exchange, 99) << "the list was read again";
    QApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible()) << "the window closed";
}

TEST_F(InptTest, WriteFailureKeepsTheWindowAndItsContent) {
    std::filesystem::create_directory(tf.File(LedgerFileName(1999)));  // cannot be written as a file
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    Type(w->Real, QStringLiteral("5"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("成績データのファイル書き込みができません"));
    QApplication::processEvents();
    ASSERT_TRUE(alive);
    EXPECT_EQ(w->Real->text(), QStringLiteral("05"));
    EXPECT_EQ(w->Shop->currentIndex(), 0);
}

TEST_F(InptTest, TextFieldsAreLimitedInBytes) {
    EntryDialog* w = Open();
    w->PC->setCurrentWidget(w->TS3);
    w->Numb->setFocus();
    TypeText(w->Numb, QString(20, QChar(0x30A2)));  // ア: two bytes each
    EXPECT_EQ(w->Numb->text(), QString(15, QChar(0x30A2)));
    w->Memo->setFocus();
    TypeText(w->Memo, QString(70, QChar(0x30A2)));
    // Two wrapped lines of 29 double-byte characters: 116 bytes, each line
    // within its 59-byte field, and typing is not stopped early.
    EXPECT_EQ(w->MemoLines(), (QStringList{QString(29, QChar(0x30A2)), QString(29, QChar(0x30A2))}));
    w->Memo->clear();
    TypeText(w->Memo, QString(130, QLatin1Char('z')));
    EXPECT_EQ(w->MemoLines(), (QStringList{QString(59, QLatin1Char('z')), QString(57, QLatin1Char('z'))}));
}

TEST_F(InptTest, TextShiftJisCannotHoldIsRefused) {
    EntryDialog* w = Open();
    FillRequired(w);
    w->Numb->setText(QStringLiteral("한국"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【操作エラー】"));
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(InptTest, EnterWalksThePagesAndTheMemoKeepsTwoLines) {
    EntryDialog* w = Open();
    w->Yea->setFocus();
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), w->Mon);
    w->Real->setFocus();
    Enter();
    EXPECT_EQ(w->PC->currentWidget(), w->TS2);  // the event box is skipped
    EXPECT_EQ(QApplication::focusWidget(), w->HH1);
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), w->MM1);
    w->Sng->setFocus();
    Enter();
    EXPECT_EQ(w->PC->currentWidget(), w->TS3);
    EXPECT_EQ(QApplication::focusWidget(), w->Numb);

    w->Memo->setFocus();
    QTest::keyClicks(w->Memo, QStringLiteral("a"));
    Enter();
    QTest::keyClicks(w->Memo, QStringLiteral("b"));
    Enter();  // a third line: dropped
    QTest::keyClicks(w->Memo, QStringLiteral("c"));
    EXPECT_EQ(w->Memo->toPlainText(), QStringLiteral("a\nbc"));
    // Wrapping into a third line is taken back as well.
    QTest::keyClicks(w->Memo, QString(70, QLatin1Char('x')));
    const QStringList lines = w->MemoLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("a"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("bc")));
    EXPECT_LE(lines[1].size(), 59);
    // What the memo shows is what is stored.
    FillRequired(w);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    const std::optional<ResultRecord> read = Store().ReadRecord(tf.File(LedgerFileName(1999)), 0);
    ASSERT_TRUE(read);
    const ResultRecord& saved = *read;
    EXPECT_EQ(FieldText(saved.MemoLines[0]), "a");
    EXPECT_EQ(QString::fromLatin1(FieldText(saved.MemoLines[1])), lines[1]);
}

TEST_F(InptTest, EscapeClosesWithoutWritingOrReloading) {
    OpenYearList(1999);
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    FillRequired(w);
    QTest::keyClick(w->Inve, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(std::filesystem::exists(tf.File(LedgerFileName(1999))));
}

TEST_F(InptTest, ADayEnteredByKeyboardAlone) {
    Ini().Inpt.DefaultCursorPosition = 4;
    EntryDialog* w = Open();
    QPointer<EntryDialog> alive(w);
    auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    ASSERT_EQ(QApplication::focusWidget(), w->Shop);
    key(Qt::Key_Down);  // 駅前ホール
    key(Qt::Key_Return);
    key(Qt::Key_Down);  // 海物語
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->Inve);
    key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10000"));
    key(Qt::Key_Return);
    key(Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("25000"));
    key(Qt::Key_Return);  // page 2
    ASSERT_EQ(QApplication::focusWidget(), w->HH1);
    for (int i = 0; i < 10; ++i) key(Qt::Key_Down);  // 10 o'clock
    for (int i = 0; i < 10; ++i) key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->Sng);
    key(Qt::Key_Return);  // page 3
    for (int i = 0; i < 4; ++i) key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w->BitBtn3);
    key(Qt::Key_Return);  // お任せ: 15000
    EXPECT_EQ(w->Hyou->currentText(), QStringLiteral("ゆるしてやるか"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Memo);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("good"));
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->BitBtn1);
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs.messages.empty());
    QApplication::processEvents();
    EXPECT_FALSE(alive);
    const std::optional<ResultRecord> read = Store().ReadRecord(tf.File(LedgerFileName(1999)), 0);
    ASSERT_TRUE(read);
    const ResultRecord& saved = *read;
    EXPECT_EQ(FieldText(saved.ShopName), sjis::S("駅前ホール"));
    EXPECT_EQ(saved.Balance, 15000);
    EXPECT_EQ(saved.StartHour, 10);
    EXPECT_EQ(saved.Evaluation, 4);
    EXPECT_EQ(FieldText(saved.MemoLines[0]), "good");
}

TEST_F(InptTest, PagesLookLikeTheirLayout) {
    const char* dir = std::getenv("SOLBECK_GRAB_DIR");
    if (!dir) GTEST_SKIP() << "set SOLBECK_GRAB_DIR to write the pictures";
    EntryDialog* w = Open();
    FillRequired(w);
    w->Inve->setText(QStringLiteral("5000"));
    w->Real->setText(QStringLiteral("12000"));
    w->Memo->setPlainText(QStringLiteral("メモの一行目\n二行目"));
    const QWidget* pages[] = {w->TS1, w->TS2, w->TS3};
    for (int i = 0; i < 3; ++i) {
        w->PC->setCurrentIndex(i);
        QApplication::processEvents();
        w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/inpt%1.png").arg(i + 1));
        EXPECT_EQ(w->PC->currentWidget(), pages[i]);
    }
}

}  // namespace
