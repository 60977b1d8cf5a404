#pragma once
// The user's locale, which is Japanese whatever the machine says: the money
// formats, fixed-decimal figures and the text comparison used for ordering and
// for name equality. All texts are CP932 bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace solbeck {

namespace locale_jp {

// "%m": yen sign (byte 0x5C) before the digits, thousands separators, a minus
// sign in front of negative amounts: 1234 -> "\1,234", -1234 -> "-\1,234".
std::string Money(std::int64_t yen);

// "%<width>.0m" padded on the left with blanks, "%-<width>.0m" on the right
// (leftAlign). A text longer than width is not cut.
std::string Money(std::int64_t yen, int width, bool leftAlign = false);
inline std::string Money9(std::int32_t yen) { return Money(yen, 9); }
inline std::string Money12(std::int32_t yen) { return Money(yen, 12); }
inline std::string Money12Left(std::int32_t yen) { return Money(yen, 12, true); }

// "%<width>.<decimals>f" with halves rounded away from zero, decided on the
// decimal digits of the value (6.25 -> "6.3", -0.05 -> "-0.1").
std::string Fixed(double value, int width, int decimals);

// The locale text comparison: case-sensitive, ICU "ja" at identical strength,
// so that texts compare equal only when they are the same text.
// Returns <0, 0 or >0.
int CompareText(std::string_view a, std::string_view b);

// A byte string whose memcmp order is the order of CompareText: for sorting
// many texts without converting them again and again.
std::string SortKey(std::string_view text);

// A cheap grouping for matching many names: texts that CompareText calls
// equal always share a group (the comparison's last tie-breaker is the
// canonical decomposition, which is what the group is), so only texts of one
// group ever need comparing. Several times cheaper than SortKey.
std::string EqualityGroup(std::string_view text);

// Equality ignoring letter case (and nothing else): FindItem's rule.
bool SameTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace locale_jp

}  // namespace solbeck
