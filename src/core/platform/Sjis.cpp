#include "core/platform/Sjis.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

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

std::string S(std::string_view utf8) {
    std::string out;
    FromUtf8(utf8, out);
    return out;
}

}  // namespace sjis

}  // namespace solbeck
