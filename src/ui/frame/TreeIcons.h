#pragma once
#include <QIcon>
#include <QPixmap>

namespace solbeck {

// The navigation image list: 30 pictures of 16 x 16 (device-independent
// pixels), drawn by the program at whatever resolution the screen has.
constexpr int kTreeIconCount = 31;

// Picture i (0..23) of the navigation image list as an icon that draws itself
// sharp at any size and pixel ratio.
QIcon TreeIcon(int index);
// Picture i as a 16 x 16 pixmap for the application's device pixel ratio, or
// for the given one.
QPixmap TreePixmap(int index);
QPixmap TreePixmap(int index, qreal devicePixelRatio);

}  // namespace solbeck
