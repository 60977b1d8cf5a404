#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class THMon2 : public ChildWindow {
    Q_OBJECT
public:
    explicit THMon2(QWidget* parent = nullptr);
};

extern QPointer<THMon2> HMon2;
