/*
 * Checks three things: how csv::Field quotes a field, the bytes and saved file of a csv::Document,
 * and how csv::TextOf reads byte fields.
 */
#include "core/csv/CsvWriter.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

using namespace solbeck;

// A field is quoted only when it holds a comma, a quote, a CR or an LF, and quotes inside it are
// doubled.
TEST(CsvWriter, QuotesOnlyWhereNeeded) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"lf\nonly", "\"lf\nonly\""},
        {"店名", "店名"},
    };
    for (const auto& c : cases) EXPECT_EQ(csv::Field(c.in), c.out) << c.in;
}

TEST(CsvWriter, DocumentHasMarkHeaderAndCrLf) {
    csv::Document doc({"年", "名前"});
    doc.Row({csv::Integer(-1209800), "ザ,オル\"ホール\""});
    // The bytes are the mark, then the header and each row, every line ending in CRLF. Save must
    // write exactly these bytes.
    EXPECT_EQ(doc.Bytes(), "\xEF\xBB\xBF年,名前\r\n-1209800,\"ザ,オル\"\"ホール\"\"\"\r\n");
    TempFolder dir;
    ASSERT_TRUE(doc.Save(dir.File("out.csv")));
    EXPECT_EQ(ReadAll(dir.File("out.csv")), doc.Bytes());
}

TEST(CsvWriter, TextStopsAtNulAndShowsYen) {
    // The length 11 keeps the NUL and the bytes after it, so TextOf itself must stop at the NUL.
    const std::string field("\x82\xa0\x5c" "1\0garbage", 11);  // あ¥1 then a NUL
    EXPECT_EQ(csv::TextOf(field), "あ¥1");
    EXPECT_EQ(csv::TextOf(std::string_view("abc")), "abc");
}
