#pragma once
// The lifetime graph's geometry in the paint area's pixels: the running
// balance month by month as a line, each year's balance as a bar under the
// months of that year, a zero line in the middle, amount labels on the left
// and the years along the bottom.
//
//   LifetimeFigures + paint size, font height, text widths
//        ──LayOutLifetimeGraph──▶ legend row, frame, amount grid + labels,
//                                 zero line, year lines + labels, bars, points
//
// The axis runs from the data's own lowest to its highest value, zero always
// on it, in round steps; a history that never lost has no room below zero.
#include <cstdint>
#include <vector>

#include "core/graphs/BalanceGraph.h"
#include "core/year/Lifetime.h"

namespace solbeck {

namespace graphs {

struct LifetimeGraphMetrics {
    int Width = 0, Height = 0;  // the paint area
    int FontHeight = 12;
    int MoneyWidth = 0;  // width of the widest amount label ("-\999,999,999")
    int YearWidth = 0;   // width of "2026"
    // Width of the widest 時給 label ("-\99,999"); 0 when no 時給 line is drawn.
    int RateWidth = 0;
};

// A point of the 時給 line: a year with play time, at the middle of its months.
struct RatePoint {
    int X = 0, Y = 0;
    bool JoinsPrevious = false;  // the year before had a point too
};

struct YearBar {
    GraphRect Rect;  // between the zero line and the year's balance
    bool Negative = false;
};

struct LifetimeGraphLayout {
    bool Empty = true;  // no month with a visit, or no room: only the frame
    // The axis runs from Top down to Bottom (Top >= 0 >= Bottom), both
    // multiples of Step; a label at each step.
    std::int64_t Top = kGraphStep, Bottom = -kGraphStep, Step = kGraphStep;
    GraphRect Legend;  // the row above the frame that names the line and the bars
    GraphRect Frame;
    GraphLine ZeroLine;
    std::vector<GraphLine> AmountLines;    // dotted
    std::vector<GraphLabel> AmountLabels;  // "%m"
    std::vector<GraphLine> YearLines;      // dotted, where a year begins
    std::vector<GraphLabel> YearLabels;    // "2026", those that fit
    std::vector<YearBar> Bars;
    std::vector<GraphPoint> Points;  // one per month of Running
    bool MarksFit = false;           // months far enough apart for point marks
    // The 時給 line (asked for with RateWidth): its own axis on the right,
    // from RateBottom to RateTop in RateStep, whose steps meet the amount
    // lines and whose zero is the zero line; a year without play time has
    // no point (the play time and 時給 of the year's row).
    std::int64_t RateTop = 0, RateBottom = 0, RateStep = 0;
    std::vector<GraphLabel> RateLabels;  // right of the frame
    std::vector<RatePoint> RatePoints;
};

// The 時給 axis's step: the smallest of 1, 2, 2.5 and 5 times a power of ten,
// at least 10, with up steps above zero reaching highest and down steps below
// reaching lowest (a side without steps cannot: its values lie on the frame).
std::int64_t RateStepFor(std::int64_t lowest, std::int64_t highest, std::int64_t up, std::int64_t down);

// The top of the axis: the smallest of 1, 2, 2.5 and 5 times a power of ten,
// at least 25000, that is not below largest.
std::int64_t LifetimeScaleFor(std::int64_t largest);
// The smallest of 1, 2, 2.5 and 5 times a power of ten, at least 1000, that
// is not below atLeast.
std::int64_t RoundStep(std::int64_t atLeast);

struct LifetimeAxis {
    std::int64_t Top = 0, Bottom = 0, Step = 0;
};
// At most five round steps from below lowest (or zero) to above highest (or zero).
LifetimeAxis LifetimeAxisFor(std::int64_t lowest, std::int64_t highest);

LifetimeGraphLayout LayOutLifetimeGraph(const LifetimeFigures& f, const LifetimeGraphMetrics& m);

}  // namespace graphs

}  // namespace solbeck
