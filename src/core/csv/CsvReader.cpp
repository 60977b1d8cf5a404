#include "core/csv/CsvReader.h"

#include "core/platform/HugePages.h"
#include "core/platform/Sjis.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace solbeck::csv {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Line ends inside a quoted piece: LF, CR LF and a lone CR each end a line.
int LineEndsIn(std::string_view piece, char following) {
    int n = 0;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (piece[i] == '\n') {
            ++n;
        } else if (piece[i] == '\r') {
            const char next = i + 1 < piece.size() ? piece[i + 1] : following;
            if (next != '\n') ++n;
        }
    }
    return n;
}

// Where the first comma or line end lies in [from, to), or to when none.
std::size_t FieldEnd(std::string_view in, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const char c = in[i];
        if (c == ',' || c == '\n' || c == '\r') return i;
    }
    return to;
}

}  // namespace

// The length of the UTF-8 sequence that starts with the byte b[i] (not ASCII):
// 2 to 4, or 0 when the bytes there are not UTF-8.
std::size_t SequenceLength(const unsigned char* b, std::size_t i, std::size_t n) {
    const unsigned char c = b[i];
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (i + need >= n) return 0;
    if (b[i + 1] < lo || b[i + 1] > hi) return 0;
    for (std::size_t k = 2; k <= need; ++k)
        if (!IsContinuation(b[i + k])) return 0;
    return need + 1;
}

RowProblem TextProblem(std::string_view text) {
    const auto* b = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Eight plain ASCII bytes at a time (no high bit, no zero byte).
        if (i + 8 <= n) {
            std::uint64_t v;
            std::memcpy(&v, b + i, 8);
            constexpr std::uint64_t kLow = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
            if (((v | ((v - kLow) & ~v)) & kHigh) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = b[i];
        if (c < 0x80) {
            if (c == 0) return RowProblem::NulByte;
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(b, i, n);
        if (length == 0) return RowProblem::InvalidUtf8;
        if (c == 0xEF && b[i + 1] == 0xBB && b[i + 2] == 0xBF) return RowProblem::ByteOrderMark;
        i += length;
    }
    return RowProblem::None;
}

namespace {

// The line (from 1, as the reader counts: CR LF, LF or a lone CR) of the byte at pos.
int LineAt(std::string_view bytes, std::size_t pos) {
    int line = 1;
    for (std::size_t i = 0; i < pos && i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return line;
}

// Where the bytes stop being UTF-8, or npos.
std::size_t FirstNonUtf8(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        if (b[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(b, i, bytes.size());
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Where the bytes stop being code page 932 (a single byte, the half-width
// katakana, or a lead byte with its trail byte), or npos. With eachPair, a
// pair must also decode to a character of its own.
std::size_t FirstNonCp932(std::string_view bytes, bool eachPair) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = b[i];
        if (c < 0x80 || (c >= 0xA1 && c <= 0xDF)) {
            ++i;
            continue;
        }
        if (!sjis::IsLeadByte(c) || i + 1 >= bytes.size()) return i;
        const unsigned char t = b[i + 1];
        if (t < 0x40 || t == 0x7F || t > 0xFC) return i;
        // A pair in the ranges that no character was given to decodes to a
        // substitute; such a file is not one a spreadsheet wrote.
        if (eachPair) {
            const std::string utf8 = sjis::ToUtf8(bytes.substr(i, 2));
            if (utf8.empty() || utf8.find("\xEF\xBF\xBD") != std::string::npos ||
                utf8.find('\x1A') != std::string::npos)
                return i;
        }
        i += 2;
    }
    return std::string_view::npos;
}

}  // namespace

CsvText DecodeCsvFile(std::string_view bytes) {
    CsvText text;
    const std::size_t notUtf8 = FirstNonUtf8(bytes);
    if (notUtf8 == std::string_view::npos) {
        text.Encoding = CsvEncoding::Utf8;
        text.Utf8.reserve(bytes.size());
        AdviseHugePages(text.Utf8.data(), text.Utf8.capacity());
        text.Utf8.assign(bytes);
        return text;
    }
    // A byte-order mark says UTF-8: such a file is never read as CP932.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        text.BadLine = LineAt(bytes, notUtf8);
        text.MarkedUtf8 = true;
        return text;
    }
    std::size_t notCp932 = FirstNonCp932(bytes, false);
    if (notCp932 == std::string_view::npos) {
        // Converted whole; only a substitute in the result (a pair in the
        // ranges no character was given to) sends it back pair by pair.
        std::string utf8 = sjis::ToUtf8(bytes);
        const bool substituted = utf8.find("\xEF\xBF\xBD") != std::string::npos ||
                                 (utf8.find('\x1A') != std::string::npos && bytes.find('\x1A') == std::string_view::npos);
        if (!substituted && !(utf8.empty() && !bytes.empty())) {
            text.Encoding = CsvEncoding::Cp932;
            text.Utf8 = std::move(utf8);
            return text;
        }
        notCp932 = FirstNonCp932(bytes, true);
        if (notCp932 == std::string_view::npos) notCp932 = 0;
    }
    // Named where the reading that went further stopped: a UTF-8 file with
    // one damaged byte is told about that byte, not about its first kanji.
    text.Encoding = CsvEncoding::Unknown;
    text.BadLine = LineAt(bytes, std::max(notUtf8, notCp932));
    return text;
}

Reader::Reader(std::string_view bytes, std::size_t maxRowBytes) : in_(bytes), maxRowBytes_(maxRowBytes) {
    if (in_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool Reader::Fail(StopReason reason, Row& row) {
    stopped_ = true;
    stop_ = reason;
    stopLine_ = row.Line;
    row.Fields.clear();
    return false;
}

bool Reader::Next(Row& row) {
    // The row's strings are reused from row to row: their room stays.
    std::size_t count = 0;
    auto nextField = [&row, &count]() -> std::string& {
        if (count == row.Fields.size()) row.Fields.emplace_back();
        std::string& f = row.Fields[count++];
        f.clear();
        return f;
    };
    row.Problem = RowProblem::None;
    if (stopped_) {
        row.Fields.clear();
        return false;
    }
    const std::size_t size = in_.size();
    while (pos_ < size && (in_[pos_] == '\n' || in_[pos_] == '\r')) {
        if (in_[pos_] == '\r' && pos_ + 1 < size && in_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
        ++line_;
    }
    if (pos_ >= size) {
        stopped_ = true;
        row.Fields.clear();
        return false;
    }
    row.Line = line_;
    const std::size_t start = pos_;
    const std::size_t limit = size - start > maxRowBytes_ ? start + maxRowBytes_ : size;
    bool stray = false;
    for (;;) {
        std::string& field = nextField();
        std::size_t end;
        if (in_[pos_] == '"') {
            ++pos_;
            for (;;) {
                const void* hit = std::memchr(in_.data() + pos_, '"', limit - pos_);
                if (!hit) return Fail(limit < size ? StopReason::RowTooLong : StopReason::UnterminatedQuote, row);
                const std::size_t q = static_cast<std::size_t>(static_cast<const char*>(hit) - in_.data());
                const std::string_view piece = in_.substr(pos_, q - pos_);
                line_ += LineEndsIn(piece, '"');
                field.append(piece);
                if (q + 1 < limit && in_[q + 1] == '"') {
                    field += '"';
                    pos_ = q + 2;
                    continue;
                }
                pos_ = q + 1;
                break;
            }
            end = FieldEnd(in_, pos_, limit);
            if (end != pos_) {
                stray = true;  // text after the closing quote: kept as it stands
                field.append(in_.substr(pos_, end - pos_));
            }
        } else {
            end = FieldEnd(in_, pos_, limit);
            const std::string_view piece = in_.substr(pos_, end - pos_);
            if (piece.find('"') != std::string_view::npos) stray = true;
            field.append(piece);
        }
        if (end == limit) {
            if (limit < size) return Fail(StopReason::RowTooLong, row);
            pos_ = size;  // the last row has no line end
            break;
        }
        const char c = in_[end];
        pos_ = end + 1;
        if (c == ',') {
            if (pos_ == size) {
                nextField();  // a trailing comma ends in an empty field
                break;
            }
            if (pos_ == limit) return Fail(StopReason::RowTooLong, row);
            continue;
        }
        if (c == '\r' && pos_ < size && in_[pos_] == '\n') ++pos_;
        ++line_;
        break;
    }
    row.Fields.resize(count);
    row.Problem = TextProblem(in_.substr(start, pos_ - start));
    if (row.Problem == RowProblem::None && stray) row.Problem = RowProblem::StrayQuote;
    return true;
}

std::string QuoteValue(std::string_view utf8, int maxChars) {
    std::string out = "「";
    int chars = 0;
    std::size_t i = 0;
    while (i < utf8.size() && chars < maxChars) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + len > utf8.size()) len = utf8.size() - i;
        if (c < 0x20 || c == 0x7F)
            out += ' ';
        else
            out.append(utf8.substr(i, len));
        i += len;
        ++chars;
    }
    if (i < utf8.size()) out += "…";
    return out + "」";
}

}  // namespace solbeck::csv
