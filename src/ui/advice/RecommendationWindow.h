#pragma once
// お勧めの奴: the loaded year's summary block, the best shop, machine and
// weekday, and the year's one-line comment. Computed once, when shown.
#include <memory>
#include <string>
#include <vector>

#include "core/advice/Recommendation.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class LabelPanel;
class CellGrid;
class SummaryBlockView;

class RecommendationWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit RecommendationWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);
    ~RecommendationWindow() override;

    const Advice& figures() const { return advice_; }

public slots:
    // The figures of the year as it now is.
    void refresh();

protected:
    // The figures are computed once, when the window is first shown.
    void firstShown() override;

private:
    QWidget* clientPanel;
    std::unique_ptr<SummaryBlockView> summary;
    QFrame* detailRule;
    CellGrid* choiceGrid;  // the best shop, machine and weekday
    QFrame* commentRule;
    LabelPanel* commentLabel;  // "一言"
    LabelPanel* commentBox;
    QFrame* bottomRule;
    QPushButton* closeButton;
    // The name lists stay CP932 bytes: a name the glass cannot show still
    // matches its records.
    std::vector<std::string> shopNames_;
    std::vector<std::string> machineNames_;
    Advice advice_;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
