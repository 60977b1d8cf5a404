// What each command of the navigation tree does. The frame itself (its
// controls, the tree, the settings, opening and closing) is MainWindow.cpp.
#include "ui/frame/MainWindow.h"

#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/platform/Clock.h"
#include "core/settings/AppState.h"
#include "core/settings/Settings.h"
#include "ui/advice/RecommendationWindow.h"
#include "ui/backup/BackupWindow.h"
#include "ui/backup/ImportReportWindow.h"
#include "ui/entry/EntryDialog.h"
#include "ui/entry/NameListEditor.h"
#include "ui/frame/TreeIcons.h"
#include "ui/graphs/BalanceGraphWindow.h"
#include "ui/graphs/GraphColoursDialog.h"
#include "ui/stats/LifetimeWindow.h"
#include "ui/stats/TimeStatsWindow.h"
#include "ui/yearlist/CalendarWindow.h"
#include "ui/graphs/MonthBarsWindow.h"
#include "ui/graphs/YearBarsWindow.h"
#include "ui/options/AboutDialog.h"
#include "ui/options/OptionsDialog.h"
#include "ui/platform/Fonts.h"
#include "ui/platform/Help.h"
#include "ui/platform/QtText.h"
#include "ui/stats/BalanceSearchWindow.h"
#include "ui/stats/MonthStatsWindow.h"
#include "ui/stats/NameStatsWindow.h"
#include "ui/stats/WeekdayStatsWindow.h"
#include "ui/stats/YearStatsWindow.h"
#include "ui/spins/BorderTableWindow.h"
#include "ui/spins/SpinsWindow.h"
#include "ui/yearlist/YearListWindow.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>
#include <filesystem>

namespace solbeck {

namespace {

// Whether two paths name one file (a path typed differently, or through a link).
bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

const QString kCsvFilter = QStringLiteral("CSVファイル(*.csv)|*.csv|全てのﾌｧｲﾙ(*.*)|*.*");

}  // namespace

void MainWindow::enterResult() {
    auto* dialog = new EntryDialog(yearListWindow, this);
    dialog->setWindowIcon(TreeIcon(IconOf(Command::EnterResult)));
    dialog->RecordIndex = -1;
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();  // created anew for every use
    refreshCalendar();
}

void MainWindow::correctRecord(int year, int recordIndex) {
    auto* dialog = new EntryDialog(yearListWindow, this);
    dialog->setWindowIcon(TreeIcon(IconOf(Command::EnterResult)));
    dialog->RecordYear = year;
    dialog->RecordIndex = recordIndex;
    // The list may show a ledger of another folder: the record is corrected there.
    dialog->CorrectionLedger = loadedYear_.LedgerPath;
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();  // whether or not it freed itself on close
    refreshCalendar();
}

void MainWindow::EditNameList(NameField kind, Command command) {
    auto* editor = new NameListEditor(this);
    editor->setWindowIcon(TreeIcon(IconOf(command)));
    editor->Kind = kind;
    QPointer<NameListEditor> alive(editor);
    editor->exec();
    delete alive.data();
}

void MainWindow::editShopNames() { EditNameList(NameField::Shop, Command::EditShopNames); }
void MainWindow::editMachineNames() { EditNameList(NameField::Machine, Command::EditMachineNames); }
void MainWindow::editEventNames() { EditNameList(NameField::Event, Command::EditEventNames); }

void MainWindow::showYearList() {
    if (NeedYearList()) RaiseChild(yearListWindow);
}

void MainWindow::showYearStats() { ShowYearWindow(yearStatsWindow, Command::ShowYearStats, loadedYear_); }
void MainWindow::showMonthStats() { ShowYearWindow(monthStatsWindow, Command::ShowMonthStats, loadedYear_); }
void MainWindow::showWeekdayStats() { ShowYearWindow(weekdayStatsWindow, Command::ShowWeekdayStats, loadedYear_); }
void MainWindow::showShopStats() {
    ShowYearWindow(shopStatsWindow, Command::ShowShopStats, NameField::Shop, loadedYear_);
}
void MainWindow::showMachineStats() {
    ShowYearWindow(machineStatsWindow, Command::ShowMachineStats, NameField::Machine, loadedYear_);
}
void MainWindow::showEventStats() {
    ShowYearWindow(eventStatsWindow, Command::ShowEventStats, NameField::Event, loadedYear_);
}
void MainWindow::showRecommendation() {
    ShowYearWindow(recommendationWindow, Command::ShowRecommendation, loadedYear_);
}
void MainWindow::showBalanceSearch() { ShowYearWindow(balanceSearchWindow, Command::ShowBalanceSearch, loadedYear_); }
void MainWindow::showYearBars() { ShowYearWindow(yearBarsWindow, Command::ShowYearBars, loadedYear_); }
void MainWindow::showMonthBars() { ShowYearWindow(monthBarsWindow, Command::ShowMonthBars, loadedYear_); }

void MainWindow::showBalanceGraph() {
    const bool created = !balanceGraphWindow;
    if (!ShowYearWindow(balanceGraphWindow, Command::ShowBalanceGraph, loadedYear_) || !created) return;
    connect(balanceGraphWindow, &BalanceGraphWindow::coloursRequested, this, &MainWindow::showGraphColours);
}

void MainWindow::showTimeStats() {
    ShowYearWindow(timeStatsWindow, Command::ShowTimeStats, loadedYear_.Records);
}

void MainWindow::showCalendar() {
    const bool created = !calendarWindow;
    if (!ShowYearWindow(calendarWindow, Command::ShowCalendar, loadedYear_)) return;
    if (!created) {
        calendarWindow->reload();
        return;
    }
    connect(calendarWindow, &CalendarWindow::correctVisitRequested, this, &MainWindow::correctCalendarVisit);
    connect(calendarWindow, &CalendarWindow::newVisitRequested, this, &MainWindow::enterVisitOn);
}

void MainWindow::showLifetime() {
    const bool created = !lifetimeWindow;
    ShowChild(lifetimeWindow, IconOf(Command::ShowLifetime), ProgramFolder(), Sys().Graph);
    if (created) connect(lifetimeWindow, &LifetimeWindow::openYearRequested, this, &MainWindow::openLedger);
}

void MainWindow::correctCalendarVisit(int fileIndex) {
    correctRecord(YearOfLedger(loadedYear_.LedgerPath), fileIndex);
}

void MainWindow::enterVisitOn(int year, int month, int day) {
    auto* dialog = new EntryDialog(yearListWindow, this);
    dialog->setWindowIcon(TreeIcon(IconOf(Command::EnterResult)));
    dialog->RecordIndex = -1;
    clock_seam::LocalDate date = clock_seam::Today();
    date.Year = year;
    date.Month = month;
    date.Day = day;
    dialog->NewRecordDate = date;
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();
    refreshCalendar();
}

// A year chosen in the lifetime window replaces the year list's year: the open
// list (and the windows that read its year) close first, and the chosen year
// opens once that list is gone.
void MainWindow::openLedger(const QString& ledgerPath) {
    if (yearListWindow) {
        connect(yearListWindow, &QObject::destroyed, this, [this, ledgerPath] { openLedger(ledgerPath); },
                Qt::QueuedConnection);
        yearListWindow->CloseWindow();
        return;
    }
    openDialog_.fileName = ledgerPath;
    OpenYearList();
}

void MainWindow::refreshCalendar() {
    if (calendarWindow) calendarWindow->reload();
}

void MainWindow::showGraphColours() {
    const bool created = !graphColoursDialog;
    ShowChild(graphColoursDialog, IconOf(Command::ShowBalanceGraph));
    if (!created) return;
    connect(graphColoursDialog, &GraphColoursDialog::coloursChanged, this, &MainWindow::repaintBalanceGraph);
    // Centred on the screen, but never out of the child area's reach.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(graphColoursDialog->parentWidget())) {
        sub->adjustSize();
        const QWidget* area = mdiArea->viewport();
        const QPoint centre = area->mapFromGlobal(area->screen()->availableGeometry().center());
        sub->move(std::clamp(centre.x() - sub->width() / 2, 0, std::max(0, area->width() - sub->width())),
                  std::clamp(centre.y() - sub->height() / 2, 0, std::max(0, area->height() - sub->height())));
    }
}

void MainWindow::repaintBalanceGraph() {
    if (balanceGraphWindow) balanceGraphWindow->RepaintGraph();
}

void MainWindow::exportText() {
    if (!NeedYearList()) return;
    ChildWindow* w = ActiveChild();
    if (!w || w->TextFileName().isEmpty()) return;
    saveDialog_.fileName = w->TextFileName();
    saveDialog_.title = w->TextFileDialogTitle();
    FileDialogSpec spec = saveDialog_;
    if (!TheDialogs().SaveFile(this, spec)) return;
    saveDialog_.fileName = spec.fileName;
    w->WriteTextFile(PathBytes(spec.fileName));
}

void MainWindow::exportCsv() {
    if (!NeedYearList()) return;
    FileDialogSpec spec = csvDialog_;
    spec.title = QStringLiteral("CSV書き出し");
    spec.filter = kCsvFilter;
    spec.defaultExt = QStringLiteral("csv");
    spec.overwritePrompt = true;
    spec.mustExist = false;
    // "1999度成績.TLR" is written as "1999度成績.csv".
    spec.fileName = QFileInfo(PathText(loadedYear_.LedgerPath)).completeBaseName() + QStringLiteral(".csv");
    if (!TheDialogs().SaveFile(this, spec)) return;
    csvDialog_.initialDir = QFileInfo(spec.fileName).absolutePath();
    if (!csv::WriteLedgerCsv(PathBytes(spec.fileName), loadedYear_))
        ErrorMessage(this, QStringLiteral("「%1」に書き込めません").arg(spec.fileName),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
}

// Checked whole first and written only after a question: a refused row
// changes nothing, and the player sees what will be added before it is.
void MainWindow::importCsv() {
    FileDialogSpec spec = csvDialog_;
    spec.title = QStringLiteral("CSV読み込み");
    spec.filter = kCsvFilter;
    spec.defaultExt = QStringLiteral("csv");
    spec.mustExist = true;
    spec.overwritePrompt = false;
    spec.fileName.clear();
    if (!TheDialogs().OpenFile(this, spec)) return;
    csvDialog_.initialDir = QFileInfo(spec.fileName).absolutePath();
    const std::string csvPath = PathBytes(spec.fileName);

    csv::ImportReport report = csv::ImportVisitsFile(csvPath, ProgramFolder(), {.DryRun = true});
    if (report.Ok() && report.Added > 0) {
        const QString question = QStringLiteral("%1 件を追加します（重複: %2 件）。よろしいですか")
                                     .arg(report.Added)
                                     .arg(report.Duplicates);
        if (!AskYesNo(this, question, QStringLiteral("【CSV読み込み】"))) return;
        report = csv::ImportVisitsFile(csvPath, ProgramFolder(), {.DryRun = false});
        if (report.Written) {
            for (const csv::LedgerImport& ledger : report.Ledgers)
                if (ledger.Added > 0) reloadLedger(PathText(ProgramFolder() + ledger.LedgerFile));
            if (backupWindow) backupWindow->refreshList();
        }
    } else if (report.Ok()) {
        // Nothing to add: the check is the whole import.
        report.DryRun = false;
    }
    ShowChild(importReportWindow, IconOf(Command::ImportCsv));
    importReportWindow->ShowReport(spec.fileName, report);
}

void MainWindow::showBackups() {
    // The ledger of the year the year list shows, else this year's.
    const std::string ledger = yearListWindow && YearOfLedger(loadedYear_.LedgerPath) > 0
                                   ? loadedYear_.LedgerPath
                                   : ProgramFolder() + LedgerFileName(clock_seam::Today().Year);
    if (backupWindow) {
        if (backupWindow->LedgerPath() != ledger)
            backupWindow->SetLedger(ledger);
        else
            backupWindow->refreshList();
        RaiseChild(backupWindow);
        return;
    }
    ShowChild(backupWindow, IconOf(Command::ShowBackups), ProgramFolder(), ledger);
    connect(backupWindow, &BackupWindow::versionRestored, this, &MainWindow::reloadLedger);
}

void MainWindow::showSpins() {
    ShowYearWindow(spinsWindow, Command::ShowSpins, loadedYear_, ProgramFolder(), Sys().Graph);
}

void MainWindow::showBorderTable() {
    const bool created = !borderTableWindow;
    ShowChild(borderTableWindow, IconOf(Command::ShowBorderTable), loadedYear_, ProgramFolder());
    if (created)
        connect(borderTableWindow, &BorderTableWindow::tableSaved, this, [this] {
            if (spinsWindow) spinsWindow->refresh();
        });
}

void MainWindow::reloadLedger(const QString& path) {
    if (!yearListWindow || !SameFile(loadedYear_.LedgerPath, PathBytes(path))) return;
    yearListWindow->LoadYear(loadedYear_.LedgerPath);
    refreshCalendar();
}

void MainWindow::printActiveWindow() {
    ChildWindow* w = ActiveChild();
    if (!w) return;
    QPrinter printer;
    if (!TheDialogs().Print(this, printer)) return;
    w->PrintTo(printer);
}

void MainWindow::showOptions() {
    const bool created = !optionsDialog;
    ShowChild(optionsDialog, IconOf(Command::ShowOptions));
    if (created) connect(optionsDialog, &OptionsDialog::backupsRequested, this, &MainWindow::showBackups);
}

void MainWindow::showHelp() {
    ChildWindow* w = ActiveChild();
    int context = w && w->HelpContext() != 0 ? w->HelpContext() : 2;
    help::ShowTopic(this, QString::fromStdString(ProgramFolder()), context);
}

void MainWindow::showAbout() { ShowChild(aboutDialog, IconOf(Command::ShowAbout)); }

}  // namespace solbeck
