// The text layer: CP932 decoding and encoding, cutting, comparison and path
// parts on arbitrary bytes.
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/platform/Paths.h"
#include "core/storage/Weekday.h"

#include <cstdlib>
#include <string_view>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // a gets the first half and b the rest, so for an odd size b has the extra byte.
    std::string_view a = all.substr(0, size / 2), b = all.substr(size / 2);
    std::string utf8 = sjis::ToUtf8(all);
    std::string back;
    // The converted text in back is never compared with the input.
    sjis::FromUtf8(utf8, back);
    // FitLength must never pass its limit or the input length, including when the limit is the
    // whole size.
    for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{39}, std::size_t{63}, size}) {
        std::size_t n = sjis::FitLength(all, limit);
        if (n > limit || n > size) std::abort();
    }
    int ab = locale_jp::CompareText(a, b), ba = locale_jp::CompareText(b, a);
    // The comparison must be antisymmetric, and ordering the sort keys as plain bytes must agree
    // with it.
    if ((ab < 0) != (ba > 0)) std::abort();
    std::string ka = locale_jp::SortKey(a), kb = locale_jp::SortKey(b);
    if ((ka < kb) != (ab < 0)) std::abort();
    locale_jp::SameTextIgnoreCase(a, b);
    // Splitting a path and joining the parts must give the path back, with ./ put in front when
    // there is no slash and ./ alone for an empty path.
    if (JoinPath(FolderOf(all), FileNameOf(all)) != (all.empty() ? std::string("./") :
                                                     all.find('/') == std::string_view::npos ? "./" + std::string(all)
                                                                                             : std::string(all)))
        std::abort();
    if (size >= 6) {
        // The year is two little-endian bytes, so 0..65535, and month and day are raw bytes up to
        // 255, yet the weekday must stay within 0..6.
        int y = static_cast<int>(static_cast<std::uint16_t>(data[0] | data[1] << 8));
        int w = WeekdayOf(y, data[2], data[3]);
        if (w < 0 || w > 6) std::abort();
    }
    return 0;
}
