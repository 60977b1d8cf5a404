/*
 * Per-shop statistics window: shop field, help context 9, Shop settings section.
 */
#include "stats/KiroShop.h"

QPointer<TShop> Shop;

TShop::TShop(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Shop"), 9, QStringLiteral("店別情報の奴"), NameField::Shop, &IniSettings::Shop, parent) {}
