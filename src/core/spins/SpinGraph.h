#pragma once
// The graph of the window 回転率と期待値 in the paint area's pixels: the
// running 期待値 and the running 収支 of the visits with a 期待値 as two lines
// over the days of the year, a zero line in the middle, amount labels on the
// left and the months along the bottom.
//
//   SpinFigures::Running + paint size, font height, text widths
//        ──LayOutSpinGraph──▶ frame, amount grid + labels, zero line,
//                             month lines + labels, the two lines' points
#include <cstdint>
#include <vector>

#include "core/graphs/BalanceGraph.h"
#include "core/spins/SpinFigures.h"

namespace solbeck::spins {

struct SpinGraphMetrics {
    int Width = 0, Height = 0;  // the paint area
    int FontHeight = 12;
    int MoneyWidth = 0;  // width of the widest amount label ("-\999,999,999")
    int MonthWidth = 0;  // width of "12月"
};

struct SpinGraphLayout {
    bool Empty = true;  // no point, or no room: only the frame
    // The axis runs from Top down to Bottom (Top >= 0 >= Bottom), both
    // multiples of Step; a label at each step.
    std::int64_t Top = graphs::kGraphStep, Bottom = -graphs::kGraphStep, Step = graphs::kGraphStep;
    graphs::GraphRect Frame;
    graphs::GraphLine ZeroLine;
    std::vector<graphs::GraphLine> AmountLines;    // dotted
    std::vector<graphs::GraphLabel> AmountLabels;  // "%m"
    std::vector<graphs::GraphLine> MonthLines;     // dotted, where a month begins
    std::vector<graphs::GraphLabel> MonthLabels;   // "1月" .. "12月", those that fit
    std::vector<graphs::GraphPoint> Expected, Balance;  // one per point of Running
};

// The days of the year of the first point make the axis (January 1 to
// December 31); a point of another year (a damaged record) sits at the
// nearer end.
SpinGraphLayout LayOutSpinGraph(const std::vector<SpinPoint>& running, const SpinGraphMetrics& m);

}  // namespace solbeck::spins
