/*
 * Counts each record into the summary block and into the GroupStats of its weekday. The result is
 * then shown as an 8-row grid of cells, or written as a text file after the shared summary lines.
 */
#include "core/stats/WeekdayStats.h"

#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/StatsText.h"

namespace solbeck {

WeekdayFigures ComputeWeekdayStats(const std::vector<ResultRecord>& records) {
    WeekdayFigures f;
    for (const ResultRecord& r : records) {
        f.Summary.Add(r);
        // A Weekday of 7 or more goes into the summary only and never indexes past the seven days.
        if (r.Weekday < f.Days.size()) f.Days[r.Weekday].Add(r);
    }
    f.Summary.Finish();
    return f;
}

std::string WeekdayLabel(int weekday) {
    static const char* const kLabels[] = {"日", "月", "火", "水", "木", "金", "土"};
    return weekday >= 0 && weekday < 7 ? sjis::S(kLabels[weekday]) : std::string();
}

StatsCell WeekdayCell(int col, int row, const WeekdayFigures& f) {
    if (row < 0 || row > 7) return {};
    if (row == 0) return GroupTopHeading(col);
    if (col == 0) return StatsCell::LeftHeading(WeekdayLabel(row - 1));
    // Rows 1 to 7 are Sunday to Saturday, so row 3 shows Days[2], Tuesday.
    return GroupCell(f.Days[static_cast<std::size_t>(row - 1)], col);
}

bool WriteWeekdayText(const std::string& path, const WeekdayFigures& f) {
    return WriteStatsTextFile(path, [&](const FileIo& io, FileHandle file) {
        WriteSummaryLines(io, file, SummaryCaptions(f.Summary.Count, f.Summary.Wins), f.Summary);
        io.WriteLine(file, "");
        io.WriteLine(file, GroupHeadingLine(sjis::S("曜日")));
        // All seven weekdays are written, including those without visits.
        for (int w = 0; w < 7; ++w) {
            std::string label(1, ' ');  // " %s ": as wide as "曜日"
            label += WeekdayLabel(w);
            label += ' ';
            io.WriteLine(file, GroupLine(label, f.Days[static_cast<std::size_t>(w)]));
        }
    });
}

}  // namespace solbeck
