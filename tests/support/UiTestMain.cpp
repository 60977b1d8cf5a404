// main() of the widget tests: the offscreen platform unless a display is asked
// for, one QApplication, the Japanese face substitutions and the program's
// light palette, the child windows' key preview.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/platform/Fonts.h"
#include "ui/platform/HeldKeys.h"
#include "ui/platform/LightPalette.h"
#include "ui/widgets/ChildWindow.h"

using namespace solbeck;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fonts::InstallFonts();
    UseLightPalette();
    InstallChildKeyPreview(app);
    InstallHeldKeyGuard(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
