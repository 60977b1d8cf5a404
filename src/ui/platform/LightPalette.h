#pragma once
// The light window colours this program's windows are drawn for. Their blue,
// red and green texts and their coloured panels need a light background, so
// the program keeps this palette whatever the desktop's theme.
#include <QPalette>

class QStyle;

namespace solbeck {

// Every colour role of every group set: grey button faces, white fields,
// black text.
QPalette LightPalette();

// The style every control is drawn with, whatever the environment asks for
// (QT_STYLE_OVERRIDE, the desktop's theme): a dark style paints its own faces
// and fields dark under this palette's black text. Proxy styles wrap a new one.
QStyle* NewProgramStyle();

// Makes NewProgramStyle the application's style and LightPalette its palette.
// Called once the application object exists and before any window does.
void UseLightPalette();

}  // namespace solbeck
