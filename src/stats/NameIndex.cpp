#include "stats/NameIndex.h"

#include "platform/Locale.h"

NameIndex::NameIndex(const std::vector<std::string>& names) {
    byKey_.reserve(names.size());
    byText_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        // emplace keeps the first place of a name that stands twice; a text
        // equal to an earlier one in other bytes maps to that earlier place.
        auto placed = byKey_.emplace(locale_jp::SortKey(names[i]), static_cast<int>(i));
        byText_.emplace(names[i], placed.first->second);
    }
}

int NameIndex::IndexOf(std::string_view text) {
    if (text.empty()) return -1;
    std::string t(text);
    auto hit = byText_.find(t);
    if (hit != byText_.end()) return hit->second;
    auto k = byKey_.find(locale_jp::SortKey(text));
    int index = k == byKey_.end() ? -1 : k->second;
    byText_.emplace(std::move(t), index);
    return index;
}
