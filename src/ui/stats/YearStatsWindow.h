#pragma once
// 年間情報: the loaded year's summary block, its best and worst shop and
// machine, and the month won most and the month lost most.
#include <memory>

#include "core/stats/YearInfo.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;
class SummaryBlockView;

class YearStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit YearStatsWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);
    ~YearStatsWindow() override;

    QString textFileName() const override { return QStringLiteral("年間情報"); }
    bool writeTextFile(const std::string& path) override;
    const YearFigures& figures() const { return figures_; }

public slots:
    // The figures of the year as it now is.
    void refresh();

protected:
    void firstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* nameGrid;  // best and worst shop and machine
    QFrame* monthRule;
    CellGrid* monthGrid;  // the month won most and the month lost most
    QFrame* bottomRule;
    QPushButton* closeButton;
    YearFigures figures_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
