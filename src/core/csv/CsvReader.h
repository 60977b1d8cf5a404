#pragma once
// Reads the CSV files that spreadsheets write back: fields separated by commas,
// rows ended by CR LF, LF or a lone CR, a field in double quotes when it holds
// a comma, a quote (doubled) or a line end; a byte-order mark at the start is
// skipped. Blank lines are skipped.
//
// The input is never trusted. A row whose bytes are odd (a NUL, bytes that are
// not UTF-8, a byte-order mark inside, a quote where none belongs) is still
// delivered, with the problem named, so the caller can report it and go on.
// Only what leaves the rest of the file unreadable stops the reading: a quote
// that is never closed, or a row longer than the row limit. Memory stays within
// one row at a time.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace solbeck::csv {

// What is wrong with a row as read; the first found is named.
enum class RowProblem {
    None,
    NulByte,        // a 0x00 byte
    InvalidUtf8,    // bytes that are not UTF-8
    ByteOrderMark,  // U+FEFF after the start of the file
    StrayQuote,     // a quote inside an unquoted field, or text after a closing quote
    Cell,           // (a workbook) a cell that holds no value: Row::Reason names it
};

// Why the reading ended.
enum class StopReason {
    End,                // all rows were read
    UnterminatedQuote,  // a quoted field runs to the end of the file
    RowTooLong,         // a row is longer than the limit
};

struct Row {
    int Line = 0;                     // the file line the row starts on, from 1
    std::vector<std::string> Fields;  // as written, quotes removed
    RowProblem Problem = RowProblem::None;
    std::string Reason;  // for RowProblem::Cell, in Japanese (UTF-8)
};

class Reader {
public:
    static constexpr std::size_t kDefaultMaxRowBytes = 64 * 1024;

    // bytes must outlive the reader.
    explicit Reader(std::string_view bytes, std::size_t maxRowBytes = kDefaultMaxRowBytes);

    // The next row; false at the end of the input or when reading stopped.
    bool Next(Row& row);

    StopReason Stop() const { return stop_; }
    // The line of the row that stopped the reading (0 at a normal end).
    int StopLine() const { return stopLine_; }

private:
    bool Fail(StopReason reason, Row& row);

    std::string_view in_;
    std::size_t pos_ = 0;
    std::size_t maxRowBytes_;
    int line_ = 1;
    bool stopped_ = false;
    StopReason stop_ = StopReason::End;
    int stopLine_ = 0;
};

// The problem a run of bytes has as text: NUL, not UTF-8, or a U+FEFF in it.
RowProblem TextProblem(std::string_view bytes);

// What a spreadsheet on a Japanese desktop saves is UTF-8 (with or without a
// byte-order mark) or Shift_JIS (code page 932). Decided per file: valid
// UTF-8 is UTF-8; otherwise CP932 when every byte sequence is one (unless a
// UTF-8 byte-order mark says otherwise); otherwise neither, and the line of
// the first bad byte is named.
enum class CsvEncoding { Utf8, Cp932, Unknown };
struct CsvText {
    CsvEncoding Encoding = CsvEncoding::Unknown;
    std::string Utf8;  // the file as UTF-8 (empty when Unknown)
    int BadLine = 0;   // for Unknown
    bool MarkedUtf8 = false;  // Unknown: it starts with a UTF-8 byte-order mark
};
CsvText DecodeCsvFile(std::string_view bytes);

// A value as a refusal's reason quotes it: 「…」, cut after maxChars
// characters, control characters shown as spaces (UTF-8 in and out).
std::string QuoteValue(std::string_view utf8, int maxChars = 40);

}  // namespace solbeck::csv
