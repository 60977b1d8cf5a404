#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TGMon : public ChildWindow {
    Q_OBJECT
public:
    explicit TGMon(QWidget* parent = nullptr);
};

extern QPointer<TGMon> GMon;
