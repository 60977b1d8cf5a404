#pragma once
// Two small lookups: an item of a list by its text, and the weekday of a date.
#include <string>
#include <string_view>
#include <vector>

namespace solbeck {

class MiscUtil {
public:
    // Index of the first item equal to text ignoring letter case, or -1.
    static int FindItem(const std::vector<std::string>& items, std::string_view text);
    // 0 Sunday .. 6 Saturday; years are folded into 1980..2107 modulo 128.
    static int WeekdayOf(int year, int month, int day);
};

}  // namespace solbeck
