#pragma once
#include <QIcon>
#include <QPixmap>

namespace solbeck {

// The navigation image list: 24 pictures of 16 x 16.
constexpr int kTreeIconCount = 24;

// Picture i (0..23) of the navigation image list, drawn by the program.
QIcon TreeIcon(int index);
QPixmap TreePixmap(int index);

}  // namespace solbeck
