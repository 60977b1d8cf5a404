// The options and about windows, opened from the frame's tree commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "core/settings/AppState.h"
#include "ui/frame/MainWindow.h"
#include "core/settings/Settings.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/AboutDialog.h"
#include "core/platform/Sjis.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(tmp.Path());
        WriteAll(tmp.File("Tolmira.INI"), "[Main]\r\nUtilizationINIFile=1\r\nDefaultShowView=0\r\n");
        main = std::make_unique<MainWindow>();
        main->show();
        QApplication::processEvents();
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
        if (const char* dir = std::getenv("SOLBECK_SHOT_DIR"))
            w->grab().save(QString::fromUtf8(dir) + "/" + QString::fromUtf8(name) + ".png");
    }

    TempFolder tmp;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> main;
};

}  // namespace

TEST_F(OptionsTest, DecideStoresTheBoxesAsOneOrZeroAndTheChosenFont) {
    Sys().KeepMainSize = 2;  // any non-zero byte shows ticked
    Sys().KeepColumnWidths = 1;
    main->RunCommand(Command::ShowOptions);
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

    QTest::mouseClick(Find<QCheckBox>(Options(), "keepListSizeBox"), Qt::LeftButton);
    QFont chosen(QStringLiteral("ＭＳ Ｐ明朝"));
    chosen.setPointSize(72);
    chosen.setBold(true);
    chosen.setUnderline(true);
    dialogs.fontAnswers.push_back(chosen);
    Click(Options(), "changeFontButton");
    EXPECT_EQ(dialogs.fonts, 1);
    EXPECT_EQ(sample->font().pointSize(), 72);
    EXPECT_EQ(std::string(Sys().PrintFontName), sjis::S("ＭＳ ゴシック"));  // nothing stored yet

    Click(Options(), "saveButton");
    QApplication::processEvents();
    EXPECT_FALSE(Options());
    const SystemSettings& s = Sys();
    EXPECT_EQ(s.KeepMainPosition, 0);
    EXPECT_EQ(s.KeepMainSize, 1);
    EXPECT_EQ(s.KeepTreeWidth, 0);
    EXPECT_EQ(s.KeepListSize, 1);
    EXPECT_EQ(s.KeepColumnWidths, 1);
    EXPECT_EQ(std::string(s.PrintFontName), sjis::S("ＭＳ Ｐ明朝"));
    EXPECT_EQ(s.PrintFontSize, 72);
    EXPECT_EQ(s.PrintFontStyle, 1 | 4);
    EXPECT_EQ(s.PrintFontColor, 0);
}

TEST_F(OptionsTest, CancelAndEscDropEveryChange) {
    const SystemSettings before = Sys();
    for (bool useEsc : {false, true}) {
        main->RunCommand(Command::ShowOptions);
        ASSERT_TRUE(Options());
        QTest::mouseClick(Find<QCheckBox>(Options(), "keepMainPositionBox"), Qt::LeftButton);
        QFont chosen(QStringLiteral("ＭＳ Ｐゴシック"));
        chosen.setPointSize(20);
        dialogs.fontAnswers.push_back(chosen);
        Click(Options(), "changeFontButton");
        if (useEsc) {
            Find<QCheckBox>(Options(), "keepMainPositionBox")->setFocus();
            QTest::keyClick(Find<QCheckBox>(Options(), "keepMainPositionBox"), Qt::Key_Escape);
        } else {
            Click(Options(), "cancelButton");
        }
        QApplication::processEvents();
        EXPECT_FALSE(Options()) << useEsc;
        EXPECT_EQ(std::memcmp(&before, &Sys(), sizeof before), 0) << useEsc;
    }
}

TEST_F(OptionsTest, AboutShowsTitleAndVersionAndClosesWithOk) {
    main->RunCommand(Command::ShowAbout);
    ASSERT_TRUE(About());
    EXPECT_EQ(About()->windowTitle(), QStringLiteral("バージョン情報の奴"));
    EXPECT_EQ(About()->HelpContext(), 0);
    EXPECT_EQ(Find<QLabel>(About(), "productName")->text(), QStringLiteral("ソルベック"));
    EXPECT_EQ(Find<QLabel>(About(), "version")->text(), QStringLiteral("Version 1.20"));
    EXPECT_FALSE(Find<QLabel>(About(), "programIcon")->pixmap().isNull());
    Shot(About()->parentWidget(), "about");
    main->RunCommand(Command::ShowAbout);  // a second ask raises the same window
    Click(About(), "okButton");
    QApplication::processEvents();
    EXPECT_FALSE(About());
}
