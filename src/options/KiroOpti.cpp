/*
 * Global Opti handle and the options window's constructor, fixed at 400x300.
 */
#include "options/KiroOpti.h"

QPointer<TOpti> Opti;

TOpti::TOpti(QWidget* parent) : ChildWindow(QStringLiteral("Opti"), 16, parent) {
    setWindowTitle(QStringLiteral("オプション"));
    SetFixedClientSize(400, 300);
}
