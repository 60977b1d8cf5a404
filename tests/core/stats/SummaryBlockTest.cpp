/*
 * Tests that a year's records reduce to a summary block of count, wins, totals, averages and
 * per-column maxima, and that captions, colours and grid cells are formatted from that block. Grid
 * cells are addressed by column then row: row 0 holds the headers and column 0 the labels, so
 * column 3, row 3 is the maximum balance. Averages truncate toward zero, and maxima never go below
 * 0.
 */
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using namespace solbeck;

namespace {

// Gives one record per day of the same month, so each pair is its own visit, with balance equal to
// exchange minus investment.
std::vector<ResultRecord> Balances(std::initializer_list<std::pair<int, int>> investExchange) {
    std::vector<ResultRecord> v;
    int day = 1;
    for (auto [inv, ex] : investExchange) v.push_back(MakeRecord(2026, 5, day++, "A", "X", inv, ex));
    return v;
}

TEST(SummaryBlock, FiguresOfSmallYears) {
    struct Case {
        const char* what;
        std::vector<ResultRecord> records;
        int wins;
        MoneyTriple totals, averages, maxima;
    };
    // With losses only, the balance maximum stays at its starting 0. The record with investment 0
    // still counts in the divisor, so 7/2 gives 3 and -7/2 gives -3.
    const Case cases[] = {
        {"empty year", {}, 0, {}, {}, {}},
        {"a win, a zero and a loss",
         Balances({{10000, 15000}, {3000, 3000}, {2000, 0}}),
         1,
         {15000, 18000, 3000},
         {5000, 6000, 1000},
         {10000, 15000, 5000}},
        {"losses only: daily maximum balance stays 0",
         Balances({{1000, 0}, {3000, 0}}),
         0,
         {4000, 0, -4000},
         {2000, 0, -2000},
         {3000, 0, 0}},
        {"negative average truncates toward zero; an investment of 0 still counts",
         Balances({{7, 0}, {0, 0}}),
         0,
         {7, 0, -7},
         {3, 0, -3},
         {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SummaryBlock b = ComputeSummaryBlock(c.records);
        EXPECT_EQ(b.Count, static_cast<int>(c.records.size()));
        EXPECT_EQ(b.Wins, c.wins);
        for (auto [got, want] : {std::pair{b.Totals, c.totals}, {b.Averages, c.averages}, {b.DailyMaxima, c.maxima}}) {
            EXPECT_EQ(got.Investment, want.Investment);
            EXPECT_EQ(got.Exchange, want.Exchange);
            EXPECT_EQ(got.Balance, want.Balance);
        }
    }
}

TEST(SummaryBlock, CaptionsRoundHalvesAwayFromZero) {
    // The count is four wide and is not cut when longer (12345). The rate has one decimal in five
    // characters: 2/3 is 66.67 and prints 66.7, and 1/16 is 6.25 and prints 6.3.
    struct Case {
        int count, wins;
        const char* cnt;
        const char* rate;
    } const cases[] = {
        {0, 0, "   0", "  0.0"},     {16, 1, "  16", "  6.3"},  // 6.25
        {3, 2, "   3", " 66.7"},     {3, 1, "   3", " 33.3"},
        {1, 1, "   1", "100.0"},     {12345, 0, "12345", "  0.0"},
    };
    for (const Case& c : cases) {
        SummaryCaptionTexts t = SummaryCaptions(c.count, c.wins);
        EXPECT_EQ(t.Count, c.cnt) << c.count;
        EXPECT_EQ(t.Rate, c.rate) << c.count << " " << c.wins;
    }
}

TEST(SummaryBlock, ColourRules) {
    EXPECT_EQ(BalanceColour(0), kBlack);
    EXPECT_EQ(BalanceColour(-1), kRed);
    EXPECT_EQ(BalanceColour(1), kBlack);
    // The cases fix the edges: 90.0 is blue and 89.99 green; 50.0 is green and 49.9 black; 100/3
    // is black; 0.0 is red only with visits and black with none.
    struct Case {
        double rate;
        int visits;
        int colour;
    } const cases[] = {
        {100.0, 1, kBlue},   {90.0, 10, kBlue},  {89.99, 100, kGreen}, {50.0, 2, kGreen},
        {49.9, 1000, kBlack}, {100.0 / 3, 3, kBlack}, {0.0, 4, kRed},    {0.0, 0, kBlack},
    };
    for (const Case& c : cases) EXPECT_EQ(WinRateColour(c.rate, c.visits), c.colour) << c.rate << " " << c.visits;
}

TEST(SummaryBlock, GridCells) {
    // Losses of 1000 and 3000 give totals of 4000/0/-4000, an average balance of -2000 and a
    // maximum balance of 0.
    SummaryBlock b = ComputeSummaryBlock(Balances({{1000, 0}, {3000, 0}}));
    // Column 0 labels the rows and row 0 heads the columns, so the cell where they cross is blank.
    EXPECT_TRUE(SummaryCell(0, 0, b).Text.empty());
    StatsCell top = SummaryCell(3, 0, b);
    EXPECT_EQ(top.Text, sjis::S("収支金額"));
    EXPECT_TRUE(top.Centred);
    EXPECT_EQ(top.Ink, CellInk::Top);
    StatsCell left = SummaryCell(0, 3, b);
    EXPECT_EQ(left.Text, sjis::S("日最大"));
    EXPECT_EQ(left.Ink, CellInk::Left);
    // Money "%12.0m": the yen sign is the byte 0x5C.
    StatsCell total = SummaryCell(1, 1, b);
    // Money is twelve characters wide, right-aligned, with thousands separated by a comma.
    EXPECT_EQ(total.Text, "      \\4,000");
    EXPECT_FALSE(total.Centred);
    EXPECT_EQ(total.Ink, CellInk::Canvas);
    StatsCell avgBalance = SummaryCell(3, 2, b);
    // The minus sign comes before the yen sign, and the negative average balance is red.
    EXPECT_EQ(avgBalance.Text, "     -\\2,000");
    EXPECT_EQ(avgBalance.Ink, CellInk::Fixed);
    EXPECT_EQ(avgBalance.Colour, kRed);
    StatsCell maxBalance = SummaryCell(3, 3, b);
    EXPECT_EQ(maxBalance.Text, "          \\0");
    EXPECT_EQ(maxBalance.Colour, kBlack);
    // Columns outside 0 to 3 give empty cells, on both sides.
    EXPECT_TRUE(SummaryCell(4, 1, b).Text.empty());
    EXPECT_TRUE(SummaryCell(-1, 1, b).Text.empty());
}

}  // namespace
