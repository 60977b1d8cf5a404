/*
 * Turns records into the monthly balance graph: ComputeDaySeries sums each day's Balance for one
 * month, day by day or as a running total, and picks GraphScale; LayOutGraph places the frame,
 * grids, labels and points from that series and the paint metrics; StatusTexts builds the
 * month-against-year summary on its own.
 */
#include "core/graphs/BalanceGraph.h"

#include <algorithm>
#include <cstdio>

#include "core/graphs/BarTables.h"
#include "core/platform/Sjis.h"

namespace solbeck {

namespace graphs {

DaySeries ComputeDaySeries(const std::vector<ResultRecord>& records, int month, SeriesKind kind) {
    DaySeries s;
    for (const ResultRecord& r : records) {
        if (r.Month != month || r.Day < 1 || r.Day > 31) continue;
        s.LastDay = std::max(s.LastDay, static_cast<int>(r.Day));
        auto& v = s.Values[r.Day - 1];
        v = v.value_or(0) + r.Balance;
    }
    if (kind == SeriesKind::RunningTotal) {
        std::optional<std::int64_t> previous;
        for (int d = 0; d < s.LastDay; ++d) {
            auto& v = s.Values[d];
            // Days without records stay empty and are skipped, so the running total carries across
            // the gap to the next day with data.
            if (!v) continue;
            if (previous) *v += *previous;
            previous = v;
        }
    }
    std::int64_t largest = 0;
    for (int d = 0; d < s.LastDay; ++d)
        if (s.Values[d]) largest = std::max(largest, *s.Values[d] < 0 ? -*s.Values[d] : *s.Values[d]);
    s.GraphScale = GraphScaleFor(largest);
    return s;
}

// Rounds up past largest, never onto it: 30000 gives 50000, 25000 gives 50000 and 0 gives 25000.
std::int64_t GraphScaleFor(std::int64_t largest) { return (largest + kGraphStep) / kGraphStep * kGraphStep; }

std::array<std::string, 4> StatusTexts(const std::vector<ResultRecord>& records, int month) {
    int monthCount = 0;
    std::int64_t mon[3] = {0, 0, 0}, year[3] = {0, 0, 0};
    for (const ResultRecord& r : records) {
        const std::int64_t v[3] = {r.Investment, r.Exchange, r.Balance};
        for (int k = 0; k < 3; ++k) year[k] += v[k];
        if (r.Month != month) continue;
        ++monthCount;
        for (int k = 0; k < 3; ++k) mon[k] += v[k];
    }
    std::array<std::string, 4> t;
    char buf[64];
    std::snprintf(buf, sizeof buf, " %3d/%3d", monthCount, static_cast<int>(records.size()));
    t[0] = sjis::S("回数") + buf;
    const char* captions[3] = {"投資額 ", "換金額 ", "収支額 "};
    for (int k = 0; k < 3; ++k)
        t[k + 1] = sjis::S(captions[k]) + MoneyText(mon[k], 12) + "/" + MoneyText(year[k], 12);
    return t;
}

GraphLayout LayOutGraph(const DaySeries& series, const GraphMetrics& m) {
    GraphLayout g;
    const int fh = m.FontHeight < 0 ? -m.FontHeight : m.FontHeight;
    const int lastDay = std::clamp(series.LastDay, 0, 31);
    const std::int64_t scale = series.GraphScale > 0 ? series.GraphScale : kGraphStep;

    // 1. Geometry. A window shrunk below the margins gives an empty plot, not
    // a mirrored one.
    g.N = std::max(lastDay, 2);
    g.L = m.MoneyWidth + 4;
    g.T = fh / 2;
    // H is cut to a multiple of 10 so the ten amount steps of H / 10 end exactly on the frame's
    // bottom.
    g.H = std::max(0, (m.Height - (fh * 3) / 2 - g.T) / 10 * 10);
    // W is cut to a multiple of N - 1 so the day step S is whole: Width 400, MoneyWidth 80,
    // DayWidth 14 and 30 days give L 84, W 290 and S 10; N of at least 2 keeps N - 1 above 0.
    g.W = std::max(0, (m.Width - g.L - m.DayWidth / 2) / (g.N - 1) * (g.N - 1));
    g.S = g.W / (g.N - 1);
    g.Z = g.H / 2 + g.T;
    const int L = g.L, T = g.T, W = g.W, H = g.H, Z = g.Z;

    // 2. Frame with its shadow.
    g.Shadow = {L + 1, T + 1, L + W + 1, T + H + 1};
    g.Frame = {L, T, L + W, T + H};

    // 3. Day grid and labels.
    for (int i = 0; i < g.N; ++i) {
        const int x = L + i * g.S;
        if (i > 0 && i < g.N - 1) g.DayLines.push_back({x, T + 2, x, T + H - 1});
        g.DayLabels.push_back({x - m.DayWidth / 2, T + H + fh / 2, RowNumber(i + 1)});
    }

    // 4. Zero line with its shadow.
    g.ZeroShadow = {L + 1, Z + 1, L + W - 1, Z + 1};
    g.ZeroLine = {L, Z, L + W, Z};

    // 5. Amount grid and labels, +GraphScale at the top to -GraphScale at the bottom.
    for (int j = 0; j <= 10; ++j) {
        const int y = T + j * (H / 10);
        // A scale from ComputeDaySeries is a multiple of 25000, so scale / 5 is exact and the
        // labels run from +scale down to -scale.
        g.AmountLabels.push_back({2, y - T, MoneyText(scale - j * (scale / 5), 12)});
        if (j != 0 && j != 5 && j != 10) g.AmountLines.push_back({L + 2, y, L + W - 1, y});
    }

    // 6. The days with data.
    for (int i = 0; i < lastDay; ++i) {
        const auto& v = series.Values[i];
        if (!v) continue;
        // A balance of +scale lands H / 2 above Z, on the frame's top; losses fall below Z.
        g.Points.push_back({L + i * g.S, static_cast<int>(Z + MulDiv(-*v, H, 2 * scale))});
    }
    return g;
}

}  // namespace graphs

}  // namespace solbeck
