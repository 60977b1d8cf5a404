/*
 * Scans in order and returns the first position matching under the locale's case-insensitive
 * comparison, so duplicates report the earliest.
 */
#include "core/storage/NameLookup.h"

#include "core/platform/Locale.h"

namespace solbeck {

int FindName(const std::vector<std::string>& names, std::string_view name) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (locale_jp::SameTextIgnoreCase(names[i], name)) return static_cast<int>(i);
    return -1;
}

}  // namespace solbeck
