/*
 * Finds the first place in a name list whose name the locale comparison calls equal to a text. The
 * constructor gives each nonempty list name an id from TextIds and keeps the lowest index for each
 * id; IndexOf asks for the text's id and looks it up.
 */
#include "core/stats/NameIndex.h"

namespace solbeck {

NameIndex::NameIndex(const std::vector<std::string>& names) : ids_(names.size() + 64) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        const int id = ids_.IdOf(names[i]);
        if (static_cast<std::size_t>(id) >= firstIndex_.size()) firstIndex_.resize(static_cast<std::size_t>(id) + 1, -1);
        // A name that stands twice keeps its first place.
        if (firstIndex_[static_cast<std::size_t>(id)] < 0) firstIndex_[static_cast<std::size_t>(id)] = static_cast<int>(i);
    }
}

int NameIndex::IndexOf(std::string_view text) {
    if (text.empty()) return -1;
    const int id = ids_.IdOf(text);
    // IdOf adds an unseen text with a new id, which lies past firstIndex_, so the result is -1.
    return static_cast<std::size_t>(id) < firstIndex_.size() ? firstIndex_[static_cast<std::size_t>(id)] : -1;
}

}  // namespace solbeck
