/*
 * Tallies the records by calendar month in one pass and shows the result as a 13-row grid and as a
 * text file. ComputeMonthStats adds every record to the summary block and a record with a valid
 * month to that month's entry, then finishes the summary once after the loop. MonthCell and
 * WriteMonthText both label months with MonthLabel and draw the figures through the shared
 * group-table helpers.
 */
#include "core/stats/MonthStats.h"

#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/StatsText.h"

#include <cstdio>

namespace solbeck {

MonthFigures ComputeMonthStats(const std::vector<ResultRecord>& records) {
    MonthFigures f;
    for (const ResultRecord& r : records) {
        f.Summary.Add(r);
        // Month 3 goes to entry 2; any other month is skipped here, so the month rows can add up
        // to less than the summary.
        if (r.Month >= 1 && r.Month <= 12) f.Months[r.Month - 1u].Add(r);
    }
    f.Summary.Finish();
    return f;
}

std::string MonthLabel(int month) {
    char buf[16];
    // The ".2" precision pads with zeros: 3 gives "03".
    std::snprintf(buf, sizeof buf, "%2.2d", month);
    return buf + sjis::S("月");
}

StatsCell MonthCell(int col, int row, const MonthFigures& f) {
    // Row 0 is the heading and rows 1 to 12 are the months, so row 5 reads entry 4 (May).
    if (row < 0 || row > 12) return {};
    if (row == 0) return GroupTopHeading(col);
    if (col == 0) return StatsCell::LeftHeading(MonthLabel(row));
    return GroupCell(f.Months[static_cast<std::size_t>(row - 1)], col);
}

bool WriteMonthText(const std::string& path, const MonthFigures& f) {
    return WriteStatsTextFile(path, [&](const FileIo& io, FileHandle file) {
        WriteSummaryLines(io, file, SummaryCaptions(f.Summary.Count, f.Summary.Wins), f.Summary);
        io.WriteLine(file, "");
        io.WriteLine(file, GroupHeadingLine(sjis::S("  月")));
        // Every month gets a line, and one without visits prints zeros, while the grid leaves it
        // blank.
        for (int m = 1; m <= 12; ++m)
            io.WriteLine(file, GroupLine(MonthLabel(m), f.Months[static_cast<std::size_t>(m - 1)]));
    });
}

}  // namespace solbeck
