#pragma once
#include <QIcon>
#include <QPointer>
#include <QTreeWidget>
#include <array>
#include <vector>

#include "list/LoadedYear.h"
#include "widgets/ChildWindow.h"

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPrinter;
class ListDelegate;

// The report list of the year list: tells the window about button and key
// releases after the list has handled them (the selection is then final).
class YearListView : public QTreeWidget {
    Q_OBJECT
public:
    using QTreeWidget::QTreeWidget;
signals:
    void MouseReleased();
    void KeyReleased(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// The year list window. Owns the loaded year.
class TView : public ChildWindow {
    Q_OBJECT
public:
    explicit TView(QWidget* parent = nullptr);

    const std::vector<ResultRecord>& Records() const { return year_.Records; }
    int Count() const { return year_.Count(); }
    const std::string& LedgerPath() const { return year_.LedgerPath; }
    const LoadedYear& Loaded() const { return year_; }
    // The rows as listed: the FileIndex of each row's record.
    const std::vector<int>& Rows() const { return rows_; }

    // Rereads the ledger file; used after a deletion and by the entry window.
    int LoadYear(const std::string& path);
    // Rebuilds the rows under the month filter, then the totals.
    void FillList();
    // One click on a column header.
    void SortByColumn(int column);
    // The status bar from the rows and the selection.
    void UpdateTotals();

    // The popup menu: tag 0 its opening, tag 1 its item "この行削除".
    void PMPopup(int tag);
    // Opens the first selected row in the entry window for correction.
    void LVDblClick();

    bool WriteTextFile(const std::string& path) override;
    void PrintTo(QPrinter& printer) override;
    void PrintYearList(QPrinter& printer);

    // Stores the window's size and column widths in SystemSettings.
    void StoreListGeometry();

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormClose();
    void LVKeyUp(int key);
    int FirstSelectedRow() const;
    QWidget* Frame();

    QWidget* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QComboBox* Mon = nullptr;
    YearListView* LV = nullptr;
    ListDelegate* delegate_ = nullptr;
    QWidget* SB = nullptr;
    std::array<QLabel*, 5> panels_{};
    QMenu* PM = nullptr;
    QAction* P1 = nullptr;
    std::array<QIcon, 5> IL;

    LoadedYear year_;
    std::vector<int> rows_;
    bool closed_ = false;
};

extern QPointer<TView> View;

// The loaded year of the open year list; empty when none is open.
const std::vector<ResultRecord>& LoadedRecords();
