/*
 * Builds the balance search window: four labelled choice boxes for shop, machine, event and
 * weekday, a search button, and a result grid that reads its cells from rows_. The shop, machine
 * and event lists are read when the window is first shown, and again whenever the context reports
 * a name-list change. A search turns the boxes into SearchCriteria, runs RunLoadedBalanceSearch on
 * the document's current year, stores the rows and repaints the grid. After the first search,
 * every change to the year runs it again so the grid follows edits. Before the first search, year
 * changes do nothing.
 */
#include "ui/stats/BalanceSearchWindow.h"

#include <QComboBox>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/DropDown.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/StatsGrid.h"

namespace solbeck {

namespace {

// Every caption sits at x 8 and is 77 by 24; only the top varies, so callers stack them 28 pixels
// apart (8, 36, 64, 92) on the same rows as the choice boxes.
LabelPanel* MakeLabel(QWidget* parent, const char* name, int top, const QString& caption) {
    auto* label = new LabelPanel(parent, QRect(8, top, 77, 24), caption, fonts::Pixel(fonts::kGothic, 16, true),
                                 Qt::blue, LabelPanel::Bevel::Raised);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The box is not editable, so its current index always names a listed item, and Chosen can map
// that index back to the name vectors.
QComboBox* MakeChoice(QWidget* parent, const char* name, const QRect& geometry) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(geometry);
    c->setEditable(false);
    LimitDropDown(c, 10);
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

// Turns a box index back into a name, allowing for item 0. For example, index 3 gives names[2].
// Index 0, index -1 (no current item) or an index past the list gives nullopt, which leaves that
// field unfiltered.
std::optional<std::string> Chosen(const QComboBox* combo, const std::vector<std::string>& names) {
    int i = combo->currentIndex();
    if (i <= 0 || static_cast<std::size_t>(i) > names.size()) return std::nullopt;
    return names[static_cast<std::size_t>(i - 1)];
}

}  // namespace

// The three name boxes stay empty here and are filled in firstShown. Only weekdayBox gets its
// fixed items now, and those are never refilled.
BalanceSearchWindow::BalanceSearchWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("balanceSearchWindow"), 25, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("収支検索の奴"));
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    setFixedClientSize(590, 272);
    setFont(fonts::Pixel(fonts::kPGothic, 12));

    clientPanel = new QWidget(this);
    clientPanel->setObjectName(QStringLiteral("clientPanel"));
    clientPanel->setGeometry(0, 0, 590, 272);
    clientPanel->setFont(fonts::Pixel(fonts::kGothic, 13));

    shopLabel = MakeLabel(clientPanel, "shopLabel", 8, QStringLiteral("店名"));
    machineLabel = MakeLabel(clientPanel, "machineLabel", 36, QStringLiteral("台名"));
    eventLabel = MakeLabel(clientPanel, "eventLabel", 64, QStringLiteral("ｲﾍﾞﾝﾄ等"));
    weekdayLabel = MakeLabel(clientPanel, "weekdayLabel", 92, QStringLiteral("曜日"));
    shopBox = MakeChoice(clientPanel, "shopBox", QRect(84, 8, 337, 24));
    machineBox = MakeChoice(clientPanel, "machineBox", QRect(84, 36, 337, 24));
    eventBox = MakeChoice(clientPanel, "eventBox", QRect(84, 64, 337, 24));
    weekdayBox = MakeChoice(clientPanel, "weekdayBox", QRect(84, 92, 109, 24));
    for (const std::string& item : WeekdayItems()) weekdayBox->addItem(Glass(item));

    searchButton = new QPushButton(QStringLiteral("検索開始"), clientPanel);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    searchButton->setGeometry(468, 92, 109, 24);
    searchButton->setFont(fonts::Pixel(fonts::kGothic, 16, true));
    QPalette pal = searchButton->palette();
    pal.setColor(QPalette::ButtonText, Qt::blue);
    searchButton->setPalette(pal);
    connect(searchButton, &QPushButton::clicked, this, &BalanceSearchWindow::searchBalances);

    resultRule = MakeBevelLine(clientPanel, QRect(8, 124, 569, 2));
    resultRule->setObjectName(QStringLiteral("resultRule"));
    bottomRule = MakeBevelLine(clientPanel, QRect(8, 232, 569, 2));
    bottomRule->setObjectName(QStringLiteral("bottomRule"));

    resultGrid = MakeStatsGrid(clientPanel, QRect(8, 136, 570, 88), {115, 41, 115, 115, 115, 59}, 4, 20);
    resultGrid->setObjectName(QStringLiteral("resultGrid"));
    // The grid pulls each cell from rows_ when it paints, so replacing rows_ and updating the
    // viewport is all a new result needs.
    BindStatsGrid(resultGrid, context_.ini().Search.Grid[0], 1, [this](int col, int row) { return SearchCell(col, row, rows_); });

    closeButton = makeCloseButton(QRect(468, 240, 109, 24));
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // refresh does nothing until a search has been made, so year edits before that cost nothing.
    FollowYear(document_, this, [this] { refresh(); });
    FollowNameLists(context_, this, [this] { reloadNames(); });
}

// Each name box starts on item 0, so a first search with no choices made covers every record.
void BalanceSearchWindow::firstShown() {
    shops_ = context_.loadNameList(NameField::Shop);
    machines_ = context_.loadNameList(NameField::Machine);
    events_ = context_.loadNameList(NameField::Event);
    ApplyGridFont(resultGrid, context_.ini().Search.Grid[0]);
    FillChoice(shopBox, AllShopsItem(), shops_);
    FillChoice(machineBox, AllMachinesItem(), machines_);
    FillChoice(eventBox, AllEventsItem(), events_);
    weekdayBox->setCurrentIndex(0);
}

void BalanceSearchWindow::refresh() {
    if (searched_) searchBalances();
}

void BalanceSearchWindow::reloadNames() {
    // The choices made stay where their names are still listed.
    const int shop = shopBox->currentIndex(), machine = machineBox->currentIndex(), event = eventBox->currentIndex();
    const QString shopText = shopBox->currentText(), machineText = machineBox->currentText(),
                  eventText = eventBox->currentText();
    shops_ = context_.loadNameList(NameField::Shop);
    machines_ = context_.loadNameList(NameField::Machine);
    events_ = context_.loadNameList(NameField::Event);
    FillChoice(shopBox, AllShopsItem(), shops_);
    FillChoice(machineBox, AllMachinesItem(), machines_);
    FillChoice(eventBox, AllEventsItem(), events_);
    // An "all" choice (index 0) stays at 0. Otherwise the old text is looked up in the refilled
    // box; findText gives -1 when the name has gone, and max turns that into 0. For example, a
    // machine removed from the list falls back to all machines.
    const auto keep = [](QComboBox* box, int index, const QString& text) {
        const int found = index == 0 ? 0 : box->findText(text);
        box->setCurrentIndex(std::max(0, found));
    };
    keep(shopBox, shop, shopText);
    keep(machineBox, machine, machineText);
    keep(eventBox, event, eventText);
    // Reruns the search with the restored choices only if one was made before.
    refresh();
}

SearchCriteria BalanceSearchWindow::criteria() const {
    SearchCriteria c;
    c.Shop = Chosen(shopBox, shops_);
    c.Machine = Chosen(machineBox, machines_);
    c.Event = Chosen(eventBox, events_);
    // Keeps the weekday index within 0..7; -1 (no current item) becomes 0.
    c.WeekdayItem = std::clamp(weekdayBox->currentIndex(), 0, 7);
    return c;
}

void BalanceSearchWindow::searchBalances() {
    // The loaded year is read afresh at every search.
    rows_ = RunLoadedBalanceSearch(document_.year(), criteria());
    // Setting the flag here makes later year changes repeat this search through refresh.
    searched_ = true;
    resultGrid->viewport()->update();
}

}  // namespace solbeck
