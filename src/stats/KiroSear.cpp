/*
 * Global Sear handle and the balance search window, fixed at 400x300.
 */
#include "stats/KiroSear.h"

QPointer<TSear> Sear;

TSear::TSear(QWidget* parent) : ChildWindow(QStringLiteral("Sear"), 25, parent) {
    setWindowTitle(QStringLiteral("収支検索"));
    SetFixedClientSize(400, 300);
}
