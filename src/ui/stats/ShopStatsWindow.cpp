/*
 * Defines the Shop guarded pointer and the shop variant of NameStatsWindow, with help context 9.
 */
#include "ui/stats/ShopStatsWindow.h"

namespace solbeck {

QPointer<ShopStatsWindow> Shop;

ShopStatsWindow::ShopStatsWindow(QWidget* parent)
    : NameStatsWindow(QStringLiteral("Shop"), 9, QStringLiteral("店別情報の奴"), NameField::Shop, &IniSettings::Shop, parent) {}

}  // namespace solbeck
