#pragma once
// The per-shop, per-machine and per-event windows: one design, three thin
// variants (KiroShop, KiroStan, KiroEven) that differ in the record field, the
// settings section, caption and help context.
#include <memory>
#include <string>
#include <vector>

#include "core/settings/Settings.h"
#include "core/stats/NameStats.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class CellGrid;
class SummaryBlockView;

class NameStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    ~NameStatsWindow() override;

    // The figures held since the window was shown.
    const NameStatsResult& Stats() const { return stats_; }
    const std::vector<std::string>& NameList() const { return names_; }
    const SummaryBlockView& Summary() const { return *Block; }
    CellGrid* NameGrid() const { return SG2; }

    bool WriteTextFile(const std::string& path) override;

protected:
    NameStatsWindow(const QString& name, int helpContext, const QString& caption, NameField field,
                    GridSection IniSettings::*section, QWidget* parent);
    void FormShow() override;

private:
    NameField field_;
    GridSection IniSettings::*section_;
    std::vector<std::string> names_;  // the name list, in file order (the design's invisible combo box)
    NameStatsResult stats_;

    QWidget* Panel1;
    std::unique_ptr<SummaryBlockView> Block;
    QFrame* Bevel3;
    QFrame* Bevel1;
    CellGrid* SG2;
    QPushButton* BitBtn1;
};

}  // namespace solbeck
