/*
 * Turns the values a sheet stores into the texts a CSV carries, and guards text escapes for the
 * writer. A cell's style gives a number format, which KindOfFormatCode or KindOfBuiltInFormat
 * sorts into plain, date, time or both. NumberText then turns the stored number into text for that
 * kind, counting days from the 1900 or 1904 origin through the day-count helpers of Weekday.h.
 * IsoDateText does the same for cells stored as ISO text, UnescapeText and EscapeText undo and
 * guard the _xHHHH_ escapes, and CellName splits a reference such as "C12". No function keeps
 * state between calls.
 */
#include "core/csv/WorkbookCells.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/storage/Weekday.h"

namespace solbeck::csv::workbook {

namespace {

// ASCII letters only, so the bytes of UTF-8 text pass unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (Lower(c) >= 'a' && Lower(c) <= 'f'); }

// Only called on characters IsHex accepted, so '7' gives 7 and either 'b' or 'B' gives 11.
int HexValue(char c) { return c <= '9' ? c - '0' : Lower(c) - 'a' + 10; }

// "_xHHHH_" at text[i].
bool EscapeAt(std::string_view text, std::size_t i) {
    // Exactly seven characters: '_', 'x', four hex digits, '_'. The 'x' must be lower case, so
    // "_X000D_" stays text.
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return false;
    for (std::size_t k = 2; k < 6; ++k)
        if (!IsHex(text[i + k])) return false;
    return true;
}

// Only code points up to 0xFFFF arrive here, from four hex digits, so three bytes at most are
// enough.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string PlainText(double value) {
    // Whole numbers below 1e15 in size fit a long long exactly and print without a decimal point:
    // 1234.0 gives "1234", and -0.0 gives "0".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
        return buf;
    }
    // to_chars with no format gives the shortest text that reads back as the same double: 1.5
    // gives "1.5" and 0.1 gives "0.1". Infinities and NaN also come this way.
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

// The date of a whole day number; false outside the years 1..9999.
bool DateOfSerial(long long serial, bool date1904, std::string& out) {
    long long y = 0;
    unsigned m = 0, d = 0;
    if (date1904) {
        CivilFromDays(DaysFromCivil(1904, 1, 1) + serial, y, m, d);
    } else if (serial == 60) {
        y = 1900, m = 2, d = 29;  // the day the 1900 system counts and the calendar has not
    } else {
        // Day 1 is 1900-01-01; from day 61 on, one day less for the 29th
        // of February counted above.
        CivilFromDays(DaysFromCivil(1899, 12, serial < 60 ? 31 : 30) + serial, y, m, d);
    }
    // Checked after converting, so a negative serial is refused whatever date it gave. Serial 0 in
    // the 1900 system is 1899-12-31 and passes.
    if (serial < 0 || y < 1 || y > 9999) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", y, m, d);
    out = buf;
    return true;
}

std::string TimeOfSeconds(long long seconds) {
    char buf[32];
    // Worked: 32730 seconds gives 9, 5 and 30, so "09:05:30"; 32700 gives "09:05". Callers pass a
    // second of the day, so hours stay below 24.
    const long long h = seconds / 3600, mi = seconds / 60 % 60, s = seconds % 60;
    if (s)
        std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", h, mi, s);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", h, mi);
    return buf;
}

}  // namespace

// Scans only the first section and skips quoted text, the character after \, _ or *, and bracketed
// parts, marking date and time letters as it goes. "yyyy/mm/dd" sets date on y. "h:mm" sets time
// on h, so its m is a minute. "mm:ss" finds an s in the section, so its m is a minute too and the
// code is Time.
NumberKind KindOfFormatCode(std::string_view code) {
    bool date = false, time = false;
    std::size_t i = 0;
    // "General" (any case) is no date however many letters it has.
    if (code.size() == 7) {
        std::string lower;
        for (char c : code) lower += Lower(c);
        if (lower == "general") return NumberKind::Plain;
    }
    while (i < code.size()) {
        const char c = code[i];
        if (c == ';') break;  // the first section says what positive numbers are
        if (c == '"') {
            const std::size_t close = code.find('"', i + 1);
            // An unclosed quote swallows the rest of the code.
            i = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        // Each of these takes the next character as literal text or padding, so "\d" or "_)" adds
        // no letter.
        if (c == '\\' || c == '_' || c == '*') {
            i += 2;
            continue;
        }
        if (c == '[') {
            const std::size_t close = code.find(']', i + 1);
            const std::string_view inside =
                code.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
            // [h], [mm], [ss]: elapsed time. Anything else: a colour, a locale, a condition.
            bool elapsed = !inside.empty();
            // An empty bracket is no elapsed time. "[Red]" fails on its R, while "[h]" and "[mm]"
            // pass.
            for (char k : inside) elapsed = elapsed && (Lower(k) == 'h' || Lower(k) == 'm' || Lower(k) == 's');
            time = time || elapsed;
            i = close == std::string_view::npos ? code.size() : close + 1;
            continue;
        }
        const char l = Lower(c);
        // An E followed by a sign is scientific notation, not the era letter e, and both
        // characters are skipped.
        if (l == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
            i += 2;  // 0.00E+00
            continue;
        }
        if (l == 'y' || l == 'd' || l == 'e' || l == 'g' || l == 'b') date = true;
        if (l == 'h' || l == 's') time = true;
        if (l == 'm' && !time) {
            // "m" alone is a month; beside hours or seconds a minute.
            bool nearTime = false;
            for (char k : code.substr(0, code.find(';'))) nearTime = nearTime || Lower(k) == 'h' || Lower(k) == 's';
            if (!nearTime) date = true;
        }
        ++i;
    }
    // Letters of both kinds make DateTime, as in "yyyy/mm/dd h:mm".
    if (date && time) return NumberKind::DateTime;
    if (date) return NumberKind::Date;
    if (time) return NumberKind::Time;
    return NumberKind::Plain;
}

NumberKind KindOfBuiltInFormat(int id) {
    // These are the standard's built-in format ids that show dates, times or both. Every other id,
    // known or not, is plain.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || (id >= 45 && id <= 47)) return NumberKind::Time;
    if (id == 22) return NumberKind::DateTime;
    return NumberKind::Plain;
}

std::string NumberText(double value, NumberKind kind, bool date1904) {
    // Negative, non-finite and very large values print plain whatever the kind. The 3e6 bound
    // keeps value × 86400 (at most 2.592e11) far inside a long long.
    if (kind == NumberKind::Plain || !std::isfinite(value) || value < 0 || value > 3e6) return PlainText(value);
    // Rounded to the second, as a spreadsheet shows it.
    const long long seconds = std::llround(value * 86400.0);
    // Worked: 46096.75 gives 3982759200 seconds, which is day 46096 and second 64800, so DateTime
    // shows that date and "18:00". A value a hair under a whole day rounds into the next day at
    // midnight and shows only the date.
    const long long day = seconds / 86400, secondOfDay = seconds % 86400;
    std::string date;
    // A time ignores the day, so 1.5 shown as a time is "12:00".
    if (kind == NumberKind::Time) return TimeOfSeconds(secondOfDay);
    if (!DateOfSerial(day, date1904, date)) return PlainText(value);
    if (kind == NumberKind::Date || secondOfDay == 0) return date;
    // Day 0 with a time is a bare time of day: 0.375 with DateTime gives "09:00".
    if (kind == NumberKind::DateTime && day == 0) return TimeOfSeconds(secondOfDay);
    return date + " " + TimeOfSeconds(secondOfDay);
}

std::string IsoDateText(std::string_view iso, NumberKind kind) {
    const std::size_t t = iso.find('T');
    const std::string_view date = iso.substr(0, t);
    std::string_view time = t == std::string_view::npos ? std::string_view() : iso.substr(t + 1);
    if (time.size() > 8) time = time.substr(0, 8);  // no fraction or zone
    // A zero seconds part is dropped to match NumberText: "09:05:00" becomes "09:05", while
    // "09:05:30" stays.
    if (time.size() == 8 && time.substr(5) == ":00") time = time.substr(0, 5);
    if (kind == NumberKind::Time && !time.empty()) return std::string(time);
    // A Date kind, no time part, or midnight gives the date part alone, so "2026-03-15T00:00:00"
    // gives "2026-03-15". A Time kind with no time part also lands here and gives the date.
    if (time.empty() || time == "00:00" || kind == NumberKind::Date) return std::string(date);
    return std::string(date) + " " + std::string(time);
}

void UnescapeText(std::string& text) {
    // With no "_x" there is nothing to undo, and the text is left untouched.
    if (text.find("_x") == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (EscapeAt(text, i)) {
            std::uint32_t cp = 0;
            // Four hex digits: "_x000D_" gives 13, and "_x005F_" gives 95, the underscore.
            for (std::size_t k = 2; k < 6; ++k) cp = cp * 16 + static_cast<std::uint32_t>(HexValue(text[i + k]));
            // A lone surrogate is no character: U+FFFD, refused later as any odd text is.
            AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? 0xFFFD : cp);
            // The whole escape is consumed, so in "_x005F_x000D_" the second run is left as
            // literal text and the result is "_x000D_".
            i += 7;
        } else {
            out += text[i++];
        }
    }
    text = std::move(out);
}

std::string EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Prefixing "_x005F" turns the leading underscore into its own escape. "_x000D_" is
        // written "_x005F_x000D_", which UnescapeText reads back as "_x000D_".
        if (EscapeAt(text, i)) out += "_x005F";
        out += text[i];
    }
    return out;
}

bool CellName(std::string_view name, std::uint32_t& column, std::uint32_t& row) {
    std::size_t i = 0;
    std::uint64_t col = 0;
    // Letters in any case are read as bijective base 26, at most three: "C" gives 3, "AA" gives 27
    // and "XFD" gives 16384.
    while (i < name.size() && Lower(name[i]) >= 'a' && Lower(name[i]) <= 'z' && i < 3)
        col = col * 26 + static_cast<std::uint64_t>(Lower(name[i++]) - 'a' + 1);
    // No letters, no digits, or more than seven digits is no cell name. A fourth letter stops the
    // letter loop and then fails the digit check.
    if (i == 0 || i == name.size() || i + 7 < name.size()) return false;
    std::uint64_t r = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        r = r * 10 + static_cast<std::uint64_t>(name[i] - '0');
    }
    if (r == 0) return false;
    // The column counts from 0 and the row from 1: "C12" gives column 2, row 12. "A0" was refused
    // above.
    column = static_cast<std::uint32_t>(col - 1);
    row = static_cast<std::uint32_t>(r);
    return true;
}

}  // namespace solbeck::csv::workbook
