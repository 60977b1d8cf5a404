#pragma once
// The two outputs of the year list: the fixed-width, comma-separated text file
// and the printed pages. Both take the rows as the list shows them (its month
// filter and its current order) and end with a totals line over those rows.
#include <cstdint>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

// The lines of the text file, without line ends (CP932).
std::vector<std::string> YearListTextLines(const std::vector<ResultRecord>& records, const std::vector<int>& rows);

// Replaces path with the text file (CR LF line ends). False for an empty name,
// a file that cannot be created, or a write that fails part way.
bool WriteYearListFile(const std::string& path, const std::vector<ResultRecord>& records,
                       const std::vector<int>& rows);

// One printed line: the page it goes on (1-based), its top in printer pixels
// (x is always 0) and its text (CP932; money with the 0x5C currency sign).
struct PrintLine {
    int Page = 1;
    std::int64_t Y = 0;
    std::string Text;
};

// The printout's lines: each page opens with caption + "   Page:%d", an empty
// line and the column heading, then rows, and the totals line comes last. A
// line goes on the same page as the one before while (j + 2) x lineHeight is
// below pageHeight. caption is CP932.
std::vector<PrintLine> YearListPrintLines(const std::vector<ResultRecord>& records, const std::vector<int>& rows,
                                          const std::string& caption, int lineHeight, int pageHeight);

// The number of pages of a layout (1 for any non-empty layout).
int PageCount(const std::vector<PrintLine>& lines);

}  // namespace solbeck
