/*
 * Declares the per-event statistics window and its global handle Even.
 */
#pragma once
#include <QPointer>

#include "stats/NameStatsWindow.h"

// The year per event.
class TEven : public NameStatsWindow {
    Q_OBJECT
public:
    explicit TEven(QWidget* parent = nullptr);
};

extern QPointer<TEven> Even;
