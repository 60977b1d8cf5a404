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
    main->RunCommand(20);
    ASSERT_TRUE(Opti);
    EXPECT_EQ(Opti->windowTitle(), QStringLiteral("オプションの奴"));
    EXPECT_EQ(Opti->size(), QSize(285, 309));
    EXPECT_FALSE(Find<QCheckBox>(Opti, "keepMainPositionBox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Opti, "keepMainSizeBox")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(Opti, "keepColumnWidthsBox")->isChecked());
    QLabel* sample = Find<QLabel>(Opti, "fontSample");
    EXPECT_EQ(sample->text(), QStringLiteral("1ｱAaあ亜"));
    EXPECT_EQ(sample->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(sample->font().pointSize(), 10);
    Shot(Opti->parentWidget(), "options");

    QTest::mouseClick(Find<QCheckBox>(Opti, "keepListSizeBox"), Qt::LeftButton);
    QFont chosen(QStringLiteral("ＭＳ Ｐ明朝"));
    chosen.setPointSize(72);
    chosen.setBold(true);
    chosen.setUnderline(true);
    dialogs.fontAnswers.push_back(chosen);
    Click(Opti, "changeFontButton");
    EXPECT_EQ(dialogs.fonts, 1);
    EXPECT_EQ(sample->font().pointSize(), 72);
    EXPECT_EQ(std::string(Sys().PrintFontName), sjis::S("ＭＳ ゴシック"));  // nothing stored yet

    Click(Opti, "saveButton");
    QApplication::processEvents();
    EXPECT_FALSE(Opti);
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
        main->RunCommand(20);
        ASSERT_TRUE(Opti);
        QTest::mouseClick(Find<QCheckBox>(Opti, "keepMainPositionBox"), Qt::LeftButton);
        QFont chosen(QStringLiteral("ＭＳ Ｐゴシック"));
        chosen.setPointSize(20);
        dialogs.fontAnswers.push_back(chosen);
        Click(Opti, "changeFontButton");
        if (useEsc) {
            Find<QCheckBox>(Opti, "keepMainPositionBox")->setFocus();
            QTest::keyClick(Find<QCheckBox>(Opti, "keepMainPositionBox"), Qt::Key_Escape);
        } else {
            Click(Opti, "cancelButton");
        }
        QApplication::processEvents();
        EXPECT_FALSE(Opti) << useEsc;
        EXPECT_EQ(std::memcmp(&before, &Sys(), sizeof before), 0) << useEsc;
    }
}

TEST_F(OptionsTest, AboutShowsTitleAndVersionAndClosesWithOk) {
    main->RunCommand(22);
    ASSERT_TRUE(Vers);
    EXPECT_EQ(Vers->windowTitle(), QStringLiteral("バージョン情報の奴"));
    EXPECT_EQ(Vers->HelpContext(), 0);
    EXPECT_EQ(Find<QLabel>(Vers, "productName")->text(), QStringLiteral("ソルベック"));
    EXPECT_EQ(Find<QLabel>(Vers, "version")->text(), QStringLiteral("Version 1.20"));
    EXPECT_FALSE(Find<QLabel>(Vers, "programIcon")->pixmap().isNull());
    Shot(Vers->parentWidget(), "about");
    main->RunCommand(22);  // a second ask raises the same window
    Click(Vers, "okButton");
    QApplication::processEvents();
    EXPECT_FALSE(Vers);
}
