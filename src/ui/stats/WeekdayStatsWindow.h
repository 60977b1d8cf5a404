#pragma once
// 曜日情報: the loaded year's summary block and its visits, money and win
// rate by day of the week.
#include <memory>

#include "core/stats/WeekdayStats.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;
class SummaryBlockView;

class WeekdayStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit WeekdayStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);
    ~WeekdayStatsWindow() override;

    QString textFileName() const override { return QStringLiteral("曜日情報"); }
    bool writeTextFile(const std::string& path) override;
    const WeekdayFigures& figures() const { return figures_; }

public slots:
    // The figures of the year as it now is.
    void refresh();

protected:
    void firstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* weekdayGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
    WeekdayFigures figures_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
