/*
 * Shows one month of the loaded year's records as a drawn calendar, with the month's figures, the
 * selected day's caption and a list of that day's visits. MonthGridView paints through
 * CalendarWindow::paintGrid and turns clicks and keys into calls to select, go and
 * openSelectedDay. selected_, a month and day in yearNumber_, is the state every part reads:
 * select refreshes the month box, figures, list and grid from it. go hands a step into another
 * year to the document's owner through yearRequested and keeps the target in pending_ until
 * reload, run on every change of the year, takes it. The same paintGrid draws the printed page,
 * without the selection frame.
 */
#include "ui/yearlist/CalendarWindow.h"
#include "ui/document/ProgramContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "core/graphs/BarTables.h"
#include "core/platform/Clock.h"
#include "core/platform/Locale.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/Weekday.h"
#include "core/year/YearList.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/QtText.h"
#include "ui/widgets/CellGrid.h"
#include "ui/widgets/LabelPanel.h"
#include "ui/widgets/MonthChooser.h"

namespace solbeck {

namespace {

// The height of the weekday heading row; the week rows share the rest of the area.
constexpr int kHeadingHeight = 22;
constexpr int kClientWidth = 676;
constexpr int kClientHeight = 556;
// The colour behind the cells, which shows through as the one-pixel lines between them.
const QColor kLineColour(0xA0, 0xA0, 0xA0);
const QColor kTodayColour(0xFF, 0xF8, 0xC0);
const QColor kSelectionColour(0x00, 0x78, 0xD7);
const QColor kTodayInk(0xE0, 0x70, 0x00);

// The cells of a month grid inside an area: one-pixel lines around and between
// every cell, a heading row of kHeadingHeight, the week rows sharing the rest.
struct GridGeometry {
    // The whole area of the grid or of the printed page, lines included.
    QRect area;
    // The number of week rows the month needs, taken from its MonthLayout.
    int weeks = 5;

    // The x of the line left of a column, for column 0 to 7, is (width - 1) * column / 7 in
    // integer steps. For the 660-pixel grid that gives 0, 94, 188, 282, 376, 470, 564 and 659, the
    // last being the area's right edge.
    int X(int column) const { return area.left() + column * (area.width() - 1) / 7; }
    // The y of the line above a week, for week 0 to weeks, runs from just below the heading's
    // lower line to the area's bottom. The 325-pixel grid with 5 weeks gives 23, 83, 143, 203, 263
    // and 324.
    int Y(int week) const {
        const int top = area.top() + kHeadingHeight + 1;
        return top + week * (area.bottom() - top) / weeks;
    }
    // The heading lies inside the lines, from one past its column's line to one before the next,
    // kHeadingHeight rows high from top + 1.
    QRect Heading(int column) const {
        return QRect(QPoint(X(column) + 1, area.top() + 1), QPoint(X(column + 1) - 1, area.top() + kHeadingHeight));
    }
    // A day cell lies inside the lines around its week and column, in the same way.
    QRect Cell(int week, int column) const {
        return QRect(QPoint(X(column) + 1, Y(week) + 1), QPoint(X(column + 1) - 1, Y(week + 1) - 1));
    }
};

// Sunday red and Saturday blue, as calendars here draw them.
QColor WeekdayInk(int column) { return column == 0 ? QColor(Qt::red) : column == 6 ? QColor(Qt::blue) : QColor(Qt::black); }

// Wins blue, losses red, an even day black.
QColor BalanceInk(std::int64_t balance) {
    return balance > 0 ? QColor(Qt::blue) : balance < 0 ? QColor(Qt::red) : QColor(Qt::black);
}

QString WeekdayText(int year, int month, int day) { return Glass(WeekdayMark(CivilWeekday(year, month, day))); }

// The year in four digits and the month and day in two, zero-padded, then the weekday mark in
// brackets.
QString DateCaption(int year, int month, int day) {
    return QString::asprintf("%04d年%02d月%02d日", year, month, day) + QStringLiteral("(") +
           WeekdayText(year, month, day) + QStringLiteral(")");
}

QString MoneyOf(std::int64_t yen) { return Glass(graphs::MoneyText(yen)); }

LabelPanel* Label(QWidget* parent, const char* name, const QRect& r, const QString& caption, const QColor& ink) {
    // The ink chooses the font: yellow unit captions get one face, and every other caption gets
    // the other.
    const bool unit = ink == QColor(Qt::yellow);
    auto* p = new LabelPanel(parent, r, caption,
                             unit ? fonts::Pixel(fonts::kGothic, 15, true) : fonts::Pixel(fonts::kPGothic, 15, true),
                             ink, LabelPanel::Bevel::RaisedInner);
    p->setObjectName(QLatin1String(name));
    return p;
}

LabelPanel* ValueBox(QWidget* parent, const char* name, const QRect& r) {
    auto* p = new LabelPanel(parent, r, QString(), fonts::Pixel(fonts::kGothic, 16, true), Qt::black,
                             LabelPanel::Bevel::LoweredBoth, Qt::white);
    p->setObjectName(QLatin1String(name));
    return p;
}

}  // namespace

// The drawn month: paints with the window's paint code, selects a day on a
// click and hands keys and double clicks to the window.
class MonthGridView : public QWidget {
public:
    // Takes focus by click and by Tab, so the day keys reach keyPressEvent.
    explicit MonthGridView(CalendarWindow* window) : QWidget(window), window_(window) {
        setFocusPolicy(Qt::StrongFocus);
    }

    // Lays out the shown month afresh and returns the day under pt. It returns 0 for a point on a
    // line, in a blank cell or outside the weeks.
    int DayAt(const QPoint& pt) const {
        const MonthLayout l = LayOutMonth(window_->yearNumber_, window_->selected_.Month);
        const GridGeometry g{rect(), l.Weeks};
        for (int w = 0; w < l.Weeks; ++w)
            for (int c = 0; c < 7; ++c)
                if (g.Cell(w, c).contains(pt)) return l.DayAt(w, c);
        return 0;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        window_->paintGrid(p, rect(), true);
    }

    void mousePressEvent(QMouseEvent* e) override {
        // A click anywhere on the grid takes focus, even where it hits no day.
        setFocus(Qt::MouseFocusReason);
        // Only a hit day is selected, and always in the shown month.
        if (const int day = DayAt(e->position().toPoint())) window_->select({window_->selected_.Month, day});
    }

    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // The day is selected first, so openSelectedDay opens the clicked day.
        if (const int day = DayAt(e->position().toPoint())) {
            window_->select({window_->selected_.Month, day});
            window_->openSelectedDay();
        }
    }

    void keyPressEvent(QKeyEvent* e) override {
        const int y = window_->yearNumber_;
        const CalendarDate at = window_->selected_;
        // Any modifier other than the keypad one goes to the default handling, so keypad keys
        // still move the day while keys with other modifiers are not handled here.
        if (e->modifiers() & ~Qt::KeypadModifier) {
            QWidget::keyPressEvent(e);
            return;
        }
        switch (e->key()) {
            // StepDays and StepMonths can land in another year, which go hands off. Home and End
            // stay in the shown month, so they call select.
            case Qt::Key_Left: window_->go(StepDays(y, at, -1)); break;
            case Qt::Key_Right: window_->go(StepDays(y, at, 1)); break;
            case Qt::Key_Up: window_->go(StepDays(y, at, -7)); break;
            case Qt::Key_Down: window_->go(StepDays(y, at, 7)); break;
            case Qt::Key_PageUp: window_->go(StepMonths(y, at, -1)); break;
            case Qt::Key_PageDown: window_->go(StepMonths(y, at, 1)); break;
            case Qt::Key_Home: window_->select({at.Month, 1}); break;
            case Qt::Key_End: window_->select({at.Month, DaysInMonth(y, at.Month)}); break;
            case Qt::Key_Return:
            // Opens the selected day: a new visit when it has none, else its first visit.
            case Qt::Key_Enter: window_->openSelectedDay(); break;
            default: QWidget::keyPressEvent(e); return;
        }
        e->accept();
    }

private:
    CalendarWindow* window_;
};

// Builds the controls at fixed client positions, then loads the year and follows the document's
// changes.
CalendarWindow::CalendarWindow(ProgramContext& context, const YearDocument& document, QWidget* parent)
    : ChildWindow(QStringLiteral("calendarWindow"), 41, parent), context_(context), document_(document) {
    setWindowTitle(QStringLiteral("カレンダーの奴"));
    setFont(fonts::Pixel(fonts::kPGothic, 12));
    // Whole inside the child area of the frame's usual size; a smaller frame
    // scrolls it.
    setFixedClientSize(kClientWidth, kClientHeight);
    setFitsChildArea();

    // Puts the caption at x 4 and the box from 92 to 153, just left of the previous-month button.
    const MonthChooser month = MakeMonthChooser(this, QPoint(4, 4));
    monthLabel = month.Label;
    monthBox = month.Box;
    // Fires for the user's picks only, because select sets the index with the box's signals
    // blocked.
    connect(monthBox, &QComboBox::currentIndexChanged, this, &CalendarWindow::chooseMonth);

    const QFont buttonFont = fonts::Pixel(fonts::kGothic, 14, true);
    previousButton = new QPushButton(QStringLiteral("◀ 前月"), this);
    previousButton->setObjectName(QStringLiteral("previousButton"));
    previousButton->setGeometry(162, 4, 72, 25);
    previousButton->setFont(buttonFont);
    previousButton->setFocusPolicy(Qt::TabFocus);  // a click leaves the keys with the grid
    // Goes one month back from the selected date through go, which also handles a step into the
    // previous year.
    connect(previousButton, &QPushButton::clicked, this, [this] { go(StepMonths(yearNumber_, selected_, -1)); });
    nextButton = new QPushButton(QStringLiteral("次月 ▶"), this);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    nextButton->setGeometry(236, 4, 72, 25);
    nextButton->setFont(buttonFont);
    nextButton->setFocusPolicy(Qt::TabFocus);
    connect(nextButton, &QPushButton::clicked, this, [this] { go(StepMonths(yearNumber_, selected_, 1)); });
    todayButton = new QPushButton(QStringLiteral("今日"), this);
    todayButton->setObjectName(QStringLiteral("todayButton"));
    todayButton->setGeometry(310, 4, 52, 25);
    todayButton->setFont(buttonFont);
    todayButton->setFocusPolicy(Qt::TabFocus);
    connect(todayButton, &QPushButton::clicked, this, &CalendarWindow::goToToday);
    // Shows the loaded year; reload sets its caption.
    yearPanel = new LabelPanel(this, QRect(370, 4, 81, 24), QString(), fonts::Pixel(fonts::kGothic, 16, true),
                               Qt::black, LabelPanel::Bevel::LoweredBoth, Qt::white);
    yearPanel->setObjectName(QStringLiteral("yearPanel"));
    wholeYearBox = new QCheckBox(QStringLiteral("1年分を書出"), this);
    wholeYearBox->setObjectName(QStringLiteral("wholeYearBox"));
    wholeYearBox->setGeometry(460, 6, 120, 21);
    wholeYearBox->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    wholeYearBox->setToolTip(QStringLiteral("ﾃｷｽﾄ作成で、見ている月でなく1年分の日を書き出します"));
    // Leaves 8 pixels at the right: 593 + 75 = 668 of 676.
    closeButton = makeCloseButton(QRect(kClientWidth - 83, 4, 75, 25));
    closeButton->setObjectName(QStringLiteral("closeButton"));

    // 660 pixels wide, leaving 8 on each side.
    constexpr int kWide = kClientWidth - 16;
    monthGrid = new MonthGridView(this);
    monthGrid->setObjectName(QStringLiteral("monthGrid"));
    monthGrid->setGeometry(8, 36, kWide, 325);
    monthGrid->setFont(fonts::Pixel(fonts::kGothic, 15, true));
    // Focus given to the window passes on to the grid.
    setFocusProxy(monthGrid);

    // 6 pixels below the grid, which ends at 36 + 325 = 361.
    constexpr int kFigures = 367;
    visitsLabel = Label(this, "visitsLabel", QRect(8, kFigures, 61, 25), QStringLiteral("回数"), Qt::blue);
    visitsValue = ValueBox(this, "visitsValue", QRect(68, kFigures, 49, 25));
    visitsUnit = Label(this, "visitsUnit", QRect(116, kFigures, 29, 25), QStringLiteral("回"), Qt::yellow);
    balanceLabel = Label(this, "balanceLabel", QRect(156, kFigures, 61, 25), QStringLiteral("収支"), Qt::blue);
    balanceValue = ValueBox(this, "balanceValue", QRect(216, kFigures, 137, 25));
    rateLabel = Label(this, "rateLabel", QRect(364, kFigures, 61, 25), QStringLiteral("勝率"), Qt::blue);
    rateValue = ValueBox(this, "rateValue", QRect(424, kFigures, 57, 25));
    rateUnit = Label(this, "rateUnit", QRect(480, kFigures, 29, 25), QStringLiteral("％"), Qt::yellow);
    // Fills the rest of the row, from 512 to 668, and is shown only when some records have dates
    // out of range.
    invalidDatesLabel = new LabelPanel(this, QRect(512, kFigures, kClientWidth - 520, 25), QString(),
                                       fonts::Pixel(fonts::kPGothic, 13, true), Qt::red, LabelPanel::Bevel::None);
    invalidDatesLabel->setObjectName(QStringLiteral("invalidDatesLabel"));
    invalidDatesLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    MakeBevelLine(this, QRect(8, kFigures + 31, kWide, 2))->setObjectName(QStringLiteral("separatorLine"));
    dayCaption = new LabelPanel(this, QRect(8, kFigures + 36, kWide, 22), QString(), fonts::Pixel(fonts::kPGothic, 14, true),
                                QColor(0, 0, 255), LabelPanel::Bevel::None);
    dayCaption->setObjectName(QStringLiteral("dayCaption"));
    dayCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    dayList = new QTreeWidget(this);
    dayList->setObjectName(QStringLiteral("dayList"));
    // Runs from 426 down to 548, 8 pixels above the client's bottom: 556 - 367 - 59 - 8 = 122
    // pixels high.
    dayList->setGeometry(8, kFigures + 59, kWide, kClientHeight - kFigures - 59 - 8);
    dayList->setRootIsDecorated(false);
    dayList->setUniformRowHeights(true);
    dayList->setSelectionMode(QAbstractItemView::SingleSelection);
    dayList->setFont(fonts::Pixel(fonts::kPGothic, 13, true));
    dayList->setHeaderLabels({QStringLiteral("店名"), QStringLiteral("台名"), QStringLiteral("投資額"),
                              QStringLiteral("換金額"), QStringLiteral("収支額"), QStringLiteral("イベント等")});
    // The three money columns are right-aligned in the header, as they are in the rows.
    for (int c = 2; c <= 4; ++c) dayList->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    const int widths[] = {145, 145, 88, 88, 88};
    // Only the first five columns get a width here.
    for (int c = 0; c < 5; ++c) dayList->setColumnWidth(c, widths[c]);
    // eventFilter makes Return and Enter in the list open the current visit.
    dayList->installEventFilter(this);
    // A double click opens the visit it has made current.
    connect(dayList, &QTreeWidget::itemDoubleClicked, this, &CalendarWindow::openListedVisit);

    // The keys start on the days; Tab goes on through the controls above, then the list.
    setTabOrder(monthGrid, monthBox);
    setTabOrder(monthBox, previousButton);
    setTabOrder(previousButton, todayButton);
    setTabOrder(todayButton, nextButton);
    setTabOrder(nextButton, wholeYearBox);
    setTabOrder(wholeYearBox, closeButton);
    setTabOrder(closeButton, dayList);
    // The day keys work as soon as the window opens.
    monthGrid->setFocus();

    // Runs before FollowYear is set up, so the window opens already filled.
    reload();
    // Every change of the year (a sort included) comes here before the
    // indices of the days could name other records.
    FollowYear(document_, this, [this] { reload(); });
}

void CalendarWindow::reload() {
    // The year comes from the ledger's path, and the days from the document's records for that
    // year.
    const int y = YearOfLedger(document_.ledgerPath());
    days_ = CalendarYear(document_.records(), y);
    // Only a new year changes the year caption and the selected date; a reload of the same year
    // keeps the selection.
    if (y != yearNumber_) {
        yearNumber_ = y;
        yearPanel->setCaption(QString::asprintf("%04d年", y));
        // Without a pending step into this year, the date comes from OpeningDate, given today.
        const clock_seam::LocalDate today = clock_seam::Today();
        // A step over the year's end lands on the day it was headed for.
        selected_ = pending_.Year == y ? pending_.Date : OpeningDate(days_, today.Year, today.Month, today.Day);
    }
    // pending_ is cleared on every reload, so a requested date steers only the next reload.
    pending_ = {};
    const int outOfRange = days_.OutOfRange();
    // The count of out-of-range records comes from days_; with none, the caption is empty and the
    // label hidden.
    invalidDatesLabel->setCaption(outOfRange ? QStringLiteral("日付の不正な記録: %1 件").arg(outOfRange) : QString());
    invalidDatesLabel->setVisible(outOfRange > 0);
    // Re-selects through MoveDays with no step, which refreshes the list and grid for the new
    // records.
    select(MoveDays(yearNumber_, selected_, 0));
    // Called here because select refreshes the figures only when the month changes.
    showMonthFigures();
}

QRect CalendarWindow::dayRect(int day) const {
    const MonthLayout l = LayOutMonth(yearNumber_, selected_.Month);
    // Gives an empty rect for any day outside the shown month.
    if (day < 1 || day > l.Days) return {};
    return GridGeometry{monthGrid->rect(), l.Weeks}.Cell(l.WeekOf(day), l.ColumnOf(day));
}

void CalendarWindow::select(CalendarDate date) {
    // Compared before selected_ is overwritten.
    const bool monthChanged = date.Month != selected_.Month;
    selected_ = date;
    {
        // Blocked so that setting the index does not call chooseMonth and, through it, select
        // again.
        QSignalBlocker block(monthBox);
        monthBox->setCurrentIndex(date.Month - 1);
    }
    // The month's figures change only with the month, while the day's list and the grid are
    // refreshed every time.
    if (monthChanged) showMonthFigures();
    listDayVisits();
    monthGrid->update();
}

void CalendarWindow::go(YearDate to) {
    // A date in the loaded year is selected at once.
    if (to.Year == yearNumber_) {
        select(to.Date);
        return;
    }
    // The other year's ledger is loaded by whoever owns the document; reload()
    // then selects the day.
    pending_ = to;
    // A receiver that loads the year at once runs reload during the emit, and reload takes
    // pending_ as the new selection.
    emit yearRequested(to.Year);
    // If the year still differs after the emit, the target is dropped so that it cannot steer a
    // later reload of that year.
    if (yearNumber_ != to.Year) pending_ = {};
}

void CalendarWindow::goToToday() {
    const clock_seam::LocalDate today = clock_seam::Today();
    go({today.Year, {today.Month, today.Day}});
    // Gives the keys back to the grid, since a button activated from the keyboard holds focus.
    monthGrid->setFocus();
}

void CalendarWindow::chooseMonth(int index) {
    // currentIndexChanged passes -1 when the box has no current item. Otherwise the month is the
    // index plus one, and MoveMonths with no step moves the day into the chosen month.
    if (index >= 0) select(MoveMonths(yearNumber_, {index + 1, selected_.Day}, 0));
}

void CalendarWindow::showMonthFigures() {
    const DayTotals& month = days_.Month(selected_.Month);
    visitsValue->setCaption(QString::number(month.Visits));
    balanceValue->setCaption(MoneyOf(month.Balance));
    // Blue for a gain, red for a loss, black when even.
    balanceValue->setTextColor(BalanceInk(month.Balance));
    const double rate = RatePercent(month.Wins, month.Visits);
    // trimmed drops the spaces around the text from Fixed, so the box centres the bare number.
    rateValue->setCaption(Glass(locale_jp::Fixed(rate, 5, 1)).trimmed());
    // The colour depends on both the rate and the number of visits.
    rateValue->setTextColor(fonts::FromColorRef(WinRateColour(rate, month.Visits)));
}

void CalendarWindow::listDayVisits() {
    // VisitsOn gives indices into the document's records.
    const auto visits = days_.VisitsOn(selected_.Month, selected_.Day);
    const QString date = DateCaption(yearNumber_, selected_.Month, selected_.Day);
    // With no visits the caption invites a new entry by Enter, which openSelectedDay turns into
    // newVisitRequested.
    dayCaption->setCaption(visits.empty() ? date + QStringLiteral("  記録なし（Enter で新規入力）")
                                          : date + QStringLiteral("  %1 件").arg(visits.size()));
    dayList->clear();
    // The items are gathered first and added in one call.
    QList<QTreeWidgetItem*> items;
    const auto& records = document_.records();
    for (int index : visits) {
        // An index outside the records is skipped, not read.
        if (index < 0 || static_cast<std::size_t>(index) >= records.size()) continue;
        const ResultRecord& r = records[static_cast<std::size_t>(index)];
        auto* item = new QTreeWidgetItem({Glass(FieldText(r.ShopName)), Glass(FieldText(r.MachineName)),
                                          MoneyOf(r.Investment), MoneyOf(r.Exchange), MoneyOf(r.Balance),
                                          Glass(FieldText(r.EventName))});
        for (int c = 2; c <= 4; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Only the balance column is coloured, by its sign.
        item->setForeground(4, BalanceInk(r.Balance));
        // Stores the record's FileIndex, which openListedVisit sends in correctVisitRequested.
        item->setData(0, Qt::UserRole, r.FileIndex);
        items.append(item);
    }
    dayList->addTopLevelItems(items);
}

void CalendarWindow::openSelectedDay() {
    // A day with no visits asks for a new record on its date.
    if (days_.VisitsOn(selected_.Month, selected_.Day).empty()) {
        emit newVisitRequested(yearNumber_, selected_.Month, selected_.Day);
        return;
    }
    // The day's first visit opens for correction; the list shows the others.
    dayList->setCurrentItem(dayList->topLevelItem(0));
    // The first row is current now, so its FileIndex is the one sent.
    openListedVisit();
}

void CalendarWindow::openListedVisit() {
    // Nothing happens when no item is current.
    if (QTreeWidgetItem* item = dayList->currentItem()) emit correctVisitRequested(item->data(0, Qt::UserRole).toInt());
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* e) {
    // Only key presses in the day list are handled here; every other event goes on to ChildWindow.
    if (watched == dayList && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openListedVisit();
            // The key is consumed, so the list does not handle it as well.
            return true;
        }
    }
    return ChildWindow::eventFilter(watched, e);
}

// Draws the shown month into area, on screen or on the printed page; onScreen adds the selection
// frame.
void CalendarWindow::paintGrid(QPainter& p, const QRect& area, bool onScreen) const {
    const MonthLayout l = LayOutMonth(yearNumber_, selected_.Month);
    const GridGeometry g{area, l.Weeks};
    const clock_seam::LocalDate today = clock_seam::Today();
    // 0 unless today falls in the shown month. Blank cells are skipped before the comparison, so 0
    // marks no cell.
    const int todayDay = today.Year == yearNumber_ && today.Month == l.Month ? today.Day : 0;
    const QFont headingFont = fonts::Pixel(fonts::kGothic, 14, true);
    const QFont dayFont = fonts::Pixel(fonts::kGothic, 15, true);
    const QFont smallFont = fonts::Pixel(fonts::kPGothic, 12, true);
    const QFont moneyFont = fonts::Pixel(fonts::kGothic, 13, true);
    static const char* const kHeadings[7] = {"日", "月", "火", "水", "木", "金", "土"};

    // Fills the whole area in the line colour; the cells painted over it leave one-pixel lines.
    p.fillRect(area, kLineColour);
    p.setFont(headingFont);
    for (int c = 0; c < 7; ++c) {
        const QRect cell = g.Heading(c);
        // The headings use the fixed background, as do the blank cells below.
        p.fillRect(cell, CellGrid::fixedBackground());
        p.setPen(WeekdayInk(c));
        p.drawText(cell, Qt::AlignCenter, QString::fromUtf8(kHeadings[c]));
    }
    for (int w = 0; w < l.Weeks; ++w) {
        for (int c = 0; c < 7; ++c) {
            const QRect cell = g.Cell(w, c);
            const int day = l.DayAt(w, c);
            if (day == 0) {
                p.fillRect(cell, CellGrid::fixedBackground());
                continue;
            }
            // Today's cell gets its own background.
            p.fillRect(cell, day == todayDay ? kTodayColour : CellGrid::background());
            // The text keeps 4 pixels from the sides, 2 from the top and 3 from the bottom.
            const QRect inner = cell.adjusted(4, 2, -4, -3);
            p.setFont(dayFont);
            p.setPen(WeekdayInk(c));
            p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, QString::number(day));
            if (day == todayDay) {
                p.setFont(smallFont);
                p.setPen(kTodayInk);
                // Today's mark goes at the top centre, 2 pixels lower than the day number.
                p.drawText(inner.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("今日"));
            }
            const DayTotals& t = days_.Day(l.Month, day);
            // The visit count shows only for two or more visits, at the top right.
            if (t.Visits > 1) {
                p.setFont(smallFont);
                p.setPen(Qt::darkGray);
                p.drawText(inner.adjusted(0, 2, 0, 0), Qt::AlignRight | Qt::AlignTop, QStringLiteral("%1回").arg(t.Visits));
            }
            // The balance shows for any visit, at the bottom right, coloured by its sign.
            if (t.Visits > 0) {
                p.setFont(moneyFont);
                p.setPen(BalanceInk(t.Balance));
                p.drawText(inner, Qt::AlignRight | Qt::AlignBottom, MoneyOf(t.Balance));
            }
            if (onScreen && day == selected_.Day) {
                p.setPen(QPen(kSelectionColour, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                p.setBrush(Qt::NoBrush);
                // A 3-pixel pen on a rect inset by 1.5 covers the cell's outer 3 pixels, so the
                // frame stays inside the grid lines.
                p.drawRect(QRectF(cell).adjusted(1.5, 1.5, -1.5, -1.5));
            }
        }
    }
}

bool CalendarWindow::writeTextFile(const std::string& path) {
    // Passes month 0 when the whole-year box is checked, else the shown month.
    return WriteCalendarCsv(path, days_, wholeYearBox->isChecked() ? 0 : selected_.Month);
}

void CalendarWindow::printTo(QPrinter& printer) {
    printer.setDocName(windowTitle());
    QPainter p;
    // When the printer cannot start, a warning is shown and nothing is drawn.
    if (!p.begin(&printer)) {
        context_.dialogs().Message(this, QStringLiteral("印刷を開始できませんでした。"), QStringLiteral("【印刷】"),
                             MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    // The page in the screen's units: the heading, the grid with taller rows,
    // the month's figures; the painter scales it to the printable width, so
    // lines and text are drawn at the printer's own resolution.
    constexpr int kWidth = 673, kTitle = 40, kGrid = 623, kFooter = 60;
    const QRect page = p.viewport();
    // Takes the smaller of the width and height ratios, so the 673 by 723 page fits both ways: a
    // 4800 by 6800 viewport gives about 7.13, from the width.
    const double scale = std::min(page.width() / static_cast<double>(kWidth),
                                  page.height() / static_cast<double>(kTitle + kGrid + kFooter));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(scale, scale);

    p.setPen(Qt::black);
    p.setFont(fonts::Pixel(fonts::kGothic, 22, true));
    // The title fills the band above the grid and stops 8 pixels short of it.
    p.drawText(QRect(0, 0, kWidth, kTitle - 8), Qt::AlignLeft | Qt::AlignVCenter,
               QString::asprintf("%04d年%02d月", yearNumber_, selected_.Month));
    // Passes false, so no selection frame appears on paper.
    paintGrid(p, QRect(0, kTitle, kWidth, kGrid), false);

    const DayTotals& month = days_.Month(selected_.Month);
    const double rate = RatePercent(month.Wins, month.Visits);
    p.setFont(fonts::Pixel(fonts::kGothic, 15, true));
    p.setPen(Qt::black);
    // Starts 6 pixels below the grid. The bad-date line goes 24 pixels lower and ends at 715,
    // within the 723-unit page.
    const QRect footer(0, kTitle + kGrid + 6, kWidth, 22);
    p.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("回数 %1 回　　収支 %2　　勝率 %3 ％")
                   .arg(month.Visits)
                   .arg(MoneyOf(month.Balance))
                   .arg(Glass(locale_jp::Fixed(rate, 5, 1)).trimmed()));
    if (days_.OutOfRange() > 0) {
        p.setPen(Qt::red);
        p.drawText(footer.translated(0, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("日付の不正な記録: %1 件").arg(days_.OutOfRange()));
    }
    // Ends painting, which finishes the page and the print job.
    p.end();
}

}  // namespace solbeck
