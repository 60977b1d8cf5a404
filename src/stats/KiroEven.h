#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TEven : public ChildWindow {
    Q_OBJECT
public:
    explicit TEven(QWidget* parent = nullptr);
};

extern QPointer<TEven> Even;
