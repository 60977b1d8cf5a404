#include "ui/options/PrintFont.h"

#include <algorithm>
#include <cmath>

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

QFont PrintFontOf(const SystemSettings& s) {
    QFont f(Glass(FieldText(s.PrintFontName)));
    f.setPointSize(std::clamp(static_cast<int>(s.PrintFontSize), 1, 200));
    f.setBold(s.PrintFontStyle & 1);
    f.setItalic(s.PrintFontStyle & 2);
    f.setUnderline(s.PrintFontStyle & 4);
    f.setStrikeOut(s.PrintFontStyle & 8);
    if (f.family() == fonts::kGothic) f.setStyleHint(QFont::Monospace);
    return f;
}

QColor PrintColorOf(const SystemSettings& s) { return fonts::FromColorRef(s.PrintFontColor); }

void StorePrintFont(SystemSettings& s, const QFont& font, const QColor& color) {
    std::string name;
    if (FromGlass(font.family(), name) && !name.empty()) SetFieldText(s.PrintFontName, name);
    int points = font.pointSize();
    if (points <= 0) points = static_cast<int>(std::lround(font.pointSizeF()));
    if (points <= 0 && font.pixelSize() > 0) points = std::max(1, font.pixelSize() * 72 / 96);
    if (points > 0) s.PrintFontSize = points;
    s.PrintFontColor = fonts::ToColorRef(color);
    s.PrintFontStyle = static_cast<std::uint8_t>((font.bold() ? 1 : 0) | (font.italic() ? 2 : 0) |
                                                 (font.underline() ? 4 : 0) | (font.strikeOut() ? 8 : 0));
}

}  // namespace solbeck
