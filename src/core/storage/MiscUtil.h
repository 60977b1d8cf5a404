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
    // 0 Sunday .. 6 Saturday of a Gregorian date in any year, unfolded (the
    // rule WeekdayOf applies after folding). A month outside 1..12 counts as
    // January; days past the month's end run on into the next months.
    static int CivilWeekday(int year, int month, int day);
};

}  // namespace solbeck
