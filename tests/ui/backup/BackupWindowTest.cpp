// The window of the kept versions: what it lists, restoring one after the
// question, and how the frame opens it and reloads the year list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "core/storage/ProgramFiles.h"
#include "ui/backup/BackupWindow.h"
#include "ui/options/OptionsDialog.h"
#include "support/TempFolder.h"
#include "ui/backup/FrameFixture.h"

using namespace solbeck;

namespace {

// Builds a local time from date and clock fields; the fourth date field is always 0 here.
clock_seam::LocalTime At(int year, int month, int day, int hour, int minute, int second) {
    return {{year, month, day, 0}, hour, minute, second};
}

// Writes bytes as the data folder's file, then keeps a version of it
// stamped at moment, made for reason.
void WriteAndKeep(const TempFolder& folder, const std::string& file, const std::string& bytes,
                  const clock_seam::LocalTime& moment,
                  backup::VersionReason reason = backup::VersionReason::Unknown) {
    // The clock stays fixed at moment after this returns; the fixture's SetUp and TearDown set and
    // reset it. The ASSERT ends only this helper, not the calling test.
    WriteAll(folder.File(file), bytes);
    clock_seam::SetFixedNow(moment);
    const backup::Result kept = backup::KeepVersion(folder.Path(), file, reason);
    ASSERT_TRUE(kept.Ok) << kept.Message;
}

// One list row as text: file, time, reason, visits and size. The defaulted == and the << below let
// EXPECT_EQ compare whole rows and print them on a mismatch.
struct ShownRow {
    std::string file, time, reason, visits, size;
    bool operator==(const ShownRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ShownRow& r) {
    return out << r.file << " | " << r.time << " | " << r.reason << " | " << r.visits << " | " << r.size;
}

// Reads the five text columns of each top-level item of the version list, in order.
std::vector<ShownRow> rows(const BackupWindow& w) {
    std::vector<ShownRow> rows;
    auto* list = w.findChild<QTreeWidget*>(QStringLiteral("versionList"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows.push_back({item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString(),
                        item->text(3).toStdString(), item->text(4).toStdString()});
    }
    return rows;
}

class BackupWindowTest : public ::testing::Test {
protected:
    // Every test starts at the same fixed moment, so stamps and the order of versions do not
    // depend on the real clock.
    void SetUp() override { clock_seam::SetFixedNow(At(2026, 12, 16, 18, 52, 54)); }
    void TearDown() override {
        // The window is destroyed while the clock is still fixed; std::nullopt then lets the clock
        // run freely again.
        window.reset();
        clock_seam::SetFixedNow(std::nullopt);
    }
    // Builds a new window for the ledger in the temporary folder; any window kept before is
    // deleted by the reset.
    BackupWindow& Open(const std::string& ledger = "1999度成績.TLR") {
        window = std::make_unique<BackupWindow>(program.context, tmp.File(ledger));
        window->show();
        QApplication::processEvents();
        return *window;
    }
    QTreeWidget* List() const { return window->findChild<QTreeWidget*>(QStringLiteral("versionList")); }
    QPushButton* RestoreButton() const { return window->findChild<QPushButton*>(QStringLiteral("restoreButton")); }
    QComboBox* YearChooser() const { return window->findChild<QComboBox*>(QStringLiteral("yearChooser")); }
    void Choose(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the signal is emitted by hand to act like one.
    void ChooseYear(const QString& text) {
        const int at = YearChooser()->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        YearChooser()->setCurrentIndex(at);
        emit YearChooser()->activated(at);
    }
    // Reads the versions on disk, independently of what the window shows.
    std::vector<backup::VersionInfo> Versions(const std::string& file) const {
        return backup::ListVersions(tmp.Path(), file);
    }

    // Members are built in this order, so tmp already exists when program takes its path; window
    // is declared last and so is destroyed first.
    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    std::unique_ptr<BackupWindow> window;
};

// Each kept ledger shows one visit per 600 bytes, so 600, 1200 and 1800 bytes show as 1, 2 and 3
// 件, and the sizes tell the versions apart.
const std::string kOld(600, 'a');     // the ledger as it was first
const std::string kNewer(1200, 'b');  // and after a change
const std::string kNow(1800, 'c');    // as it is now

// A ledger with two versions of the same second, a name list with one and a
// ledger of another year, each made for its own reason.
void MakeHistory(const TempFolder& tmp) {
    using backup::VersionReason;
    // Both ledger versions share a second; the later one is listed with "-1" after its time.
    WriteAndKeep(tmp, "1999度成績.TLR", kOld, At(2026, 12, 16, 18, 52, 54), VersionReason::Deletion);
    WriteAndKeep(tmp, "1999度成績.TLR", kNewer, At(2026, 12, 16, 18, 52, 54), VersionReason::Correction);
    WriteAll(tmp.File("1999度成績.TLR"), kNow);
    // 駅前 is 6 bytes in UTF-8 and the line end 2 more, hence the "8 バイト" in the list.
    WriteAndKeep(tmp, "店名.TBL", "駅前\r\n", At(2027, 1, 2, 9, 0, 0), VersionReason::NameList);
    // 600 + 4 bytes: one whole visit plus 4 bytes left over, shown as "1 件＋半端 4 バイト".
    WriteAndKeep(tmp, "2000度成績.TLR", kOld + "torn", At(2027, 1, 3, 10, 0, 0), VersionReason::Import);
}

}  // namespace

TEST_F(BackupWindowTest, ListsVersionsNewestFirstAcrossFilesWithReasonAndVisits) {
    MakeHistory(tmp);
    // Made with the default reason, which the list shows as "―".
    WriteAndKeep(tmp, "イベント.TBL", std::string(1234567, 'e'), At(2027, 2, 3, 4, 5, 6));
    // An earlier build's version: no reason, older than every numbered one.
    WriteAll(tmp.File("バックアップ/1999度成績.TLR.20991216-185254"), kNewer + kOld);
    BackupWindow& w = Open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("バックアップの奴"));
    EXPECT_EQ(YearChooser()->currentText(), QStringLiteral("1999年")) << "the ledger's year";
    // Under 1999 the list holds the name lists and the 1999 ledger's versions, newest first; the
    // 2000 ledger's version is left out.
    EXPECT_EQ(rows(w), (std::vector<ShownRow>{
                           {"イベント.TBL", "2027/02/03 04:05:06", "―", "", "1,234,567 バイト"},
                           {"店名.TBL", "2027/01/02 09:00:00", "名前の保存", "", "8 バイト"},
                           {"1999度成績.TLR", "2026/12/16 18:52:54-1", "修正", "2 件", "1,200 バイト"},
                           {"1999度成績.TLR", "2026/12/16 18:52:54", "削除", "1 件", "600 バイト"},
                           {"1999度成績.TLR", "2099/12/16 18:52:54", "―", "3 件", "1,800 バイト"},
                       }));
    EXPECT_TRUE(List()->isVisible());
    EXPECT_FALSE(w.findChild<QLabel*>(QStringLiteral("emptyLabel"))->isVisible());
    // The newest row is chosen at once, so the restore button starts enabled.
    EXPECT_EQ(List()->currentItem(), List()->topLevelItem(0)) << "the newest is chosen";
    EXPECT_TRUE(RestoreButton()->isEnabled());

    // Every year: the other year's ledger among them, in the order made.
    QStringList years;
    for (int i = 0; i < YearChooser()->count(); ++i) years << YearChooser()->itemText(i);
    EXPECT_EQ(years, (QStringList{QStringLiteral("すべての年"), QStringLiteral("2000年"), QStringLiteral("1999年")}));
    ChooseYear(QStringLiteral("すべての年"));
    // Every year adds the 2000 version to the five rows.
    ASSERT_EQ(rows(w).size(), 6u);
    // Sorted by time, the 2000 version (2027/01/03) falls between イベント.TBL (2027/02/03) and 店名.TBL
    // (2027/01/02).
    EXPECT_EQ(rows(w)[1], (ShownRow{"2000度成績.TLR", "2027/01/03 10:00:00", "CSV読み込み", "1 件＋半端 4 バイト",
                                    "604 バイト"}));
    EXPECT_EQ(rows(w)[2].file, "店名.TBL");

    // Another year's ledger: its own versions and the same name lists.
    ChooseYear(QStringLiteral("1999年"));
    // setLedger moves the chooser to the new ledger's year even after 1999 was chosen by hand; the
    // three rows are the two name lists and the 2000 version.
    w.setLedger(tmp.File("2000度成績.TLR"));
    EXPECT_EQ(YearChooser()->currentText(), QStringLiteral("2000年"));
    ASSERT_EQ(rows(w).size(), 3u);
    EXPECT_EQ(rows(w)[1].file, "2000度成績.TLR");
}

// The question before a restore counts what the current ledger would lose.
TEST_F(BackupWindowTest, TheQuestionCountsTheVisitsTheCurrentFileWouldLose) {
    // The kept version holds a and b, and the current file holds a, a corrected b, c and d. Going
    // back loses c and d, the 2 entered after, and the 1 changed content of b.
    const ResultRecord a = MakeRecord(1999, 3, 1, "駅前", "海", 1000, 4000);
    const ResultRecord b = MakeRecord(1999, 3, 2, "駅前", "海", 2000, 0);
    ResultRecord corrected = b;
    corrected.Exchange = 500;
    const ResultRecord c = MakeRecord(1999, 3, 5, "港", "北斗", 3000, 0);
    const ResultRecord d = MakeRecord(1999, 3, 6, "港", "北斗", 3000, 9000);
    WriteLedger(tmp.File("1999度成績.TLR"), {a, b});
    clock_seam::SetFixedNow(At(2026, 12, 16, 18, 52, 54));
    ASSERT_TRUE(backup::KeepVersion(tmp.Path(), "1999度成績.TLR", backup::VersionReason::Deletion).Ok);
    WriteLedger(tmp.File("1999度成績.TLR"), {a, corrected, c, d});
    Open();
    // いいえ is queued, so the question is asked but nothing is restored.
    dialogs.messageAnswers.push_back(MsgResult::No);
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString question = dialogs.messages[0].text;
    EXPECT_TRUE(question.contains(QStringLiteral("（2 件）に戻します"))) << question.toStdString();
    EXPECT_TRUE(question.contains(
        QStringLiteral("この版に戻すと、この版のあとに入力した 2 件と、修正した 1 件の今の内容が今のファイルから消えます"
                       "（今のファイルはバックアップに残ります）")))
        << question.toStdString();

    // Nothing lost: it says so, and what comes back.
    WriteLedger(tmp.File("1999度成績.TLR"), {a});
    dialogs.messageAnswers.push_back(MsgResult::No);
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("今のファイルから消える記録はありません")))
        << dialogs.messages[1].text.toStdString();
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("今のファイルにない 1 件が戻ります")))
        << dialogs.messages[1].text.toStdString();
    // A file holding only a is 600 bytes, so its size shows the いいえ left it untouched.
    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")).size(), 600u) << "いいえ changed nothing";
}

// Enter on 閉じる closes without a question, as Esc does anywhere.
TEST_F(BackupWindowTest, EnterOnCloseAndEscCloseOnly) {
    MakeHistory(tmp);
    // Enter on 閉じる first, then Esc on the list; each pass opens a fresh window.
    for (const bool escape : {false, true}) {
        BackupWindow& w = Open();
        QPointer<BackupWindow> alive(&w);
        auto* close = w.findChild<QPushButton*>(QStringLiteral("closeButton"));
        QWidget* target = escape ? static_cast<QWidget*>(List()) : close;
        (void)window.release();  // deleted on close
        // The window is made active and the target focused so that the key reaches it.
        QApplication::setActiveWindow(&w);
        target->setFocus();
        QTest::keyClick(target, escape ? Qt::Key_Escape : Qt::Key_Return);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_FALSE(alive) << (escape ? "Esc" : "Enter on 閉じる");
        EXPECT_TRUE(dialogs.messages.empty());
        // Closing must leave the ledger as it is now.
        EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kNow);
    }
}

TEST_F(BackupWindowTest, WithoutVersionsItSaysSoAndCannotRestore) {
    WriteAll(tmp.File("1999度成績.TLR"), kNow);
    BackupWindow& w = Open();
    auto* empty = w.findChild<QLabel*>(QStringLiteral("emptyLabel"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("バックアップはまだありません"));
    EXPECT_FALSE(List()->isVisible());
    EXPECT_FALSE(RestoreButton()->isEnabled());
    // A click on the disabled button does nothing, so no question appears.
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(BackupWindowTest, YesPutsTheChosenVersionBackAndKeepsTheReplacedFile) {
    MakeHistory(tmp);
    // The restore happens at this moment, and the version kept of the replaced file is stamped
    // with it.
    clock_seam::SetFixedNow(At(2027, 3, 1, 12, 0, 0));
    BackupWindow& w = Open();
    QSignalSpy restored(&w, &BackupWindow::versionRestored);
    // Under 1999 the rows are 店名.TBL, the 1200-byte version and the 600-byte version, so row 2 is
    // the last.
    Choose(2);  // the 600-byte version
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);

    ASSERT_EQ(dialogs.messages.size(), 1u);
    const auto& question = dialogs.messages[0];
    EXPECT_EQ(question.buttons, MsgButtons::YesNo);
    EXPECT_TRUE(question.text.contains(QStringLiteral("1999度成績.TLR"))) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("2026/12/16 18:52:54"))) << question.text.toStdString();
    EXPECT_TRUE(question.text.contains(QStringLiteral("この版のあとに入力した 3 件が今のファイルから消えます")))
        << question.text.toStdString();

    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kOld);
    const auto versions = Versions("1999度成績.TLR");
    // The two earlier versions plus the replaced file.
    ASSERT_EQ(versions.size(), 3u);
    // Numbers run across all files in the folder: MakeHistory's four versions take 1 to 4, so the
    // next is 000005.
    EXPECT_EQ(versions[0].FileName.rfind("1999度成績.TLR.000005.", 0), 0u) << versions[0].FileName;
    EXPECT_EQ(ReadAll(versions[0].Path), kNow) << "the replaced file became a version";
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0][0].toString(), QString::fromStdString(tmp.File("1999度成績.TLR")));
    // The replaced 1800-byte file now heads the list, with the reason 復元.
    EXPECT_EQ(rows(w)[0], (ShownRow{"1999度成績.TLR", "2027/03/01 12:00:00", "復元", "3 件", "1,800 バイト"}))
        << "list refreshed";
    // The choice stays on the same version although its row has moved down by one.
    EXPECT_EQ(List()->currentItem()->text(1), QStringLiteral("2026/12/16 18:52:54")) << "the choice stays";

    // The restore is undone the same way.
    Choose(0);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);
    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kNow);
}

TEST_F(BackupWindowTest, NoOrANameListRestoreTouchOnlyWhatWasChosen) {
    MakeHistory(tmp);
    // The current name list differs from its kept version, so a restore shows up in the file's
    // bytes.
    WriteAll(tmp.File("店名.TBL"), "駅前\r\n北口\r\n");
    BackupWindow& w = Open();
    QSignalSpy restored(&w, &BackupWindow::versionRestored);
    const auto before = Versions("1999度成績.TLR");

    // Enter on the list asks too; "いいえ" changes nothing.
    List()->setFocus();
    Choose(2);
    dialogs.messageAnswers.push_back(MsgResult::No);
    // The いいえ queued above answers the question Enter raises.
    QTest::keyClick(List(), Qt::Key_Return);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kNow);
    EXPECT_EQ(Versions("1999度成績.TLR").size(), before.size());
    EXPECT_EQ(restored.size(), 0);
    EXPECT_TRUE(w.isVisible()) << "Enter did not close the window";

    // A double click on a row: pressed, released, then the double click.
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    // Under 1999 the newest row is the 店名.TBL version from MakeHistory.
    const QPoint nameListRow = List()->visualItemRect(List()->topLevelItem(0)).center();
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, nameListRow);
    EXPECT_EQ(dialogs.messages.size(), 1u) << "one click only chooses";
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, nameListRow);
    // Only the name list is put back; the ledger keeps kNow.
    EXPECT_EQ(ReadAll(tmp.File("店名.TBL")), "駅前\r\n");
    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kNow);
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0][0].toString(), QString::fromStdString(tmp.File("店名.TBL")));
}

TEST_F(BackupWindowTest, AFailedRestoreIsReportedAndChangesNothing) {
    MakeHistory(tmp);
    BackupWindow& w = Open();
    QSignalSpy restored(&w, &BackupWindow::versionRestored);
    Choose(2);
    // The version goes after the list was read.
    std::filesystem::remove(Versions("1999度成績.TLR")[1].Path);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(RestoreButton(), Qt::LeftButton);

    // Two messages: the question, then the error report.
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_EQ(dialogs.messages[1].icon, MsgIcon::Error);
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("1999度成績.TLR.000001.")))
        << dialogs.messages[1].text.toStdString();
    EXPECT_EQ(ReadAll(tmp.File("1999度成績.TLR")), kNow);
    EXPECT_EQ(restored.size(), 0);
    // After the failure the list is read again and shows only the name list and the remaining
    // ledger version.
    EXPECT_EQ(rows(w).size(), 2u) << "the list shows what is there now";
}

// ---- from the frame -----------------------------------------------------------

using BackupFrameTest = FrameFixture;

// Start(true) opens the frame without a year list, so the window takes this year's ledger without
// asking.
TEST_F(BackupFrameTest, TheTreeAndTheOptionsWindowOpenOneWindowForTheListsYear) {
    Start(/*withoutYearList=*/true);
    Click(QStringLiteral("バックアップ"));
    auto* w = Child<BackupWindow>("backupWindow");
    ASSERT_TRUE(w);
    EXPECT_EQ(main->activeChild(), w);
    EXPECT_EQ(w->ledgerPath(), tmp.File("1999度成績.TLR")) << "no year list: this year's ledger";
    EXPECT_TRUE(dialogs.opens.empty()) << "no year is asked for";

    // A year list of 1998 open: its ledger, in the same window.
    WriteLedger(tmp.File("1998度成績.TLR"), {MakeRecord(1998, 3, 1, "駅前", "海", 1000, 4000)});
    // The queued answer picks the 1998 ledger when the year-list command asks which file to open.
    dialogs.openAnswers.push_back(QString::fromStdString(tmp.File("1998度成績.TLR")));
    Click(QStringLiteral("年間リスト"));
    Click(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    auto* options = Child<OptionsDialog>("optionsDialog");
    ASSERT_TRUE(options);
    // The backup button in the options dialog must reuse the open window and switch it to the year
    // list's ledger.
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("backupButton")), Qt::LeftButton);
    Flush();
    EXPECT_EQ(Child<BackupWindow>("backupWindow"), w);
    EXPECT_EQ(main->findChildren<BackupWindow*>().size(), 1);
    EXPECT_EQ(main->activeChild(), w);
    EXPECT_EQ(w->ledgerPath(), tmp.File("1998度成績.TLR"));
    // A shot of the frame is saved only when SOLBECK_SHOT_DIR is set.
    if (const char* dir = std::getenv("SOLBECK_SHOT_DIR")) main->grab().save(QString::fromUtf8(dir) + "/frame.png");
}

TEST_F(BackupFrameTest, RestoringTheOpenListsLedgerReloadsTheList) {
    const std::vector<ResultRecord> two = {MakeRecord(1999, 3, 1, "駅前", "海", 1000, 4000),
                                           MakeRecord(1999, 3, 2, "駅前", "海", 2000, 0)};
    WriteLedger(tmp.File("1999度成績.TLR"), two);
    // The kept version holds both visits, while the current ledger is cut down to one below.
    clock_seam::SetFixedNow(At(2026, 1, 1, 0, 0, 0));
    ASSERT_TRUE(backup::KeepVersion(tmp.Path(), "1999度成績.TLR").Ok);
    WriteLedger(tmp.File("1999度成績.TLR"), {two[0]});
    Start();
    ASSERT_TRUE(YearList());
    ASSERT_EQ(YearList()->count(), 1);

    Click(QStringLiteral("バックアップ"));
    auto* w = Child<BackupWindow>("backupWindow");
    ASSERT_TRUE(w);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("restoreButton")), Qt::LeftButton);
    Flush();
    // After the restore the open year list is read again and shows both visits.
    EXPECT_EQ(YearList()->count(), 2) << "the list shows the restored ledger";
}

TEST_F(BackupWindowTest, LooksWhole) {
    MakeHistory(tmp);
    BackupWindow& w = Open();
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < List()->topLevelItemCount(); ++row) {
            const QString text = List()->topLevelItem(row)->text(column);
            // Each column must be at least as wide as the text of every cell in it, as measured by
            // the list's font.
            EXPECT_GE(List()->columnWidth(column), List()->fontMetrics().horizontalAdvance(text))
                << text.toStdString();
        }
    if (const char* dir = std::getenv("SOLBECK_SHOT_DIR")) w.grab().save(QString::fromUtf8(dir) + "/backup.png");
}

// In the child area of a maximised frame on an 800 x 600 screen the window
// lies whole, every column readable without scrolling sideways.
TEST_F(BackupFrameTest, FitsTheChildAreaOfAnEightHundredBySixHundredScreen) {
    MakeHistory(tmp);
    // An extra Undo version adds one more row to fit.
    WriteAndKeep(tmp, "1999度成績.TLR", kNow + "xyz", At(2027, 3, 1, 12, 0, 0), backup::VersionReason::Undo);
    // The screen size is set before Start so that the frame is laid out for an 800 x 600 screen.
    MainWindow::setScreenSizeForTests(QSize(800, 600));
    Start(/*withoutYearList=*/true);
    main->setWindowState(Qt::WindowNoState);
    main->setGeometry(QRect(0, 0, 800, 570));
    Flush();
    Click(QStringLiteral("バックアップ"));
    auto* w = Child<BackupWindow>("backupWindow");
    ASSERT_TRUE(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    ASSERT_TRUE(sub);
    // The viewport rectangle and the subwindow's geometry share the viewport's coordinates, so
    // contains means the whole subwindow is visible.
    const QRect area = main->childArea()->viewport()->rect();
    EXPECT_TRUE(area.contains(sub->geometry())) << sub->width() << "x" << sub->height() << " in " << area.width()
                                                << "x" << area.height();
    EXPECT_FALSE(w->findChild<QScrollArea*>(QStringLiteral("scrollArea"))) << "whole, not scrolled";
    auto* list = w->findChild<QTreeWidget*>(QStringLiteral("versionList"));
    ASSERT_TRUE(list);
    int columns = 0;
    // The widths of all columns together must fit the list's viewport, so no sideways scrolling is
    // needed.
    for (int c = 0; c < list->columnCount(); ++c) columns += list->columnWidth(c);
    EXPECT_LE(columns, list->viewport()->width());
    if (const char* dir = std::getenv("SOLBECK_SHOT_DIR")) {
        sub->grab().save(QString::fromUtf8(dir) + "/backup-800.png");
        main->grab().save(QString::fromUtf8(dir) + "/backup-frame-800.png");
    }
}
