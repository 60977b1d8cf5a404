#pragma once
// The per-shop, per-machine and per-event windows: one window over the name
// list of a record field, with three thin variants that differ in the field,
// the settings section, caption and help context.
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

    bool WriteTextFile(const std::string& path) override;

protected:
    NameStatsWindow(const QString& name, int helpContext, const QString& caption, NameField field,
                    GridSection IniSettings::*section, QWidget* parent);
    // The figures are computed once, when the window is first shown.
    void showEvent(QShowEvent* event) override;

private:
    NameField field_;
    GridSection IniSettings::*section_;
    std::vector<std::string> names_;  // the name list, in file order
    bool computed_ = false;
    NameStatsResult stats_;

    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* nameGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
};

}  // namespace solbeck
