// main() of the widget tests: the offscreen platform unless a display is asked
// for, one QApplication, and the Japanese face substitutions.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/platform/Fonts.h"

using namespace solbeck;

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    fonts::InstallFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
