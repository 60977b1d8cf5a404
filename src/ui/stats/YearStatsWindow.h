#pragma once
// 年間情報: the loaded year's summary block, its best and worst shop and
// machine, and the month won most and the month lost most.
#include <QPointer>
#include <memory>

#include "core/stats/YearInfo.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace solbeck {
class CellGrid;
class SummaryBlockView;

class YearStatsWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit YearStatsWindow(QWidget* parent = nullptr);
    ~YearStatsWindow() override;

    bool WriteTextFile(const std::string& path) override;
    const YearFigures& Figures() const { return figures_; }

protected:
    void FormShow() override;

private:
    QWidget* Panel1;
    std::unique_ptr<SummaryBlockView> Block;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    CellGrid* SG2;
    CellGrid* SG3;
    QComboBox* Shop;
    QComboBox* Stan;
    QPushButton* BitBtn1;
    YearFigures figures_;
};

extern QPointer<YearStatsWindow> Year;

}  // namespace solbeck
