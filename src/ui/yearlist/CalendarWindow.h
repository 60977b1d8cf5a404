#pragma once
// The calendar of the loaded year: one month as weeks from Sunday, each day
// with its number of visits and its balance (wins blue, losses red), the
// month's visits, balance and win rate below, and the visits of the selected
// day in a list. The window asks for the entry window through its signals
// and follows every change of the year document by itself.
#include <QRect>

#include "core/year/Calendar.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QCheckBox;
class QComboBox;
class QPainter;
class QPrinter;
class QPushButton;
class QTreeWidget;

namespace solbeck {
class LabelPanel;
class ProgramContext;

class CalendarWindow : public ChildWindow {
    Q_OBJECT
public:
    // Shows document's year and follows every change of it; the document
    // outlives the window.
    CalendarWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    // Reads the year again and redraws; the shown month and the selected day
    // stay unless the ledger's year changed.
    void reload();

    int year() const { return yearNumber_; }
    CalendarDate selectedDate() const { return selected_; }
    const CalendarYear& days() const { return days_; }
    // The cell of a day of the shown month, in the month grid's coordinates.
    QRect dayRect(int day) const;

    // The CSV of the shown month, as the exporter's "calendar --month MM", or
    // of the whole year ("--month all") when 1年分を書出 is ticked.
    // A CSV file for spreadsheets.
    QString textFileName() const override { return QStringLiteral("カレンダー.csv"); }
    bool writeTextFile(const std::string& path) override;
    // One page: the month grid drawn at the printer's resolution.
    void printTo(QPrinter& printer) override;

    // Selects today, in today's year.
    void goToToday();

signals:
    void correctVisitRequested(int fileIndex);
    void newVisitRequested(int year, int month, int day);
    // A step left the shown year: the data folder's ledger of year should be
    // loaded into the document (the window then selects the day it was headed for).
    void yearRequested(int year);

protected:
    // Enter in the day's list opens the visit (the list would only activate it).
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class MonthGridView;

    void select(CalendarDate date);
    // Selects a day of this year, or asks for another year's ledger.
    void go(YearDate to);
    void showMonthFigures();
    void listDayVisits();
    // Enter or a double click on the selected day.
    void openSelectedDay();
    void openListedVisit();
    void chooseMonth(int index);
    void paintGrid(QPainter& p, const QRect& area, bool onScreen) const;

    ProgramContext& context_;
    const YearDocument& document_;
    CalendarYear days_;
    int yearNumber_ = -1;
    CalendarDate selected_;
    YearDate pending_;  // where a step into another year goes, while it loads

    LabelPanel* monthLabel = nullptr;
    QComboBox* monthBox = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* todayButton = nullptr;
    QCheckBox* wholeYearBox = nullptr;
    LabelPanel* yearPanel = nullptr;
    QPushButton* closeButton = nullptr;
    QWidget* monthGrid = nullptr;
    LabelPanel* visitsLabel = nullptr;
    LabelPanel* visitsValue = nullptr;
    LabelPanel* visitsUnit = nullptr;
    LabelPanel* balanceLabel = nullptr;
    LabelPanel* balanceValue = nullptr;
    LabelPanel* rateLabel = nullptr;
    LabelPanel* rateValue = nullptr;
    LabelPanel* rateUnit = nullptr;
    LabelPanel* invalidDatesLabel = nullptr;
    LabelPanel* dayCaption = nullptr;
    QTreeWidget* dayList = nullptr;
};

}  // namespace solbeck
