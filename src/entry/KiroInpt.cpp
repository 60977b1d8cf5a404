/*
 * Global Inpt handle; QPointer turns null once the close-deleted entry dialog is destroyed.
 */
#include "entry/KiroInpt.h"

QPointer<TInpt> Inpt;

TInpt::TInpt(QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("成績入力"));
}
