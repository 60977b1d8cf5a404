#pragma once
#include <string>
#include <vector>

#include "core/stats/BalanceSearch.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QPushButton;

namespace solbeck {
class CellGrid;

// The balance search: a shop, machine, event and weekday choice, and the
// year's totals and averages beside the totals of the matching records.
class BalanceSearchWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit BalanceSearchWindow(const LoadedYear& year, QWidget* parent = nullptr);

    const SearchRows& Rows() const { return rows_; }
    // The choice as the four lists hold it now.
    SearchCriteria Criteria() const;

    QComboBox* Shop = nullptr;
    QComboBox* Stan = nullptr;
    QComboBox* Even = nullptr;
    QComboBox* Week = nullptr;
    QPushButton* BitBtn1 = nullptr;
    CellGrid* SG1 = nullptr;

protected:
    void FormShow() override;

private:
    void BitBtn1Click();

    std::vector<std::string> shops_, machines_, events_;
    SearchRows rows_;
    const LoadedYear& year_;
};

}  // namespace solbeck
