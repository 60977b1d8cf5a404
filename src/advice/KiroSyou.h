#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TSyou : public ChildWindow {
    Q_OBJECT
public:
    explicit TSyou(QWidget* parent = nullptr);
};

extern QPointer<TSyou> Syou;
