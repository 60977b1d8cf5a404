// A writer of ledgers for the kill test (scripts/kill-writer.sh), and the
// check that follows each kill.
//
//   ledger-crash-writer write FOLDER SEED
//     appends, corrects and deletes records of two ledgers in FOLDER at
//     random, deletes a record and undoes it (X), restores a version of a
//     ledger just kept (S) and imports one new visit into each ledger at once
//     (I), until killed. Before each operation it writes a line
//     "B <kind> <year> <index> <number>" to standard output, after it
//     "D <1 or 0>" (success); the lines go straight to the file, unbuffered.
//   ledger-crash-writer check FOLDER BEFORE LOG
//     replays LOG on the ledgers as they were in the folder BEFORE and says
//     whether the ledgers of FOLDER are what the reported operations made of
//     them (the one operation cut short by the kill may or may not have
//     happened): every ledger a whole number of records, every earlier record
//     intact; an import is in both ledgers or in neither. Then does what the
//     program does at start (removes what the kill left, finishes or undoes a
//     cut-off import) and counts what is still there that is neither a ledger
//     nor a whole version. Prints one line of figures. Exit status 0 when all
//     is well.
//   ledger-crash-writer import FOLDER SEED
//     imports five new visits into each of two years at once, again and
//     again until killed, logging as write does.
//   ledger-crash-writer enter FOLDER FIRST COUNT unaware|program
//     after such a kill and before the next start: appends COUNT visits
//     numbered from FIRST to each year, by a writer that knows nothing of
//     journals (an earlier build) or as the program does; prints their numbers.
//   ledger-crash-writer check-import FOLDER BEFORE LOG ENTERED
//     does what the program does at start, then says whether every visit of
//     BEFORE, of every import LOG reports done and of ENTERED is there once
//     (the import cut off by the kill: in both years or in neither), and
//     whether anything is left. Prints one line of figures.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <dirent.h>

#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/storage/DataStore.h"
#include "core/storage/JointWrite.h"

using namespace solbeck;

namespace {

constexpr int kYears[] = {2025, 2026};

// The record written for operation number n: told apart by its shop's name.
ResultRecord Numbered(int year, long n) {
    ResultRecord r = EmptyRecord();
    r.Year = static_cast<std::uint16_t>(year);
    r.Month = static_cast<std::uint16_t>(1 + n % 12);
    r.Day = static_cast<std::uint16_t>(1 + n % 28);
    SetFieldText(r.ShopName, "shop " + std::to_string(n));
    SetFieldText(r.MachineName, "machine");
    // Within what the entry form (and so the import) takes; the shop's name
    // tells the records apart.
    r.Investment = static_cast<std::int32_t>(n % 1000000);
    r.Exchange = static_cast<std::int32_t>(n % 3000000);
    r.Balance = r.Exchange - r.Investment;
    r.Evaluation = -1;
    return r;
}

void Say(const std::string& line) {
    const std::string text = line + "\n";
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(1, text.data() + done, text.size() - done);
        if (n <= 0) std::_Exit(3);
        done += static_cast<std::size_t>(n);
    }
}

std::string Ledger(const std::string& folder, int year) { return folder + LedgerFileName(year); }

int Write(const std::string& folder, long seed) {
    DataStore store(folder);
    backup::ChangeHistory history;
    std::mt19937_64 random(static_cast<std::uint64_t>(seed));
    for (long n = seed * 1000000;; ++n) {
        const int year = kYears[random() % 2];
        const std::string path = Ledger(folder, year);
        std::vector<ResultRecord> records;
        store.ReadLedger(path, records);
        const unsigned pick = random() % 16;
        const bool full = records.size() > 1500;
        if (pick >= 10) {
            const unsigned what = pick % 3;
            if (what == 0 && !records.empty()) {
                // A deletion and its undo: the ledger as it was, or (cut off
                // between them) without that record.
                const int index = static_cast<int>(random() % records.size());
                Say("B X " + std::to_string(year) + " " + std::to_string(index) + " " + std::to_string(n));
                const bool ok = backup::DeleteVisit(store, history, path, index, records[static_cast<std::size_t>(index)])
                                        .Change == LedgerChange::Done &&
                                history.UndoLast(path).Status == backup::UndoStatus::Done;
                Say(std::string("D ") + (ok ? "1" : "0"));
            } else if (what == 1 && !records.empty()) {
                // A restore of the version just kept: the ledger as it was.
                Say("B S " + std::to_string(year) + " -1 " + std::to_string(n));
                const backup::Result kept = backup::KeepVersion(folder, LedgerFileName(year));
                const bool ok = kept.Ok && !kept.Version.empty() &&
                                backup::RestoreVersion(folder, LedgerFileName(year), kept.Version).Ok;
                Say(std::string("D ") + (ok ? "1" : "0"));
            } else {
                // One new visit for each year in one import: both or neither.
                Say("B I 0 -1 " + std::to_string(n));
                std::vector<ResultRecord> visits;
                for (int y : kYears) visits.push_back(Numbered(y, n));
                const csv::ImportReport report = csv::ImportVisits(csv::VisitsCsv(visits), folder, {});
                const bool ok = report.Ok() && report.Added == 2;
                if (!ok) std::fputs(csv::ReportText(report).c_str(), stderr);
                Say(std::string("D ") + (ok ? "1" : "0"));
            }
            continue;
        }
        if (records.empty() || (pick < 6 && !full)) {
            Say("B A " + std::to_string(year) + " -1 " + std::to_string(n));
            Say(std::string("D ") + (store.AppendRecord(path, Numbered(year, n)) ? "1" : "0"));
            continue;
        }
        const int index = static_cast<int>(random() % records.size());
        const ResultRecord& shown = records[static_cast<std::size_t>(index)];
        if (pick < 8 && !full) {
            Say("B R " + std::to_string(year) + " " + std::to_string(index) + " " + std::to_string(n));
            Say(std::string("D ") +
                (store.ReplaceRecord(path, index, shown, Numbered(year, n)) == LedgerChange::Done ? "1" : "0"));
        } else {
            Say("B D " + std::to_string(year) + " " + std::to_string(index) + " " + std::to_string(n));
            Say(std::string("D ") + (store.DeleteRecord(path, index, shown) == LedgerChange::Done ? "1" : "0"));
        }
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string RecordBytes(const ResultRecord& r) { return std::string(reinterpret_cast<const char*>(&r), sizeof r); }

struct Op {
    char kind = 0;
    int year = 0, index = 0;
    long number = 0;
};

// Applies op to the records of its year (as bytes, one string per record).
void Apply(std::map<int, std::vector<std::string>>& ledgers, const Op& op) {
    std::vector<std::string>& v = ledgers[op.year];
    const std::size_t i = static_cast<std::size_t>(op.index);
    if (op.kind == 'I')
        for (int year : kYears) ledgers[year].push_back(RecordBytes(Numbered(year, op.number)));
    if (op.kind == 'A') v.push_back(RecordBytes(Numbered(op.year, op.number)));
    if (op.kind == 'R' && i < v.size()) v[i] = RecordBytes(Numbered(op.year, op.number));
    if (op.kind == 'D' && i < v.size()) v.erase(v.begin() + static_cast<long>(i));
}

std::vector<std::string> Split(const std::string& bytes) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) out.push_back(bytes.substr(at, kRecordSize));
    return out;
}

int Check(const std::string& folder, const std::string& before, const std::string& log) {
    std::map<int, std::vector<std::string>> expected;
    for (int year : kYears) expected[year] = Split(ReadFile(Ledger(before, year)));
    std::istringstream lines(ReadFile(log));
    std::string line;
    Op pending;
    bool inFlight = false;
    long done = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "B") {
            in >> pending.kind >> pending.year >> pending.index >> pending.number;
            inFlight = true;
        } else if (tag == "D" && inFlight) {
            int ok = 0;
            in >> ok;
            if (ok != 1) {
                std::printf("FAIL: an operation reported failure: %s\n", line.c_str());
                return 1;
            }
            if (pending.kind != 'X' && pending.kind != 'S') Apply(expected, pending);
            inFlight = false;
            ++done;
        }
    }
    // The next start first: an import cut off after it was decided is
    // finished then, one cut off before is undone.
    const int leftovers = RemoveStaleTemporaries(folder);
    bool whole = true, intact = true, cutShort = false;
    int yearsBefore = 0, yearsAfter = 0;
    std::size_t records = 0;
    // A deletion undone is no change; cut off between the two, it is a deletion.
    Op alternative = pending;
    if (pending.kind == 'X') alternative.kind = 'D';
    std::map<int, std::vector<std::string>> after = expected;
    if (inFlight && pending.kind != 'S') Apply(after, alternative);
    for (int year : kYears) {
        const std::string bytes = ReadFile(Ledger(folder, year));
        whole = whole && bytes.size() % kRecordSize == 0;
        const std::vector<std::string> found = Split(bytes);
        records += found.size();
        const bool before = found == expected[year];
        const bool withPending = inFlight && found == after[year];
        yearsBefore += before;
        yearsAfter += withPending;
        if (withPending && !before) cutShort = true;
        if (!before && !withPending) {
            intact = false;
            std::printf("FAIL: ledger %d holds %zu records, %zu expected\n", year, found.size(), expected[year].size());
        }
    }
    // An import is in both ledgers or in neither.
    if (inFlight && pending.kind == 'I' && yearsBefore != 2 && yearsAfter != 2) {
        intact = false;
        std::printf("FAIL: a cut-off import is in one ledger only\n");
    }
    // What is still there after the start that is neither a ledger, nor a
    // version, nor the versions' counter.
    int left = 0;
    const auto count = [&](const std::string& dir, bool versions) {
        DIR* d = ::opendir(dir.c_str());
        if (!d) return;
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || (!versions && name == backup::kBackupFolderName)) continue;
            bool known = !versions && IsLedgerFileName(name);
            if (versions) {
                if (name == ".sequence") known = true;
                for (int year : kYears)
                    for (const backup::VersionInfo& v : backup::ListVersions(folder, LedgerFileName(year)))
                        if (v.FileName == name) known = true;
            }
            if (!known) {
                ++left;
                std::printf("LEFT: %s%s\n", dir.c_str(), name.c_str());
            }
        }
        ::closedir(d);
    };
    count(folder, false);
    count(backup::BackupFolder(folder), true);
    std::printf("%s operations=%ld records=%zu in-flight=%s leftovers-removed=%d left-after-start=%d\n",
                whole && intact && left == 0 ? "OK" : "FAIL", done, records,
                !inFlight ? "none" : cutShort ? "happened" : "not-happened", leftovers, left);
    if (!whole) std::printf("FAIL: a ledger is not a whole number of records\n");
    return whole && intact && left == 0 ? 0 : 1;
}

constexpr int kPerImport = 5;

// The visits of import number n: kPerImport to each year.
std::vector<ResultRecord> ImportOf(long n) {
    std::vector<ResultRecord> visits;
    for (int year : kYears)
        for (int k = 0; k < kPerImport; ++k) visits.push_back(Numbered(year, n * kPerImport + k));
    return visits;
}

int Import(const std::string& folder, long seed) {
    for (long n = seed * 1000000;; ++n) {
        Say("B I 0 -1 " + std::to_string(n));
        const csv::ImportReport report = csv::ImportVisits(csv::VisitsCsv(ImportOf(n)), folder, {});
        const bool ok = report.Ok() && report.Added == kPerImport * 2;
        if (!ok) std::fputs(csv::ReportText(report).c_str(), stderr);
        Say(std::string("D ") + (ok ? "1" : "0"));
    }
}

int Enter(const std::string& folder, long first, long count, bool aware) {
    DataStore store(aware ? folder : std::string());
    for (long n = first; n < first + count; ++n)
        for (int year : kYears) {
            if (!store.AppendRecord(Ledger(folder, year), Numbered(year, n))) return 1;
            Say(std::to_string(year) + " " + std::to_string(n));
        }
    return 0;
}

int CheckImport(const std::string& folder, const std::string& before, const std::string& log,
                const std::string& entered) {
    std::map<int, std::vector<std::string>> expected;  // every visit that must be there once
    for (int year : kYears) expected[year] = Split(ReadFile(Ledger(before, year)));
    std::istringstream lines(ReadFile(log));
    std::string line;
    long pending = -1;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        if (tag == "B") {
            char kind = 0;
            int year = 0, index = 0;
            in >> kind >> year >> index >> pending;
        } else if (tag == "D" && pending >= 0) {
            int ok = 0;
            in >> ok;
            if (ok != 1) {
                std::printf("FAIL: an import reported failure\n");
                return 1;
            }
            for (const ResultRecord& r : ImportOf(pending)) expected[r.Year].push_back(RecordBytes(r));
            pending = -1;
        }
    }
    std::istringstream enteredLines(ReadFile(entered));
    for (int year = 0; std::getline(enteredLines, line);) {
        long n = 0;
        std::istringstream in(line);
        if (in >> year >> n) expected[year].push_back(RecordBytes(Numbered(year, n)));
    }
    // Was a cut-off import decided (its journal says commit)?
    bool committed = false;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (IsJointJournalName(e->d_name)) committed = committed || ReadFile(folder + e->d_name).rfind("commit", 0) == 0;
        ::closedir(d);
    }
    const int leftovers = RemoveStaleTemporaries(folder);
    long lost = 0, doubled = 0;
    int withPending = 0;
    for (int year : kYears) {
        std::map<std::string, int> held;
        const std::string bytes = ReadFile(Ledger(folder, year));
        if (bytes.size() % kRecordSize != 0) ++lost;
        for (const std::string& r : Split(bytes)) ++held[r];
        for (const std::string& r : expected[year])
            if (held[r]-- <= 0) ++lost;
        if (pending >= 0) {
            int found = 0;
            for (const ResultRecord& r : ImportOf(pending))
                if (r.Year == year && held[RecordBytes(r)]-- > 0) ++found;
            if (found == kPerImport) ++withPending;
            else if (found != 0) ++lost;  // part of an import
        }
        for (const auto& [record, count] : held) doubled += count > 0 ? count : 0;
    }
    if (withPending != 0 && withPending != 2) {
        ++lost;
        std::printf("FAIL: a cut-off import is in one ledger only\n");
    }
    int left = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || name == backup::kBackupFolderName || IsLedgerFileName(name)) continue;
            ++left;
            std::printf("LEFT: %s\n", name.c_str());
        }
        ::closedir(d);
    }
    const bool ok = lost == 0 && doubled == 0 && left == 0;
    std::printf("%s lost=%ld doubled=%ld committed=%d in-flight=%s leftovers-removed=%d left-after-start=%d\n",
                ok ? "OK" : "FAIL", lost, doubled, committed ? 1 : 0,
                pending < 0 ? "none" : withPending == 2 ? "happened" : "not-happened", leftovers, left);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "import") == 0) return Import(std::string(argv[2]) + "/", std::atol(argv[3]));
    if (argc == 6 && std::strcmp(argv[1], "enter") == 0)
        return Enter(std::string(argv[2]) + "/", std::atol(argv[3]), std::atol(argv[4]),
                     std::strcmp(argv[5], "program") == 0);
    if (argc == 6 && std::strcmp(argv[1], "check-import") == 0)
        return CheckImport(std::string(argv[2]) + "/", std::string(argv[3]) + "/", argv[4], argv[5]);
    if (argc == 4 && std::strcmp(argv[1], "write") == 0) return Write(std::string(argv[2]) + "/", std::atol(argv[3]));
    if (argc == 5 && std::strcmp(argv[1], "check") == 0)
        return Check(std::string(argv[2]) + "/", std::string(argv[3]) + "/", argv[4]);
    std::fprintf(stderr,
                 "usage: ledger-crash-writer write FOLDER SEED | check FOLDER BEFORE LOG | import FOLDER SEED |\n"
                 "       enter FOLDER FIRST COUNT unaware|program | check-import FOLDER BEFORE LOG ENTERED\n");
    return 2;
}
