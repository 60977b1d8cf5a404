#pragma once
// 年間情報: the loaded year's summary block, its best and worst shop and
// machine, and the month won most and the month lost most.
#include <memory>

#include "core/stats/YearInfo.h"
#include "core/year/LoadedYear.h"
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
    explicit YearStatsWindow(const LoadedYear& year, QWidget* parent = nullptr);
    ~YearStatsWindow() override;

    QString TextFileName() const override { return QStringLiteral("年間情報"); }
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
    const LoadedYear& year_;
};

}  // namespace solbeck
