#pragma once
#include <QPointer>

#include "ui/stats/NameStatsWindow.h"

// The year per event.
class EventStatsWindow : public NameStatsWindow {
    Q_OBJECT
public:
    explicit EventStatsWindow(QWidget* parent = nullptr);
};

extern QPointer<EventStatsWindow> Even;
