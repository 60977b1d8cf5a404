#include "stats/KiroStan.h"

QPointer<TStan> Stan;

TStan::TStan(QWidget* parent) : ChildWindow(QStringLiteral("Stan"), 10, parent) {
    setWindowTitle(QStringLiteral("台別情報"));
    SetFixedClientSize(400, 300);
}
