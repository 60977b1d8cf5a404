/*
 * An event-keyed NameStatsWindow, handing the base its event field, title and IniSettings::Even
 * section.
 */
#include "ui/stats/EventStatsWindow.h"

namespace solbeck {

QPointer<EventStatsWindow> Even;

EventStatsWindow::EventStatsWindow(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Even"), 11, QStringLiteral("イベント別情報の奴"), NameField::Event, &IniSettings::Even, parent) {}

}  // namespace solbeck
