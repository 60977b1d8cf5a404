/*
 * Global Tabl handle and the name list editor, which is deleted when closed.
 */
#include "entry/KiroTabl.h"

QPointer<TTabl> Tabl;

TTabl::TTabl(QWidget* parent) : QDialog(parent) { setAttribute(Qt::WA_DeleteOnClose); }
