#include "core/platform/Sjis.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <iconv.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace solbeck {

namespace sjis {
namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// One converter per direction for the whole program: the program is single-
// threaded and opening a converter costs far more than a conversion.
UConverter* Encoder() {
    static ConverterPtr conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* c = ucnv_open("windows-31j", &err);
        if (U_SUCCESS(err)) {
            // Without fallbacks ¥, 〜 and − silently become FC FC.
            ucnv_setFallback(c, true);
            ucnv_setFromUCallBack(c, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        }
        return ConverterPtr(c);
    }();
    return conv.get();
}

UConverter* Decoder() {
    static ConverterPtr conv = [] {
        UErrorCode err = U_ZERO_ERROR;
        return ConverterPtr(ucnv_open("windows-31j", &err));
    }();
    return conv.get();
}

}  // namespace

std::size_t FitLength(std::string_view text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t step = IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
        if (i + step > text.size()) step = 1;  // a lone lead byte at the end counts as one byte
        if (i + step > maxBytes) break;
        i += step;
    }
    return i;
}

std::string Cut(std::string_view text, std::size_t maxBytes) {
    return std::string(text.substr(0, FitLength(text, maxBytes)));
}

std::string ToUtf8(std::string_view cp932) {
    if (cp932.empty()) return {};
    UConverter* conv = Decoder();
    if (!conv) return std::string(cp932);
    ucnv_reset(conv);
    UErrorCode err = U_ZERO_ERROR;
    std::vector<UChar> u16(cp932.size() * 2 + 4);
    int32_t n = ucnv_toUChars(conv, u16.data(), static_cast<int32_t>(u16.size()), cp932.data(),
                              static_cast<int32_t>(cp932.size()), &err);
    if (U_FAILURE(err)) return {};
    std::string out(static_cast<std::size_t>(n) * 3 + 4, '\0');
    int32_t len = 0;
    err = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &len, u16.data(), n, 0xFFFD,
                       nullptr, &err);
    if (U_FAILURE(err)) return {};
    out.resize(static_cast<std::size_t>(len));
    return out;
}

namespace {

// The C library's CP932 converter, which fills the tables of plain characters
// below: the program's texts are nearly all plain characters, so the ICU
// converter (whose tables and code weigh a megabyte once touched) is opened
// only for a text with something unusual in it. Both converters give the same
// for every CP932 character; the other way, the C library also maps a few
// characters ICU refuses or maps elsewhere (see Cp932Entry). One per thread and
// direction: a converter keeps state while it works.
class LibcConverter {
public:
    LibcConverter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~LibcConverter() {
        if (cd_ != kNone) ::iconv_close(cd_);
    }
    LibcConverter(const LibcConverter&) = delete;
    LibcConverter& operator=(const LibcConverter&) = delete;

    // The whole of in converted, or nothing (no converter, or a character it
    // does not map).
    std::string Convert(std::string_view in) {
        if (cd_ == kNone) return {};
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        char* next = const_cast<char*>(in.data());
        std::size_t inLeft = in.size();
        if (::iconv(cd_, &next, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
            ::iconv(cd_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1))
            return {};
        return std::string(buffer, static_cast<std::size_t>(out - buffer));
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t cd_;
};

std::string LibcToUtf8(std::string_view character) {
    thread_local LibcConverter decoder("UTF-8", "CP932");
    return decoder.Convert(character);
}

std::string LibcToCp932(std::string_view character) {
    thread_local LibcConverter encoder("CP932", "UTF-8");
    return encoder.Convert(character);
}

// UTF-8 of one CP932 character, by its code (a single byte or lead << 8 |
// trail): the bytes in the low 24 bits and their count above; 0 not yet
// known, kNotPlain when the converter substitutes it. Atomic entries, so that
// two threads filling the same entry do no harm. A zero static, so that only
// the pages of the characters met take memory.
constexpr std::uint32_t kNotPlain = 0xFFFFFFFFu;
std::atomic<std::uint32_t> g_charTable[0x10000];
std::atomic<std::uint32_t>* CharTable() { return g_charTable; }

std::uint32_t CharEntry(std::string_view character) {
    std::string u = LibcToUtf8(character);
    if (u.empty()) u = ToUtf8(character);
    // One whole character of up to three bytes, and not a substitution.
    const bool plain = !u.empty() && u.size() <= 3 && u != "\xEF\xBF\xBD" && u != "\x1A" &&
                       (u.size() == 1) == (static_cast<unsigned char>(u[0]) < 0x80) &&
                       (u.size() != 2 || (static_cast<unsigned char>(u[0]) & 0xE0) == 0xC0) &&
                       (u.size() != 3 || (static_cast<unsigned char>(u[0]) & 0xF0) == 0xE0);
    if (!plain) return kNotPlain;
    std::uint32_t e = static_cast<std::uint32_t>(u.size()) << 24;
    for (std::size_t i = 0; i < u.size(); ++i) e |= static_cast<std::uint32_t>(static_cast<unsigned char>(u[i])) << (8 * i);
    return e;
}

bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

}  // namespace

void AppendUtf8(std::string& out, std::string_view cp932) {
    std::atomic<std::uint32_t>* table = CharTable();
    const std::size_t start = out.size();
    const auto* p = reinterpret_cast<const unsigned char*>(cp932.data());
    const std::size_t n = cp932.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        std::size_t width = 0;
        if (IsLeadByte(b) && i + 1 < n && IsTrailByte(p[i + 1])) width = 2;
        else if (b >= 0xA1 && b <= 0xDF) width = 1;
        std::uint32_t e = kNotPlain;
        if (width > 0) {
            const std::size_t code = width == 2 ? static_cast<std::size_t>(b) << 8 | p[i + 1] : b;
            e = table[code].load(std::memory_order_relaxed);
            if (e == 0) {
                e = CharEntry(cp932.substr(i, width));
                table[code].store(e, std::memory_order_relaxed);
            }
        }
        if (e == kNotPlain) {
            // The converter decides about the whole text, as ToUtf8 would.
            out.resize(start);
            out += ToUtf8(cp932);
            return;
        }
        for (std::uint32_t k = 0; k < e >> 24; ++k) out += static_cast<char>((e >> (8 * k)) & 0xFF);
        i += width;
    }
}

bool FromUtf8(std::string_view utf8, std::string& out) {
    out.clear();
    if (utf8.empty()) return true;
    UErrorCode err = U_ZERO_ERROR;
    std::vector<UChar> u16(utf8.size() + 4);
    int32_t n = 0;
    u_strFromUTF8(u16.data(), static_cast<int32_t>(u16.size()), &n, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &err);
    if (U_FAILURE(err)) return false;
    UConverter* conv = Encoder();
    if (!conv) return false;
    ucnv_reset(conv);
    std::string bytes(static_cast<std::size_t>(n) * 2 + 4, '\0');
    err = U_ZERO_ERROR;
    int32_t len = ucnv_fromUChars(conv, bytes.data(), static_cast<int32_t>(bytes.size()), u16.data(),
                                  n, &err);
    if (U_FAILURE(err)) return false;
    bytes.resize(static_cast<std::size_t>(len));
    out = std::move(bytes);
    return true;
}

namespace {

// CP932 of one character, by its code point: the one or two bytes in the low
// 16 bits and their count above; 0 not yet known, kNotPlain when it has none.
// A zero static like the table above.
std::atomic<std::uint32_t> g_cp932Table[0x10000];
std::atomic<std::uint32_t>* Cp932Table() { return g_cp932Table; }

// Characters the C library's converter maps and ICU's does not map the same:
// the three control characters ICU exchanges (1A, 1C, 7F, as IBM's code pages
// do) and ¢, £ and ¬, which it refuses. ICU decides about them.
bool LibcDiffers(std::string_view character) {
    static const std::string_view kDiffer[] = {"\x1A", "\x1C", "\x7F", "\xC2\xA2", "\xC2\xA3", "\xC2\xAC"};
    for (std::string_view d : kDiffer)
        if (character == d) return true;
    return false;
}

std::uint32_t Cp932Entry(std::string_view character) {
    std::string bytes = LibcDiffers(character) ? std::string() : LibcToCp932(character);
    if (bytes.empty() && !FromUtf8(character, bytes)) return kNotPlain;
    if (bytes.empty() || bytes.size() > 2) return kNotPlain;
    std::uint32_t e = static_cast<std::uint32_t>(bytes.size()) << 24;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        e |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return e;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool AppendCp932(std::string& out, std::string_view utf8) {
    std::atomic<std::uint32_t>* table = Cp932Table();
    const std::size_t start = out.size();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        std::size_t width = 0;
        std::uint32_t code = 0;
        if (b < 0x80) {
            width = 1;
            code = b;
        } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && IsContinuation(p[i + 1])) {
            width = 2;
            code = (b & 0x1Fu) << 6 | (p[i + 1] & 0x3Fu);
        } else if (b >= 0xE0 && b <= 0xEF && i + 2 < n && IsContinuation(p[i + 1]) && IsContinuation(p[i + 2]) &&
                   !(b == 0xE0 && p[i + 1] < 0xA0) && !(b == 0xED && p[i + 1] >= 0xA0)) {
            width = 3;
            code = (b & 0x0Fu) << 12 | (p[i + 1] & 0x3Fu) << 6 | (p[i + 2] & 0x3Fu);
        }
        std::uint32_t e = kNotPlain;
        if (width > 0) {
            e = table[code].load(std::memory_order_relaxed);
            if (e == 0) {
                e = Cp932Entry(utf8.substr(i, width));
                table[code].store(e, std::memory_order_relaxed);
            }
        }
        if (e == kNotPlain) {
            // The converter decides about the whole text, as FromUtf8 would.
            out.resize(start);
            std::string whole;
            if (!FromUtf8(utf8, whole)) return false;
            out += whole;
            return true;
        }
        for (std::uint32_t k = 0; k < e >> 24; ++k) out += static_cast<char>((e >> (8 * k)) & 0xFF);
        i += width;
    }
    return true;
}

std::string S(std::string_view utf8) {
    std::string out;
    if (!AppendCp932(out, utf8)) out.clear();
    return out;
}

}  // namespace sjis

}  // namespace solbeck
