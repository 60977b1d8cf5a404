#pragma once
// The per-shop, per-machine and per-event window: the loaded year's summary
// block and a row of figures for every name of one name list. The name field
// chooses the list, the caption, the help context and the settings section.
#include <memory>
#include <string>
#include <vector>

#include "core/settings/Settings.h"
#include "core/stats/NameStats.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;
class SummaryBlockView;

class NameStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    NameStatsWindow(NameField field, ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);
    ~NameStatsWindow() override;

    NameField field() const { return field_; }

    // The figures held since the window was shown.
    const NameStatsResult& stats() const { return stats_; }
    const std::vector<std::string>& nameList() const { return names_; }

    QString textFileName() const override;
    bool writeTextFile(const std::string& path) override;

public slots:
    // The figures of the year as it now is.
    void refresh();

protected:
    // The figures are computed once, when the window is first shown.
    void firstShown() override;

private:
    NameField field_;
    ProgramContext& context_;
    const YearDocument& document_;
    GridSection IniSettings::*section_;
    std::vector<std::string> names_;  // the name list, in file order
    NameStatsResult stats_;

    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* nameGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
};

}  // namespace solbeck
