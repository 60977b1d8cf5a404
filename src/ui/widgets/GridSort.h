#pragma once
// The sort of a grid that a click on a heading changes in three steps: up,
// down, then back to the grid's own order.
namespace solbeck {

struct GridSort {
    int column = -1;  // none: the grid's own order
    bool descending = false;

    void click(int clicked) {
        if (column != clicked) {
            column = clicked;
            descending = false;
        } else if (!descending) {
            descending = true;
        } else {
            *this = {};
        }
    }
};

}  // namespace solbeck
