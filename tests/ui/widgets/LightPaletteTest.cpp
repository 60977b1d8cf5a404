// The windows' own colours on the light background they were chosen for,
// whatever palette the desktop gives the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <cmath>

#include "BusyYear.h"
#include "support/Pixels.h"
#include "ui/entry/EntryDialog.h"
#include "ui/platform/LightPalette.h"
#include "ui/widgets/LabelPanel.h"

using namespace solbeck;

namespace {

// A dark desktop theme's colours.
QPalette DarkPalette() {
    QPalette p(QColor(50, 50, 50), QColor(50, 50, 50));
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(g, QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(g, QPalette::Text, QColor(230, 230, 230));
        p.setColor(g, QPalette::Base, QColor(30, 30, 30));
    }
    return p;
}

double Luminance(const QColor& c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The panels and labels of a window whose background is dark: each sampled
// inside its bevel, away from its text.
std::vector<std::string> DarkBackgrounds(QWidget* window, const char* name) {
    const QImage img = pixels::Grab(window, name);
    std::vector<std::string> dark;
    auto look = [&](const QWidget* w, const QString& text) {
        if (!w->isVisibleTo(window) || w->width() < 8 || w->height() < 6) return;
        const QPoint at = w->mapTo(window, QPoint(w->width() - 3, 2));
        if (!img.rect().contains(at)) return;  // past the window's edge
        const QColor background = img.pixelColor(at);
        // At least the contrast pure blue text keeps on the light face (3.5:1 and more).
        if (Luminance(background) < 0.6)
            dark.push_back(w->objectName().toStdString() + " \"" + text.toStdString() + "\" on " +
                           background.name().toStdString());
    };
    for (const LabelPanel* p : window->findChildren<LabelPanel*>()) look(p, p->caption());
    for (const QLabel* l : window->findChildren<QLabel*>()) look(l, l->text());
    return dark;
}

class RestorePalette {
public:
    ~RestorePalette() { UseLightPalette(); }
};

}  // namespace

TEST(LightPalette, SetsEveryRoleSoNoThemeColourShowsThrough) {
    const QPalette light = LightPalette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole) {
                EXPECT_TRUE(light.isBrushSet(g, static_cast<QPalette::ColorRole>(role))) << g << " " << role;
            }
    // Resolved against a theme, as a change of the desktop's theme does, nothing changes.
    EXPECT_EQ(light.resolve(DarkPalette()), light);
}

TEST_F(BusyYear, UnderADarkThemeTheWindowsKeepTheirLightBackground) {
    RestorePalette restore;
    // As a dark desktop theme hands it to the application: the year list shows it.
    QApplication::setPalette(DarkPalette());
    QApplication::processEvents();
    EXPECT_FALSE(DarkBackgrounds(YearList(), "dark-theme-year-list-unguarded").empty())
        << "the dark palette reaches the windows";
    // What the program does at start; then its windows open.
    UseLightPalette();
    YearList()->closeWindow();
    QApplication::processEvents();
    dialogs.openAnswers.push_back(QString::fromStdString(ledger()));
    ASSERT_TRUE(main->needYearList());
    QApplication::processEvents();
    EXPECT_EQ(DarkBackgrounds(YearList(), "dark-theme-year-list"), std::vector<std::string>{});
    ChildWindow* graph = Open(Command::ShowBalanceGraph);
    ASSERT_TRUE(graph);
    EXPECT_EQ(DarkBackgrounds(graph, "dark-theme-balance-graph"), std::vector<std::string>{});
    pixels::Grab(main.get(), "dark-theme-frame");
    EntryDialog entry(program.context, main->document());
    entry.RecordIndex = -1;
    entry.show();
    QApplication::processEvents();
    EXPECT_EQ(DarkBackgrounds(&entry, "dark-theme-entry"), std::vector<std::string>{});
}
