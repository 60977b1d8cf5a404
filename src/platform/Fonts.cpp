/*
 * Builds QFont objects by pixel or point size, and converts colours between QColor and a packed
 * 0x00BBGGRR integer. The substitutions let the Japanese face names fall back to the IPA fonts.
 */
#include "platform/Fonts.h"

namespace fonts {

void InstallSubstitutions() {
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
}

QFont Pixel(const QString& face, int pixelSize, bool bold) {
    QFont f(face);
    // A zero or negative size becomes 1 pixel, because setPixelSize needs a positive value.
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    if (face == kGothic) f.setStyleHint(QFont::Monospace);
    return f;
}

QFont Points(const QString& face, int pointSize, int style) {
    QFont f(face);
    // Settings files may hold anything; keep the size readable and finite.
    if (pointSize < 1) pointSize = 1;
    if (pointSize > 200) pointSize = 200;
    f.setPointSize(pointSize);
    // Any nonzero style means bold; no other style bits are read.
    f.setBold(style != 0);
    if (face == kGothic) f.setStyleHint(QFont::Monospace);
    return f;
}

QColor FromColorRef(int colorRef) {
    unsigned v = static_cast<unsigned>(colorRef);
    // Example: 0x00336699 gives red 0x99, green 0x66 and blue 0x33; the top byte is ignored.
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

int ToColorRef(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace fonts
