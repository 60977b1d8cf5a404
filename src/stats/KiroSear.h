#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TSear : public ChildWindow {
    Q_OBJECT
public:
    explicit TSear(QWidget* parent = nullptr);
};

extern QPointer<TSear> Sear;
