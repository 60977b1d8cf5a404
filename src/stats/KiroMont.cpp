/*
 * Global Mont handle and the monthly info window, fixed at 400x300.
 */
#include "stats/KiroMont.h"

QPointer<TMont> Mont;

TMont::TMont(QWidget* parent) : ChildWindow(QStringLiteral("Mont"), 7, parent) {
    setWindowTitle(QStringLiteral("月間情報"));
    SetFixedClientSize(400, 300);
}
