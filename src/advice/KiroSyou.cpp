/*
 * An empty fixed-size child window, and the global pointer that tracks it.
 */
#include "advice/KiroSyou.h"

QPointer<TSyou> Syou;

TSyou::TSyou(QWidget* parent) : ChildWindow(QStringLiteral("Syou"), 12, parent) {
    setWindowTitle(QStringLiteral("お勧め"));
    SetFixedClientSize(400, 300);
}
