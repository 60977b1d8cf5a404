#pragma once
// Reading integers from a hand-edited settings file, the way the original
// platform's private-profile reader does: section and key names ignore case, a
// value is its leading decimal integer, a missing key gives the default.
#include <map>
#include <string>

namespace solbeck {

class IniFile {
public:
    // Reads and parses the whole file once; a missing or unreadable file acts
    // as an empty one.
    explicit IniFile(const std::string& path);

    int ReadInt(const std::string& section, const std::string& key, int defaultValue) const;

private:
    // lower-cased "section\nkey" -> raw value text (first occurrence wins)
    std::map<std::string, std::string> values_;
};

}  // namespace solbeck
