#pragma once
// The program's frame.
//
//   ledger file ──DataStore──▶ YearListWindow (owns the loaded year: Records, Count)
//        ▲                        │ read when shown
//        │ append / correct       ▼
//   EntryDialog (modal)          YearStatsWindow MonthStatsWindow WeekdayStatsWindow ShopStatsWindow MachineStatsWindow EventStatsWindow RecommendationWindow BalanceSearchWindow
//                          YearBarsWindow MonthBarsWindow BalanceGraphWindow (child windows, figures from core)
//
// MainWindow holds the navigation tree; a node's image index is its command.
// Settings: IniSettings read at show, SystemSettings read at create and written
// at close.
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSize>
#include <optional>

#include "ui/platform/Dialogs.h"
#include "ui/widgets/ChildWindow.h"

class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;

namespace solbeck {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate: the program folder must be set (SetProgramFolder) before.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs the command bound to an image index (the tree's dispatch).
    void RunCommand(int imageIndex);
    // Makes sure a year list is open; false when the user cancelled.
    bool NeedYearList();

    // The file name the open dialog OD returned (or start-up set).
    QString OpenDialogFileName() const { return od_.fileName; }
    // Picture i of the image list IL (0..23).
    QIcon Icon(int index) const;
    QMdiArea* MdiArea() const { return mdi_; }
    QTreeWidget* Tree() const { return TV; }
    // The active child window, or nullptr.
    ChildWindow* ActiveChild() const;
    // The save dialog's settings, shared by every text export.
    FileDialogSpec& SaveDialog() { return sd_; }

    // Creates the child window on first use, then restores and raises it.
    template <class T>
    T* ShowChild(QPointer<T>& ref, int imageIndex) {
        if (!ref) {
            ref = new T;
            ref->setWindowIcon(Icon(imageIndex));
            AddChild(ref);
        }
        RaiseChild(ref);
        return ref;
    }

    // Tests pretend a screen size for the size rule.
    static void SetScreenSizeForTests(std::optional<QSize> size);

    // The image index (= command) of a tree node; -1 for none.
    static int ImageIndexOf(const QTreeWidgetItem* item);
    // The tree pane (Panel) and its designed figures.
    QWidget* TreePane() const { return Panel; }
    static constexpr int kDesignedWidth = 242;
    static constexpr int kDesignedHeight = 500;
    static constexpr int kTreePaneWidth = 149;
    static constexpr int kSplitterWidth = 2;
    static constexpr int kMinTreeHeight = 20;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void FormClose();
    void BuildTree();
    void TVClick();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void AddChild(ChildWindow* w);
    void RaiseChild(ChildWindow* w);
    void PrintActive();
    void ShowHelp();
    static void InstallHintLook();
    void SetTreeHeight(int height);

    QWidget* Panel = nullptr;
    QTreeWidget* TV = nullptr;
    QSplitter* Splitter = nullptr;
    QMdiArea* mdi_ = nullptr;
    FileDialogSpec od_;
    FileDialogSpec sd_;
    int treeHeight_ = 405;
    bool shown_ = false;
    bool closed_ = false;
};

extern QPointer<MainWindow> Main;

}  // namespace solbeck
