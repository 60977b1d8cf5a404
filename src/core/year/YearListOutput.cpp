/*
 * Builds the year list's two outputs from its rows: the text file's lines, written with CRLF
 * endings in one atomic replace, and the printout's lines, each with its page and vertical place.
 * Both find the rows' records with RowRecords, sum them with WrapAdd through Totals, and end with
 * a totals line. The file uses comma-separated fixed-width fields and plain integers; the printout
 * uses blank-separated fields and Money12 amounts.
 */
#include "core/year/YearListOutput.h"

#include "core/storage/AtomicFile.h"

#include <algorithm>
#include <cstdio>

#include "core/year/YearList.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/FileIo.h"

namespace solbeck {

namespace {

// "%-<width>.<width>s" counted in bytes; a cut never splits a double-byte
// character (the half is dropped and a blank keeps the width).
std::string Field(std::string_view text, std::size_t width) {
    std::string s = sjis::Cut(text, width);
    // Pads or trims to exactly width bytes, so every column of the file and printout lines up.
    s.resize(width, ' ');
    return s;
}

std::string Int12(std::int32_t v) {
    char buf[24];
    // Right-aligned in 12 columns; buf fits any 32-bit value with its sign.
    std::snprintf(buf, sizeof buf, "%12d", v);
    return buf;
}

// The running totals both outputs end with.
struct Totals {
    std::int32_t Investment = 0, Exchange = 0, Balance = 0;
    void Add(const ResultRecord& r) {
        Investment = WrapAdd(Investment, r.Investment);
        Exchange = WrapAdd(Exchange, r.Exchange);
        Balance = WrapAdd(Balance, r.Balance);
    }
};

std::string TextRow(const ResultRecord& r) {
    return DateText(r) + "," + Field(FieldText(r.ShopName), 20) + "," + Field(FieldText(r.MachineName), 20) + "," +
           Int12(r.Investment) + "," + Int12(r.Exchange) + "," + Int12(r.Balance) + "," +
           Field(FieldText(r.EventName), 20);
}

std::string PrintRow(const ResultRecord& r) {
    return DateText(r) + " " + Field(FieldText(r.ShopName), 20) + " " + Field(FieldText(r.MachineName), 20) +
           locale_jp::Money12(r.Investment) + locale_jp::Money12(r.Exchange) + locale_jp::Money12(r.Balance) + " " +
           Field(FieldText(r.EventName), 20) + " ";
}

}  // namespace

std::vector<std::string> YearListTextLines(const std::vector<ResultRecord>& records, const std::vector<int>& rows) {
    std::vector<std::string> lines;
    lines.push_back(sjis::S("日付     ,店名                ,台名                ,      投資額,      換金額,      収支額,"
                            "イベント等          "));
    Totals t;
    for (int k : RowRecords(records, rows)) {
        const ResultRecord& r = records[static_cast<std::size_t>(k)];
        lines.push_back(TextRow(r));
        t.Add(r);
    }
    // The totals line keeps a row's shape: blank shop and machine fields, then the three sums, and
    // a final comma where the event field would be.
    lines.push_back(sjis::S("合計金額 ,                    ,                    ,") + Int12(t.Investment) + "," +
                    Int12(t.Exchange) + "," + Int12(t.Balance) + ",");
    return lines;
}

bool WriteYearListFile(const std::string& path, const std::vector<ResultRecord>& records,
                       const std::vector<int>& rows) {
    // An empty path writes nothing and reports failure.
    if (path.empty()) return false;
    const std::vector<std::string> lines = YearListTextLines(records, rows);
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    // A new file takes the old one's place whole, never emptied in place.
    return WriteFileAtomically(path, bytes);
}

std::vector<PrintLine> YearListPrintLines(const std::vector<ResultRecord>& records, const std::vector<int>& rows,
                                          const std::string& caption, int lineHeight, int pageHeight) {
    const std::string heading = sjis::S(
        "日付      店名                 台名                      投資額      換金額      収支額 イベント等          ");
    // A line height below 1 counts as 1; with 0 the page test below would never end a page.
    const std::int64_t height = std::max(lineHeight, 1);
    const std::vector<int> found = RowRecords(records, rows);
    std::vector<PrintLine> lines;
    Totals t;
    int page = 1;
    std::int64_t j = 0;
    std::size_t next = 0;  // the next row to print; found.size() is the totals line
    bool done = false;
    // Each pass emits one line at place j of the page: 0 is the caption with the page number, 1 is
    // blank, 2 is the heading, then come rows, and after the last row the totals line ends the
    // loop.
    while (!done) {
        std::string text;
        if (j == 0) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "   Page:%d", page);
            text = caption + buf;
        } else if (j == 1) {
            text.clear();
        } else if (j == 2) {
            text = heading;
        } else if (next < found.size()) {
            const ResultRecord& r = records[static_cast<std::size_t>(found[next++])];
            text = PrintRow(r);
            t.Add(r);
        } else {
            text = sjis::S("合計金額                                           ") + locale_jp::Money12(t.Investment) +
                   locale_jp::Money12(t.Exchange) + locale_jp::Money12(t.Balance);
            done = true;
        }
        lines.push_back({page, j * height, std::move(text)});
        // A page too short for even one row below the headings still takes
        // one: otherwise every page would repeat the headings for ever.
        if (j < 3 || (j + 2) * height < pageHeight) {
            ++j;
        } else {
            ++page;
            j = 0;
        }
    }
    return lines;
}

// Lines are pushed in page order, so the last line's page is the count; the builder above always
// ends with a totals line.
int PageCount(const std::vector<PrintLine>& lines) { return lines.empty() ? 0 : lines.back().Page; }

}  // namespace solbeck
