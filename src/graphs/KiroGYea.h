#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TGYea : public ChildWindow {
    Q_OBJECT
public:
    explicit TGYea(QWidget* parent = nullptr);
};

extern QPointer<TGYea> GYea;
