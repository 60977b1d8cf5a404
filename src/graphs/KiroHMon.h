#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class THMon : public ChildWindow {
    Q_OBJECT
public:
    explicit THMon(QWidget* parent = nullptr);
};

extern QPointer<THMon> HMon;
