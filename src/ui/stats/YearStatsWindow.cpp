#include "ui/stats/YearStatsWindow.h"

#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/yearlist/YearListWindow.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"
#include "ui/widgets/SummaryBlockView.h"

#include <QComboBox>
#include <QPushButton>

namespace solbeck {

QPointer<YearStatsWindow> Year;

namespace {

QComboBox* HiddenList(QWidget* parent, const char* name, const QRect& r) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(r);
    c->setVisible(false);
    return c;
}

// Reads a name list file into the hidden combo box and returns its names.
std::vector<std::string> LoadInto(QComboBox* combo, const char* fileName) {
    std::vector<std::string> names = Store().LoadNameList(ProgramFolder() + fileName);
    combo->clear();
    for (const std::string& n : names) combo->addItem(Glass(n));
    return names;
}

}  // namespace

YearStatsWindow::YearStatsWindow(QWidget* parent) : ChildWindow(QStringLiteral("Year"), 6, parent) {
    setWindowTitle(QStringLiteral("年間情報の奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    SetFixedClientSize(601, 393);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, 601, 393);
    Panel1->setFont(fonts::Pixel(fonts::kGothic, 13, true));
    const GridSection& ini = Ini().Year;
    Block = std::make_unique<SummaryBlockView>(Panel1, SummaryBlockView::Variant::Wide, ini.Grid[0], 585,
                                               QStringLiteral("Bevel4"));
    Bevel1 = MakeBevelLine(Panel1, QRect(8, 144, 585, 2));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel2 = MakeBevelLine(Panel1, QRect(8, 268, 585, 2));
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel3 = MakeBevelLine(Panel1, QRect(8, 352, 585, 2));
    Bevel3->setObjectName(QStringLiteral("Bevel3"));
    SG2 = MakeStatsGrid(Panel1, QRect(8, 152, 585, 109), {115, 348, 115}, 5, 20);
    SG2->setObjectName(QStringLiteral("SG2"));
    BindStatsGrid(SG2, ini.Grid[1], 1, [this](int col, int row) { return YearNameCell(col, row, figures_.Info); });
    SG3 = MakeStatsGrid(Panel1, QRect(8, 276, 525, 67), {115, 56, 115, 115, 115}, 3, 20);
    SG3->setObjectName(QStringLiteral("SG3"));
    BindStatsGrid(SG3, ini.Grid[2], 1, [this](int col, int row) { return YearMonthCell(col, row, figures_.Info); });
    Shop = HiddenList(Panel1, "Shop", QRect(96, 360, 153, 21));
    Stan = HiddenList(Panel1, "Stan", QRect(252, 360, 153, 21));
    BitBtn1 = MakeCloseButton(QRect(488, 360, 105, 25));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
}

YearStatsWindow::~YearStatsWindow() = default;

void YearStatsWindow::FormShow() {
    std::vector<std::string> shops = LoadInto(Shop, NameListFileName(NameField::Shop));
    std::vector<std::string> machines = LoadInto(Stan, NameListFileName(NameField::Machine));
    const GridSection& ini = Ini().Year;
    Block->ApplySettings();
    ApplyGridFont(SG2, ini.Grid[1]);
    ApplyGridFont(SG3, ini.Grid[2]);
    figures_ = ComputeYearInfo(LoadedRecords(), shops, machines);
    Block->SetFigures(figures_.Summary);
    SG2->viewport()->update();
    SG3->viewport()->update();
}

bool YearStatsWindow::WriteTextFile(const std::string& path) { return WriteYearText(path, figures_); }

}  // namespace solbeck
