#include "stats/NameIndex.h"

#include <algorithm>

#include "platform/Locale.h"

std::string_view NameFieldText(const ResultRecord& r, NameField field) {
    switch (field) {
        case NameField::Shop: return FieldText(r.ShopName);
        case NameField::Machine: return FieldText(r.MachineName);
        case NameField::Event: return FieldText(r.EventName);
    }
    return {};
}

NameIndex::NameIndex(const std::vector<std::string>& names) {
    keys_.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) keys_.emplace_back(locale_jp::SortKey(names[i]), static_cast<int>(i));
    // Equal keys keep the lowest position: a name listed twice takes its
    // records at its first place.
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                keys_.end());
}

int NameIndex::Find(std::string_view text) {
    auto hit = seen_.find(std::string(text));
    if (hit != seen_.end()) return hit->second;
    std::string key = locale_jp::SortKey(text);
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key,
                               [](const std::pair<std::string, int>& e, const std::string& k) { return e.first < k; });
    int pos = it != keys_.end() && it->first == key ? it->second : -1;
    seen_.emplace(std::string(text), pos);
    return pos;
}
