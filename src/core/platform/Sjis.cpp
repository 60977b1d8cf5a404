#include "core/platform/Sjis.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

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

// UTF-8 of one CP932 character, by its code (a single byte or lead << 8 |
// trail): the bytes in the low 24 bits and their count above; 0 not yet
// known, kNotPlain when the converter substitutes it. Atomic entries, so that
// two threads filling the same entry do no harm.
constexpr std::uint32_t kNotPlain = 0xFFFFFFFFu;
std::atomic<std::uint32_t>* CharTable() {
    static std::atomic<std::uint32_t>* table = [] {
        auto* t = new std::atomic<std::uint32_t>[0x10000];
        for (std::size_t i = 0; i < 0x10000; ++i) t[i].store(0, std::memory_order_relaxed);
        return t;
    }();
    return table;
}

std::uint32_t CharEntry(std::string_view character) {
    const std::string u = ToUtf8(character);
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
std::atomic<std::uint32_t>* Cp932Table() {
    static std::atomic<std::uint32_t>* table = [] {
        auto* t = new std::atomic<std::uint32_t>[0x10000];
        for (std::size_t i = 0; i < 0x10000; ++i) t[i].store(0, std::memory_order_relaxed);
        return t;
    }();
    return table;
}

std::uint32_t Cp932Entry(std::string_view character) {
    std::string bytes;
    if (!FromUtf8(character, bytes) || bytes.empty() || bytes.size() > 2) return kNotPlain;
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
    FromUtf8(utf8, out);
    return out;
}

}  // namespace sjis

}  // namespace solbeck
