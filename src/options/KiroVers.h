#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TVers : public ChildWindow {
    Q_OBJECT
public:
    explicit TVers(QWidget* parent = nullptr);
};

extern QPointer<TVers> Vers;
