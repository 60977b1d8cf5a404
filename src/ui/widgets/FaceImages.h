#pragma once
#include <QPixmap>

namespace solbeck {

// The five 16 x 16 balance faces of the year list, by BalanceClass: yellow
// faces with red features, from delighted (0) to crying (4). Drawn for the
// application's device pixel ratio (or the given one), so they stay sharp on
// high-density screens.
QPixmap FaceImage(int balanceClass);
QPixmap FaceImage(int balanceClass, qreal devicePixelRatio);

}  // namespace solbeck
