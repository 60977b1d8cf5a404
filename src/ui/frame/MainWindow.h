#pragma once
// The program's frame: the navigation tree on the left, the child windows in
// the area beside it.
//
// How a year reaches the screen:
//
//   ledger file "NNNN度成績.TLR"      chosen in the open dialog, or this year's at start
//        │  read by core/storage (DataStore) through core/year (ReadYear)
//        ▼
//   YearDocument (ui/document)       owned here: the loaded year and the only way
//        │                           to change it; emits changed() once per change
//        ▼
//   child windows                    ui/yearlist, ui/stats, ui/graphs, ui/advice: each
//        │                           computes its figures in core/stats, core/graphs or
//        │                           core/advice when shown and again on every change
//        ▼
//   text files and print             the active window's writeTextFile / printTo
//
// Every door that changes a ledger goes through the document: an entry or a
// correction (EntryDialog), a deletion and an undo (YearListWindow), a restore
// (BackupWindow) and 「CSV読み込み」 (here), and another program writing the
// data folder (FolderWatcher, here). The lifetime and backup windows, which
// read the whole folder, follow the watcher. ProgramContext (made in main())
// carries the data folder, the store, the settings, the dialogs, the run's
// change history and the help file to every window; it signals changes of the
// graph colours, the print font and the name lists.
// Settings (core/settings): the ini settings are read at the first show, the
// system settings block at creation and written back at close.
//
// The frame runs one Command per tree node (FrameCommands.cpp), finds its
// children through its own QPointer members, and closes every window over the
// year when the year list closes. Each command has its action, and the frame
// its keys, in FrameKeys.cpp.
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QSize>
#include <optional>
#include <utility>

#include "ui/document/FolderWatcher.h"
#include "ui/document/YearDocument.h"
#include "ui/platform/Dialogs.h"
#include "ui/widgets/ChildWindow.h"

class QAction;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace solbeck {
class AboutDialog;
class ProgramContext;
class BackupWindow;
class BorderTableWindow;
class BalanceGraphWindow;
class BalanceSearchWindow;
class CalendarWindow;
class GraphColoursDialog;
class ImportReportWindow;
class LifetimeWindow;
class MonthBarsWindow;
class MonthStatsWindow;
class NameStatsWindow;
class OptionsDialog;
class RecommendationWindow;
class SpinsWindow;
class TimeStatsWindow;
class WeekdayStatsWindow;
class YearBarsWindow;
class YearListWindow;
class YearStatsWindow;

// What a node of the navigation tree does. The group nodes do nothing.
enum class Command {
    None,
    EnterResult,
    EditShopNames,
    EditMachineNames,
    EditEventNames,
    ShowYearList,
    ShowYearStats,
    ShowMonthStats,
    ShowWeekdayStats,
    ShowShopStats,
    ShowMachineStats,
    ShowEventStats,
    ShowRecommendation,
    ShowBalanceSearch,
    ShowYearBars,
    ShowMonthBars,
    ShowBalanceGraph,
    ShowTimeStats,
    ShowCalendar,
    ShowLifetime,
    ExportText,
    ExportCsv,
    ExportWorkbook,
    ImportCsv,
    ShowBackups,
    ShowSpins,
    ShowBorderTable,
    Print,
    ShowOptions,
    ShowHelp,
    ShowAbout,
    Exit,
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(ProgramContext& context, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a command as its tree node does.
    void runCommand(Command command);

    // The commands, one slot each.
    void enterResult();
    void editShopNames();
    void editMachineNames();
    void editEventNames();
    void showYearList();
    void showYearStats();
    void showMonthStats();
    void showWeekdayStats();
    void showShopStats();
    void showMachineStats();
    void showEventStats();
    void showRecommendation();
    void showBalanceSearch();
    void showYearBars();
    void showMonthBars();
    void showBalanceGraph();
    void showTimeStats();
    void showCalendar();
    void showLifetime();
    void exportText();
    void exportCsv();
    void exportWorkbook();
    void importCsv();
    // 「CSV読み込み」 of that file (chosen in the dialog, or dropped on the frame).
    void importCsvFile(const QString& fileName);
    void showBackups();
    void showSpins();
    void showBorderTable();
    void printActiveWindow();
    void showOptions();
    void showHelp();
    void showAbout();

    // Makes sure a year list is open; false when the user cancelled.
    bool needYearList();

    // Opens a ledger named on the command line or handed over by a second
    // start in the year list, in place of the year open now.
    void openLedgerFile(const QString& path);

    // The file name the open dialog returned (or start-up set).
    QString openDialogFileName() const { return openDialog_.fileName; }
    QMdiArea* childArea() const { return mdiArea; }
    YearDocument& document() { return document_; }
    FolderWatcher& watcher() { return watcher_; }
    // The active child window, or nullptr.
    ChildWindow* activeChild() const;
    // The action that runs a tree node's command (FrameKeys.cpp).
    QAction* commandAction(Command command) const;

    // Creates the child window on first use (giving it the picture iconIndex
    // of the tree's image list), then restores and raises it.
    template <class T, class... Args>
    T* showChild(QPointer<T>& ref, int iconIndex, Args&&... args) {
        if (!ref) {
            ref = new T(std::forward<Args>(args)...);
            addChild(ref, iconIndex);
        }
        raiseChild(ref);
        return ref;
    }

    // Tests pretend a screen size for the size rule.
    static void setScreenSizeForTests(std::optional<QSize> size);

    // The command of a tree node, and the picture it shows (-1 for none).
    static Command commandOf(const QTreeWidgetItem* item);
    static int iconIndexOf(const QTreeWidgetItem* item);
    // The picture of a command's node.
    static int iconOf(Command command);

    // The size before the screen rule; a stored width is never narrower.
    static constexpr int kDefaultWidth = 242;
    static constexpr int kDefaultHeight = 500;
    static constexpr int kTreePaneWidth = 149;
    static constexpr int kSplitterWidth = 2;
    static constexpr int kMinTreeHeight = 20;
    static constexpr int kUsualTreeHeight = 405;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void openSelectedNode();
    void correctRecord(int year, int recordIndex);
    void correctCalendarVisit(int fileIndex);
    void enterVisitOn(int year, int month, int day);
    void openLedger(const QString& ledgerPath);
    void openYear(int year);
    // Says why path is no ledger to open (a folder, a device, too large; with
    // mustExist, missing) and returns true; false when it may be opened.
    bool refusedAsLedger(const std::string& path, bool mustExist);
    // The file dialogs start in the last folder used, else the data folder.
    FileDialogSpec startingIn(FileDialogSpec spec) const;
    void rememberFolder(const QString& file);
    void closeYearWindows();
    void showGraphColours();
    // A kept version was put back: whoever shows that file follows.
    void versionRestored(const QString& path);
    // Something in the data folder changed (this program or another).
    void followFolder();

    void buildTree();
    void setUpFrameKeys();
    void applyIniSettings();
    void openThisYearsList();
    void openYearList();
    void editNameList(NameField kind, Command command);
    template <class T, class... Args>
    T* showYearWindow(QPointer<T>& ref, Command command, Args&&... args) {
        return needYearList() ? showChild(ref, iconOf(command), std::forward<Args>(args)...) : nullptr;
    }
    void addChild(ChildWindow* w, int iconIndex);
    void raiseChild(ChildWindow* w);
    void storeSystemSettings();
    static void installHintLook();
    void setTreeHeight(int height);
    // The tree at the top of its pane: its own height, or the pane's when taller.
    void placeTree();
    // At start, the group of this program's own commands is closed when the
    // whole open tree would not show in the pane.
    void foldExtrasWhenTheTreeIsCut();

    QSplitter* splitter = nullptr;
    QWidget* treePane = nullptr;
    QTreeWidget* tree = nullptr;
    QMdiArea* mdiArea = nullptr;

    QPointer<YearListWindow> yearListWindow;
    QPointer<YearStatsWindow> yearStatsWindow;
    QPointer<MonthStatsWindow> monthStatsWindow;
    QPointer<WeekdayStatsWindow> weekdayStatsWindow;
    QPointer<NameStatsWindow> shopStatsWindow;
    QPointer<NameStatsWindow> machineStatsWindow;
    QPointer<NameStatsWindow> eventStatsWindow;
    QPointer<RecommendationWindow> recommendationWindow;
    QPointer<BalanceSearchWindow> balanceSearchWindow;
    QPointer<YearBarsWindow> yearBarsWindow;
    QPointer<MonthBarsWindow> monthBarsWindow;
    QPointer<BalanceGraphWindow> balanceGraphWindow;
    QPointer<TimeStatsWindow> timeStatsWindow;
    QPointer<CalendarWindow> calendarWindow;
    QPointer<LifetimeWindow> lifetimeWindow;
    QPointer<GraphColoursDialog> graphColoursDialog;
    QPointer<OptionsDialog> optionsDialog;
    QPointer<AboutDialog> aboutDialog;
    QPointer<BackupWindow> backupWindow;
    QPointer<ImportReportWindow> importReportWindow;
    QPointer<SpinsWindow> spinsWindow;
    QPointer<BorderTableWindow> borderTableWindow;

    ProgramContext& context_;
    YearDocument document_;
    FolderWatcher watcher_;
    FileDialogSpec openDialog_;
    FileDialogSpec saveDialog_;
    QString lastFolder_;  // where the last file dialog ended
    int treeHeight_ = kUsualTreeHeight;
    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace solbeck
