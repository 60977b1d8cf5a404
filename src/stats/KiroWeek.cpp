/*
 * Global Week handle and the weekday info window, fixed at 400x300.
 */
#include "stats/KiroWeek.h"

QPointer<TWeek> Week;

TWeek::TWeek(QWidget* parent) : ChildWindow(QStringLiteral("Week"), 8, parent) {
    setWindowTitle(QStringLiteral("曜日情報"));
    SetFixedClientSize(400, 300);
}
