#pragma once
// The monthly balance graph: the day series of one month (running total or
// day by day), its scale, the status texts comparing the month with the year,
// and the graph's geometry in the paint area's pixels:
//
//   records ──DaySeries──▶ values per day, LastDay, GraphScale
//                                │  + paint size, font height, text widths
//                                ▼
//           LayOutGraph ──▶ frame, day grid + labels, zero line,
//                           amount grid + labels, points and line
//
// Lines and rectangles use the pixel rule of the painting they stand for:
// a line does not cover its end point, a rectangle's outline covers
// [Left, Right) x [Top, Bottom).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

namespace graphs {

enum class SeriesKind { RunningTotal, PerDay };

struct DaySeries {
    // Entry d - 1 for day d; empty for a day of the month without records.
    // Only entries 0 to LastDay - 1 are used.
    std::array<std::optional<std::int64_t>, 32> Values{};
    int LastDay = 0;                // the largest Day of the month's records; 0 without records
    std::int64_t GraphScale = 25000;  // top of the y axis, a positive multiple of 25000
};

constexpr std::int64_t kGraphStep = 25000;

// The series of month (1-12) of kind; records whose Day is outside 1-31 are
// left out.
DaySeries ComputeDaySeries(const std::vector<ResultRecord>& records, int month, SeriesKind kind);

// The smallest multiple of 25000 greater than largest (25000 for 0).
std::int64_t GraphScaleFor(std::int64_t largest);

// The four status texts (CP932): visits, invested, exchanged and balance of
// the month against the whole year.
std::array<std::string, 4> StatusTexts(const std::vector<ResultRecord>& records, int month);

// What the geometry depends on besides the series.
struct GraphMetrics {
    int Width = 0, Height = 0;  // the paint area
    int FontHeight = 12;        // absolute font height of the paint area
    int MoneyWidth = 0;         // width of the text "-\99,999,999"
    int DayWidth = 0;           // width of the text "01"
};

struct GraphLine {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // (X2, Y2) not covered
};

struct GraphRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct GraphLabel {
    int X = 0, Y = 0;  // top left of the text
    std::string Text;  // CP932
};

struct GraphPoint {
    int X = 0, Y = 0;
};

struct GraphLayout {
    int N = 2;                      // days on the x axis
    int L = 0, T = 0, W = 0, H = 0;  // plot area
    int S = 0;                      // day step
    int Z = 0;                      // zero line
    GraphRect Shadow, Frame;        // black shadow, then the frame in the border colour
    std::vector<GraphLine> DayLines;   // dotted, the dash colour
    std::vector<GraphLabel> DayLabels;  // transparent background
    GraphLine ZeroShadow, ZeroLine;    // solid black, then the border colour
    std::vector<GraphLine> AmountLines;   // dotted, the dash colour
    std::vector<GraphLabel> AmountLabels;  // background in the graph area's colour
    std::vector<GraphPoint> Points;        // the days with data, in day order
};

GraphLayout LayOutGraph(const DaySeries& series, const GraphMetrics& m);

}  // namespace graphs

}  // namespace solbeck
