/*
 * Formats one GroupStats column as CP932 text and, for the balance and win rate columns, picks its
 * colour. The headings use the same column numbers.
 */
#include "stats/GroupCells.h"

#include <cstdio>

#include "platform/Locale.h"
#include "platform/Sjis.h"

std::string GroupHeading(int column) {
    static const char* const kHeadings[] = {"", "回数", "投資金額", "換金金額", "収支金額", "勝率"};
    // A column outside 0..5 gets an empty heading instead of indexing past the table.
    if (column < 0 || column > 5) return {};
    return sjis::S(kHeadings[column]);
}

GroupCell GroupStatsCell(const GroupStats& g, int column) {
    GroupCell c;
    switch (column) {
        case 1: {
            char buf[16];
            // %4d pads to four places; a larger count widens the field instead of being cut.
            std::snprintf(buf, sizeof buf, "%4d", g.Visits);
            c.Text = buf;
            break;
        }
        case 2: c.Text = locale_jp::Money12(g.InvestmentSum); break;
        case 3: c.Text = locale_jp::Money12(g.ExchangeSum); break;
        case 4:
            c.Text = locale_jp::Money12(g.BalanceSum);
            c.OwnColour = true;
            c.Colour = BalanceColour(g.BalanceSum);
            break;
        case 5:
            c.Text = locale_jp::Fixed(g.WinRate(), 5, 1) + "%";
            c.OwnColour = true;
            c.Colour = WinRateColour(g.WinRate(), g.Visits);
            break;
        // Column 0 and unknown columns give empty text drawn in the canvas colour.
        default: break;
    }
    return c;
}
