#include "core/graphs/LifetimeGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/platform/Locale.h"

namespace solbeck {

namespace graphs {

std::int64_t LifetimeScaleFor(std::int64_t largest) {
    if (largest <= kGraphStep) return kGraphStep;
    // 1, 2, 2.5 and 5 times a power of ten, in tenths of it.
    static const std::int64_t kSteps[] = {10, 20, 25, 50};
    for (std::int64_t power = 1000; power <= INT64_MAX / 100; power *= 10)
        for (std::int64_t s : kSteps)
            if (power / 10 * s >= largest) return power / 10 * s;
    return largest;
}

namespace {

std::int64_t Abs(std::int64_t v) { return v < 0 ? (v == INT64_MIN ? INT64_MAX : -v) : v; }

}  // namespace

LifetimeGraphLayout LayOutLifetimeGraph(const LifetimeFigures& f, const LifetimeGraphMetrics& m) {
    LifetimeGraphLayout g;
    const int fh = std::max(1, m.FontHeight);
    const int left = m.MoneyWidth + 6;
    const int top = fh / 2 + 2;
    const int width = m.Width - left - (m.YearWidth / 2 + 4);
    const int height = (m.Height - top - (fh * 3) / 2 - 4) / 4 * 4;
    if (width < 8 || height < 8) return g;
    g.Frame = {left, top, left + width, top + height};
    const int zero = top + height / 2;
    g.ZeroLine = {left, zero, left + width, zero};

    const std::size_t n = f.Running.size();
    const std::int64_t firstIndex = static_cast<std::int64_t>(f.FirstYear) * 12 + (f.FirstMonth - 1);
    // The months of a year that lie on the axis, as slot numbers.
    auto slotsOf = [&](int year, std::int64_t& first, std::int64_t& last) {
        first = std::max<std::int64_t>(0, static_cast<std::int64_t>(year) * 12 - firstIndex);
        last = std::min<std::int64_t>(static_cast<std::int64_t>(n) - 1, static_cast<std::int64_t>(year) * 12 + 11 - firstIndex);
        return n > 0 && first <= last;
    };

    std::int64_t largest = 0;
    for (std::int64_t v : f.Running) largest = std::max(largest, Abs(v));
    for (const YearTotals& y : f.Years) {
        std::int64_t a = 0, b = 0;
        if (slotsOf(y.Year, a, b)) largest = std::max(largest, Abs(y.Balance));
    }
    g.Scale = LifetimeScaleFor(largest);

    // Amount labels at the top, the middle of each half and the bottom.
    for (int j = 0; j <= 4; ++j) {
        const int y = top + j * height / 4;
        const std::int64_t value = g.Scale - j * (g.Scale / 2);
        g.AmountLabels.push_back({2, y - fh / 2, locale_jp::Money(value, 13)});
        if (j == 1 || j == 3) g.AmountLines.push_back({left + 1, y, left + width - 1, y});
    }
    if (n == 0) return g;
    g.Empty = false;

    auto xOf = [&](std::int64_t slot) {
        return left + static_cast<int>(slot * width / static_cast<std::int64_t>(n));
    };
    auto yOf = [&](std::int64_t value) {
        const double offset = static_cast<double>(value) * (height / 2) / static_cast<double>(g.Scale);
        return zero - static_cast<int>(std::lround(offset));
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
    g.MarksFit = width / static_cast<std::int64_t>(n) >= 8;
    return g;
}

}  // namespace graphs

}  // namespace solbeck
