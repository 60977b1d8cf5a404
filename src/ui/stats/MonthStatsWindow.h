#pragma once
// 月間情報: the loaded year's summary block and its visits, money and win
// rate by calendar month.
#include <memory>

#include "core/stats/MonthStats.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;
class SummaryBlockView;

class MonthStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit MonthStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);
    ~MonthStatsWindow() override;

    QString textFileName() const override { return QStringLiteral("月間情報"); }
    bool writeTextFile(const std::string& path) override;
    const MonthFigures& figures() const { return figures_; }

public slots:
    // The figures of the year as it now is.
    void refresh();

protected:
    void firstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* monthGrid;
    QFrame* bottomRule;
    QPushButton* closeButton;
    MonthFigures figures_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
