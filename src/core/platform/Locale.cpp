/*
 * Formats yen amounts and fixed-decimal figures, and compares CP932 texts in the Japanese way.
 * Texts reach ICU through Unicode, which decodes CP932 to UTF-8 and then to a UnicodeString.
 * CompareText and SortKey share one lazily built collator and fall back to plain byte order when
 * it cannot be made. Money and Fixed build their text digit by digit and share Pad for width,
 * which only ever adds blanks.
 */
#include "core/platform/Locale.h"

#include "core/platform/Sjis.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace solbeck {

namespace locale_jp {
namespace {

// Built once, on the first call, and kept for the program's life; null when ICU cannot open the
// "ja" collator, which each caller checks.
icu::Collator* JaCollator() {
    static std::unique_ptr<icu::Collator> coll = [] {
        UErrorCode err = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale("ja"), err));
        if (U_FAILURE(err)) c.reset();
        if (c) c->setStrength(icu::Collator::IDENTICAL);
        return c;
    }();
    return coll.get();
}

icu::UnicodeString Unicode(std::string_view cp932) {
    std::string utf8 = sjis::ToUtf8(cp932);
    return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

// Blanks fill up to width on the right when leftAlign, else on the left; a zero or negative width,
// or a text already that long, returns s unchanged.
std::string Pad(std::string s, int width, bool leftAlign) {
    if (width > 0 && static_cast<int>(s.size()) < width) {
        std::string blanks(static_cast<std::size_t>(width) - s.size(), ' ');
        s = leftAlign ? s + blanks : blanks + s;
    }
    return s;
}

}  // namespace

std::string Money(std::int64_t yen) {
    bool negative = yen < 0;
    // Negating in unsigned arithmetic keeps the most negative int64 valid, where -yen would
    // overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(yen) : static_cast<std::uint64_t>(yen);
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        grouped += digits[static_cast<std::size_t>(i)];
        // left counts the digits still to come, so a comma follows each digit that has a multiple
        // of three after it: "1234567" gives "1,234,567".
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) grouped += ',';
    }
    return std::string(negative ? "-" : "") + '\x5C' + grouped;
}

std::string Money(std::int64_t yen, int width, bool leftAlign) { return Pad(Money(yen), width, leftAlign); }

std::string Fixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) value = 0.0;
    if (decimals < 0) decimals = 0;
    if (decimals > 9) decimals = 9;
    // Print more digits than needed (glibc rounds these correctly), then round
    // the decimal text itself, half away from zero.
    char buf[512];
    // Works on the magnitude; with at least eight spare digits the rounding digit frac[decimals]
    // always exists, and 512 bytes hold the longest finite double.
    std::snprintf(buf, sizeof buf, "%.*f", decimals + 8, std::fabs(value));
    std::string text(buf);
    std::size_t dot = text.find('.');
    std::string intPart = text.substr(0, dot);
    std::string frac = text.substr(dot + 1);
    bool roundUp = frac[static_cast<std::size_t>(decimals)] >= '5';
    std::string kept = intPart + frac.substr(0, static_cast<std::size_t>(decimals));
    // The carry runs leftwards from the last kept digit: 9.96 to one decimal keeps "99", the carry
    // turns it into "00", and the leading '1' makes "100", giving "10.0".
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    std::size_t intLen = kept.size() - static_cast<std::size_t>(decimals);
    std::string result = kept.substr(0, intLen);
    if (decimals > 0) result += "." + kept.substr(intLen);
    // A result that rounds to all zeros gets no minus sign: -0.04 to one decimal gives "0.0".
    bool allZero = kept.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !allZero) result.insert(result.begin(), '-');
    return Pad(result, width, false);
}

int CompareText(std::string_view a, std::string_view b) {
    icu::Collator* coll = JaCollator();
    // Without a collator, plain byte order of the CP932 texts.
    if (!coll) return a.compare(b);
    UErrorCode err = U_ZERO_ERROR;
    UCollationResult r = coll->compare(Unicode(a), Unicode(b), err);
    if (U_FAILURE(err)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string SortKey(std::string_view text) {
    icu::Collator* coll = JaCollator();
    if (!coll) return std::string(text);
    icu::UnicodeString u = Unicode(text);
    // The first call, with no buffer, only measures; the length includes ICU's terminating zero
    // byte, which is dropped below.
    int32_t need = coll->getSortKey(u, nullptr, 0);
    std::string key(static_cast<std::size_t>(need), '\0');
    coll->getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), need);
    if (!key.empty() && key.back() == '\0') key.pop_back();  // the terminating zero
    return key;
}

std::string EqualityGroup(std::string_view text) {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(err);
    if (U_FAILURE(err) || !nfd) return std::string(text);
    // On any ICU failure the group is the CP932 text unchanged; otherwise it is the NFD form as
    // UTF-8.
    icu::UnicodeString decomposed = nfd->normalize(Unicode(text), err);
    if (U_FAILURE(err)) return std::string(text);
    std::string out;
    decomposed.toUTF8String(out);
    return out;
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
    // Full case folding on both sides, without normalization, so differently composed forms of one
    // letter stay unequal.
    icu::UnicodeString ua = Unicode(a), ub = Unicode(b);
    ua.foldCase();
    ub.foldCase();
    return ua == ub;
}

}  // namespace locale_jp

}  // namespace solbeck
