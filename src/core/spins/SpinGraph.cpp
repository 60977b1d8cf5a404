/*
 * Lays out the 回転率と期待値 graph in pixels from the running 期待値 and 収支 points and the paint metrics.
 * It first fits a frame inside the margins that the amount and month labels need, then builds an
 * amount axis that always includes zero and places labels and dotted lines at each step. Next it
 * spreads the twelve months of the first point's year across the frame's width, and finally maps
 * each point to its day's slot.
 */
#include "core/spins/SpinGraph.h"

#include <algorithm>
#include <cmath>

#include "core/graphs/LifetimeGraph.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/year/Calendar.h"

namespace solbeck::spins {

namespace {

// Days before the month's first day, 0 for January.
int DaysBefore(int year, int month) {
    int days = 0;
    // Sums the lengths of the earlier months; for March of a leap year that is 31 + 29 = 60.
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days;
}

}  // namespace

SpinGraphLayout LayOutSpinGraph(const std::vector<SpinPoint>& running, const SpinGraphMetrics& m) {
    SpinGraphLayout g;
    const int fh = std::max(1, m.FontHeight);
    const int left = m.MoneyWidth + 6;
    const int top = fh / 2 + 2;
    const int width = m.Width - left - (m.MonthWidth / 2 + 4);
    const int height = m.Height - top - (fh * 3) / 2 - 4;
    // With too little room, the layout is returned with Empty still true and no frame.
    if (width < 8 || height < 8) return g;
    g.Frame = {left, top, left + width, top + height};
    // From the lowest value to the highest, zero included, in round steps.
    std::int64_t lowest = 0, highest = 0;
    // Both ends start at 0, so the axis always spans zero even when every value is positive.
    for (const SpinPoint& p : running) {
        lowest = std::min({lowest, p.Expected, p.Balance});
        highest = std::max({highest, p.Expected, p.Balance});
    }
    const graphs::LifetimeAxis axis = graphs::LifetimeAxisFor(lowest, highest);
    g.Top = axis.Top;
    g.Bottom = axis.Bottom;
    g.Step = axis.Step;
    auto yOf = [&](std::int64_t value) {
        // This is the value's share of the way down from Top to Bottom. Clamping keeps any
        // rounding inside the frame.
        const double share = static_cast<double>(g.Top - value) / static_cast<double>(g.Top - g.Bottom);
        return std::clamp(top + static_cast<int>(std::lround(share * height)), top, top + height);
    };
    const int zero = yOf(0);
    g.ZeroLine = {left, zero, left + width, zero};
    for (std::int64_t value = g.Top; value >= g.Bottom; value -= g.Step) {
        const int y = yOf(value);
        g.AmountLabels.push_back({2, y - fh / 2, locale_jp::Money(value, 13)});
        // Top and Bottom lie on the frame's edges and zero has its own line, so only the steps in
        // between get a dotted line.
        if (value != g.Top && value != g.Bottom && value != 0) g.AmountLines.push_back({left + 1, y, left + width - 1, y});
    }

    // With no points, the months are still laid out using the days of 2000.
    const int year = running.empty() ? 2000 : running.front().Year;
    const int days = IsLeapYear(year) ? 366 : 365;
    // The product is taken in 64 bits. With a width of 730 over 365 days, day 31 maps to left +
    // 62.
    auto xOfDay = [&](int dayIndex) { return left + static_cast<int>(static_cast<std::int64_t>(dayIndex) * width / days); };
    int labelEnd = -1;
    const std::string monthSuffix = sjis::S("月");
    for (int month = 1; month <= 12; ++month) {
        const int x1 = xOfDay(DaysBefore(year, month));
        const int x2 = xOfDay(DaysBefore(year, month) + DaysInMonth(year, month));
        if (month > 1) g.MonthLines.push_back({x1, top + 1, x1, top + height - 1});
        const int x = (x1 + x2) / 2 - m.MonthWidth / 2;
        // A label that would come within 2 pixels of the previous one is skipped, so the narrow
        // months lose theirs first.
        if (x <= labelEnd + 2) continue;
        std::string label = std::to_string(month);
        label += monthSuffix;
        g.MonthLabels.push_back({std::max(0, x), top + height + fh / 2, std::move(label)});
        labelEnd = x + m.MonthWidth;
    }
    if (running.empty()) return g;
    g.Empty = false;

    g.Expected.reserve(running.size());
    g.Balance.reserve(running.size());
    for (const SpinPoint& p : running) {
        int dayIndex = 0;
        // A later year is pinned to the last day. An earlier year or an out-of-range month falls
        // through to day 0.
        if (p.Year > year) {
            dayIndex = days - 1;
        } else if (p.Year == year && p.Month >= 1 && p.Month <= 12) {
            dayIndex = DaysBefore(year, p.Month) + std::clamp(p.Day, 1, DaysInMonth(year, p.Month)) - 1;
        }
        // The middle of the day's slot.
        const int x = (xOfDay(dayIndex) + xOfDay(dayIndex + 1)) / 2;
        g.Expected.push_back({x, yOf(p.Expected)});
        g.Balance.push_back({x, yOf(p.Balance)});
    }
    return g;
}

}  // namespace solbeck::spins
