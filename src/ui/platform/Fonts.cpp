#include "ui/platform/Fonts.h"

#include <QGuiApplication>

namespace solbeck {

namespace fonts {

namespace {

// A face asked for by its Windows name is created under the name of the font
// that stands in for it. Asking for the Windows name would first look for that
// family, miss it, and work out the whole fallback list of the system's fonts
// before trying the substitute: a fifth of the cost of showing the first text.
QFont FontOf(const QString& face) {
    QFont f;
    const QString family = QFont::substitute(face);
    f.setFamily(family);
    if (face == kGothic || family == QFont::substitute(kGothic)) f.setStyleHint(QFont::Monospace);
    return f;
}

}  // namespace

void InstallFonts() {
    QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
    // Without it, Japanese text in a font of the system's default family
    // (the captions of the child windows among it) is drawn from a fallback
    // font found by searching all installed fonts.
    QGuiApplication::setFont(Pixel(kPGothic, 12));
}

QFont Pixel(const QString& face, int pixelSize, bool bold) {
    QFont f = FontOf(face);
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    return f;
}

QFont Points(const QString& face, int pointSize, int style) {
    QFont f = FontOf(face);
    // Settings files may hold anything; keep the size readable and finite.
    if (pointSize < 1) pointSize = 1;
    if (pointSize > 200) pointSize = 200;
    f.setPointSize(pointSize);
    f.setBold(style != 0);
    return f;
}

QColor FromColorRef(int colorRef) {
    unsigned v = static_cast<unsigned>(colorRef);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

int ToColorRef(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

}  // namespace fonts

}  // namespace solbeck
