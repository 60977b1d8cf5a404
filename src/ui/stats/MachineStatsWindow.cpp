/*
 * Defines the Stan guarded pointer and the machine variant of NameStatsWindow, with help context
 * 10.
 */
#include "ui/stats/MachineStatsWindow.h"

namespace solbeck {

QPointer<MachineStatsWindow> Stan;

MachineStatsWindow::MachineStatsWindow(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Stan"), 10, QStringLiteral("台別情報の奴"), NameField::Machine, &IniSettings::Stan, parent) {}

}  // namespace solbeck
