// Finishing a joint write cut off by a kill: the ledgers changed since keep
// what was entered in between, nothing outside the data folder is touched,
// and a start never disturbs a write that is still running.
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/platform/FixedHash.h"
#include "core/platform/Paths.h"
#include "core/storage/DataStore.h"
#include "core/storage/JointWrite.h"
#include "core/storage/LedgerMerge.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/CutOffImport.h"
#include "core/storage/ScriptedFileCalls.h"
#include "support/RecordBytes.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

constexpr int kYears[] = {2025, 2026};

std::string Bytes(const std::vector<ResultRecord>& records) {
    std::string bytes;
    for (const ResultRecord& r : records) bytes += RecordBytes(r);
    return bytes;
}

std::vector<ResultRecord> Visits(int year, int first, int count, const std::string& shop) {
    std::vector<ResultRecord> out;
    for (int i = first; i < first + count; ++i) out.push_back(MakeRecord(year, 1 + i % 12, 1 + i % 28, shop, "M", 1000 * i, 10));
    return out;
}

// How many times each record's bytes are in the ledger.
std::map<std::string, int> Counted(const std::string& bytes) {
    std::map<std::string, int> counts;
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) ++counts[bytes.substr(at, kRecordSize)];
    return counts;
}

// Whether every record of wanted is in the ledger at path (as often).
bool HoldsAll(const std::string& path, const std::vector<ResultRecord>& wanted) {
    std::map<std::string, int> held = Counted(std::filesystem::exists(path) ? ReadAll(path) : std::string());
    for (const ResultRecord& r : wanted)
        if (held[RecordBytes(r)]-- <= 0) return false;
    return true;
}

std::vector<std::string> JournalsIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (IsJointJournalName(e.path().filename().string())) names.push_back(e.path().filename().string());
    return names;
}

}  // namespace

// An import of two years killed between its two renames, then visits entered
// before the next start, by each kind of writer: every visit is kept, and the
// ledger as it was just before the import's rows were applied stays as a
// version.
TEST(CutOffImport, VisitsEnteredInBetweenAreKept) {
    enum class Between { UnawareWriter, Program, ImportAgain };
    for (const Between between : {Between::UnawareWriter, Between::Program, Between::ImportAgain}) {
        SCOPED_TRACE(static_cast<int>(between));
        TempFolder dir;
        std::map<int, std::vector<ResultRecord>> wanted;
        std::vector<ResultRecord> imported;
        for (int year : kYears) {
            wanted[year] = Visits(year, 0, 3, "old");
            WriteLedger(dir.File(LedgerFileName(year)), wanted[year]);
            for (const ResultRecord& r : Visits(year, 10, 2, "imported")) imported.push_back(r);
        }
        ImportKilledAtRename(dir.Path(), csv::VisitsCsv(imported), 1);
        ASSERT_EQ(JournalsIn(dir.Path()).size(), 1u);
        for (const ResultRecord& r : imported) wanted[r.Year].push_back(r);

        std::map<int, std::string> beforeStart;
        std::vector<ResultRecord> later;
        for (int year : kYears)
            for (const ResultRecord& r : Visits(year, 20, 2, "entered")) later.push_back(r);
        switch (between) {
            case Between::UnawareWriter: {
                // A writer that knows nothing of journals (an earlier build).
                DataStore unaware("");
                for (const ResultRecord& r : later) ASSERT_TRUE(unaware.AppendRecord(dir.File(LedgerFileName(r.Year)), r));
                break;
            }
            case Between::Program: {
                DataStore store(dir.Path());
                for (const ResultRecord& r : later) ASSERT_TRUE(store.AppendRecord(dir.File(LedgerFileName(r.Year)), r));
                break;
            }
            case Between::ImportAgain:
                ASSERT_TRUE(csv::ImportVisits(csv::VisitsCsv(later), dir.Path(), {}).Ok());
                break;
        }
        for (const ResultRecord& r : later) wanted[r.Year].push_back(r);
        for (int year : kYears) beforeStart[year] = ReadAll(dir.File(LedgerFileName(year)));

        RemoveStaleTemporaries(dir.Path());  // the next start
        for (int year : kYears) {
            const std::string path = dir.File(LedgerFileName(year));
            EXPECT_TRUE(HoldsAll(path, wanted[year])) << year;
            EXPECT_EQ(ReadAll(path).size(), wanted[year].size() * kRecordSize) << year << ": nothing twice";
        }
        EXPECT_TRUE(JournalsIn(dir.Path()).empty());
        if (between == Between::UnawareWriter) {
            // The second year got the import applied onto it: a version of
            // it as it was first, holding the visits entered in between.
            const std::vector<backup::VersionInfo> versions = backup::ListVersions(dir.Path(), LedgerFileName(2026));
            const auto kept = std::find_if(versions.begin(), versions.end(), [&](const backup::VersionInfo& v) {
                return ReadAll(v.Path) == beforeStart[2026];
            });
            EXPECT_NE(kept, versions.end());
        }
    }
}

// The merge itself: what the import did to the ledger as it read it, applied
// onto the ledger as it is now.
TEST(CutOffImport, ChangesAreAppliedOntoTheLedgerAsItIsNow) {
    const std::vector<ResultRecord> a = Visits(2026, 0, 4, "a");  // a[0..3]
    const ResultRecord fixed = MakeRecord(2026, 5, 5, "fixed", "M", 1, 1);
    const ResultRecord added = MakeRecord(2026, 6, 6, "added", "M", 2, 2);
    const ResultRecord entered = MakeRecord(2026, 7, 7, "entered", "M", 3, 3);
    struct Case {
        const char* what;
        std::vector<ResultRecord> asRead, staged, now, expected;
        bool known = true;
        int superseded = 0;
    };
    const std::vector<Case> cases = {
        {"appended onto visits entered since", {a[0]}, {a[0], added}, {a[0], entered}, {a[0], entered, added}},
        {"a visit entered by hand too is not added twice", {a[0]}, {a[0], added}, {a[0], added}, {a[0], added}},
        {"a record changed in place is found where a deletion moved it", {a[0], a[1], a[2]}, {a[0], fixed, a[2]},
         {a[0], a[2], a[1], entered}, {a[0], a[2], fixed, entered}},
        {"a record changed since keeps the later change", {a[0], a[1]}, {a[0], fixed}, {a[0], a[3]}, {a[0], a[3]},
         true, 1},
        {"a record taken away goes wherever it is", {a[0], a[1], a[2]}, {a[0], a[1]}, {a[2], a[0], a[1]}, {a[0], a[1]}},
        {"unknown as read: nothing of now is lost", {}, {a[0], a[1], added}, {a[0], entered}, {a[0], entered, a[1], added},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string asRead = Bytes(c.asRead);
        const MergeResult m = MergeLedgerChanges(Bytes(c.now), c.known ? std::optional<std::string_view>(asRead)
                                                                        : std::nullopt,
                                                 Bytes(c.staged));
        EXPECT_EQ(m.Bytes, Bytes(c.expected));
        EXPECT_EQ(m.Superseded, c.superseded);
    }
    EXPECT_NE(FixedHash("a"), FixedHash("b"));
    EXPECT_EQ(FixedHash(""), 14695981039346656037ull) << "a fixed algorithm, the same in every run";
}

// A start of the program while an import is writing its version and its new
// ledgers: the start removes nothing of it, and the import ends well.
TEST(CutOffImport, AStartDuringARunningImportDisturbsNothing) {
    TempFolder dir;
    std::map<int, std::vector<ResultRecord>> wanted;
    for (int year : kYears) {
        wanted[year] = Visits(year, 0, 2, "old");
        WriteLedger(dir.File(LedgerFileName(year)), wanted[year]);
    }
    for (const char* pauseAt : {"/バックアップ/.", "度成績.TLR.new-"}) {
        SCOPED_TRACE(pauseAt);
        std::vector<ResultRecord> rows;
        for (int year : kYears)
            for (const ResultRecord& r : Visits(year, 10, 3, pauseAt)) {
                rows.push_back(r);
                wanted[year].push_back(r);
            }
        const std::string csvText = csv::VisitsCsv(rows);
        int paused[2], go[2];
        ASSERT_EQ(::pipe(paused), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(paused[0]);
            ::close(go[1]);
            ScriptedFileCalls calls;
            bool once = false;
            calls.before = [&](const ScriptedFileCalls::Call& c) {
                // The version or a new ledger is being written: stop there
                // until the parent's start has run.
                if (!once && c.name == "fsync" && c.path.find(pauseAt) != std::string::npos) {
                    once = true;
                    char byte = 1;
                    (void)!::write(paused[1], &byte, 1);
                    (void)!::read(go[0], &byte, 1);
                }
            };
            const csv::ImportReport report = csv::ImportVisits(csvText, dir.Path(), {});
            std::_Exit(report.Ok() && report.Written ? 0 : 1);
        }
        ::close(paused[1]);
        ::close(go[0]);
        char byte = 0;
        const bool reached = ::read(paused[0], &byte, 1) == 1;  // 0: the import ended without getting there
        EXPECT_TRUE(reached);
        if (reached) RemoveStaleTemporaries(dir.Path());  // the start
        (void)!::write(go[1], &byte, 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the import failed";
        ::close(paused[0]);
        ::close(go[1]);
    }
    for (int year : kYears) EXPECT_TRUE(HoldsAll(dir.File(LedgerFileName(year)), wanted[year])) << year;
}

// A journal planted in the data folder (a synced or portable folder) that
// names files outside it, a link, or files that are no ledgers: nothing of
// those is touched, and it is told once.
TEST(CutOffImport, APlantedJournalChangesNothingOutsideTheFolder) {
    TempFolder dir, outside;
    const std::string victim = outside.File("2026度成績.TLR");
    const std::string victimTemp = outside.File(".2026度成績.TLR.new-abcdef");
    const std::string emptyOutside = outside.File("2020度成績.TLR");
    WriteAll(victim, "precious");
    WriteAll(victimTemp, "replacement");
    WriteAll(emptyOutside, "");
    // A ledger of the folder that is a link to a file outside.
    WriteAll(outside.File("linked"), "linked");
    ASSERT_EQ(::symlink(outside.File("linked").c_str(), dir.File("2027度成績.TLR").c_str()), 0);
    WriteAll(dir.File(".2027度成績.TLR.new-ghijkl"), "through the link");
    WriteAll(dir.File("notes.txt"), "mine");
    WriteAll(dir.File(".notes.txt.new-mnopqr"), "not a ledger");
    WriteAll(dir.File(".joint-AAAAAA.journal"),
             "commit\nreplace\t" + victim + "\t" + victimTemp + "\nreplace\t" + dir.File("2027度成績.TLR") + "\t" +
                 dir.File(".2027度成績.TLR.new-ghijkl") + "\nreplace\t" + dir.File("notes.txt") + "\t" +
                 dir.File(".notes.txt.new-mnopqr") + "\nend\n");
    WriteAll(dir.File(".joint-BBBBBB.journal"), "begin\ncreated\t" + emptyOutside + "\n");

    std::vector<std::string> notes;
    FinishJointWrites(dir.Path(), &notes);
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_EQ(ReadAll(victimTemp), "replacement");
    EXPECT_TRUE(std::filesystem::exists(emptyOutside));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("2027度成績.TLR")));
    EXPECT_EQ(ReadAll(outside.File("linked")), "linked");
    EXPECT_EQ(ReadAll(dir.File("notes.txt")), "mine");
    EXPECT_EQ(notes.size(), 2u) << "each journal told once";
    EXPECT_TRUE(JournalsIn(dir.Path()).empty());
    notes.clear();
    FinishJointWrites(dir.Path(), &notes);
    EXPECT_TRUE(notes.empty());
}
