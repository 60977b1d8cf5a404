/*
 * Global Vers handle and the about window, help context 0, fixed at 400x300.
 */
#include "options/KiroVers.h"

QPointer<TVers> Vers;

TVers::TVers(QWidget* parent) : ChildWindow(QStringLiteral("Vers"), 0, parent) {
    setWindowTitle(QStringLiteral("バージョン情報"));
    SetFixedClientSize(400, 300);
}
