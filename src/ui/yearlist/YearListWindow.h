#pragma once
#include <QAbstractTableModel>
#include <QIcon>
#include <QTreeView>
#include <array>
#include <vector>

#include "ui/document/YearDocument.h"
#include "core/year/YearList.h"
#include "ui/widgets/ChildWindow.h"

class QComboBox;
class QLabel;
class QMenu;
class QAction;
class QPrinter;
class QPushButton;

namespace solbeck {
namespace backup {
struct LedgerStep;
}
class ListDelegate;
class ProgramContext;
class StatusBar;

// The rows of the year list over the loaded year. The cells are made when the
// list shows them, so filling, filtering and sorting a large year costs no more
// than a small one.
class YearListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    YearListModel(const std::vector<ResultRecord>& records, const std::array<QIcon, 5>& faces, QObject* parent);

    // Shows these records (indices into the loaded year), one a row.
    void setRows(std::vector<int> recordOfRow);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ResultRecord* recordOf(int row) const;

    const std::vector<ResultRecord>& records_;
    const std::array<QIcon, 5>& faces_;
    std::vector<int> recordOfRow_;
    // The texts of the row drawn last: a row is drawn a cell at a time.
    mutable int cachedRow_ = -1;
    mutable std::array<QString, kListColumns> cached_;
};

// The report list of the year list: tells the window about button and key
// releases after the list has handled them (the selection is then final).
// Keys held when the list gets the focus are not the list's (MarkFreshFocus).
class YearListView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;
signals:
    void mouseReleased();
    void keyReleased(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
};

// The year list window: a view of the year document; it asks the document to
// sort, delete and undo, and refills from it after every change.
class YearListWindow : public ChildWindow {
    Q_OBJECT
public:
    YearListWindow(ProgramContext& context, YearDocument& document, QWidget* parent = nullptr);
    ~YearListWindow() override;

    const std::vector<ResultRecord>& records() const { return document_.records(); }
    int count() const { return document_.count(); }
    const std::string& ledgerPath() const { return document_.ledgerPath(); }

    // One click on a column header.
    void sortByColumn(int column);

    // The text file is named after the caption ("1999年度一覧表").
    QString textFileName() const override { return windowTitle(); }
    bool writeTextFile(const std::string& path) override;
    void printTo(QPrinter& printer) override;

    // Stores the window's size and column widths in SystemSettings.
    void storeListGeometry();

signals:
    // Closing: the windows that read the loaded year should close too.
    void aboutToClose();
    // The user asked to correct the record at recordIndex of year's ledger.
    void correctionRequested(int year, int recordIndex);

protected:
    void firstShown() override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    // Rebuilds the rows under the month filter, then the totals.
    void fillList();
    // The status bar from the rows and the selection.
    void updateTotals();
    void enableRowActions();
    void deleteSelectedVisit();
    // Takes back this run's last deletion or correction of the ledger.
    void undoLastChange();
    // Opens the first selected row in the entry window for correction.
    void correctSelectedVisit();
    void listKeyReleased(int key);

private:
    // Size, position, month filter and list looks from the settings, then
    // the rows of the document's year.
    void setUp();
    // After a change of the year: the rows again, with the month, the scroll
    // position and the selected visits that are still there.
    void followChange(YearChange what);
    // Stores the geometry and tells the frame, which closes the windows of
    // the year and lets it go.
    void releaseLoadedYear();
    // The change a step took: "12/05(土) の【店】の【台】の削除".
    static QString stepText(const backup::LedgerStep& step);
    int firstSelectedRow() const;
    // The rows selected in the list, in row order.
    std::vector<int> selectedRows() const;
    QWidget* frame();

    QWidget* filterBar = nullptr;
    QLabel* monthLabel = nullptr;
    QComboBox* monthBox = nullptr;
    QPushButton* closeButton = nullptr;
    YearListView* list = nullptr;
    YearListModel* model_ = nullptr;
    ListDelegate* delegate_ = nullptr;
    StatusBar* statusBar = nullptr;
    QMenu* rowMenu = nullptr;
    QAction* deleteRowAction = nullptr;
    QAction* undoAction = nullptr;
    std::array<QIcon, 5> faces_;

    ProgramContext& context_;
    YearDocument& document_;
    std::vector<int> rows_;
    std::vector<ResultRecord> selectedVisits_;  // copies of the visits selected now
    bool closed_ = false;
};

}  // namespace solbeck
