#pragma once
// The print font of SystemSettings as the windows use it: the options window
// edits it, the year list prints with it.
#include <QColor>
#include <QFont>

#include "core/settings/Settings.h"

namespace solbeck {

// Name, size in points and style bits (bold, italic, underline, strike-out).
QFont PrintFontOf(const SystemSettings& s);
QColor PrintColorOf(const SystemSettings& s);
// Stores font and colour back; a face name Shift_JIS cannot hold keeps the old one.
void StorePrintFont(SystemSettings& s, const QFont& font, const QColor& color);

}  // namespace solbeck
