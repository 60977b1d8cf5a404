#pragma once
// Shift_JIS (code page 932) helpers. Core code keeps every text as CP932 bytes in
// std::string; conversion to Unicode happens only at the glass (QtText.h) and here.
#include <cstddef>
#include <string>
#include <string_view>

namespace solbeck {

namespace sjis {

// True when b can start a double-byte CP932 character.
inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length in bytes of the longest prefix of text that is at most maxBytes long and
// does not end in the middle of a double-byte character.
std::size_t FitLength(std::string_view text, std::size_t maxBytes);

// text cut to at most maxBytes bytes, never inside a double-byte character.
std::string Cut(std::string_view text, std::size_t maxBytes);

// CP932 bytes -> UTF-8. Never fails; undecodable bytes become U+FFFD or U+001A.
// The byte 0x5C decodes to U+005C; the glass maps it to the yen sign.
std::string ToUtf8(std::string_view cp932);
// The same appended to out: printable ASCII and each valid character through a
// table filled from the converter as characters are first met, anything else
// (control bytes, broken or unassigned characters) through ToUtf8 whole. For
// writing many texts, such as a year's CSV.
void AppendUtf8(std::string& out, std::string_view cp932);

// UTF-8 -> CP932 bytes. ¥ (U+00A5) becomes 0x5C, 〜 and − their usual CP932
// look-alikes. Returns false (and leaves out empty) when a character has no
// CP932 form.
bool FromUtf8(std::string_view utf8, std::string& out);
// The same appended to out (left as it was on false): each character of the
// Basic Multilingual Plane through a table filled from the converter as
// characters are first met, anything else (broken UTF-8, other planes)
// through FromUtf8 whole. For reading many texts, such as a CSV's rows.
bool AppendCp932(std::string& out, std::string_view utf8);

// Convenience for literals in source code (UTF-8) that are known to be
// representable: the program's own captions and format texts.
std::string S(std::string_view utf8);

}  // namespace sjis

}  // namespace solbeck
