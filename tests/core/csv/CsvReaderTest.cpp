/*
 * Runs csv::Reader over whole in-memory inputs and checks four things: the rows it yields, the
 * line each row starts on, the problem it flags on a row, and why and where reading stops.
 * ReadAllRows is the only way the tests touch the reader. It calls Next until Next returns false,
 * then reads Stop and StopLine. A problem on a row leaves reading running. An unclosed quote or an
 * overlong row ends reading, and the rows read before it are kept.
 */
#include "core/csv/CsvReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solbeck;
using csv::Reader;
using csv::Row;
using csv::RowProblem;
using csv::StopReason;

namespace {

// Holds what one full read produced. stop and stopLine are overwritten from the reader once Next
// has returned false.
struct ReadBack {
    std::vector<Row> rows;
    StopReason stop = StopReason::End;
    int stopLine = 0;
};

// maxRowBytes defaults to the reader's own limit, so only the stop tests pass a small one.
ReadBack ReadAllRows(std::string_view bytes, std::size_t maxRowBytes = Reader::kDefaultMaxRowBytes) {
    ReadBack out;
    Reader reader(bytes, maxRowBytes);
    // The same Row is handed to every Next call, so each row is copied into the vector before the
    // next read.
    Row row;
    while (reader.Next(row)) out.rows.push_back(row);
    out.stop = reader.Stop();
    out.stopLine = reader.StopLine();
    return out;
}

using Fields = std::vector<std::string>;

}  // namespace

TEST(CsvReader, FieldsLinesAndQuoting) {
    const struct {
        const char* name;
        std::string in;
        std::vector<Fields> rows;
        std::vector<int> lines;
    } cases[] = {
        {"crlf", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lf and no final end", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"lone cr", "a\rb\r", {{"a"}, {"b"}}, {1, 2}},
        {"mark skipped", "\xEF\xBB\xBF日付,店名\r\n", {{"日付", "店名"}}, {1}},
        {"blank lines skipped, counted", "a\r\n\r\n\nb\r\n", {{"a"}, {"b"}}, {1, 4}},
        {"empty fields", ",,\r\n", {{"", "", ""}}, {1}},
        {"trailing comma at the end", "a,", {{"a", ""}}, {1}},
        {"quoted comma and quote", "\"a,b\",\"say \"\"hi\"\"\"\r\n", {{"a,b", "say \"hi\""}}, {1}},
        {"quoted empty", "\"\",x\r\n", {{"", "x"}}, {1}},
        {"line ends inside quotes", "\"one\r\ntwo\nthree\rfour\",x\r\nnext\r\n",
         {{"one\r\ntwo\nthree\rfour", "x"}, {"next"}}, {1, 5}},
        {"spaces kept", " a , b \r\n", {{" a ", " b "}}, {1}},
        {"empty input", "", {}, {}},
        {"mark only", "\xEF\xBB\xBF", {}, {}},
    };
    for (const auto& c : cases) {
        const ReadBack got = ReadAllRows(c.in);
        EXPECT_EQ(got.stop, StopReason::End) << c.name;
        // This is asserted rather than expected, so the loop below never indexes past either
        // vector.
        ASSERT_EQ(got.rows.size(), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(got.rows[i].Fields, c.rows[i]) << c.name << " row " << i;
            EXPECT_EQ(got.rows[i].Line, c.lines[i]) << c.name << " row " << i;
            EXPECT_EQ(got.rows[i].Problem, RowProblem::None) << c.name << " row " << i;
        }
    }
}

// A flawed row is still read and flagged, and the rows after it still come. The bad bytes are
// tried both at the start of a field and after a stretch of plain text.
TEST(CsvReader, OddRowsAreNamedAndReadingGoesOn) {
    const struct {
        const char* name;
        std::string bad;
        RowProblem problem;
    } cases[] = {
        {"nul", std::string("a\0b", 3), RowProblem::NulByte},
        {"nul after plain text", std::string("0123456789abcdefghi\0j", 21), RowProblem::NulByte},
        {"bad byte after plain text", std::string(21, 'a') + "\xFF", RowProblem::InvalidUtf8},
        {"mark after plain text", std::string(17, 'a') + "\xEF\xBB\xBF", RowProblem::ByteOrderMark},
        {"lone continuation byte", "a\x80", RowProblem::InvalidUtf8},
        {"cut multibyte", "\xE6\x97", RowProblem::InvalidUtf8},
        {"overlong slash", "\xC0\xAF", RowProblem::InvalidUtf8},
        {"surrogate", "\xED\xA0\x80", RowProblem::InvalidUtf8},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", RowProblem::InvalidUtf8},
        {"Shift_JIS bytes", "\x93\xFA\x95\x74", RowProblem::InvalidUtf8},
        {"mark inside", "x\xEF\xBB\xBFy", RowProblem::ByteOrderMark},
        {"mark at a row start", "\xEF\xBB\xBF" "2024-01-01", RowProblem::ByteOrderMark},
        {"quote inside a plain field", "ab\"c", RowProblem::StrayQuote},
        {"text after the closing quote", "\"ab\"c", RowProblem::StrayQuote},
    };
    for (const auto& c : cases) {
        const ReadBack got = ReadAllRows("h1,h2\r\nok,1\r\n" + c.bad + ",2\r\nlast,3\r\n");
        ASSERT_EQ(got.rows.size(), 4u) << c.name;
        EXPECT_EQ(got.rows[1].Problem, RowProblem::None) << c.name;
        EXPECT_EQ(got.rows[2].Problem, c.problem) << c.name;
        EXPECT_EQ(got.rows[2].Line, 3) << c.name;
        EXPECT_EQ(got.rows[3].Fields, (Fields{"last", "3"})) << c.name;
        EXPECT_EQ(got.stop, StopReason::End) << c.name;
    }
    // Valid text of every length passes: 2-, 3- and 4-byte forms.
    EXPECT_EQ(csv::TextProblem("¥ 日本 😀 ÿ"), RowProblem::None);
}

TEST(CsvReader, UnclosedQuoteAndLongRowsStopTheReading) {
    const struct {
        const char* name;
        std::string in;
        std::size_t maxRow;
        std::size_t rowsBefore;
        StopReason stop;
        int line;
    } cases[] = {
        {"quote never closed", "a\r\nb\r\n\"open,\r\nmore\r\n", 1000, 2, StopReason::UnterminatedQuote, 3},
        {"row over the limit", "a\r\n" + std::string(50, 'x') + "\r\nb\r\n", 20, 1, StopReason::RowTooLong, 2},
        {"quoted row over the limit", "a\r\n\"" + std::string(50, 'x') + "\"\r\n", 20, 1, StopReason::RowTooLong, 2},
        {"commas over the limit", "a\r\n" + std::string(50, ',') + "\r\n", 20, 1, StopReason::RowTooLong, 2},
        {"unclosed quote within the limit of a long file", "\"" + std::string(100, 'y'), 20, 0,
         StopReason::RowTooLong, 1},
    };
    for (const auto& c : cases) {
        const ReadBack got = ReadAllRows(c.in, c.maxRow);
        EXPECT_EQ(got.rows.size(), c.rowsBefore) << c.name;
        EXPECT_EQ(got.stop, c.stop) << c.name;
        EXPECT_EQ(got.stopLine, c.line) << c.name;
    }
}

TEST(CsvReader, HugeInputIsReadOneRowAtATime) {
    // 10 MB in one unquoted line: the reader stops at the limit without
    // copying the line.
    const std::string huge = "h\r\n" + std::string(10u * 1024 * 1024, 'z');
    const ReadBack got = ReadAllRows(huge);
    EXPECT_EQ(got.rows.size(), 1u);
    EXPECT_EQ(got.stop, StopReason::RowTooLong);
    EXPECT_EQ(got.stopLine, 2);
}
