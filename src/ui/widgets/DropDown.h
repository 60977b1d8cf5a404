#pragma once
// Drop-down lists that open as a list of a given number of rows below (or
// above) the box, scrolled to the chosen item, instead of a menu of every item
// laid over the box as some styles open them.
class QComboBox;

namespace solbeck {

// At most visibleRows rows show at once; the others are reached by scrolling.
void LimitDropDown(QComboBox* box, int visibleRows);

}  // namespace solbeck
