#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TWeek : public ChildWindow {
    Q_OBJECT
public:
    explicit TWeek(QWidget* parent = nullptr);
};

extern QPointer<TWeek> Week;
