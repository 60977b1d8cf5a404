#pragma once
#include <QPixmap>

namespace solbeck {

// The five 16 x 16 balance faces of the year list, by BalanceClass: yellow
// faces with red features, from delighted (0) to crying (4).
QPixmap FaceImage(int balanceClass);

}  // namespace solbeck
