#pragma once
// What one cell of a statistics grid shows, decided without any widget: its
// text, whether it is a centred heading or a value, and its ink. The window's
// draw-cell function only paints it (widgets/StatsGrid.h).
#include <string>

namespace solbeck {

// Where the text colour comes from.
enum class CellInk {
    Canvas,  // the canvas's current colour (the grid's font colour, black in the current cell)
    Top,     // the section's column-heading colour (GridNTopColor)
    Left,    // the section's row-heading colour (GridNLeftColor)
    Fixed,   // StatsCell::Colour
};

struct StatsCell {
    std::string Text;      // CP932; empty: nothing is drawn
    bool Centred = false;  // headings are centred; values sit at the grid's value offset
    CellInk Ink = CellInk::Canvas;
    int Colour = 0;        // 0x00BBGGRR, with CellInk::Fixed

    static StatsCell TopHeading(std::string text) { return {std::move(text), true, CellInk::Top, 0}; }
    static StatsCell LeftHeading(std::string text) { return {std::move(text), true, CellInk::Left, 0}; }
    static StatsCell Value(std::string text) { return {std::move(text), false, CellInk::Canvas, 0}; }
    static StatsCell Value(std::string text, int colour) { return {std::move(text), false, CellInk::Fixed, colour}; }
    // A left-aligned row heading (names in the per-name grids).
    static StatsCell LeftText(std::string text) { return {std::move(text), false, CellInk::Left, 0}; }
};

}  // namespace solbeck
