#pragma once
// The program's frame: the navigation tree on the left, the child windows in
// the area beside it.
//
// How a year reaches the screen:
//
//   ledger file "NNNN度成績.TLR"      chosen in the open dialog, or this year's at start
//        │  read by core/storage (DataStore) through core/year (LoadYear)
//        ▼
//   LoadedYear (core/year)           owned here; YearListWindow loads, sorts and reloads it
//        │  passed by reference to every window that reads it
//        ▼
//   child windows                    ui/yearlist, ui/stats, ui/graphs, ui/advice: each
//        │                           computes its figures in core/stats, core/graphs or
//        │                           core/advice when shown, and keeps them
//        ▼
//   text files and print             the active window's WriteTextFile / PrintTo
//
// Beside that road: EntryDialog and NameListEditor (ui/entry, modal) write the
// ledger and the name lists ("店名.TBL", ...); the year list reloads after an
// entry of its year. OptionsDialog and AboutDialog (ui/options) need no year.
// A deletion or a correction keeps a version of the ledger first and can be
// undone from the year list (core/backup). BackupWindow (a version put back)
// and 「CSV読み込み」 (visits appended) change ledgers (ui/backup); the year list
// reloads when its ledger was one of them.
// Settings (core/settings): the ini settings are read at the first show, the
// system settings block at creation and written back at close.
//
// The frame runs one Command per tree node (FrameCommands.cpp), finds its
// children through its own QPointer members, and closes every window over the
// year when the year list closes.
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QSize>
#include <optional>
#include <utility>

#include "core/year/LoadedYear.h"
#include "ui/platform/Dialogs.h"
#include "ui/widgets/ChildWindow.h"

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace solbeck {
class AboutDialog;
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
    // The program folder must be set (SetProgramFolder) before.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs a command as its tree node does.
    void RunCommand(Command command);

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
    void importCsv();
    void showBackups();
    void showSpins();
    void showBorderTable();
    void printActiveWindow();
    void showOptions();
    void showHelp();
    void showAbout();

    // Makes sure a year list is open; false when the user cancelled.
    bool NeedYearList();

    // The file name the open dialog returned (or start-up set).
    QString OpenDialogFileName() const { return openDialog_.fileName; }
    QMdiArea* MdiArea() const { return mdiArea; }
    // The active child window, or nullptr.
    ChildWindow* ActiveChild() const;

    // Creates the child window on first use (giving it the picture iconIndex
    // of the tree's image list), then restores and raises it.
    template <class T, class... Args>
    T* ShowChild(QPointer<T>& ref, int iconIndex, Args&&... args) {
        if (!ref) {
            ref = new T(std::forward<Args>(args)...);
            AddChild(ref, iconIndex);
        }
        RaiseChild(ref);
        return ref;
    }

    // Tests pretend a screen size for the size rule.
    static void SetScreenSizeForTests(std::optional<QSize> size);

    // The command of a tree node, and the picture it shows (-1 for none).
    static Command CommandOf(const QTreeWidgetItem* item);
    static int IconIndexOf(const QTreeWidgetItem* item);
    // The picture of a command's node.
    static int IconOf(Command command);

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

private:
    void openSelectedNode();
    void correctRecord(int year, int recordIndex);
    void correctCalendarVisit(int fileIndex);
    void enterVisitOn(int year, int month, int day);
    void openLedger(const QString& ledgerPath);
    void refreshCalendar();
    void closeYearWindows();
    void showGraphColours();
    void repaintBalanceGraph();
    // Rereads the open year list (and the calendar) when path is its ledger.
    void reloadLedger(const QString& path);

    void BuildTree();
    void ApplyIniSettings();
    void OpenThisYearsList();
    void OpenYearList();
    void EditNameList(NameField kind, Command command);
    template <class T, class... Args>
    T* ShowYearWindow(QPointer<T>& ref, Command command, Args&&... args) {
        return NeedYearList() ? ShowChild(ref, IconOf(command), std::forward<Args>(args)...) : nullptr;
    }
    void AddChild(ChildWindow* w, int iconIndex);
    void RaiseChild(ChildWindow* w);
    void StoreSystemSettings();
    static void InstallHintLook();
    void SetTreeHeight(int height);
    // The tree at the top of its pane: its own height, or the pane's when taller.
    void PlaceTree();
    // At start, the group of this program's own commands is closed when the
    // whole open tree would not show in the pane.
    void FoldExtrasWhenTheTreeIsCut();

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

    LoadedYear loadedYear_;
    FileDialogSpec openDialog_;
    FileDialogSpec saveDialog_;
    FileDialogSpec csvDialog_;  // both ways: the folder of the last CSV file
    int treeHeight_ = kUsualTreeHeight;
    bool shown_ = false;
    bool closed_ = false;
};

}  // namespace solbeck
