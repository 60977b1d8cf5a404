/*
 * These tests cover the month balance graph. ComputeDaySeries folds one month's records into
 * per-day values, either a running total or each day's own sum, along with a scale. LayOutGraph
 * turns that series and the paint metrics into pixel geometry for the frame, grid, labels and
 * plotted points. StatusTexts gives the month-against-year count and sums for the status bar.
 * Records are built for 2001 from an investment and an exchange.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/graphs/BalanceGraph.h"
#include "core/platform/Sjis.h"
#include "support/TempFolder.h"

using namespace solbeck;

using graphs::ComputeDaySeries;
using graphs::SeriesKind;

namespace {

// The month and day are set again afterwards so that tests can pass values such as 0 or 32.
ResultRecord Visit(int month, int day, std::int32_t investment, std::int32_t exchange) {
    ResultRecord r = MakeRecord(2001, month, day, "店", "台", investment, exchange);
    r.Month = static_cast<std::uint16_t>(month);
    r.Day = static_cast<std::uint16_t>(day);
    return r;
}

// A record whose balance is the given amount. A win goes into the exchange and a loss into the
// investment.
ResultRecord Balance(int month, int day, std::int32_t balance) {
    return balance >= 0 ? Visit(month, day, 0, balance) : Visit(month, day, -balance, 0);
}

// The font, money and day widths are fixed, so the pixel numbers in the layout tests can be traced
// by hand.
graphs::GraphMetrics Metrics(int width, int height) {
    graphs::GraphMetrics m;
    m.Width = width;
    m.Height = height;
    m.FontHeight = 12;
    m.MoneyWidth = 72;
    m.DayWidth = 12;
    return m;
}

}  // namespace

// The July record is ignored. The running total peaks in absolute value at -20000, giving a scale
// of 25000, and the per-day values peak at -30000, giving 50000.
TEST(DaySeries, RunningTotalAndPerDay) {
    const std::vector<ResultRecord> records = {Balance(6, 1, 10000), Balance(6, 2, -30000), Balance(6, 3, 5000),
                                               Balance(7, 2, 999999)};
    const auto total = ComputeDaySeries(records, 6, SeriesKind::RunningTotal);
    EXPECT_EQ(total.LastDay, 3);
    EXPECT_EQ(total.Values[0], 10000);
    EXPECT_EQ(total.Values[1], -20000);
    EXPECT_EQ(total.Values[2], -15000);
    EXPECT_EQ(total.GraphScale, 25000);

    const auto perDay = ComputeDaySeries(records, 6, SeriesKind::PerDay);
    EXPECT_EQ(perDay.Values[0], 10000);
    EXPECT_EQ(perDay.Values[1], -30000);
    EXPECT_EQ(perDay.Values[2], 5000);
    EXPECT_EQ(perDay.GraphScale, 50000);
}

// The scale is the smallest multiple of 25000 strictly above the largest absolute value, and 25000
// at least.
TEST(DaySeries, ScaleIsTheNextMultipleAboveTheLargest) {
    struct Case {
        std::int64_t largest, scale;
    } cases[] = {{0, 25000}, {1, 25000}, {24999, 25000}, {25000, 50000}, {49999, 50000}, {50000, 75000}};
    for (const auto& c : cases) EXPECT_EQ(graphs::GraphScaleFor(c.largest), c.scale) << c.largest;

    // The largest absolute value decides, whether it is a win or a loss.
    EXPECT_EQ(ComputeDaySeries({Balance(1, 4, 24999)}, 1, SeriesKind::PerDay).GraphScale, 25000);
    EXPECT_EQ(ComputeDaySeries({Balance(1, 4, -25000)}, 1, SeriesKind::PerDay).GraphScale, 50000);
    EXPECT_EQ(ComputeDaySeries({Balance(1, 4, 25000)}, 1, SeriesKind::RunningTotal).GraphScale, 50000);
}

// Days 0 and 32 are dropped. LastDay is the last day that holds a record, and values are indexed
// by day - 1, with room for slot 31.
TEST(DaySeries, DaysWithoutRecordsHaveNoDataAndTheAxisEndsAtTheLastDay) {
    const std::vector<ResultRecord> records = {Balance(5, 3, 4000), Balance(5, 10, -1000), Balance(5, 10, 3000),
                                               Balance(5, 0, 77777), Balance(5, 32, 77777)};
    const auto s = ComputeDaySeries(records, 5, SeriesKind::RunningTotal);
    EXPECT_EQ(s.LastDay, 10);
    for (int d = 1; d <= 32; ++d) {
        if (d == 3 || d == 10) continue;
        EXPECT_FALSE(s.Values[d - 1].has_value()) << d;
    }
    EXPECT_EQ(s.Values[2], 4000);
    EXPECT_EQ(s.Values[9], 6000);  // two records of day 10 are one value, added to day 3's

    // The axis has LastDay days. Only days with values become points, at X = L + (day - 1) × S.
    const auto g = graphs::LayOutGraph(s, Metrics(600, 300));
    EXPECT_EQ(g.N, 10);
    ASSERT_EQ(g.Points.size(), 2u);  // the line goes straight from day 3 to day 10
    EXPECT_EQ(g.Points[0].X, g.L + 2 * g.S);
    EXPECT_EQ(g.Points[1].X, g.L + 9 * g.S);
    ASSERT_EQ(g.DayLabels.size(), 10u);
    EXPECT_EQ(g.DayLabels.front().Text, "01");
    EXPECT_EQ(g.DayLabels.back().Text, "10");
}

// An empty month still lays out two axis days, but draws no points and no inner day lines. A
// record on day one alone lands on the left edge.
TEST(DaySeries, EmptyMonthAndOnlyDayOne) {
    const auto empty = ComputeDaySeries({Balance(4, 2, 100)}, 5, SeriesKind::RunningTotal);
    EXPECT_EQ(empty.LastDay, 0);
    EXPECT_EQ(empty.GraphScale, 25000);
    const auto g = graphs::LayOutGraph(empty, Metrics(600, 300));
    EXPECT_EQ(g.N, 2);
    EXPECT_TRUE(g.Points.empty());
    ASSERT_EQ(g.DayLabels.size(), 2u);
    EXPECT_EQ(g.DayLabels[1].Text, "02");
    EXPECT_TRUE(g.DayLines.empty());

    const auto dayOne = ComputeDaySeries({Balance(5, 1, 100)}, 5, SeriesKind::RunningTotal);
    const auto g1 = graphs::LayOutGraph(dayOne, Metrics(600, 300));
    EXPECT_EQ(g1.N, 2);
    ASSERT_EQ(g1.Points.size(), 1u);
    EXPECT_EQ(g1.Points[0].X, g1.L);  // on the left edge of the plot
}

// The running totals are 10000, -20000, -15000 and 5001, on days 1, 2, 3 and 10.
TEST(GraphLayout, GeometryOfThePaintingSteps) {
    const std::vector<ResultRecord> records = {Balance(6, 1, 10000), Balance(6, 2, -30000), Balance(6, 3, 5000),
                                               Balance(6, 10, 20001)};
    const auto s = ComputeDaySeries(records, 6, SeriesKind::RunningTotal);  // 10000 -20000 -15000 5001
    const auto g = graphs::LayOutGraph(s, Metrics(600, 300));
    // L = 72 + 4; T = 12 / 2; H = ((300 - 18 - 6) / 10) x 10; W = ((600 - 76 - 6) / 9) x 9.
    EXPECT_EQ(g.L, 76);
    EXPECT_EQ(g.T, 6);
    EXPECT_EQ(g.H, 270);
    EXPECT_EQ(g.W, 513);
    // S = W / (N - 1) = 513 / 9 = 57, and Z = T + H / 2 = 6 + 135 = 141.
    EXPECT_EQ(g.S, 57);
    EXPECT_EQ(g.Z, 141);

    // The shadow is the frame moved one pixel right and down.
    EXPECT_EQ(g.Shadow.Left, 77);
    EXPECT_EQ(g.Shadow.Top, 7);
    EXPECT_EQ(g.Shadow.Right, 590);
    EXPECT_EQ(g.Shadow.Bottom, 277);
    EXPECT_EQ(g.Frame.Left, 76);
    EXPECT_EQ(g.Frame.Top, 6);
    EXPECT_EQ(g.Frame.Right, 589);
    EXPECT_EQ(g.Frame.Bottom, 276);

    // The first inner day line lies at L + S = 133. Day labels start 282 down, below the frame
    // bottom at 276.
    ASSERT_EQ(g.DayLines.size(), 8u);  // not on the frame's two edges
    EXPECT_EQ(g.DayLines[0].X1, 133);
    EXPECT_EQ(g.DayLines[0].Y1, 8);
    EXPECT_EQ(g.DayLines[0].Y2, 275);
    EXPECT_EQ(g.DayLabels[0].X, 70);
    EXPECT_EQ(g.DayLabels[0].Y, 282);

    EXPECT_EQ(g.ZeroShadow.X1, 77);
    EXPECT_EQ(g.ZeroShadow.Y1, 142);
    EXPECT_EQ(g.ZeroShadow.X2, 588);
    EXPECT_EQ(g.ZeroLine.X1, 76);
    EXPECT_EQ(g.ZeroLine.Y1, 141);
    EXPECT_EQ(g.ZeroLine.X2, 589);

    // Eleven labels step by GraphScale / 5 = 5000 and by H / 10 = 27 pixels. Label k sits at Y =
    // 27k, so label 5 is at 135 and label 10 at 270. The first grid line is at T + 27 = 33.
    ASSERT_EQ(g.AmountLabels.size(), 11u);
    EXPECT_EQ(g.AmountLabels[0].Text, "     \\25,000");
    EXPECT_EQ(g.AmountLabels[0].X, 2);
    EXPECT_EQ(g.AmountLabels[0].Y, 0);
    EXPECT_EQ(g.AmountLabels[1].Text, "     \\20,000");
    EXPECT_EQ(g.AmountLabels[5].Text, "          \\0");
    EXPECT_EQ(g.AmountLabels[5].Y, 135);
    EXPECT_EQ(g.AmountLabels[10].Text, "    -\\25,000");
    EXPECT_EQ(g.AmountLabels[10].Y, 270);
    ASSERT_EQ(g.AmountLines.size(), 8u);  // none on the top, zero and bottom lines
    EXPECT_EQ(g.AmountLines[0].Y1, 33);
    EXPECT_EQ(g.AmountLines[0].X1, 78);
    EXPECT_EQ(g.AmountLines[0].X2, 588);

    // y = Z + (-value x H) / (2 x GraphScale), truncated toward zero.
    ASSERT_EQ(g.Points.size(), 4u);
    EXPECT_EQ(g.Points[0].X, 76);
    // 10000 × 270 / 50000 = 54, so the point is 54 pixels above the zero line. -20000 gives 108
    // and -15000 gives 81 below it.
    EXPECT_EQ(g.Points[0].Y, 141 - 54);
    EXPECT_EQ(g.Points[1].Y, 141 + 108);
    EXPECT_EQ(g.Points[2].Y, 141 + 81);
    EXPECT_EQ(g.Points[3].X, 76 + 9 * 57);
    EXPECT_EQ(g.Points[3].Y, 141 - 27);  // -5001 x 270 / 50000 = -27.0054
}

// In a paint area too small for the plot, the width, height and step all stop at 0 instead of
// going negative, so every point lies on the zero line.
TEST(GraphLayout, TinyPaintAreaGivesAnEmptyPlot) {
    const auto s = ComputeDaySeries({Balance(6, 1, 10000), Balance(6, 31, 5)}, 6, SeriesKind::PerDay);
    const auto g = graphs::LayOutGraph(s, Metrics(20, 10));
    EXPECT_EQ(g.W, 0);
    EXPECT_EQ(g.H, 0);
    EXPECT_EQ(g.S, 0);
    for (const auto& p : g.Points) EXPECT_EQ(p.Y, g.Z);
}

// The month side counts only May and the year side counts all three visits. Sums are shown as yen
// amounts padded to twelve places. A month with no visits shows zeros against the full year.
TEST(StatusTexts, MonthAgainstYearWhateverTheKind) {
    const std::vector<ResultRecord> records = {Visit(5, 1, 3000, 8000), Visit(5, 20, 2000, 0),
                                               Visit(6, 2, 7000, 1000000)};
    const auto t = graphs::StatusTexts(records, 5);
    EXPECT_EQ(t[0], sjis::S("回数") + "   2/  3");
    EXPECT_EQ(t[1], sjis::S("投資額 ") + "      \\5,000" + "/" + "     \\12,000");
    EXPECT_EQ(t[2], sjis::S("換金額 ") + "      \\8,000" + "/" + "  \\1,008,000");
    EXPECT_EQ(t[3], sjis::S("収支額 ") + "      \\3,000" + "/" + "    \\996,000");

    const auto none = graphs::StatusTexts(records, 1);
    EXPECT_EQ(none[0], sjis::S("回数") + "   0/  3");
    EXPECT_EQ(none[3], sjis::S("収支額 ") + "          \\0" + "/" + "    \\996,000");
}
