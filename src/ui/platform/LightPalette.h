#pragma once
// The light window colours this program's windows are drawn for. Their blue,
// red and green texts and their coloured panels need a light background, so
// the program keeps this palette whatever the desktop's theme.
#include <QPalette>

namespace solbeck {

// Every colour role of every group set: grey button faces, white fields,
// black text.
QPalette LightPalette();

// Makes LightPalette the application's palette. Called once the application
// object exists and before any window does.
void UseLightPalette();

}  // namespace solbeck
