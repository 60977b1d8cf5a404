#include "stats/KiroShop.h"

QPointer<TShop> Shop;

TShop::TShop(QWidget* parent) : ChildWindow(QStringLiteral("Shop"), 9, parent) {
    setWindowTitle(QStringLiteral("店別情報"));
    SetFixedClientSize(400, 300);
}
