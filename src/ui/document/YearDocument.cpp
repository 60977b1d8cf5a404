/*
 * Keeps the one loaded year and routes every change of its ledger through a reload that emits
 * changed(). open() and reload() both go through read(), which takes the file's stamp before
 * reading; checkOnDisk() compares that stamp with the file's current one. The doors write through
 * the store or the change history first. They reload only when the write is Done and touches this
 * ledger. close() clears the records, path and stamp, and open_ gates every later call.
 */
#include "ui/document/YearDocument.h"

#include "core/entry/EntryRules.h"
#include "core/platform/Paths.h"
#include "core/storage/ProgramFiles.h"
#include "ui/document/ProgramContext.h"
#include "ui/platform/QtText.h"

#include <filesystem>

namespace solbeck {

YearDocument::YearDocument(ProgramContext& context, QObject* parent) : QObject(parent), context_(context) {}

YearDocument::~YearDocument() = default;

// The year comes from the ledger's file name, not from its records; a closed document answers 0.
int YearDocument::ledgerYear() const { return open_ ? YearOfLedger(year_.LedgerPath) : 0; }

QString YearDocument::caption() const {
    // The first four characters of the ledger's file name give the year part: 2026度成績.TLR gives
    // 2026年度一覧表.
    return PathText(FileNameOf(year_.LedgerPath)).left(4) + QStringLiteral("年度一覧表");
}

bool YearDocument::isLedger(const std::string& path) const {
    if (!open_) return false;
    if (path == year_.LedgerPath) return true;
    // The non-throwing form of equivalent is used: a missing file or any other error counts as not
    // this ledger instead of throwing.
    std::error_code error;
    return std::filesystem::equivalent(path, year_.LedgerPath, error) && !error;
}

int YearDocument::read(const std::string& path) {
    // The stamp first: a write that lands while the file is read shows up as a
    // difference at the next check, never as a change that is missed.
    stamp_ = StampOf(path);
    ReadYear(year_, context_.store(), path);
    return year_.Count();
}

int YearDocument::open(const std::string& path) {
    open_ = true;
    // open_ is set before the read so that the Opened signal already finds the document open.
    read(path);
    emit changed(YearChange::Opened);
    return year_.Count();
}

int YearDocument::reload(YearChange why) {
    if (!open_) return 0;
    read(year_.LedgerPath);
    emit changed(why);
    return year_.Count();
}

void YearDocument::close() {
    if (!open_) return;
    open_ = false;
    // The sort directions are left as they are: they outlive a close just as they outlive a
    // reload.
    year_.Records.clear();
    year_.LedgerPath.clear();
    stamp_ = {};
    emit changed(YearChange::Closed);
}

void YearDocument::sortByColumn(int column) {
    // A column outside 0 to kListColumns - 1, or a click while no year is loaded, is ignored and
    // sends no signal.
    if (!open_ || column < 0 || column >= kListColumns) return;
    SortByColumn(year_, column, directions_);
    emit changed(YearChange::Sorted);
}

bool YearDocument::appendVisit(int year, const ResultRecord& record) {
    const bool written = context_.store().AppendRecord(context_.ledgerPath(year), record);
    // The year list follows an entry of the year its caption names, whichever
    // folder its ledger is in.
    if (written && open_ && entry::ShouldReloadYearList(year, Bytes(caption()))) reload(YearChange::Appended);
    // The result reports the write alone: it is true even when the loaded year was not read again.
    return written;
}

backup::ChangeOutcome YearDocument::correctVisit(const std::string& ledger, int index, const ResultRecord& shown,
                                                 const ResultRecord& record) {
    backup::ChangeOutcome outcome =
        backup::CorrectVisit(context_.store(), context_.history(), ledger, index, shown, record);
    // A correction of a ledger other than the loaded one is written but reloads and emits nothing.
    if (outcome.Change == LedgerChange::Done && isLedger(ledger)) reload(YearChange::Corrected);
    return outcome;
}

backup::ChangeOutcome YearDocument::deleteVisit(int fileIndex, const ResultRecord& shown) {
    backup::ChangeOutcome outcome;
    // With no ledger loaded there is nothing to delete from, so the outcome is Failed without
    // touching the store.
    if (!open_) {
        outcome.Change = LedgerChange::Failed;
        return outcome;
    }
    outcome = backup::DeleteVisit(context_.store(), context_.history(), year_.LedgerPath, fileIndex, shown);
    if (outcome.Change == LedgerChange::Done) reload(YearChange::Deleted);
    return outcome;
}

const backup::LedgerStep* YearDocument::lastChange() const {
    // The history is looked up by the loaded ledger's path, so changes to other ledgers are never
    // offered here.
    return open_ ? context_.history().Last(year_.LedgerPath) : nullptr;
}

backup::UndoOutcome YearDocument::undoLastChange() {
    if (!open_) return {};
    backup::UndoOutcome outcome = context_.history().UndoLast(year_.LedgerPath);
    // Only a Done undo reloads; any other status leaves the loaded year and its signal alone.
    if (outcome.Status == backup::UndoStatus::Done) reload(YearChange::Undone);
    return outcome;
}

void YearDocument::ledgerWritten(const std::string& path, YearChange why) {
    if (isLedger(path)) reload(why);
}

bool YearDocument::checkOnDisk() {
    // Any difference from the stamp taken at the last read reloads once and answers true; with no
    // ledger loaded the answer is false.
    if (!open_ || StampOf(year_.LedgerPath) == stamp_) return false;
    reload(YearChange::ChangedOutside);
    return true;
}

}  // namespace solbeck
