/*
 * Converts between CP932 byte strings and QString through UTF-8, using the sjis helpers in both
 * directions.
 */
#include "ui/platform/QtText.h"

#include "core/platform/Sjis.h"

namespace solbeck {

QString Glass(std::string_view cp932) {
    std::string utf8;
    sjis::AppendUtf8(utf8, cp932);
    QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    s.replace(QChar(0x5C), QChar(0xA5));
    return s;
}

bool FromGlass(const QString& text, std::string& out) {
    QByteArray utf8 = text.toUtf8();
    out.clear();
    return sjis::AppendCp932(out, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::string Bytes(const QString& text) {
    std::string out;
    // FromGlass's success flag is dropped; the result is whatever FromGlass leaves in out.
    FromGlass(text, out);
    return out;
}

}  // namespace solbeck
