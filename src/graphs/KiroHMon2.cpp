/*
 * Global HMon2 handle and the colour settings window's constructor, with no fixed size.
 */
#include "graphs/KiroHMon2.h"

QPointer<THMon2> HMon2;

THMon2::THMon2(QWidget* parent) : ChildWindow(QStringLiteral("HMon2"), 29, parent) {
    setWindowTitle(QStringLiteral("色設定の奴"));
}
