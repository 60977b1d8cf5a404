/*
 * Global GYea handle and the yearly graph window's constructor, fixed at 400x300.
 */
#include "graphs/KiroGYea.h"

QPointer<TGYea> GYea;

TGYea::TGYea(QWidget* parent) : ChildWindow(QStringLiteral("GYea"), 13, parent) {
    setWindowTitle(QStringLiteral("年間グラフ"));
    SetFixedClientSize(400, 300);
}
