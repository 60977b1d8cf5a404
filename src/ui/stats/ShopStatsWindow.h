#pragma once
#include <QPointer>

#include "ui/stats/NameStatsWindow.h"

namespace solbeck {

// The year per shop.
class ShopStatsWindow : public NameStatsWindow {
    Q_OBJECT
public:
    explicit ShopStatsWindow(QWidget* parent = nullptr);
};

extern QPointer<ShopStatsWindow> Shop;

}  // namespace solbeck
