// Where the colour settings window opens, and how a statistics window prints.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include "BusyYear.h"
#include "ui/graphs/GraphColoursDialog.h"

using namespace solbeck;

TEST_F(BusyYear, TheColourWindowOpensCentredOnTheScreen) {
    ChildWindow* graph = Open(Command::ShowBalanceGraph);
    ASSERT_TRUE(graph);
    graph->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(Colours());
    const QWidget* sub = Colours()->parentWidget();
    const QPoint centre = sub->mapToGlobal(sub->rect().center());
    const QPoint screenCentre = main->screen()->availableGeometry().center();
    EXPECT_LE((centre - screenCentre).manhattanLength(), 2)
        << centre.x() << "," << centre.y() << " vs " << screenCentre.x() << "," << screenCentre.y();
    Colours()->closeWindow();
    QApplication::processEvents();

    // With the frame far off the screen's middle, it opens where it can be reached.
    main->move(main->screen()->availableGeometry().center() + QPoint(200, 200));
    QApplication::processEvents();
    graph->findChild<QPushButton*>(QStringLiteral("colourButton"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(Colours());
    EXPECT_TRUE(main->childArea()->viewport()->rect().contains(Colours()->parentWidget()->geometry()));
}

TEST_F(BusyYear, AStatisticsWindowPrintsItsTextAsText) {
    for (const Command command : {Command::ShowYearStats, Command::ShowRecommendation, Command::ShowMonthBars}) {
        ChildWindow* w = Open(command);
        ASSERT_TRUE(w) << static_cast<int>(command);
        const std::string pdf = folder.File("print" + std::to_string(static_cast<int>(command)) + ".pdf");
        dialogs.printAnswers.push_back(true);
        dialogs.printToPdf = QString::fromStdString(pdf);
        main->runCommand(Command::Print);
        const std::string bytes = ReadAll(pdf);
        ASSERT_FALSE(bytes.empty()) << static_cast<int>(command);
        // The page holds the IPA fonts' glyphs and lines, not a picture of
        // the window: a bitmap is at most a small piece of a control's look.
        EXPECT_NE(bytes.find("/BaseFont /IPAGothic"), std::string::npos) << static_cast<int>(command);
        for (std::size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
             at = bytes.find("/Subtype /Image", at + 1)) {
            const std::size_t width = bytes.find("/Width ", at);
            ASSERT_NE(width, std::string::npos);
            EXPECT_LT(std::stoi(bytes.substr(width + 7, 6)), w->width() / 4) << static_cast<int>(command);
        }
        if (const char* keep = std::getenv("SOLBECK_SHOTS"))
            WriteAll(std::string(keep) + "/print" + std::to_string(static_cast<int>(command)) + ".pdf", bytes);
    }
}
