#pragma once
// 曜日情報: the loaded year's summary block and its visits, money and win
// rate by day of the week.
#include <memory>

#include "core/stats/WeekdayStats.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class CellGrid;
class SummaryBlockView;

class WeekdayStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit WeekdayStatsWindow(const LoadedYear& year, QWidget* parent = nullptr);
    ~WeekdayStatsWindow() override;

    QString TextFileName() const override { return QStringLiteral("曜日情報"); }
    bool WriteTextFile(const std::string& path) override;
    const WeekdayFigures& Figures() const { return figures_; }

protected:
    // The figures are computed once, when the window is first shown.
    void FirstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* weekdayGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
    WeekdayFigures figures_;
    const LoadedYear& year_;
};

}  // namespace solbeck
