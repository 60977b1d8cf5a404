#include "ui/stats/BalanceSearchWindow.h"

#include <QComboBox>
#include <algorithm>
#include <QPushButton>

#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/yearlist/YearListWindow.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

QPointer<BalanceSearchWindow> Sear;

namespace {

QComboBox* MakeChoice(QWidget* parent, const QRect& geometry) {
    auto* c = new QComboBox(parent);
    c->setGeometry(geometry);
    c->setEditable(false);
    c->setMaxVisibleItems(10);
    c->setFont(fonts::Pixel(fonts::kPGothic, 16, true));
    return c;
}

// Item 0 stands for every value; the names follow in list order.
void FillChoice(QComboBox* combo, const std::string& all, const std::vector<std::string>& names) {
    combo->clear();
    combo->addItem(Glass(all));
    for (const std::string& n : names) combo->addItem(Glass(n));
    combo->setCurrentIndex(0);
}

std::optional<std::string> Chosen(const QComboBox* combo, const std::vector<std::string>& names) {
    int i = combo->currentIndex();
    if (i <= 0 || static_cast<std::size_t>(i) > names.size()) return std::nullopt;
    return names[static_cast<std::size_t>(i - 1)];
}

}  // namespace

BalanceSearchWindow::BalanceSearchWindow(QWidget* parent) : ChildWindow(QStringLiteral("Sear"), 25, parent) {
    setWindowTitle(QStringLiteral("収支検索の奴"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    SetFixedClientSize(590, 272);
    setFont(fonts::Pixel(fonts::kPGothic, 12));

    auto* Panel1 = new QWidget(this);
    Panel1->setGeometry(0, 0, 590, 272);
    Panel1->setFont(fonts::Pixel(fonts::kGothic, 13));

    const QFont labelFont = fonts::Pixel(fonts::kGothic, 16, true);
    new LabelPanel(Panel1, QRect(8, 8, 77, 24), QStringLiteral("店名"), labelFont, Qt::blue, LabelPanel::Bevel::Raised);
    new LabelPanel(Panel1, QRect(8, 36, 77, 24), QStringLiteral("台名"), labelFont, Qt::blue, LabelPanel::Bevel::Raised);
    new LabelPanel(Panel1, QRect(8, 64, 77, 24), QStringLiteral("ｲﾍﾞﾝﾄ等"), labelFont, Qt::blue,
                   LabelPanel::Bevel::Raised);
    new LabelPanel(Panel1, QRect(8, 92, 77, 24), QStringLiteral("曜日"), labelFont, Qt::blue, LabelPanel::Bevel::Raised);
    Shop = MakeChoice(Panel1, QRect(84, 8, 337, 24));
    Stan = MakeChoice(Panel1, QRect(84, 36, 337, 24));
    Even = MakeChoice(Panel1, QRect(84, 64, 337, 24));
    Week = MakeChoice(Panel1, QRect(84, 92, 109, 24));
    for (const std::string& item : WeekdayItems()) Week->addItem(Glass(item));

    BitBtn1 = new QPushButton(QStringLiteral("検索開始"), Panel1);
    BitBtn1->setGeometry(468, 92, 109, 24);
    BitBtn1->setFont(labelFont);
    QPalette pal = BitBtn1->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    BitBtn1->setPalette(pal);
    connect(BitBtn1, &QPushButton::clicked, this, &BalanceSearchWindow::BitBtn1Click);

    MakeBevelLine(Panel1, QRect(8, 124, 569, 2));
    MakeBevelLine(Panel1, QRect(8, 232, 569, 2));

    SG1 = MakeStatsGrid(Panel1, QRect(8, 136, 570, 88), {115, 41, 115, 115, 115, 59}, 4, 20);
    SG1->setObjectName(QStringLiteral("SG1"));
    BindStatsGrid(SG1, Ini().Sear.Grid[0], 1, [this](int col, int row) { return SearchCell(col, row, rows_); });

    MakeCloseButton(QRect(468, 240, 109, 24));
}

void BalanceSearchWindow::FormShow() {
    shops_ = Store().LoadNameList(ProgramFolder() + NameListFileName(NameField::Shop));
    machines_ = Store().LoadNameList(ProgramFolder() + NameListFileName(NameField::Machine));
    events_ = Store().LoadNameList(ProgramFolder() + NameListFileName(NameField::Event));
    ApplyGridFont(SG1, Ini().Sear.Grid[0]);
    FillChoice(Shop, AllShopsItem(), shops_);
    FillChoice(Stan, AllMachinesItem(), machines_);
    FillChoice(Even, AllEventsItem(), events_);
    Week->setCurrentIndex(0);
}

SearchCriteria BalanceSearchWindow::Criteria() const {
    SearchCriteria c;
    c.Shop = Chosen(Shop, shops_);
    c.Machine = Chosen(Stan, machines_);
    c.Event = Chosen(Even, events_);
    c.WeekdayItem = std::clamp(Week->currentIndex(), 0, 7);
    return c;
}

void BalanceSearchWindow::BitBtn1Click() {
    // The loaded year is read afresh at every search.
    rows_ = RunBalanceSearch(LoadedRecords(), Criteria());
    SG1->viewport()->update();
}

}  // namespace solbeck
