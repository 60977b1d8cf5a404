#pragma once
// Looks names up in a name list by the locale text comparison without running
// the collator once per record and name: every list name gets its sort key
// once, and every distinct record text is keyed once and remembered.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class NameIndex {
public:
    explicit NameIndex(const std::vector<std::string>& names);

    // The first index whose name equals text, or -1 (also for an empty text).
    int IndexOf(std::string_view text);

private:
    std::unordered_map<std::string, int> byKey_;   // sort key -> first index
    std::unordered_map<std::string, int> byText_;  // record text -> index or -1
};
