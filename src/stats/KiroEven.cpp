#include "stats/KiroEven.h"

QPointer<TEven> Even;

TEven::TEven(QWidget* parent) : ChildWindow(QStringLiteral("Even"), 11, parent) {
    setWindowTitle(QStringLiteral("ｲﾍﾞﾝﾄ別情報"));
    SetFixedClientSize(400, 300);
}
