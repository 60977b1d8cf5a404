/*
 * Declares the per-machine statistics window and its global handle Stan.
 */
#pragma once
#include <QPointer>

#include "stats/NameStatsWindow.h"

// The year per machine.
class TStan : public NameStatsWindow {
    Q_OBJECT
public:
    explicit TStan(QWidget* parent = nullptr);
};

extern QPointer<TStan> Stan;
