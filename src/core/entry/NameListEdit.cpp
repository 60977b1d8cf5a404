/*
 * Keeps the name list editor's lists in memory: each NameList adds, replaces, removes and sorts
 * its entries and sets Changed on every edit but sorting, while KindOf gives the captions and help
 * context of each list. Add and IndexOf compare texts through locale_jp::CompareText, and Sort
 * reads and then flips the single direction flag that SortDescending keeps for the whole run.
 */
#include "core/entry/NameListEdit.h"

#include <algorithm>
#include <numeric>

#include "core/platform/Locale.h"

namespace solbeck {

namespace names {

namespace {
const ListKind kShops{"よく行く店", "店名", 24};
const ListKind kMachines{"よく打つ台", "台名", 20};
const ListKind kEvents{"よくあるイベント", "ｲﾍﾞﾝﾄ", 21};
}  // namespace

// Any value that is not Machine or Event, Shop included, ends at the shop list.
const ListKind& KindOf(NameField list) {
    switch (list) {
        case NameField::Machine: return kMachines;
        case NameField::Event: return kEvents;
        case NameField::Shop: break;
    }
    return kShops;
}

bool IsStorableName(std::string_view name) {
    // The cast makes bytes 128 and above count as visible, so a name of CP932 double-byte
    // characters is storable.
    return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

bool& SortDescending() {
    static bool descending = false;
    return descending;
}

int NameList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (locale_jp::CompareText(Names[i], name) == 0) return static_cast<int>(i);
    return -1;
}

bool NameList::Add(std::string_view name) {
    if (!IsStorableName(name) || IndexOf(name) >= 0) return false;
    Names.emplace_back(name);
    Changed = true;
    return true;
}

bool NameList::Modify(int index, std::string_view name) {
    if (!IsStorableName(name) || index < 0 || index >= static_cast<int>(Names.size())) return false;
    Names[static_cast<std::size_t>(index)] = std::string(name);
    Changed = true;
    return true;
}

void NameList::Sort() {
    // Texts equal under the comparison are the same text, so any sort gives the
    // order of the editor's exchange procedure; keys are made once per name.
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(Names.size());
    // Each name is moved into its pair, so Names holds emptied strings until the loop below
    // refills it.
    for (std::string& n : Names) keyed.emplace_back(locale_jp::SortKey(n), std::move(n));
    const bool descending = SortDescending();
    std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
        return descending ? b.first < a.first : a.first < b.first;
    });
    Names.clear();
    for (auto& k : keyed) Names.push_back(std::move(k.second));
    SortDescending() = !descending;
}

bool NameList::Delete(std::vector<int> positions) {
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    bool removed = false;
    // Removing from the highest position down keeps the lower positions pointing at the same
    // entries; duplicates are dropped and out-of-range positions skipped, so {3, 1, 3, 9} on a
    // list of four removes entries 3 and 1.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(Names.size())) continue;
        Names.erase(Names.begin() + *it);
        removed = true;
    }
    if (removed) Changed = true;
    return removed;
}

}  // namespace names

}  // namespace solbeck
