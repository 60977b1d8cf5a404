#pragma once
// The print font of SystemSettings as the windows use it: the options window
// edits it, the year list prints with it.
#include <QColor>
#include <QFont>
#include <cstdint>
#include <string>

#include "core/settings/Settings.h"

namespace solbeck {

// The print font as stored: the face name (Shift_JIS bytes, the Windows name
// for the faces the program substitutes), size in points, style bits (1 bold,
// 2 italic, 4 underline, 8 strike-out) and colour (0x00BBGGRR).
struct PrintFontSetting {
    std::string Name;
    std::int32_t Size = 0;
    std::uint8_t Style = 0;
    std::int32_t Color = 0;
};

PrintFontSetting PrintFontSettingOf(const SystemSettings& s);
// Writes only what differs, so an unchanged setting leaves its bytes as they were.
void StorePrintFont(SystemSettings& s, const PrintFontSetting& font);

// The font to draw with (a substituted face draws in its stand-in) and its colour.
QFont PrintFontOf(const PrintFontSetting& font);
QFont PrintFontOf(const SystemSettings& s);
QColor PrintColorOf(const PrintFontSetting& font);
QColor PrintColorOf(const SystemSettings& s);

// The font the font dialog opens on: the installed family that draws the face
// (a dialog knows no substituted names), the stored size and style.
QFont FontDialogPreset(const PrintFontSetting& font);

// The setting after the font dialog, opened on preset, returned chosen and
// colour: what the user left as it was keeps its stored value (the face name,
// the size, the colour), and a stand-in family chosen is stored under the
// face name it stands in for.
PrintFontSetting ChosenPrintFont(const PrintFontSetting& before, const QFont& preset, const QFont& chosen,
                                 const QColor& colour);

}  // namespace solbeck
