#pragma once
// 月間情報: the loaded year's summary block and its visits, money and win
// rate by calendar month.
#include <memory>

#include "core/stats/MonthStats.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class CellGrid;
class SummaryBlockView;

class MonthStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit MonthStatsWindow(const LoadedYear& year, QWidget* parent = nullptr);
    ~MonthStatsWindow() override;

    QString TextFileName() const override { return QStringLiteral("月間情報"); }
    bool WriteTextFile(const std::string& path) override;
    const MonthFigures& Figures() const { return figures_; }

protected:
    // The figures are computed once, when the window is first shown.
    void FirstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* monthGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
    MonthFigures figures_;
    const LoadedYear& year_;
};

}  // namespace solbeck
