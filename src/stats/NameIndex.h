#pragma once
// Finds a record's name in a name list by the locale text comparison without
// running the collator for every record against every name: each listed name
// gets its sort key once, and each distinct record text is looked up once.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "storage/ResultRecord.h"

// Which text of a record names its group.
enum class NameField { Shop, Machine, Event };

std::string_view NameFieldText(const ResultRecord& r, NameField field);

class NameIndex {
public:
    explicit NameIndex(const std::vector<std::string>& names);

    // The position of the first listed name equal to text, or -1.
    int Find(std::string_view text);

private:
    std::vector<std::pair<std::string, int>> keys_;  // sort key, first position; ordered by key
    std::unordered_map<std::string, int> seen_;     // record text bytes -> result
};
