#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TYear : public ChildWindow {
    Q_OBJECT
public:
    explicit TYear(QWidget* parent = nullptr);
};

extern QPointer<TYear> Year;
