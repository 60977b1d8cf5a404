#pragma once
// The glass: CP932 bytes become QString only where a widget shows them, and
// typed text becomes bytes only here. 0x5C shows as ¥ and ¥ typed becomes 0x5C.
#include <QString>
#include <string>
#include <string_view>

namespace solbeck {

// CP932 bytes -> text for the screen (backslash shown as the yen sign).
QString Glass(std::string_view cp932);

// Text from the screen -> CP932 bytes. Returns false when the text holds a
// character that Shift_JIS cannot store; out is then empty.
bool FromGlass(const QString& text, std::string& out);

// Program literals (UTF-8 in the source) as CP932 bytes.
std::string Bytes(const QString& text);

// A file path: on disk names are UTF-8, so this is a plain conversion.
inline std::string PathBytes(const QString& path) { return path.toStdString(); }
inline QString PathText(const std::string& path) { return QString::fromStdString(path); }

}  // namespace solbeck
