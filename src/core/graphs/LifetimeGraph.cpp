/*
 * Lays out the lifetime graph from LifetimeFigures: a running balance per month slot, one bar per
 * year's balance and, when RateWidth is set, a rate line with its own labels at the right.
 * LifetimeAxisFor picks round bounds aiming at five steps or fewer, LayOutLifetimeGraph maps slots
 * and amounts to pixels inside the frame, and LayOutRates reuses the amount axis's step counts so
 * each rate label lines up with an amount line. RoundStep and RateStepFor search the 1, 2, 2.5, 5
 * series of powers of ten.
 */
#include "core/graphs/LifetimeGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/platform/Locale.h"

namespace solbeck {

namespace graphs {

std::int64_t RoundStep(std::int64_t atLeast) {
    // 1, 2, 2.5 and 5 times a power of ten, in tenths of it.
    static const std::int64_t kSteps[] = {10, 20, 25, 50};
    // Candidates run 1000, 2000, 2500, 5000, 10000 and on; the first reaching atLeast is taken, so
    // 30000 gives 50000 and anything up to 1000 gives 1000. Past the largest candidate atLeast
    // itself comes back.
    for (std::int64_t power = 1000; power <= INT64_MAX / 100; power *= 10)
        for (std::int64_t s : kSteps)
            if (power / 10 * s >= atLeast) return power / 10 * s;
    return atLeast;
}

std::int64_t RateStepFor(std::int64_t lowest, std::int64_t highest, std::int64_t up, std::int64_t down) {
    static const std::int64_t kSteps[] = {10, 20, 25, 50};
    const auto reaches = [&](std::int64_t step) {
        // A side with no steps (up or down 0) puts no bound on the step: highest 130, lowest -40,
        // up 3 and down 1 reject 10, 20 and 25 and take 50.
        return (up <= 0 || highest <= up * step) && (down <= 0 || -lowest <= down * step);
    };
    for (std::int64_t power = 10; power <= INT64_MAX / 1000; power *= 10)
        for (std::int64_t s : kSteps)
            if (reaches(power / 10 * s)) return power / 10 * s;
    return INT64_MAX / 1000;
}

std::int64_t LifetimeScaleFor(std::int64_t largest) { return largest <= kGraphStep ? kGraphStep : RoundStep(largest); }

LifetimeAxis LifetimeAxisFor(std::int64_t lowest, std::int64_t highest) {
    // Ledger sums stay far below these bounds; a damaged file must not overflow the steps.
    constexpr std::int64_t kFar = 100'000'000'000'000'000;
    highest = std::clamp<std::int64_t>(highest, 0, kFar);
    lowest = std::clamp<std::int64_t>(lowest, -kFar, 0);
    if (highest == 0 && lowest == 0) return {kGraphStep, -kGraphStep, kGraphStep};
    const auto stepsTo = [](std::int64_t v, std::int64_t step) { return (v + step - 1) / step; };
    // Five steps over the whole range, rounded up: highest 70000 and lowest -12000 give 16400,
    // hence step 20000, Top 80000 and Bottom -20000.
    std::int64_t step = RoundStep((highest - lowest + 4) / 5);
    // Each end is rounded out on its own, which may need one step more.
    for (int more = 0; more < 4 && stepsTo(highest, step) + stepsTo(-lowest, step) > 5; ++more)
        step = RoundStep(step + 1);
    return {stepsTo(highest, step) * step, -stepsTo(-lowest, step) * step, step};
}

namespace {

template <class SlotsOf, class XOf>
void LayOutRates(const LifetimeFigures& f, const LifetimeGraphMetrics& m, int top, int height, SlotsOf slotsOf,
                 XOf xOf, LifetimeGraphLayout& g) {
    const int fh = std::max(1, m.FontHeight);
    std::int64_t lowest = 0, highest = 0;
    // Only years with a rate and months on the axis count; lowest and highest start at 0 so zero
    // stays in range.
    for (const YearTotals& y : f.Years) {
        std::int64_t a = 0, b = 0;
        if (const auto rate = y.Time.Rate(); rate && slotsOf(y.Year, a, b)) {
            lowest = std::min(lowest, *rate);
            highest = std::max(highest, *rate);
        }
    }
    // As many steps above and below zero as the amounts have, so each label
    // sits on an amount line.
    const std::int64_t up = g.Top / g.Step, down = -g.Bottom / g.Step;
    g.RateStep = RateStepFor(lowest, highest, up, down);
    // With the same step counts above and below zero, rate RateTop - k x RateStep gets the same
    // share, and so the same y, as amount Top - k x Step.
    g.RateTop = up * g.RateStep;
    g.RateBottom = -down * g.RateStep;
    const auto yOf = [&](std::int64_t rate) {
        const double share = static_cast<double>(g.RateTop - rate) / static_cast<double>(g.RateTop - g.RateBottom);
        return std::clamp(top + static_cast<int>(std::lround(share * height)), top, top + height);
    };
    for (std::int64_t value = g.RateTop; value >= g.RateBottom; value -= g.RateStep)
        g.RateLabels.push_back({g.Frame.Right + 4, yOf(value) - fh / 2, locale_jp::Money(value)});
    bool previous = false;
    for (const YearTotals& y : f.Years) {
        std::int64_t a = 0, b = 0;
        const auto rate = y.Time.Rate();
        if (!rate || !slotsOf(y.Year, a, b)) {
            previous = false;
            continue;
        }
        // Each point sits at the middle of its year's months; the third value is true only when
        // the year before it in f.Years also got a point.
        g.RatePoints.push_back({(xOf(a) + xOf(b + 1)) / 2, yOf(*rate), previous});
        previous = true;
    }
}

}  // namespace

LifetimeGraphLayout LayOutLifetimeGraph(const LifetimeFigures& f, const LifetimeGraphMetrics& m) {
    LifetimeGraphLayout g;
    const int fh = std::max(1, m.FontHeight);
    const int left = m.MoneyWidth + 6;
    const int legend = fh + 6;
    const int top = legend + fh / 2 + 2;
    const int right = m.RateWidth > 0 ? std::max(m.RateWidth + 8, m.YearWidth / 2 + 4) : m.YearWidth / 2 + 4;
    const int width = m.Width - left - right;
    const int height = m.Height - top - (fh * 3) / 2 - 4;
    // Below 8 pixels either way nothing is placed and the layout comes back as constructed.
    if (width < 8 || height < 8) return g;
    g.Legend = {left, 0, left + width, legend};
    g.Frame = {left, top, left + width, top + height};

    const std::size_t n = f.Running.size();
    const std::int64_t firstIndex = static_cast<std::int64_t>(f.FirstYear) * 12 + (f.FirstMonth - 1);
    // The months of a year that lie on the axis, as slot numbers.
    auto slotsOf = [&](int year, std::int64_t& first, std::int64_t& last) {
        // For FirstYear 2020, FirstMonth 10 and 15 slots, 2020 gets slots 0 to 2 (October to
        // December) and 2021 gets slots 3 to 14.
        first = std::max<std::int64_t>(0, static_cast<std::int64_t>(year) * 12 - firstIndex);
        last = std::min<std::int64_t>(static_cast<std::int64_t>(n) - 1, static_cast<std::int64_t>(year) * 12 + 11 - firstIndex);
        return n > 0 && first <= last;
    };

    std::int64_t lowest = 0, highest = 0;
    const auto take = [&](std::int64_t v) {
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    };
    // Running values and the balances of years on the axis set the range, starting from 0 so the
    // zero line always lies in it.
    for (std::int64_t v : f.Running) take(v);
    for (const YearTotals& y : f.Years) {
        std::int64_t a = 0, b = 0;
        if (slotsOf(y.Year, a, b)) take(y.Balance);
    }
    const LifetimeAxis axis = LifetimeAxisFor(lowest, highest);
    g.Top = axis.Top;
    g.Bottom = axis.Bottom;
    g.Step = axis.Step;
    auto yOf = [&](std::int64_t value) {
        const double share = static_cast<double>(g.Top - value) / static_cast<double>(g.Top - g.Bottom);
        return top + static_cast<int>(std::lround(share * height));
    };
    const int zero = yOf(0);
    g.ZeroLine = {left, zero, left + width, zero};

    // A label at every step; a dotted line at those inside the frame.
    for (std::int64_t value = g.Top; value >= g.Bottom; value -= g.Step) {
        const int y = yOf(value);
        g.AmountLabels.push_back({2, y - fh / 2, locale_jp::Money(value, 13)});
        if (value != g.Top && value != g.Bottom && value != 0) g.AmountLines.push_back({left + 1, y, left + width - 1, y});
    }
    if (n == 0) return g;
    g.Empty = false;

    auto xOf = [&](std::int64_t slot) {
        // Slot n maps to the frame's right edge, so slot s covers xOf(s) up to xOf(s + 1).
        return left + static_cast<int>(slot * width / static_cast<std::int64_t>(n));
    };

    for (std::size_t i = 1; i < n; ++i)
        if (RunningMonth(f, i) == 1) {
            const int x = xOf(static_cast<std::int64_t>(i));
            g.YearLines.push_back({x, top + 1, x, top + height - 1});
        }

    // One label per year under its months, where it does not run into the
    // one before it.
    int labelEnd = -1;
    for (int year = f.FirstYear; year <= RunningYear(f, n - 1); ++year) {
        std::int64_t a = 0, b = 0;
        if (!slotsOf(year, a, b)) continue;
        const int x = (xOf(a) + xOf(b + 1)) / 2 - m.YearWidth / 2;
        // A label is skipped when it would start within 4 pixels of the last one placed or run
        // past the paint width.
        if (x <= labelEnd + 4 || x + m.YearWidth > m.Width) continue;
        char text[16];
        std::snprintf(text, sizeof text, "%04d", year);
        g.YearLabels.push_back({std::max(0, x), top + height + fh / 2, text});
        labelEnd = x + m.YearWidth;
    }

    for (const YearTotals& y : f.Years) {
        std::int64_t a = 0, b = 0;
        if (y.Balance == 0 || !slotsOf(y.Year, a, b)) continue;
        const int x1 = xOf(a) + 1, x2 = std::max(x1 + 1, xOf(b + 1) - 1);
        const int yb = std::clamp(yOf(y.Balance), top, top + height);
        g.Bars.push_back({{x1, std::min(yb, zero), x2, std::max(yb, zero)}, y.Balance < 0});
    }

    g.Points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t s = static_cast<std::int64_t>(i);
        g.Points.push_back({(xOf(s) + xOf(s + 1)) / 2, std::clamp(yOf(f.Running[i]), top, top + height)});
    }
    // Marks fit when each month slot is at least 8 pixels wide: width 400 over 60 months gives 6,
    // so they do not.
    g.MarksFit = width / static_cast<std::int64_t>(n) >= 8;
    if (m.RateWidth > 0) LayOutRates(f, m, top, height, slotsOf, xOf, g);
    return g;
}

}  // namespace graphs

}  // namespace solbeck
