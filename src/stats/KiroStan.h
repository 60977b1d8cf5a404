#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TStan : public ChildWindow {
    Q_OBJECT
public:
    explicit TStan(QWidget* parent = nullptr);
};

extern QPointer<TStan> Stan;
