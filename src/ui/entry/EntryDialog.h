#pragma once
// The daily result entry window (modal, created anew for each use): enters a
// new record and appends it to the year ledger file of its year, or corrects
// the record at RecordIndex of RecordYear's file in place. The year list it is
// given (if any) reloads when a saved record belongs to its year.
#include <QDialog>
#include <optional>
#include <QPointer>
#include <string>
#include <vector>

#include "core/platform/Clock.h"
#include "core/entry/EntryRules.h"

class QComboBox;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QTabWidget;

namespace solbeck {
class LabelPanel;
class ProgramContext;
class YearDocument;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    // Writes through document, which reads the year again when the visit
    // belongs to it.
    EntryDialog(ProgramContext& context, YearDocument& document, QWidget* parent = nullptr);

    int RecordYear = 0;    // the year of the record being corrected
    int RecordIndex = -1;  // -1 a new record; 0 or more: correct that record
    // The ledger the corrected record is in, when it is not RecordYear's
    // ledger of the data folder (a year list opened from another folder).
    std::string CorrectionLedger;
    // The date a new record starts with; today when not set.
    std::optional<clock_seam::LocalDate> NewRecordDate;
    bool RepeatSaved = false;

    int helpContext() const { return 5; }

    // The memo's lines as it shows them (wrapped), a last empty line not counted.
    QStringList memoLines() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private slots:
    void dateChanged();
    void updateBalance();
    void autoEvaluate();
    void saveVisit();
    void cancelEntry();

private:
    void buildVisitPage();
    void buildPlayPage();
    void buildNotesPage();
    void prepareForm();
    bool handleKey(QKeyEvent* e);
    bool memoRefusesNewLine() const;
    void reloadYearListFor(int year);

    entry::EntryForm readForm(bool* storable) const;
    void showForm(const entry::EntryForm& form);

    QTabWidget* pages;
    QWidget *visitPage, *playPage, *notesPage;
    QComboBox *yearBox, *monthBox, *dayBox, *weekdayBox, *shopBox, *machineBox, *eventBox;
    QLineEdit *investmentEdit, *exchangeEdit;
    LabelPanel* balancePanel;
    QComboBox *startHourBox, *startMinuteBox, *endHourBox, *endMinuteBox;
    QComboBox *bigCountBox, *regCountBox, *streakCountBox, *punkCountBox;
    QLineEdit *coinCountEdit, *spinsEdit, *bestOkMachineEdit, *bestHotMachineEdit;
    QLineEdit *playedMachinesEdit, *suspectMachinesEdit, *blunderCountEdit;
    QComboBox* evaluationBox;
    QPushButton* autoEvaluateButton;
    QTextEdit* memoEdit;
    QPushButton *saveButton, *cancelButton;

    ProgramContext& context_;
    YearDocument& document_;
    entry::NameLists lists_;
    std::string correctionPath_;  // the file a correction was read from
    ResultRecord correctionShown_{};  // the record as it was read there
    bool shown_ = false;
    bool filling_ = false;         // controls being set by the program, not the user
};

}  // namespace solbeck
