#pragma once
// ボーダー表: the kind (P pachinko, S pachislot) and the border of every
// machine of the name list and of the loaded year, edited in place and saved
// to ボーダー.csv of the data folder (a version of the file as it was is kept
// first). Bad rows of a hand-edited file are listed with their line and
// reason; they are not in the table, and saving leaves them out. The rows
// sort by a click on a heading; a check box shows only the machines played
// with total spins that have no border yet. Closing over edits not saved asks
// whether to save them. A view of the year document and of the name list.
#include <QString>
#include <string>
#include <vector>

#include "core/spins/BorderTable.h"
#include "ui/document/ProgramContext.h"
#include "ui/document/YearDocument.h"
#include "ui/widgets/ChildWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace solbeck {

class BorderTableWindow : public ChildWindow {
    Q_OBJECT
public:
    BorderTableWindow(ProgramContext& context, const YearDocument& document, QWidget* parent = nullptr);

    // The rows as the window holds them now, edits included, in the order shown.
    std::vector<spins::MachineBorder> rows() const;
    // The names of the rows shown (not hidden by the filter), CP932.
    std::vector<std::string> shownNames() const;
    // Whether there are edits not saved yet.
    bool hasEdits() const { return edited_; }

    // Saves the rows that have a kind; false (and a message) when a border is
    // not a number of the table or the file could not be written.
    bool saveTable();
    // Shows only the machines with total spins and no border.
    void showWantingBorder();
    // A click on a heading: by that column, then reversed.
    void sortByColumn(int column);

public slots:
    // Reads the file, the name list and the year again. Rows the player has
    // edited and not saved keep their edits.
    void refresh();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillTable(const std::vector<spins::MachineBorder>& rows);
    void setRow(int row, const spins::MachineBorder& machine);
    void kindChanged(int row);
    void applyFilter();

    ProgramContext& context_;
    const YearDocument& document_;
    std::vector<std::string> names_;  // CP932, a row each
    bool edited_ = false;
    bool filling_ = false;
    int sortColumn_ = -1;
    bool descending_ = false;

    QLabel* guideLabel = nullptr;
    QCheckBox* wantingBorderBox = nullptr;
    QTableWidget* machineTable = nullptr;
    QLabel* problemsLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
