/*
 * Builds the parts of the group table that the month, weekday, per-name and search views share:
 * the grid's heading row, a group's five value cells, and the comma-separated heading and row
 * lines of the text files. GroupCell leaves a group without visits blank and otherwise hands off
 * to GroupValueCell, which the search grid calls directly so that its zeros still show. RateText
 * feeds both the win-rate cell and GroupLine, so screen and file round the rate the same way.
 */
#include "core/stats/GroupTable.h"

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"

#include <cstdio>

namespace solbeck {

StatsCell GroupTopHeading(int col) {
    static const char* const kTop[] = {"", "回数", "投資金額", "換金金額", "収支金額", "勝率"};
    // Any column outside 0 to 5 gives an empty cell; column 0 has the empty heading.
    if (col < 0 || col > 5) return {};
    return StatsCell::TopHeading(sjis::S(kTop[col]));
}

std::string RateText(const GroupStats& g) { return locale_jp::Fixed(g.WinRate(), 5, 1) + "%"; }

StatsCell GroupCell(const GroupStats& g, int col) { return g.Visits == 0 ? StatsCell{} : GroupValueCell(g, col); }

StatsCell GroupValueCell(const GroupStats& g, int col) {
    char buf[16];
    switch (col) {
        case 1: std::snprintf(buf, sizeof buf, "%4d", g.Visits); return StatsCell::Value(buf);
        case 2: return StatsCell::Value(locale_jp::Money12(g.InvestmentSum));
        case 3: return StatsCell::Value(locale_jp::Money12(g.ExchangeSum));
        case 4: return StatsCell::Value(locale_jp::Money12(g.BalanceSum), BalanceColour(g.BalanceSum));
        // The colour takes the visit count as well as the rate.
        case 5: return StatsCell::Value(RateText(g), WinRateColour(g.WinRate(), g.Visits));
        default: return {};
    }
}

std::string GroupHeadingLine(std::string_view firstField) {
    // The padded titles match GroupLine's field widths in CP932 bytes: "回数" is 4 bytes for "%4d",
    // 4 spaces plus "投資金額" are 12 for "%12d", and 2 spaces plus "勝率" are 6, as is a rate like "
    // 50.0%".
    return std::string(firstField) + sjis::S(",回数,    投資金額,    換金金額,    収支金額,  勝率");
}

std::string GroupLine(std::string_view label, const GroupStats& g) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ",%4d,%12d,%12d,%12d,", g.Visits, g.InvestmentSum, g.ExchangeSum, g.BalanceSum);
    return std::string(label) + buf + RateText(g);
}

}  // namespace solbeck
