#include "core/csv/CsvReader.h"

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
            return RowProblem::InvalidUtf8;
        }
        if (i + need >= n) return RowProblem::InvalidUtf8;
        if (b[i + 1] < lo || b[i + 1] > hi) return RowProblem::InvalidUtf8;
        for (std::size_t k = 2; k <= need; ++k)
            if (!IsContinuation(b[i + k])) return RowProblem::InvalidUtf8;
        if (c == 0xEF && b[i + 1] == 0xBB && b[i + 2] == 0xBF) return RowProblem::ByteOrderMark;
        i += need + 1;
    }
    return RowProblem::None;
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

}  // namespace solbeck::csv
