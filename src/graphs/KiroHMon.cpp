/*
 * Global HMon handle and a 400x300 child window with help context 27.
 */
#include "graphs/KiroHMon.h"

QPointer<THMon> HMon;

THMon::THMon(QWidget* parent) : ChildWindow(QStringLiteral("HMon"), 27, parent) {
    setWindowTitle(QStringLiteral("月間収支グラフ"));
    SetFixedClientSize(400, 300);
}
