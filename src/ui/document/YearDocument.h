#pragma once
// The year document: the one loaded year of the program (a ledger's records,
// its path, the sort order and directions) and the only way to change it.
// Every door that changes the ledger (an entry, a correction, a deletion, an
// undo, a restore, an import, another program writing the file) goes through
// here, and each emits changed() once; every window over the year redraws
// from it on that signal.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "core/backup/ChangeHistory.h"
#include "core/storage/FileStamp.h"
#include "core/year/LoadedYear.h"
#include "core/year/YearList.h"

namespace solbeck {

class ProgramContext;

// What happened to the loaded year.
enum class YearChange {
    Opened,          // a ledger was read for the year list
    Reloaded,        // read again on request
    Sorted,          // same records, another order
    Appended,        // a visit entered in the entry window
    Corrected,       // a visit corrected
    Deleted,         // a visit deleted
    Undone,          // a deletion or correction taken back
    Restored,        // a kept version put back
    Imported,        // visits read from a CSV file
    ChangedOutside,  // another program wrote or removed the ledger
    Closed,          // the year list closed: no year is loaded
};

class YearDocument : public QObject {
    Q_OBJECT
public:
    explicit YearDocument(ProgramContext& context, QObject* parent = nullptr);
    ~YearDocument() override;

    const LoadedYear& year() const { return year_; }
    const std::vector<ResultRecord>& records() const { return year_.Records; }
    int count() const { return year_.Count(); }
    const std::string& ledgerPath() const { return year_.LedgerPath; }
    bool isOpen() const { return open_; }
    // Whether the ledger file was there at the last read.
    bool ledgerExists() const { return stamp_.Exists; }
    // The year the ledger's file name starts with ("2026度成績.TLR": 2026), 0 when none.
    int ledgerYear() const;
    // "2026年度一覧表": the year list's caption, from the ledger's file name.
    QString caption() const;
    // Whether path names this document's ledger (also through another spelling or a link).
    bool isLedger(const std::string& path) const;

    // Reads the ledger at path as the loaded year, in file order.
    int open(const std::string& path);
    // Reads the ledger again, in file order; the sort directions stay.
    int reload(YearChange why = YearChange::Reloaded);
    // Lets the year go.
    void close();
    // One click on a column heading of the year list.
    void sortByColumn(int column);

    // ---- the doors --------------------------------------------------------

    // Appends a new visit to the data folder's ledger of year; the year is
    // read again when the year list shows that year. False when the write failed.
    bool appendVisit(int year, const ResultRecord& record);
    // Corrects the visit at index of ledger (the year list's ledger, or another
    // one), keeping a version first.
    backup::ChangeOutcome correctVisit(const std::string& ledger, int index, const ResultRecord& shown,
                                       const ResultRecord& record);
    // Deletes the visit at fileIndex of this ledger, keeping a version first.
    backup::ChangeOutcome deleteVisit(int fileIndex, const ResultRecord& shown);
    // The change of this run that undo would take back for this ledger, or null.
    const backup::LedgerStep* lastChange() const;
    backup::UndoOutcome undoLastChange();
    // A ledger file was rewritten by another door of this program (a restore,
    // an import): read again when it is this one.
    void ledgerWritten(const std::string& path, YearChange why);
    // Reads the ledger again when its file is not the one read last (another
    // program wrote, replaced or removed it). True when it was read again.
    bool checkOnDisk();

signals:
    void changed(YearChange what);

private:
    int read(const std::string& path);

    ProgramContext& context_;
    LoadedYear year_;
    SortDirections directions_;
    FileStamp stamp_;
    bool open_ = false;
};

// Runs redraw after every change of document (not when it closes: the
// windows over the year close with it), for as long as receiver lives.
template <class Redraw>
void FollowYear(const YearDocument& document, QObject* receiver, Redraw redraw) {
    QObject::connect(&document, &YearDocument::changed, receiver, [redraw](YearChange what) {
        if (what != YearChange::Closed) redraw();
    });
}

}  // namespace solbeck
