/*
 * Global GMon handle and the monthly graph window's constructor, fixed at 400x300.
 */
#include "graphs/KiroGMon.h"

QPointer<TGMon> GMon;

TGMon::TGMon(QWidget* parent) : ChildWindow(QStringLiteral("GMon"), 26, parent) {
    setWindowTitle(QStringLiteral("月間グラフ"));
    SetFixedClientSize(400, 300);
}
