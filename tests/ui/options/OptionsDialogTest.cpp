// The options and about windows, opened from the frame's tree commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/AboutDialog.h"
#include "core/platform/Sjis.h"
#include "core/storage/ResultRecord.h"
#include "ui/platform/Fonts.h"
#include "support/Pixels.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestProgram.h"

using namespace solbeck;

namespace {

// Each test starts from the main window built over this INI and from the default settings block.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(tmp.File("Tolmira.INI"), "[Main]\r\nUtilizationINIFile=1\r\nDefaultShowView=0\r\n");
        main = std::make_unique<MainWindow>(program.context);
        main->show();
        QApplication::processEvents();
        // Defaults are set after show, replacing whatever the window applied at start.
        Sys() = DefaultSystemSettings();
    }
    void TearDown() override {
        main->close();
        main.reset();
    }

    template <class T>
    T* Find(QWidget* w, const char* name) {
        return w->findChild<T*>(QString::fromLatin1(name));
    }
    // The frame's options and about windows, while they are open.
    OptionsDialog* Options() const { return main->findChild<OptionsDialog*>(QStringLiteral("optionsDialog")); }
    AboutDialog* About() const { return main->findChild<AboutDialog*>(QStringLiteral("aboutDialog")); }
    void Click(QWidget* w, const char* name) { QTest::mouseClick(Find<QPushButton>(w, name), Qt::LeftButton); }
    void Shot(QWidget* w, const char* name) {
        // Saves a picture only when SOLBECK_SHOT_DIR is set, as <dir>/<name>.png.
        if (const char* dir = std::getenv("SOLBECK_SHOT_DIR"))
            w->grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png");
    }

    // A reference into the live settings the dialog reads and writes, so tests can set them before
    // opening it and compare them after saving.
    SystemSettings& Sys() { return program.context.sys(); }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    TestProgram program{tmp.Path()};
    std::unique_ptr<MainWindow> main;
};

}  // namespace

TEST_F(OptionsTest, DecideStoresTheBoxesAsOneOrZeroAndTheChosenFont) {
    // Saving writes it back as 1, as checked below.
    Sys().KeepMainSize = 2;  // any non-zero byte shows ticked
    Sys().KeepColumnWidths = 1;
    main->runCommand(Command::ShowOptions);
    ASSERT_TRUE(Options());
    EXPECT_EQ(Options()->windowTitle(), QStringLiteral("オプションの奴"));
    EXPECT_EQ(Options()->size(), QSize(285, 309));
    EXPECT_FALSE(Find<QCheckBox>(Options(), "keepMainPositionBox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Options(), "keepMainSizeBox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Options(), "keepColumnWidthsBox")->isChecked());
    QLabel* sample = Find<QLabel>(Options(), "fontSample");
    EXPECT_EQ(sample->text(), QStringLiteral("1ｱAaあ亜"));
    EXPECT_EQ(sample->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(sample->font().pointSize(), 10);
    Shot(Options()->parentWidget(), "options");

    // The defaults leave this box clear, so one click ticks it and it is stored as 1.
    QTest::mouseClick(Find<QCheckBox>(Options(), "keepListSizeBox"), Qt::LeftButton);
    QFont chosen(QStringLiteral("ＭＳ Ｐ明朝"));
    chosen.setPointSize(72);
    chosen.setBold(true);
    chosen.setUnderline(true);
    dialogs.fontAnswers.push_back(chosen);
    Click(Options(), "changeFontButton");
    // dialogs.fonts counts the font dialog's calls, and the queued font was its one answer.
    EXPECT_EQ(dialogs.fonts, 1);
    EXPECT_EQ(sample->font().pointSize(), 72);
    EXPECT_EQ(std::string(Sys().PrintFontName), sjis::S("ＭＳ ゴシック"));  // nothing stored yet

    Click(Options(), "saveButton");
    QApplication::processEvents();
    // Saving closes the dialog, so once events have run it is no longer found under the frame.
    EXPECT_FALSE(Options());
    const SystemSettings& s = Sys();
    EXPECT_EQ(s.KeepMainPosition, 0);
    EXPECT_EQ(s.KeepMainSize, 1);
    EXPECT_EQ(s.KeepTreeWidth, 0);
    EXPECT_EQ(s.KeepListSize, 1);
    EXPECT_EQ(s.KeepColumnWidths, 1);
    EXPECT_EQ(std::string(s.PrintFontName), sjis::S("ＭＳ Ｐ明朝"));
    EXPECT_EQ(s.PrintFontSize, 72);
    // Style is a bit set (1 bold, 2 italic, 4 underline, 8 strike-out), so bold and underlined
    // gives 5.
    EXPECT_EQ(s.PrintFontStyle, 1 | 4);
    // No colour was queued, so the colour field stays 0.
    EXPECT_EQ(s.PrintFontColor, 0);
}

TEST_F(OptionsTest, TheFontDialogOpensOnThePrintFontAndOkUnchangedKeepsIt) {
    struct Stored {
        const char* name;  // UTF-8
        std::int32_t size;
        std::uint8_t style;
        std::int32_t color;
    };
    // Each case is stored, offered to the font dialog, accepted unchanged and saved. The whole
    // block must then match byte for byte, junk size and unknown bits included.
    const Stored cases[] = {
        {"ＭＳ ゴシック", 10, 0, 0x000000},
        {"ＭＳ Ｐ明朝", 14, 1 | 2 | 4 | 8, 0x0000FF},
        {"ＭＳ Ｐゴシック", 9, 1, static_cast<std::int32_t>(0x80000008)},  // a system colour value
        {"A Face Not Installed", 12, 4, 0x123456},
        {"ＭＳ ゴシック", 0, 16 | 1, 0x00FF00},  // a junk size and unknown style bits
    };
    for (const Stored& c : cases) {
        Sys() = DefaultSystemSettings();
        SetFieldText(Sys().PrintFontName, sjis::S(c.name));
        Sys().PrintFontSize = c.size;
        Sys().PrintFontStyle = c.style;
        Sys().PrintFontColor = c.color;
        const SystemSettings before = Sys();
        main->runCommand(Command::ShowOptions);
        ASSERT_TRUE(Options());
        // First a look at what the dialog is given, then OK on it as it came.
        Click(Options(), "changeFontButton");
        ASSERT_EQ(dialogs.fontPresets.size(), 1u);
        const QFont preset = dialogs.fontPresets[0];
        // The offered family must be installed and equal to what Qt resolves for the stored name,
        // so the uninstalled face opens on the family Qt matches instead.
        EXPECT_TRUE(QFontDatabase::families().contains(preset.family())) << c.name << ": " << preset.family().toStdString();
        EXPECT_EQ(preset.family(), QFontInfo(QFont(QString::fromUtf8(c.name))).family()) << c.name;
        // Sizes below 1 are raised, so the size-0 case opens at 1 point.
        EXPECT_EQ(preset.pointSize(), std::max<int>(1, c.size)) << c.name;
        EXPECT_EQ(preset.bold(), (c.style & 1) != 0);
        EXPECT_EQ(preset.italic(), (c.style & 2) != 0);
        EXPECT_EQ(preset.underline(), (c.style & 4) != 0);
        EXPECT_EQ(preset.strikeOut(), (c.style & 8) != 0);
        // Only the low 24 bits reach the dialog, so 0x80000008 is offered as 0x000008.
        EXPECT_EQ(fonts::ToColorRef(dialogs.fontColorPresets[0]), c.color & 0xFFFFFF) << c.name;
        dialogs.fontAnswers.push_back(preset);
        Click(Options(), "changeFontButton");
        Click(Options(), "saveButton");
        QApplication::processEvents();
        // OK on the unchanged preset must not write back the raised size or the resolved family,
        // so size 0 and the uninstalled face name survive.
        EXPECT_EQ(std::memcmp(&before, &Sys(), sizeof before), 0) << c.name;
        EXPECT_EQ(FieldText(Sys().PrintFontName), sjis::S(c.name));
        // Cleared so that index 0 holds the next case's preset.
        dialogs.fontPresets.clear();
        dialogs.fontColorPresets.clear();
    }
}

TEST_F(OptionsTest, ColourUnderlineAndStrikeOutAreStoredAndAStandInIsStoredUnderItsFaceName) {
    main->runCommand(Command::ShowOptions);
    ASSERT_TRUE(Options());
    // QFont::substitute gives the family Qt maps this face name to, as the dialog lists it; saving
    // must still store the face name itself.
    QFont chosen(QFont::substitute(QStringLiteral("ＭＳ Ｐゴシック")));  // as the dialog lists it
    chosen.setPointSize(18);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    dialogs.fontAnswers.push_back(chosen);
    // The colour is stored with red in the low byte, so 255,0,0 becomes 0x0000FF.
    dialogs.fontColorAnswers.push_back(QColor(255, 0, 0));
    Click(Options(), "changeFontButton");
    QLabel* sample = Find<QLabel>(Options(), "fontSample");
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(sample->font().underline());
    EXPECT_TRUE(sample->font().strikeOut());
    Click(Options(), "saveButton");
    QApplication::processEvents();
    EXPECT_EQ(FieldText(Sys().PrintFontName), sjis::S("ＭＳ Ｐゴシック"));
    EXPECT_EQ(Sys().PrintFontSize, 18);
    // Not bold, so underline 4 plus strike-out 8 gives 12.
    EXPECT_EQ(Sys().PrintFontStyle, 4 | 8);
    EXPECT_EQ(Sys().PrintFontColor, 0x0000FF);
}

TEST_F(OptionsTest, TheRealFontDialogShowsThePrintFontAndOffersAColour) {
    // nullptr selects the real Qt dialogs; the scripted ones come back right after the click.
    SetDialogs(nullptr);  // the program's own dialogs
    main->runCommand(Command::ShowOptions);
    ASSERT_TRUE(Options());
    QString shownFamily;
    bool hasColour = false, hasUnderline = false;
    // The dialogs are modal: they are looked at and answered from the event loop.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        shownFamily = dlg->currentFont().family();
        pixels::Grab(dlg, "font-dialog");
        // A visible check box is taken as the sign that effects such as underline are offered.
        for (QCheckBox* box : dlg->findChildren<QCheckBox*>()) hasUnderline |= box->isVisible();
        auto* colour = dlg->findChild<QPushButton*>(QStringLiteral("colourButton"));
        hasColour = colour && colour->isVisible();
        // Without a colour button the dialog is rejected at once, so the test fails on hasColour
        // rather than waiting.
        if (!colour) return dlg->reject();
        // Queued before click(), this timer runs inside the colour dialog's own loop and answers
        // blue.
        QTimer::singleShot(0, [] {
            auto* colours = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(colours);
            colours->setCurrentColor(QColor(0, 0, 255));
            colours->accept();
        });
        colour->click();
        dlg->accept();
    });
    Click(Options(), "changeFontButton");
    SetDialogs(&dialogs);
    EXPECT_EQ(shownFamily, QStringLiteral("IPAGothic"));
    EXPECT_TRUE(hasColour);
    EXPECT_TRUE(hasUnderline);
    Click(Options(), "saveButton");
    QApplication::processEvents();
    EXPECT_EQ(FieldText(Sys().PrintFontName), sjis::S("ＭＳ ゴシック"));  // left as it was
    EXPECT_EQ(Sys().PrintFontColor, 0xFF0000);  // blue
}

TEST_F(OptionsTest, CancelAndEscDropEveryChange) {
    // One snapshot serves both rounds, so the first round may leave nothing behind either.
    const SystemSettings before = Sys();
    for (bool useEsc : {false, true}) {
        main->runCommand(Command::ShowOptions);
        ASSERT_TRUE(Options());
        QTest::mouseClick(Find<QCheckBox>(Options(), "keepMainPositionBox"), Qt::LeftButton);
        QFont chosen(QStringLiteral("ＭＳ Ｐゴシック"));
        chosen.setPointSize(20);
        dialogs.fontAnswers.push_back(chosen);
        Click(Options(), "changeFontButton");
        if (useEsc) {
            // The focused check box leaves Escape to the dialog, which closes on it.
            Find<QCheckBox>(Options(), "keepMainPositionBox")->setFocus();
            QTest::keyClick(Find<QCheckBox>(Options(), "keepMainPositionBox"), Qt::Key_Escape);
        } else {
            Click(Options(), "cancelButton");
        }
        QApplication::processEvents();
        EXPECT_FALSE(Options()) << useEsc;
        // Neither the ticked box nor the chosen font may reach the settings.
        EXPECT_EQ(std::memcmp(&before, &Sys(), sizeof before), 0) << useEsc;
    }
}

TEST_F(OptionsTest, AboutShowsTitleAndVersionAndClosesWithOk) {
    main->runCommand(Command::ShowAbout);
    ASSERT_TRUE(About());
    EXPECT_EQ(About()->windowTitle(), QStringLiteral("バージョン情報の奴"));
    EXPECT_EQ(About()->helpContext(), 0);
    EXPECT_EQ(Find<QLabel>(About(), "productName")->text(), QStringLiteral("ソルベック"));
    EXPECT_EQ(Find<QLabel>(About(), "version")->text(), QStringLiteral("Version 1.20"));
    EXPECT_FALSE(Find<QLabel>(About(), "programIcon")->pixmap().isNull());
    EXPECT_TRUE(Find<QLabel>(About(), "creditLine2")->text().contains(QStringLiteral("MIT ライセンス")));
    EXPECT_TRUE(Find<QLabel>(About(), "creditLine3")->text().contains(QStringLiteral("man solbeck")));
    // Each credit line must end inside its parent's contents area, so that no line is clipped on
    // the right.
    for (const char* line : {"creditLine1", "creditLine2", "creditLine3"}) {
        const QLabel* label = Find<QLabel>(About(), line);
        EXPECT_LE(label->geometry().right(), label->parentWidget()->contentsRect().right()) << line << " is cut";
    }
    Shot(About()->parentWidget(), "about");
    main->runCommand(Command::ShowAbout);  // a second ask raises the same window
    Click(About(), "okButton");
    QApplication::processEvents();
    // Had the second ask made another window, one would still be found after this OK.
    EXPECT_FALSE(About());
}
