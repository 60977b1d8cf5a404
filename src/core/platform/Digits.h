#pragma once
// Reading numbers written as plain ASCII digits: the one strict rule behind
// file names, CSV cells, version names and table values.
#include <charconv>
#include <optional>
#include <string_view>

namespace solbeck {

// The value of a text that is one or more ASCII digits and nothing else (no
// sign, no blank); none for any other text or a value beyond unsigned 64 bits.
inline std::optional<unsigned long long> DigitsValue(std::string_view text) {
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Whether text is one or more ASCII digits and nothing else, however many.
inline bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace solbeck
