#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TOpti : public ChildWindow {
    Q_OBJECT
public:
    explicit TOpti(QWidget* parent = nullptr);
};

extern QPointer<TOpti> Opti;
