#pragma once
#include <QPointer>

#include "widgets/ChildWindow.h"

// Placeholder until the window is built.
class TShop : public ChildWindow {
    Q_OBJECT
public:
    explicit TShop(QWidget* parent = nullptr);
};

extern QPointer<TShop> Shop;
