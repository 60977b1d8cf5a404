// The recommendation window as a user sees it: opened over a loaded year,
// grabbed and looked at.
#include "ui/advice/RecommendationWindow.h"
#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/platform/Sjis.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/CellGrid.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace solbeck;

namespace {

// The pixel counts compare colours exactly, so these must be the very values the window paints
// with; the green is (0, 128, 0), not full green.
const QColor kRedInk(255, 0, 0), kBlueInk(0, 0, 255), kGreenInk(0, 128, 0), kBlackInk(0, 0, 0),
    kPurpleInk(128, 0, 128);

// Each test gets a fresh temporary data folder with a shop list and a machine list; a shop missing
// from the list, such as 隣町, is used to check how the figures treat it.
class RecommendationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataStore& store = program.context.store();
        store.SaveNameList(tmp.File("店名.TBL"), {sjis::S("駅前"), sjis::S("本町"), sjis::S("港")});
        store.SaveNameList(tmp.File("台名.TBL"), {sjis::S("海"), sjis::S("山")});
    }
    // The QPointer goes null if the window has already deleted itself, as after Esc, and deleting
    // a null pointer does nothing, so this covers both cases.
    void TearDown() override { delete recommendation.data(); }

    // The ledger is written and opened before the window is built so that the window's figures
    // come from that year; show and processEvents finish layout and painting before any grab.
    RecommendationWindow* OpenOver(const std::vector<ResultRecord>& recs) {
        WriteLedger(tmp.File("2026度成績.TLR"), recs);
        program.document.open(tmp.File("2026度成績.TLR"));
        recommendation = new RecommendationWindow(program.context, program.document);
        recommendation->show();
        QApplication::processEvents();
        return recommendation;
    }

    static QImage Shot(QWidget* w, const char* name) { return pixels::Grab(w, name); }
    static int Ink(const QImage& img, const QRect& area, QColor want) { return pixels::CountInk(img, area, want); }
    static QRect CellArea(QWidget* window, CellGrid* grid, int col, int row) {
        return pixels::CellArea(window, grid, col, row);
    }
    // Maps the widget's top-left corner into window coordinates, so the rectangle can be used on a
    // shot of the whole window.
    static QRect Area(QWidget* window, QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

    TempFolder tmp;
    TestProgram program{tmp.Path()};
    // A QPointer, so the tests can see when the window has deleted itself.
    QPointer<RecommendationWindow> recommendation;
};

}  // namespace

TEST_F(RecommendationWindowTest, ShowsTheChoiceAndTheComment) {
    std::vector<ResultRecord> recs = {MakeRecord(2026, 3, 1, "駅前", "海", 10000, 15000),  // Sunday
                                      MakeRecord(2026, 3, 1, "駅前", "山", 3000, 3000),
                                      MakeRecord(2026, 3, 2, "本町", "海", 2000, 0),
                                      MakeRecord(2026, 3, 3, "隣町", "海", 1000, 90000)};  // not listed
    // The first 港 visit breaks even at 0 from 1000, a loss; the other nine turn 1000 into 1100, a
    // win of 100 each.
    for (int i = 0; i < 10; ++i) recs.push_back(MakeRecord(2026, 4, 4, "港", "海", 1000, i == 0 ? 0 : 1100));
    RecommendationWindow* w = OpenOver(recs);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("お勧めの奴"));
    EXPECT_EQ(w->size(), QSize(485, 349));
    EXPECT_EQ(w->helpContext(), 12);

    auto* countBox = w->findChild<LabelPanel*>("countBox");
    auto* rateBox = w->findChild<LabelPanel*>("rateBox");
    auto* commentBox = w->findChild<LabelPanel*>("commentBox");
    auto* commentLabel = w->findChild<LabelPanel*>("commentLabel");
    auto* summaryGrid = w->findChild<CellGrid*>("summaryGrid");
    auto* choiceGrid = w->findChild<CellGrid*>("choiceGrid");
    auto* closeButton = w->findChild<QPushButton*>("closeButton");
    ASSERT_TRUE(countBox && rateBox && commentBox && commentLabel && summaryGrid && choiceGrid && closeButton);
    // Captions are right-aligned in fixed widths: four characters for the count ("  14", "   0")
    // and five with one decimal for the rate (" 78.6", "  0.0").
    EXPECT_EQ(countBox->caption(), QStringLiteral("  14"));
    // Wins are 駅前/海 +5000, 隣町 +89000 and nine 港 visits; 駅前/山 at 3000 for 3000 is no win. 11 / 14 =
    // 78.57, shown as 78.6.
    EXPECT_EQ(rateBox->caption(), QStringLiteral(" 78.6"));  // 11 of 14: the unlisted shop counts here
    EXPECT_EQ(w->findChild<LabelPanel*>("rateLabel")->caption(), QStringLiteral("勝率"));
    EXPECT_EQ(countBox->width(), 45);
    EXPECT_EQ(summaryGrid->geometry(), QRect(8, 48, 468, 88));
    EXPECT_EQ(choiceGrid->geometry(), QRect(8, 152, 468, 109));
    EXPECT_EQ(choiceGrid->colWidth(0), 114);
    EXPECT_EQ(choiceGrid->colWidth(1), 348);
    EXPECT_EQ(choiceGrid->rowCount(), 5);
    EXPECT_EQ(choiceGrid->focusPolicy(), Qt::NoFocus);  // shows, takes no input
    EXPECT_EQ(commentLabel->geometry(), QRect(8, 276, 65, 25));
    EXPECT_EQ(commentLabel->caption(), QStringLiteral("一言"));
    EXPECT_EQ(commentBox->geometry(), QRect(72, 276, 405, 25));
    EXPECT_EQ(closeButton->geometry(), QRect(372, 316, 105, 25));
    EXPECT_EQ(closeButton->text(), QStringLiteral("閉じる"));

    // 駅前, 海, Sunday: one win of 5000. The year: 14 visits, +91,900 -> "勝ってるやん！" in blue.
    const Advice& a = w->figures();
    // The figures hold text converted through sjis::S, so expected strings are converted the same
    // way before comparing.
    EXPECT_EQ(a.Choice.RecommendedShop, sjis::S("駅前"));
    EXPECT_EQ(a.Choice.RecommendedWeekday, sjis::S("日曜日"));
    EXPECT_EQ(commentBox->caption(), QStringLiteral("勝ってるやん！"));

    QImage img = Shot(w, "syou");
    EXPECT_GT(Ink(img, CellArea(w, choiceGrid, 1, 0), kGreenInk), 10);  // "お勧めの奴"
    for (int row = 1; row <= 4; ++row) {
        // Rows 1 to 4 need a blue caption in column 0 and black text in column 1.
        EXPECT_GT(Ink(img, CellArea(w, choiceGrid, 0, row), kBlueInk), 10) << row;
        EXPECT_GT(Ink(img, CellArea(w, choiceGrid, 1, row), kBlackInk), 10) << row;
    }
    EXPECT_EQ(Ink(img, CellArea(w, choiceGrid, 0, 0), kBlackInk), 0);  // the empty heading
    // The current cell shows no highlight.
    QRect current = CellArea(w, choiceGrid, choiceGrid->col(), choiceGrid->row());
    // A pixel just inside the corner of the current cell must still be white.
    EXPECT_EQ(img.pixelColor(current.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_GT(Ink(img, Area(w, commentBox), kBlueInk), 10);
    EXPECT_EQ(Ink(img, Area(w, commentBox), kRedInk), 0);
    EXPECT_GT(Ink(img, Area(w, commentLabel), kPurpleInk), 10);

    // Esc closes the window and clears its reference.
    QTest::keyClick(w, Qt::Key_Escape);
    // The window is removed through a deferred delete, so posted deletes are flushed before the
    // QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(recommendation.isNull());
}

TEST_F(RecommendationWindowTest, EmptyYear) {
    RecommendationWindow* w = OpenOver({});
    auto* commentBox = w->findChild<LabelPanel*>("commentBox");
    auto* choiceGrid = w->findChild<CellGrid*>("choiceGrid");
    ASSERT_TRUE(commentBox && choiceGrid);
    EXPECT_EQ(w->findChild<LabelPanel*>("countBox")->caption(), QStringLiteral("   0"));
    EXPECT_EQ(w->findChild<LabelPanel*>("rateBox")->caption(), QStringLiteral("  0.0"));
    EXPECT_EQ(commentBox->caption(), QStringLiteral("まだ、何とも言えん！"));
    QImage img = Shot(w, "syou-empty");
    // The comment in the panel's own colour; only the result line is filled.
    EXPECT_GT(Ink(img, Area(w, commentBox), kBlackInk), 10);
    EXPECT_EQ(Ink(img, Area(w, commentBox), kRedInk), 0);
    EXPECT_EQ(Ink(img, Area(w, commentBox), kBlueInk), 0);
    // Rows 1 to 3 of the text column hold no black ink, and only row 4 carries the result line.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(Ink(img, CellArea(w, choiceGrid, 1, row), kBlackInk), 0) << row;
    EXPECT_GT(Ink(img, CellArea(w, choiceGrid, 1, 4), kBlackInk), 10);
    EXPECT_EQ(w->figures().Choice.ResultLine, sjis::S("君には何もお勧めできん！"));
}

TEST_F(RecommendationWindowTest, LossesColourTheCommentRed) {
    std::vector<ResultRecord> recs;
    // Twelve visits that each lose the whole 5000 make -60,000, and no shop ever won, so none is
    // recommended.
    for (int i = 0; i < 12; ++i) recs.push_back(MakeRecord(2026, 5, 1 + i, "港", "山", 5000, 0));
    RecommendationWindow* w = OpenOver(recs);
    auto* commentBox = w->findChild<LabelPanel*>("commentBox");
    EXPECT_EQ(commentBox->caption(), QStringLiteral("やばいね"));  // 12 visits, -60,000
    QImage img = Shot(w, "syou-loss");
    EXPECT_GT(Ink(img, Area(w, commentBox), kRedInk), 10);
    EXPECT_EQ(w->figures().Choice.RecommendedShop, "");
}

// With no year loaded, the command first asks for a ledger through the open dialog; a cancelled
// answer must open no window.
TEST_F(RecommendationWindowTest, TreeCommandLoadsAYearFirst) {
    WriteLedger(tmp.File("2026度成績.TLR"), {MakeRecord(2026, 3, 1, "駅前", "海", 1000, 4000)});
    ScriptedDialogs dialogs;
    dialogs.openAnswers.push_back(QString());  // cancelled: no year, no window
    dialogs.openAnswers.push_back(QString::fromStdString(tmp.File("2026度成績.TLR")));
    MainWindow main(program.context);
    main.show();
    QApplication::processEvents();
    auto recommendationOf = [&main] {
        return main.findChild<RecommendationWindow*>(QStringLiteral("recommendationWindow"));
    };
    // The year list the frame opens at start.
    if (auto* list = main.findChild<YearListWindow*>(QStringLiteral("yearListWindow"))) list->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(main.findChild<YearListWindow*>(QStringLiteral("yearListWindow")));
    main.runCommand(Command::ShowRecommendation);
    QApplication::processEvents();
    EXPECT_FALSE(recommendationOf());
    main.runCommand(Command::ShowRecommendation);
    QApplication::processEvents();
    ASSERT_TRUE(recommendationOf());
    // The new window becomes the frame's active child.
    EXPECT_EQ(main.activeChild(), recommendationOf());
    EXPECT_EQ(recommendationOf()->figures().Choice.RecommendedShop, sjis::S("駅前"));
    RecommendationWindow* before = recommendationOf();
    // A third command must bring back the window already open, not build a second one.
    main.runCommand(Command::ShowRecommendation);  // asked again: the same window
    EXPECT_EQ(recommendationOf(), before);
    EXPECT_EQ(main.findChildren<RecommendationWindow*>().size(), 1);
}
