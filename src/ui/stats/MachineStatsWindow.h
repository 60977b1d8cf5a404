#pragma once
#include <QPointer>

#include "ui/stats/NameStatsWindow.h"

namespace solbeck {

// The year per machine.
class MachineStatsWindow : public NameStatsWindow {
    Q_OBJECT
public:
    explicit MachineStatsWindow(QWidget* parent = nullptr);
};

extern QPointer<MachineStatsWindow> Stan;

}  // namespace solbeck
