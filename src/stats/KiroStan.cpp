/*
 * Per-machine statistics window: machine field, help context 10, Stan settings section.
 */
#include "stats/KiroStan.h"

QPointer<TStan> Stan;

TStan::TStan(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Stan"), 10, QStringLiteral("台別情報の奴"), NameField::Machine, &IniSettings::Stan, parent) {}
