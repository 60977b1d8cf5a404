// 「Excel書き出し」 from the frame's tree, and the workbook read back by
// 「CSV読み込み」 and by a drop on the main window.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <string>
#include <vector>

#include "core/csv/VisitCsv.h"
#include "core/csv/WorkbookReader.h"
#include "support/FullYear.h"
#include "ui/backup/FrameFixture.h"

using namespace solbeck;

namespace {

std::string LedgerBytes(const std::vector<ResultRecord>& records) {
    return std::string(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(ResultRecord));
}

class WorkbookCommandsTest : public FrameFixture {
protected:
    const std::string ledger = tmp.File("1999度成績.TLR");
};

}  // namespace

TEST_F(WorkbookCommandsTest, TheExportedYearComesBackThroughTheImportAndADrop) {
    const std::vector<ResultRecord> visits = DatedYear(1999, 6);  // an import takes the weekday from the date
    WriteLedger(ledger, visits);
    Start();
    ASSERT_TRUE(YearList());
    YearList()->sortByColumn(4);  // the workbook is in file order whatever the sort
    const std::string book = tmp.File("1999.xlsx");
    dialogs.saveAnswers.push_back(QString::fromStdString(book));
    Click(QStringLiteral("Excel書き出し"));

    ASSERT_EQ(dialogs.saves.size(), 1u);
    EXPECT_EQ(dialogs.saves[0].fileName, QStringLiteral("1999度成績.xlsx"));
    EXPECT_EQ(dialogs.saves[0].filter, QStringLiteral("Excelブック (*.xlsx)|*.xlsx|全てのﾌｧｲﾙ(*.*)|*.*"));
    EXPECT_EQ(dialogs.saves[0].defaultExt, QStringLiteral("xlsx"));
    EXPECT_TRUE(dialogs.saves[0].overwritePrompt);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::string bytes = ReadAll(book);
    csv::WorkbookRows rows(bytes);
    csv::Row row;
    ASSERT_TRUE(rows.Next(row));
    for (const ResultRecord& visit : visits) {
        ASSERT_TRUE(rows.Next(row));
        EXPECT_EQ(row.Fields, csv::VisitFields(visit));
    }
    EXPECT_FALSE(rows.Next(row));

    // Four visits gone from the ledger come back from the workbook, after the question.
    WriteLedger(ledger, {visits[0], visits[1]});
    dialogs.openAnswers.push_back(QString::fromStdString(book));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    Click(QStringLiteral("CSV読み込み"));
    ASSERT_EQ(dialogs.opens.size(), 1u);
    EXPECT_TRUE(dialogs.opens[0].filter.contains(QStringLiteral("*.xlsx")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("1999年に 4 件を追加します（重複: 2 件）。よろしいですか"));
    EXPECT_EQ(ReadAll(ledger), LedgerBytes({visits[0], visits[1], visits[2], visits[3], visits[4], visits[5]}));

    // Dropped on the frame, the same workbook adds nothing more.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(book))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main.get(), &drop);
    Flush();
    EXPECT_EQ(dialogs.messages.size(), 1u) << "nothing to add: no question";
    EXPECT_EQ(ReadAll(ledger), LedgerBytes(visits));
}
