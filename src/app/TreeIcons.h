#pragma once
#include <QIcon>

// Picture i (0..23) of the navigation image list, drawn by the program.
QIcon TreeIcon(int index);
