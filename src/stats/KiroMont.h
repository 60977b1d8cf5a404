#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TMont : public ChildWindow {
    Q_OBJECT
public:
    explicit TMont(QWidget* parent = nullptr);
};

extern QPointer<TMont> Mont;
