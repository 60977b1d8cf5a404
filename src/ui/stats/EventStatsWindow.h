#pragma once
#include <QPointer>

#include "ui/stats/NameStatsWindow.h"

namespace solbeck {

// The year per event.
class EventStatsWindow : public NameStatsWindow {
    Q_OBJECT
public:
    explicit EventStatsWindow(QWidget* parent = nullptr);
};

extern QPointer<EventStatsWindow> Even;

}  // namespace solbeck
