/*
 * Reads a settings file once into a map keyed by section and key, both lower-cased. ReadInt later
 * turns a stored value into an int clamped to the int range.
 */
#include "core/platform/IniFile.h"

#include "core/platform/FileHead.h"

#include <cctype>
#include <climits>

namespace solbeck {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

}  // namespace

IniFile::IniFile(const std::string& path) {
    // A settings file is a few kilobytes; of a huge or endless one only the
    // first megabytes count, so no line can take the memory.
    const std::optional<std::string> head = ReadFileHead(path, 4 * 1024 * 1024);
    if (!head) return;
    const std::string& text = *head;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A CR LF ending leaves an empty piece between the two characters, which the empty-line
        // check then drops.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string t = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (t.empty() || t[0] == ';') continue;
        if (t[0] == '[') {
            std::size_t close = t.find(']');
            // A section line without "]" names its section by the rest of the line.
            section = Lower(Trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1)));
            continue;
        }
        std::size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string key = Lower(Trim(t.substr(0, eq)));
        // The newline between section and key cannot occur inside a line, so no two pairs share a
        // map key. emplace keeps the first value of a repeated key.
        values_.emplace(section + "\n" + key, Trim(t.substr(eq + 1)));
    }
}

int IniFile::ReadInt(const std::string& section, const std::string& key, int defaultValue) const {
    auto it = values_.find(Lower(section) + "\n" + Lower(key));
    if (it == values_.end()) return defaultValue;
    const std::string& v = it->second;
    // The leading decimal integer of the value; no digits at all reads as 0.
    std::size_t i = 0;
    bool negative = false;
    // A sign with no digits after it, or an empty value, reads as 0 rather than the default.
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) negative = v[i++] == '-';
    long long n = 0;
    while (i < v.size() && std::isdigit(static_cast<unsigned char>(v[i]))) {
        n = n * 10 + (v[i++] - '0');
        // Capping at INT_MAX + 1 keeps long digit runs from overflowing and still lets
        // "-2147483648" read as INT_MIN. A run such as "99999999999" caps, then reads as INT_MAX.
        if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) n = -n;
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return static_cast<int>(n);
}

}  // namespace solbeck
