/*
 * Converts the print font between three forms: its stored form in SystemSettings, the
 * PrintFontSetting copy that the options window edits, and the QFont and QColor used for drawing.
 * ChosenPrintFont compares the font dialog's result with the preset the dialog opened on. Only
 * what the user changed replaces a stored value.
 */
#include "ui/options/PrintFont.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

namespace {

// These are the four style bits the font dialog controls; any other bits of Style are carried
// through unchanged.
constexpr std::uint8_t kStyleBits = 1 | 2 | 4 | 8;

std::uint8_t StyleBitsOf(const QFont& f) {
    return static_cast<std::uint8_t>((f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) |
                                     (f.strikeOut() ? 8 : 0));
}

// Returns whole points: the integer size, else the rounded fractional size, else pixels converted
// at 96 per inch (16 px gives 16*72/96 = 12, and 1 px is raised to 1). It returns 0 when the font
// has no size.
int PointsOf(const QFont& f) {
    if (f.pointSize() > 0) return f.pointSize();
    if (f.pointSizeF() > 0) return static_cast<int>(std::lround(f.pointSizeF()));
    if (f.pixelSize() > 0) return std::max(1, f.pixelSize() * 72 / 96);
    return 0;
}

// The face name a family is stored under: the Windows face it stands in for,
// or the family itself.
QString FaceNameOf(const QString& family) {
    for (const QString& face : {fonts::kGothic, fonts::kPGothic, fonts::kPMincho})
        if (family == face || family.compare(QFont::substitute(face), Qt::CaseInsensitive) == 0) return face;
    return family;
}

}  // namespace

PrintFontSetting PrintFontSettingOf(const SystemSettings& s) {
    PrintFontSetting f;
    f.Name = std::string(FieldText(s.PrintFontName));
    f.Size = s.PrintFontSize;
    f.Style = s.PrintFontStyle;
    f.Color = s.PrintFontColor;
    return f;
}

void StorePrintFont(SystemSettings& s, const PrintFontSetting& font) {
    if (font.Name != FieldText(s.PrintFontName) && !font.Name.empty()) SetFieldText(s.PrintFontName, font.Name);
    s.PrintFontSize = font.Size;
    s.PrintFontStyle = font.Style;
    s.PrintFontColor = font.Color;
}

QFont PrintFontOf(const PrintFontSetting& font) {
    QFont f(Glass(font.Name));
    // The drawn size is kept within 1 to 200 points, so a stored size of 0 draws at 1.
    f.setPointSize(std::clamp(static_cast<int>(font.Size), 1, 200));
    f.setBold(font.Style & 1);
    f.setItalic(font.Style & 2);
    f.setUnderline(font.Style & 4);
    f.setStrikeOut(font.Style & 8);
    if (f.family() == fonts::kGothic) f.setStyleHint(QFont::Monospace);
    return f;
}

QFont PrintFontOf(const SystemSettings& s) { return PrintFontOf(PrintFontSettingOf(s)); }

QColor PrintColorOf(const PrintFontSetting& font) { return fonts::FromColorRef(font.Color); }

QColor PrintColorOf(const SystemSettings& s) { return fonts::FromColorRef(s.PrintFontColor); }

QFont FontDialogPreset(const PrintFontSetting& font) {
    QFont preset = PrintFontOf(font);
    // QFontInfo reports the family that was actually matched, so a substituted face opens on its
    // installed family.
    preset.setFamily(QFontInfo(preset).family());
    return preset;
}

PrintFontSetting ChosenPrintFont(const PrintFontSetting& before, const QFont& preset, const QFont& chosen,
                                 const QColor& colour) {
    PrintFontSetting after = before;
    if (chosen.family() != preset.family()) {
        std::string name;
        if (FromGlass(FaceNameOf(chosen.family()), name) && !name.empty()) after.Name = name;
    }
    // An unchanged size keeps the stored value: a stored 0 opens as 1, comes back as 1, and Size
    // stays 0.
    if (const int points = PointsOf(chosen); points > 0 && points != PointsOf(preset)) after.Size = points;
    // For example, Style 0x11 (bold plus a bit outside the mask) with a plain font chosen becomes
    // 0x10.
    after.Style = static_cast<std::uint8_t>((before.Style & ~kStyleBits) | StyleBitsOf(chosen));
    if (colour.isValid() && colour.rgb() != PrintColorOf(before).rgb()) after.Color = fonts::ToColorRef(colour);
    return after;
}

}  // namespace solbeck
