/*
 * Per-event statistics window: event field, help context 11, Even settings section.
 */
#include "stats/KiroEven.h"

QPointer<TEven> Even;

TEven::TEven(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Even"), 11, QStringLiteral("イベント別情報の奴"), NameField::Event, &IniSettings::Even, parent) {}
