/*
 * Declares the per-shop statistics window and its global handle Shop.
 */
#pragma once
#include <QPointer>

#include "stats/NameStatsWindow.h"

// The year per shop.
class TShop : public NameStatsWindow {
    Q_OBJECT
public:
    explicit TShop(QWidget* parent = nullptr);
};

extern QPointer<TShop> Shop;
