#pragma once
// The daily result entry window (modal, created anew for each use): enters a
// new record and appends it to the year ledger file of its year, or corrects
// the record at RecordIndex of RecordYear's file in place.
#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "core/entry/EntryRules.h"

class QComboBox;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QTabWidget;

namespace solbeck {
class LabelPanel;

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit EntryDialog(QWidget* parent = nullptr);

    int RecordYear = 0;    // the year of the record being corrected
    int RecordIndex = -1;  // -1 a new record; 0 or more: correct that record
    bool RepeatSaved = false;

    int HelpContext() const { return 5; }

    void RecordToControls(const ResultRecord& record);
    // false when a text holds a character Shift_JIS cannot store.
    bool ControlsToRecord(ResultRecord& record) const;

    // The controls, by their names.
    QTabWidget* PC;
    QWidget *TS1, *TS2, *TS3;
    QComboBox *Yea, *Mon, *Day, *Week, *Shop, *Stan, *Even;
    QLineEdit *Inve, *Real;
    LabelPanel* Inco;
    QComboBox *HH1, *MM1, *HH2, *MM2, *Big, *Reg, *Ren, *Pan;
    QLineEdit *Coi, *Sok, *Sng;
    QLineEdit *Numb, *Ayas, *Yatt;
    QComboBox* Hyou;
    QPushButton* BitBtn3;
    QTextEdit* Memo;
    QPushButton *BitBtn1, *BitBtn2;

    // The memo's lines as it shows them (wrapped), a last empty line not counted.
    QStringList MemoLines() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    void FormShow();
    bool FormKeyPress(QWidget* target, QKeyEvent* e);
    bool MemoKeyPress(QKeyEvent* e);
    void MonChange();
    void InveChange();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void ReloadYearListFor(int year);

    entry::EntryForm ReadForm(bool* storable) const;
    void ShowForm(const entry::EntryForm& form);

    entry::NameLists lists_;
    std::string correctionPath_;  // the file a correction was read from
    ResultRecord correctionShown_{};  // the record as it was read there
    bool shown_ = false;
    std::vector<int> savedYears_;  // years written during this opening
    bool filling_ = false;        // controls being set by the program, not the user
};

extern QPointer<EntryDialog> Inpt;

}  // namespace solbeck
