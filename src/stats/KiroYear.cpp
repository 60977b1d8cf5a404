/*
 * Global Year handle and the yearly info window, fixed at 400x300.
 */
#include "stats/KiroYear.h"

QPointer<TYear> Year;

TYear::TYear(QWidget* parent) : ChildWindow(QStringLiteral("Year"), 6, parent) {
    setWindowTitle(QStringLiteral("年間情報の奴"));
    SetFixedClientSize(400, 300);
}
