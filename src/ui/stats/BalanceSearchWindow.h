#pragma once
#include <string>
#include <vector>

#include "core/stats/BalanceSearch.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace solbeck {
class ProgramContext;
class CellGrid;
class LabelPanel;

// The balance search: a shop, machine, event and weekday choice, and the
// year's totals and averages beside the totals of the matching records.
class BalanceSearchWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BalanceSearchWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    // The rows of the last search (zeros before the first).
    const SearchRows& rows() const { return rows_; }

public slots:
    // Searches the year as it now is again, once a search was made.
    void refresh();

protected:
    void firstShown() override;

private:
    // Totals the loaded year as it is now against the records the four
    // boxes choose.
    void searchBalances();
    SearchCriteria criteria() const;
    // The choice boxes from the name lists as they now are.
    void reloadNames();

    QWidget* clientPanel;
    LabelPanel* shopLabel;
    LabelPanel* machineLabel;
    LabelPanel* eventLabel;
    LabelPanel* weekdayLabel;
    QComboBox* shopBox;
    QComboBox* machineBox;
    QComboBox* eventBox;
    QComboBox* weekdayBox;
    QPushButton* searchButton;
    QFrame* resultRule;
    QFrame* bottomRule;
    CellGrid* resultGrid;
    QPushButton* closeButton;

    std::vector<std::string> shops_, machines_, events_;
    SearchRows rows_;
    bool searched_ = false;
    ProgramContext& context_;
    const YearDocument& document_;
};

}  // namespace solbeck
