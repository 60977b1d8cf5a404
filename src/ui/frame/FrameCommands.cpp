// What each command of the navigation tree does. The frame itself (its
// controls, the tree, the settings, opening and closing) is MainWindow.cpp.
#include "ui/frame/MainWindow.h"

#include "core/platform/Paths.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitWorkbook.h"
#include "core/csv/VisitImport.h"
#include "core/platform/Clock.h"
#include "ui/document/ProgramContext.h"
#include "core/settings/Settings.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/ProgramFiles.h"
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

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QScreen>
#include <filesystem>

namespace solbeck {

namespace {

// A file the player named that is one the program keeps (a ledger, a name list,
// a settings file, the lock, a version) is refused with a message naming it.
bool RefusedAsKept(const ProgramContext& context, QWidget* parent, const std::string& path,
                   const std::string& ledgerPath) {
    const std::string& dataFolder = context.dataFolder();
    if (!IsKeptFile(path, dataFolder) && (ledgerPath.empty() || !IsKeptFile(path, FolderOf(ledgerPath))))
        return false;
    context.errorMessage(parent, QString::fromStdString(KeptFileMessage(path)), QStringLiteral("【ファイルＩ／Ｏエラー】"));
    return true;
}

const QString kCsvFilter = QStringLiteral("CSVファイル (*.csv)|*.csv|全てのﾌｧｲﾙ(*.*)|*.*");
const QString kWorkbookFilter = QStringLiteral("Excelブック (*.xlsx)|*.xlsx|全てのﾌｧｲﾙ(*.*)|*.*");
// What 「CSV読み込み」 reads: a CSV file or a workbook.
const QString kImportFilter = QStringLiteral(
    "CSVファイル・Excelブック (*.csv;*.xlsx)|*.csv;*.xlsx|CSVファイル (*.csv)|*.csv|Excelブック (*.xlsx)|*.xlsx|"
    "全てのﾌｧｲﾙ(*.*)|*.*");

// The save dialog of every CSV file the program writes.
FileDialogSpec CsvSaveSpec(const QString& title, const QString& fileName) {
    FileDialogSpec spec;
    spec.title = title;
    spec.filter = kCsvFilter;
    spec.defaultExt = QStringLiteral("csv");
    spec.overwritePrompt = true;
    spec.mustExist = false;
    spec.fileName = fileName;
    return spec;
}

}  // namespace

FileDialogSpec MainWindow::startingIn(FileDialogSpec spec) const {
    spec.initialDir = lastFolder_.isEmpty() ? PathText(context_.dataFolder()) : lastFolder_;
    return spec;
}

void MainWindow::rememberFolder(const QString& file) { lastFolder_ = QFileInfo(file).absolutePath(); }

void MainWindow::enterResult() {
    auto* dialog = new EntryDialog(context_, document_, this);
    dialog->setWindowIcon(TreeIcon(iconOf(Command::EnterResult)));
    dialog->RecordIndex = -1;
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();  // created anew for every use
}

void MainWindow::correctRecord(int year, int recordIndex) {
    auto* dialog = new EntryDialog(context_, document_, this);
    dialog->setWindowIcon(TreeIcon(iconOf(Command::EnterResult)));
    dialog->RecordYear = year;
    dialog->RecordIndex = recordIndex;
    // The list may show a ledger of another folder: the record is corrected there.
    dialog->CorrectionLedger = document_.ledgerPath();
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();  // whether or not it freed itself on close
}

void MainWindow::editNameList(NameField kind, Command command) {
    auto* editor = new NameListEditor(context_, this);
    editor->setWindowIcon(TreeIcon(iconOf(command)));
    editor->Kind = kind;
    QPointer<NameListEditor> alive(editor);
    editor->exec();
    delete alive.data();
}

void MainWindow::editShopNames() { editNameList(NameField::Shop, Command::EditShopNames); }
void MainWindow::editMachineNames() { editNameList(NameField::Machine, Command::EditMachineNames); }
void MainWindow::editEventNames() { editNameList(NameField::Event, Command::EditEventNames); }

void MainWindow::showYearList() {
    if (needYearList()) raiseChild(yearListWindow);
}

void MainWindow::showYearStats() { showYearWindow(yearStatsWindow, Command::ShowYearStats, context_, document_); }
void MainWindow::showMonthStats() { showYearWindow(monthStatsWindow, Command::ShowMonthStats, context_, document_); }
void MainWindow::showWeekdayStats() { showYearWindow(weekdayStatsWindow, Command::ShowWeekdayStats, context_, document_); }
void MainWindow::showShopStats() {
    showYearWindow(shopStatsWindow, Command::ShowShopStats, NameField::Shop, context_, document_);
}
void MainWindow::showMachineStats() {
    showYearWindow(machineStatsWindow, Command::ShowMachineStats, NameField::Machine, context_, document_);
}
void MainWindow::showEventStats() {
    showYearWindow(eventStatsWindow, Command::ShowEventStats, NameField::Event, context_, document_);
}
void MainWindow::showRecommendation() {
    showYearWindow(recommendationWindow, Command::ShowRecommendation, context_, document_);
}
void MainWindow::showBalanceSearch() { showYearWindow(balanceSearchWindow, Command::ShowBalanceSearch, context_, document_); }
void MainWindow::showYearBars() { showYearWindow(yearBarsWindow, Command::ShowYearBars, context_, document_); }
void MainWindow::showMonthBars() { showYearWindow(monthBarsWindow, Command::ShowMonthBars, context_, document_); }

void MainWindow::showBalanceGraph() {
    const bool created = !balanceGraphWindow;
    if (!showYearWindow(balanceGraphWindow, Command::ShowBalanceGraph, context_, document_) || !created) return;
    connect(balanceGraphWindow, &BalanceGraphWindow::coloursRequested, this, &MainWindow::showGraphColours);
}

void MainWindow::showTimeStats() {
    showYearWindow(timeStatsWindow, Command::ShowTimeStats, document_);
}

void MainWindow::showCalendar() {
    const bool created = !calendarWindow;
    if (!showYearWindow(calendarWindow, Command::ShowCalendar, context_, document_) || !created) return;
    connect(calendarWindow, &CalendarWindow::correctVisitRequested, this, &MainWindow::correctCalendarVisit);
    connect(calendarWindow, &CalendarWindow::newVisitRequested, this, &MainWindow::enterVisitOn);
    connect(calendarWindow, &CalendarWindow::yearRequested, this, &MainWindow::openYear);
}

// The calendar stepped over the year's end: the data folder's ledger of that
// year is loaded in the document, and the year list follows.
void MainWindow::openYear(int year) {
    const std::string ledger = context_.ledgerPath(year);
    if (!yearListWindow) {
        openDialog_.fileName = PathText(ledger);
        openYearList();
        return;
    }
    if (refusedAsLedger(ledger, false)) return;
    document_.open(ledger);
}

bool MainWindow::refusedAsLedger(const std::string& path, bool mustExist) {
    const std::string problem = LedgerOpenProblem(path, mustExist);
    if (problem.empty()) return false;
    context_.errorMessage(this, QString::fromStdString(problem), QStringLiteral("【ファイルＩ／Ｏエラー】"));
    return true;
}

void MainWindow::showLifetime() {
    const bool created = !lifetimeWindow;
    showChild(lifetimeWindow, iconOf(Command::ShowLifetime), context_);
    if (created) connect(lifetimeWindow, &LifetimeWindow::openYearRequested, this, &MainWindow::openLedger);
}

void MainWindow::correctCalendarVisit(int fileIndex) {
    correctRecord(document_.ledgerYear(), fileIndex);
}

void MainWindow::enterVisitOn(int year, int month, int day) {
    auto* dialog = new EntryDialog(context_, document_, this);
    dialog->setWindowIcon(TreeIcon(iconOf(Command::EnterResult)));
    dialog->RecordIndex = -1;
    clock_seam::LocalDate date = clock_seam::Today();
    date.Year = year;
    date.Month = month;
    date.Day = day;
    dialog->NewRecordDate = date;
    QPointer<EntryDialog> alive(dialog);
    dialog->exec();
    delete alive.data();
}

// A year chosen in the lifetime window replaces the year list's year: the open
// list (and the windows that read its year) close first, and the chosen year
// opens once that list is gone.
void MainWindow::openLedger(const QString& ledgerPath) {
    if (yearListWindow) {
        connect(yearListWindow, &QObject::destroyed, this, [this, ledgerPath] { openLedger(ledgerPath); },
                Qt::QueuedConnection);
        yearListWindow->closeWindow();
        return;
    }
    openDialog_.fileName = ledgerPath;
    openYearList();
}

void MainWindow::showGraphColours() {
    const bool created = !graphColoursDialog;
    showChild(graphColoursDialog, iconOf(Command::ShowBalanceGraph), context_);
    if (!created) return;
    // Centred on the screen, but never out of the child area's reach.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(graphColoursDialog->parentWidget())) {
        sub->adjustSize();
        const QWidget* area = mdiArea->viewport();
        const QPoint centre = area->mapFromGlobal(area->screen()->availableGeometry().center());
        sub->move(std::clamp(centre.x() - sub->width() / 2, 0, std::max(0, area->width() - sub->width())),
                  std::clamp(centre.y() - sub->height() / 2, 0, std::max(0, area->height() - sub->height())));
    }
}

void MainWindow::exportText() {
    if (!needYearList()) return;
    ChildWindow* w = activeChild();
    if (!w || w->textFileName().isEmpty()) return;
    // The new windows write CSV files: they are offered as such.
    const bool csvFile = w->textFileName().endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive);
    saveDialog_.fileName = w->textFileName();
    saveDialog_.title = w->textFileDialogTitle();
    FileDialogSpec spec = startingIn(csvFile ? CsvSaveSpec(saveDialog_.title, saveDialog_.fileName) : saveDialog_);
    if (!context_.dialogs().SaveFile(this, spec)) return;
    if (!csvFile) saveDialog_.fileName = spec.fileName;
    rememberFolder(spec.fileName);
    if (RefusedAsKept(context_, this, PathBytes(spec.fileName), document_.ledgerPath())) return;
    if (!w->writeTextFile(PathBytes(spec.fileName)))
        context_.errorMessage(this, QStringLiteral("「%1」に書き込めません").arg(spec.fileName),
                              QStringLiteral("【ファイルＩ／Ｏエラー】"));
}

void MainWindow::exportCsv() {
    if (!needYearList()) return;
    // "1999度成績.TLR" is written as "1999度成績.csv".
    FileDialogSpec spec = startingIn(CsvSaveSpec(
        QStringLiteral("CSV書き出し"),
        QFileInfo(PathText(document_.ledgerPath())).completeBaseName() + QStringLiteral(".csv")));
    if (!context_.dialogs().SaveFile(this, spec)) return;
    rememberFolder(spec.fileName);
    if (RefusedAsKept(context_, this, PathBytes(spec.fileName), document_.ledgerPath())) return;
    if (!csv::WriteLedgerCsv(PathBytes(spec.fileName), document_.year()))
        context_.errorMessage(this, QStringLiteral("「%1」に書き込めません").arg(spec.fileName),
                     QStringLiteral("【ファイルＩ／Ｏエラー】"));
}

// The same visits as a workbook of typed cells, for a player who edits the
// year in a spreadsheet: "1999度成績.TLR" is written as "1999度成績.xlsx".
void MainWindow::exportWorkbook() {
    if (!needYearList()) return;
    FileDialogSpec spec = CsvSaveSpec(
        QStringLiteral("Excelブック書き出し"),
        QFileInfo(PathText(document_.ledgerPath())).completeBaseName() + QStringLiteral(".xlsx"));
    spec.filter = kWorkbookFilter;
    spec.defaultExt = QStringLiteral("xlsx");
    spec = startingIn(spec);
    if (!context_.dialogs().SaveFile(this, spec)) return;
    rememberFolder(spec.fileName);
    if (RefusedAsKept(context_, this, PathBytes(spec.fileName), document_.ledgerPath())) return;
    if (!csv::WriteLedgerWorkbook(PathBytes(spec.fileName), document_.year()))
        context_.errorMessage(this, QStringLiteral("「%1」に書き込めません").arg(spec.fileName),
                              QStringLiteral("【ファイルＩ／Ｏエラー】"));
}

// Checked whole first and written only after a question: a refused row
// changes nothing, and the player sees what will be added before it is.
void MainWindow::importCsv() {
    FileDialogSpec spec = startingIn({});
    spec.title = QStringLiteral("CSV読み込み");
    spec.filter = kImportFilter;
    spec.defaultExt = QStringLiteral("csv");
    spec.mustExist = true;
    spec.overwritePrompt = false;
    spec.fileName.clear();
    if (!context_.dialogs().OpenFile(this, spec)) return;
    rememberFolder(spec.fileName);
    importCsvFile(spec.fileName);
}

namespace {

// The one local CSV file or workbook of a drop, or empty.
QString DroppedCsv(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    const QString file = url.isLocalFile() ? url.toLocalFile() : QString();
    return file.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
                   file.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)
               ? file
               : QString();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
    if (!DroppedCsv(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

// A CSV file dropped on the frame is read as 「CSV読み込み」 reads a chosen one.
void MainWindow::dropEvent(QDropEvent* e) {
    const QString file = DroppedCsv(e->mimeData());
    if (file.isEmpty()) return;
    e->acceptProposedAction();
    rememberFolder(file);
    importCsvFile(file);
}

void MainWindow::importCsvFile(const QString& fileName) {
    const std::string csvPath = PathBytes(fileName);

    csv::ImportReport report = csv::ImportVisitsFile(csvPath, context_.dataFolder(), {.DryRun = true});
    if (report.Ok() && (report.Added > 0 || report.Corrected > 0)) {
        // The question lists the corrections; the player's yes allows them.
        const QString question = QString::fromStdString(csv::ImportQuestion(report));
        if (!context_.askYesNo(this, question, QStringLiteral("【CSV読み込み】"))) {
            // A declined correction still shows the whole list it would have made.
            if (report.Corrected == 0) return;
        } else {
            report = csv::ImportVisitsFile(csvPath, context_.dataFolder(), {.DryRun = false, .Correct = true});
            if (report.Written) {
                for (const csv::LedgerImport& ledger : report.Ledgers)
                    if (ledger.Added + ledger.Corrected + ledger.MovedIn + ledger.MovedOut > 0)
                        document_.ledgerWritten(context_.inDataFolder(ledger.LedgerFile), YearChange::Imported);
                watcher_.checkNow();  // the lifetime window follows
                if (backupWindow) backupWindow->refreshList();
            }
        }
    } else if (report.Ok()) {
        // Nothing to add: the check is the whole import.
        report.DryRun = false;
    }
    showChild(importReportWindow, iconOf(Command::ImportCsv));
    importReportWindow->showReport(fileName, report);
}

void MainWindow::showBackups() {
    // The ledger of the year the year list shows, else this year's.
    const std::string ledger = document_.isOpen() && document_.ledgerYear() > 0
                                   ? document_.ledgerPath()
                                   : context_.ledgerPath(clock_seam::Today().Year);
    if (backupWindow) {
        if (backupWindow->ledgerPath() != ledger)
            backupWindow->setLedger(ledger);
        else
            backupWindow->refreshList();
        raiseChild(backupWindow);
        return;
    }
    showChild(backupWindow, iconOf(Command::ShowBackups), context_, ledger);
    connect(backupWindow, &BackupWindow::versionRestored, this, &MainWindow::versionRestored);
}

void MainWindow::versionRestored(const QString& path) {
    const std::string file = PathBytes(path);
    document_.ledgerWritten(file, YearChange::Restored);
    for (NameField kind : {NameField::Shop, NameField::Machine, NameField::Event})
        if (file == context_.nameListPath(kind)) context_.announceNameList(kind);
    if (file == context_.inDataFolder(kBorderTableFile)) context_.announceBorderTable();
    watcher_.checkNow();  // the lifetime window follows
}

void MainWindow::followFolder() {
    // The program's own writes were followed already; this catches the rest.
    document_.checkOnDisk();
    if (lifetimeWindow) lifetimeWindow->refresh();
    if (backupWindow) backupWindow->refreshList();
}

void MainWindow::showSpins() {
    const bool created = !spinsWindow;
    if (!showYearWindow(spinsWindow, Command::ShowSpins, context_, document_) || !created) return;
    connect(spinsWindow, &SpinsWindow::bordersRequested, this, [this] {
        showBorderTable();
        if (borderTableWindow) borderTableWindow->showWantingBorder();
    });
}

void MainWindow::showBorderTable() { showChild(borderTableWindow, iconOf(Command::ShowBorderTable), context_, document_); }

void MainWindow::printActiveWindow() {
    ChildWindow* w = activeChild();
    if (!w) return;
    QPrinter printer;
    if (!context_.dialogs().Print(this, printer)) return;
    const QString file = printer.outputFileName();
    if (file.isEmpty()) {
        w->printTo(printer);
        return;
    }
    // Printing to a file: never onto a file the program keeps, and never
    // emptied in place; the pages go to a private temporary first.
    const std::string path = PathBytes(file);
    if (RefusedAsKept(context_, this, path, document_.ledgerPath())) return;
    QTemporaryDir pages;
    const QString temp = pages.filePath(QStringLiteral("pages"));
    printer.setOutputFileName(temp);
    w->printTo(printer);
    QFile printed(temp);
    UserFileWrite written;
    if (pages.isValid() && printed.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = printed.readAll();
        written = WriteUserFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                context_.dataFolder());
    } else {
        written.Message = "「" + path + "」に書き込めません";
    }
    if (!written.Ok)
        context_.errorMessage(this, QString::fromStdString(written.Message), QStringLiteral("【ファイルＩ／Ｏエラー】"));
}

void MainWindow::showOptions() {
    const bool created = !optionsDialog;
    showChild(optionsDialog, iconOf(Command::ShowOptions), context_);
    if (created) connect(optionsDialog, &OptionsDialog::backupsRequested, this, &MainWindow::showBackups);
}

void MainWindow::showHelp() {
    ChildWindow* w = activeChild();
    int context = w && w->helpContext() != 0 ? w->helpContext() : 2;
    context_.showHelp(this, context);
}

void MainWindow::showAbout() { showChild(aboutDialog, iconOf(Command::ShowAbout)); }

void MainWindow::openLedgerFile(const QString& path) {
    // Asked by another copy: only a ledger that exists and can be read.
    if (!refusedAsLedger(PathBytes(path), true)) openLedger(path);
    if (isMinimized()) setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

}  // namespace solbeck
