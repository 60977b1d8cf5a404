#pragma once
// The three Japanese face names the windows ask for, mapped to the IPA fonts.
#include <QColor>
#include <QFont>
#include <QString>

namespace solbeck {

namespace fonts {

inline const QString kGothic = QStringLiteral("ＭＳ ゴシック");     // fixed pitch
inline const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");  // proportional
inline const QString kPMincho = QStringLiteral("ＭＳ Ｐ明朝");

// Registers the substitutions and makes the proportional gothic of 12 pixels
// the application's own font (message boxes, hints, child window captions);
// call once after the QApplication exists.
void InstallFonts();

// A font by face, pixel height and weight, as the windows describe them.
QFont Pixel(const QString& face, int pixelSize, bool bold = false);

// A font by point size; bold unless style is 0 (the settings' FontStyle rule).
QFont Points(const QString& face, int pointSize, int style);

// A Windows colour value (0x00BBGGRR) as a QColor, and back.
QColor FromColorRef(int colorRef);
int ToColorRef(const QColor& c);

}  // namespace fonts

}  // namespace solbeck
