#pragma once
// ボーダー表: the kind (P pachinko, S pachislot) and the border of every
// machine of the name list and of the loaded year, edited in place and saved
// to ボーダー.csv of the data folder (a version of the file as it was is kept
// first). Bad rows of a hand-edited file are listed with their line and
// reason; they are not in the table, and saving leaves them out.
#include <QString>
#include <string>
#include <vector>

#include "core/spins/BorderTable.h"
#include "core/year/LoadedYear.h"
#include "ui/widgets/ChildWindow.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace solbeck {
class Dialogs;

class BorderTableWindow : public ChildWindow {
    Q_OBJECT
public:
    // year is read now and at each refresh(); dataFolder ends in '/'.
    BorderTableWindow(const LoadedYear& year, const std::string& dataFolder, Dialogs& dialogs,
                      QWidget* parent = nullptr);

    // The rows as the window holds them now, edits included.
    std::vector<spins::MachineBorder> rows() const;
    // Whether there are edits not saved yet.
    bool hasEdits() const { return edited_; }

    // Saves the rows that have a kind; false (and a message) when a border is
    // not a number of the table or the file could not be written.
    bool saveTable();

public slots:
    // Reads the file, the name list and the year again. Rows the player has
    // edited and not saved keep their edits.
    void refresh();

signals:
    // The file was written: windows that read it compute again.
    void tableSaved();

private:
    void fillTable(const std::vector<spins::MachineBorder>& rows);
    void setRow(int row, const spins::MachineBorder& machine);
    void kindChanged(int row);

    const LoadedYear& year_;
    std::string folder_;
    Dialogs& dialogs_;
    std::vector<std::string> names_;  // CP932, a row each
    bool edited_ = false;
    bool filling_ = false;

    QLabel* guideLabel = nullptr;
    QTableWidget* machineTable = nullptr;
    QLabel* problemsLabel = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;
};

}  // namespace solbeck
