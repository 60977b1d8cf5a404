// 「CSV書き出し」 and 「CSV読み込み」 run from the frame's tree.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/backup/Versions.h"
#include "core/csv/CsvWriter.h"
#include "core/csv/VisitCsv.h"
#include "core/storage/Weekday.h"
#include "core/year/LoadedYear.h"
#include "ui/backup/ImportReportWindow.h"
#include "support/FullYear.h"
#include "ui/backup/FrameFixture.h"

using namespace solbeck;

namespace {

// The expected contents of a ledger file: the records' raw bytes laid end to end, in vector order.
// Comparing a file with this string checks every record and their order; an empty vector gives an
// empty string.
std::string LedgerBytes(const std::vector<ResultRecord>& records) {
    return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(ResultRecord));
}

// The CSV row of one visit, without the header.
std::string Row(const ResultRecord& visit) { return csv::VisitsCsv({visit}).substr(csv::VisitsCsv({}).size()); }

// The row with a date no calendar has.
std::string BadRow(const ResultRecord& visit) { return "1999-02-30" + Row(visit).substr(10); }

// Adds an import helper and access to the import report window on top of FrameFixture.
class CsvCommandsTest : public FrameFixture {
protected:
    // An empty result also means no report window is open yet; tests that expect none check Child
    // directly instead.
    QStringList ReportLines() const {
        QStringList lines;
        auto* w = Child<ImportReportWindow>("importReportWindow");
        if (!w) return lines;
        // The report's lines are read in list order, so index 0 is the first line shown.
        auto* list = w->findChild<QListWidget*>(QStringLiteral("reportList"));
        for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
        return lines;
    }
    // The open-dialog answer must be queued before the click, because the click is what shows the
    // dialog. Each call overwrites the same visits.csv, so a repeated import reads the newest
    // bytes.
    void Import(const std::string& csvBytes) {
        WriteAll(tmp.File("visits.csv"), csvBytes);
        dialogs.openAnswers.push_back(QString::fromStdString(tmp.File("visits.csv")));
        Click(QStringLiteral("CSV読み込み"));
    }
    ImportReportWindow* report() const { return Child<ImportReportWindow>("importReportWindow"); }
    // The 1999 ledger in the temporary folder, which the year list opened by Start shows.
    const std::string ledger = tmp.File("1999度成績.TLR");
};

}  // namespace

// The expected CSV is made by reading the ledger again from disk and writing it with the core
// writer, so the exported bytes must match that writer exactly, however the view is sorted.
TEST_F(CsvCommandsTest, ExportWritesTheOpenLedgerInFileOrderWhateverTheSort) {
    WriteLedger(ledger, FullYear(1999, 12));
    Start();
    ASSERT_TRUE(YearList());
    // Only the view is sorted; the file order of the records stays as written.
    YearList()->sortByColumn(4);
    const std::string out = tmp.File("成績.csv");
    // The save answer is queued before the click that opens the save dialog.
    dialogs.saveAnswers.push_back(QString::fromStdString(out));
    Click(QStringLiteral("CSV書き出し"));

    ASSERT_EQ(dialogs.saves.size(), 1u);
    const FileDialogSpec& spec = dialogs.saves[0];
    EXPECT_EQ(spec.fileName, QStringLiteral("1999度成績.csv"));
    EXPECT_EQ(spec.filter, QStringLiteral("CSVファイル (*.csv)|*.csv|全てのﾌｧｲﾙ(*.*)|*.*"));
    EXPECT_TRUE(spec.overwritePrompt);
    LoadedYear fresh;
    // Reading afresh keeps the view's sort out of the expected file.
    ASSERT_TRUE(ReadYear(fresh, program.context.store(), ledger));
    ASSERT_TRUE(csv::WriteLedgerCsv(tmp.File("expected.csv"), fresh));
    EXPECT_EQ(ReadAll(out), ReadAll(tmp.File("expected.csv")));
    EXPECT_TRUE(dialogs.messages.empty());

    // A file that cannot be written is reported by name.
    const std::string unwritable = tmp.File("no such folder/x.csv");
    // The folder in this path does not exist, so opening the file for writing fails.
    dialogs.saveAnswers.push_back(QString::fromStdString(unwritable));
    Click(QStringLiteral("CSV書き出し"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【ファイルＩ／Ｏエラー】"));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromStdString(unwritable)))
        << dialogs.messages[0].text.toStdString();
    // saves[1] is the dialog of the second click and is shown before that failed write, so its
    // folder comes from the first export into tmp. chopped(1) drops the last character of
    // tmp.Path() for the comparison.
    EXPECT_EQ(dialogs.saves[1].initialDir, QString::fromStdString(tmp.Path()).chopped(1))
        << "the next dialog opens where the last file went";
}

TEST_F(CsvCommandsTest, ExportWithoutAYearListAsksForOneAndStopsWhenCancelled) {
    // With the INI written by Start, no year list is open, so the export first has to ask for a
    // ledger.
    Start(/*withoutYearList=*/true);
    Click(QStringLiteral("CSV書き出し"));
    // No open answer is queued, so that dialog comes back empty and the save dialog never appears.
    EXPECT_EQ(dialogs.opens.size(), 1u);
    EXPECT_TRUE(dialogs.saves.empty());
}

TEST_F(CsvCommandsTest, BadRowsRefuseTheWholeFileAndTheReportListsEachByLine) {
    const std::vector<ResultRecord> visits = FullYear(1999, 4);
    WriteLedger(ledger, {visits[0]});
    Start();
    Import(csv::VisitsCsv({}) + Row(visits[1]) + BadRow(visits[2]) + Row(visits[3]) + BadRow(visits[1]));

    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_TRUE(dialogs.opens[0].filter.startsWith(QStringLiteral("CSVファイル・Excelブック (*.csv;*.xlsx)|*.csv;*.xlsx|")));
    // One bad row refuses the whole file, so there is nothing to add and no question is asked.
    EXPECT_TRUE(dialogs.messages.empty()) << "no question: nothing can be added";
    EXPECT_EQ(ReadAll(ledger), LedgerBytes({visits[0]}));
    // No backup folder appears, because nothing was written and so no version was kept.
    EXPECT_FALSE(std::filesystem::exists(tmp.File("バックアップ")));
    EXPECT_EQ(YearList()->count(), 1);

    auto* report = Child<ImportReportWindow>("importReportWindow");
    ASSERT_TRUE(report);
    // The report window is expected to become the frame's active child.
    EXPECT_EQ(main->activeChild(), report);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("CSV読み込みの奴"));
    const QStringList lines = ReportLines();
    EXPECT_EQ(lines.filter(QStringLiteral("3 行目: ")).size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("5 行目: ")).size(), 1) << lines.join('\n').toStdString();
    // Good rows are not listed, even when they stand among bad ones.
    EXPECT_TRUE(lines.filter(QStringLiteral("2 行目")).isEmpty());
    EXPECT_EQ(report->findChild<QLabel*>(QStringLiteral("outcomeLabel"))->text(),
              QStringLiteral("読み込めない行があります。台帳は何も変わっていません"));
}

TEST_F(CsvCommandsTest, AGoodFileIsAddedAfterTheQuestionAndTheOpenListReloads) {
    // Five visits of 1999: visits[0] and visits[1] start in the ledger, and visits[2] to visits[4]
    // are new.
    const std::vector<ResultRecord> visits = FullYear(1999, 5);
    ResultRecord nextYear = FullYear(2000, 1)[0];
    // Set to the weekday of its own date, so the bytes written to the 2000 ledger match this
    // record.
    nextYear.Weekday = static_cast<std::uint16_t>(WeekdayOf(2000, 1, 1));  // an added visit takes its date's
    WriteLedger(ledger, {visits[0], visits[1]});
    Start();
    ASSERT_EQ(YearList()->count(), 2);
    const std::string rows =
        csv::VisitsCsv({}) + Row(visits[1]) + Row(visits[2]) + Row(nextYear) + Row(visits[3]) + Row(visits[4]);

    // "いいえ": nothing is written and nothing is reported.
    dialogs.messageAnswers.push_back(MsgResult::No);
    Import(rows);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("1999年に 3 件、2000年に 1 件を追加します（重複: 1 件）。よろしいですか"));
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("【CSV読み込み】"));
    EXPECT_EQ(dialogs.messages[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ReadAll(ledger), LedgerBytes({visits[0], visits[1]}));
    // A No also leaves the other year's ledger uncreated.
    EXPECT_FALSE(std::filesystem::exists(tmp.File("2000度成績.TLR")));
    EXPECT_FALSE(Child<ImportReportWindow>("importReportWindow"));

    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Import(rows);
    // The three new visits are appended after the existing two in CSV order, so the file becomes
    // visits[0] to visits[4].
    EXPECT_EQ(ReadAll(ledger), LedgerBytes(visits));
    EXPECT_EQ(ReadAll(tmp.File("2000度成績.TLR")), LedgerBytes({nextYear}));
    EXPECT_EQ(YearList()->count(), 5) << "the open list shows the added visits";
    // Exactly one version of the 1999 ledger is kept, written before the change.
    EXPECT_EQ(backup::ListVersions(tmp.Path(), "1999度成績.TLR").size(), 1u) << "the ledger as it was is kept";
    const QStringList lines = ReportLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("1999度成績.TLR: 追加 3 件、重複 1 件"))) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("重複: 1 件"))) << lines.join('\n').toStdString();

    // The same file again: nothing to add, no question, just the report.
    Import(rows);
    // All five rows are duplicates now, so no third question is asked; the two messages are the
    // earlier No and Yes questions.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(ReadAll(ledger), LedgerBytes(visits));
    // The second report reuses the window that the earlier import opened.
    EXPECT_EQ(main->findChildren<ImportReportWindow*>().size(), 1) << "one report window, showing the last import";
    const QStringList again = ReportLines();
    EXPECT_TRUE(again.contains(QStringLiteral("重複: 5 件"))) << again.join('\n').toStdString();
    EXPECT_TRUE(again.filter(QStringLiteral("確認だけ")).isEmpty()) << again.join('\n').toStdString();
    // A picture of the report is saved only when the environment variable is set.
    if (const char* dir = std::getenv("SOLBECK_SHOT_DIR"))
        Child<ImportReportWindow>("importReportWindow")->grab().save(QString::fromUtf8(dir) + "/import.png");
}

TEST_F(CsvCommandsTest, AFileThatCannotBeReadIsReportedAndNothingChanges) {
    WriteLedger(ledger, FullYear(1999, 1));
    const std::string before = ReadAll(ledger);
    Start();
    // The answer is the temporary folder itself, which cannot be read as a CSV file.
    dialogs.openAnswers.push_back(QString::fromStdString(tmp.Path()));  // a folder
    Click(QStringLiteral("CSV読み込み"));
    // A read failure goes to the report window rather than to a message box.
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(ReadAll(ledger), before);
    const QStringList lines = ReportLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("【ファイルＩ／Ｏエラー】"))) << lines.join('\n').toStdString();
}

TEST_F(CsvCommandsTest, ACorrectedRowIsListedInTheQuestionAndCorrectsItsVisit) {
    std::vector<ResultRecord> visits = FullYear(1999, 3);
    // Gives the three visits distinct, nonzero identities (0x100, 0x101, 0x102), so each row can
    // be matched to its visit by identity.
    for (std::size_t i = 0; i < visits.size(); ++i) visits[i].VisitId = 0x100 + i;
    WriteLedger(ledger, visits);
    Start();
    // The spreadsheet's edit: one amount corrected, one visit added without an identity.
    std::vector<std::string> fields = csv::VisitFields(visits[1]);
    fields[static_cast<std::size_t>(csv::VisitColumn::Exchange)] = "4000";
    // The balance is kept equal to the new exchange minus the investment, so the row stays
    // consistent.
    fields[static_cast<std::size_t>(csv::VisitColumn::Balance)] = std::to_string(4000 - visits[1].Investment);
    ResultRecord added = FullYear(1999, 5)[4];
    std::vector<std::string> addedFields = csv::VisitFields(added);
    // The last field is emptied so that this row carries no identity and counts as a new visit.
    addedFields.back().clear();
    const std::string rows = csv::VisitsCsv({visits[0]}) + csv::Line(fields) + Row(visits[2]) + csv::Line(addedFields);

    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Import(rows);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const QString question = dialogs.messages[0].text;
    EXPECT_TRUE(question.startsWith(QStringLiteral("1999年に 1 件を追加し、1 件を修正します（重複: 2 件）。よろしいですか")))
        << question.toStdString();
    // The question names the corrected row by its line and date, and shows the exchange going from
    // the value stored in the ledger to the value in the CSV.
    EXPECT_TRUE(question.contains(QStringLiteral("3 行目 1999-02-08")) &&
                question.contains(QStringLiteral("換金額 3700 → 4000")))
        << question.toStdString();

    std::vector<ResultRecord> now;
    ASSERT_TRUE(program.context.store().ReadLedger(ledger, now));
    ASSERT_EQ(now.size(), 4u);
    // The corrected visit keeps its place and its identity.
    EXPECT_EQ(now[1].VisitId, visits[1].VisitId);
    EXPECT_EQ(now[1].Exchange, 4000);
    // The added visit is appended last and is given a nonzero identity on the way in.
    EXPECT_NE(now[3].VisitId, 0u);
    EXPECT_EQ(YearList()->count(), 4);
    EXPECT_EQ(report()->findChild<QLabel*>(QStringLiteral("outcomeLabel"))->text(),
              QStringLiteral("1 件を追加し、1 件を修正しました"));
    const QStringList lines = ReportLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("1999度成績.TLR: 追加 1 件、修正 1 件、重複 2 件"))) << lines.join('\n').toStdString();
}
