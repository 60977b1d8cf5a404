#pragma once
// The per-shop, per-machine and per-event windows: one design, three thin
// variants (KiroShop, KiroStan, KiroEven) that differ in the record field, the
// name list file, the settings section, caption and help context.
#include <string>
#include <vector>

#include "app/Settings.h"
#include "stats/NameStats.h"
#include "widgets/ChildWindow.h"

class QPainter;
class StringGrid;
class LabelPanel;

class NameStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    // The figures held since the window was shown.
    const NameStatsResult& Stats() const { return stats_; }
    const std::vector<std::string>& NameList() const { return names_; }
    StringGrid* NameGrid() const { return SG2; }

    bool WriteTextFile(const std::string& path) override;

protected:
    NameStatsWindow(const QString& name, int helpContext, const QString& caption, NameField field,
                    GridSection IniSettings::*section, QWidget* parent);
    void FormShow() override;

private:
    void SG2DrawCell(QPainter& canvas, int col, int row, const QRect& rect, bool current);
    const GridSection& Section() const;

    NameField field_;
    GridSection IniSettings::*section_;
    std::vector<std::string> names_;
    NameStatsResult stats_;

    QWidget* Panel1 = nullptr;
    StringGrid* SG2 = nullptr;
};
