// Undo and restore beside solbeck-import run as a process in a loop, through
// the real ledger lock: every visit the importer reported as added is in the
// ledger or in a kept version, and nothing an undo promised is lost.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ExportRun.h"
#include "core/backup/ChangeHistory.h"
#include "core/backup/Versions.h"
#include "core/csv/VisitCsv.h"
#include "core/storage/DataStore.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

constexpr int kYear = 2026;

ResultRecord Numbered(std::int32_t n) { return MakeRecord(kYear, 1 + n % 12, 1 + n % 28, "S", "M", n, n + 1); }

// The investments of the visits of a file (each visit is told by it).
std::multiset<std::int32_t> VisitsOf(const std::string& path) {
    std::multiset<std::int32_t> visits;
    if (!std::filesystem::exists(path)) return visits;
    const std::string bytes = ReadAll(path);
    for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
        ResultRecord r;
        std::memcpy(&r, bytes.data() + at, kRecordSize);
        visits.insert(r.Investment);
    }
    return visits;
}

// Every visit of every kept version of the ledger.
std::set<std::int32_t> VisitsInVersions(const std::string& folder) {
    std::set<std::int32_t> visits;
    for (const backup::VersionInfo& v : backup::ListVersions(folder, LedgerFileName(kYear)))
        for (std::int32_t n : VisitsOf(v.Path)) visits.insert(n);
    return visits;
}

// solbeck-import run again and again, one new visit a time, until the file
// stop appears; each visit it reports as added is written to log.
class ImporterLoop {
public:
    ImporterLoop(const TempFolder& data, const TempFolder& work, std::int32_t first)
        : stop_(work.File("stop")), log_(work.File("added.log")) {
        pid_ = ::fork();
        if (pid_ != 0) return;
        for (std::int32_t n = first; !std::filesystem::exists(stop_); ++n) {
            const std::string csvPath = work.File("one.csv");
            WriteAll(csvPath, csv::VisitsCsv({Numbered(n)}));
            const std::string out = work.File("out.txt");
            const std::string cmd = Quoted(SOLBECK_IMPORT) + " --folder " + Quoted(data.Path()) + " " +
                                    Quoted(csvPath) + " > " + Quoted(out) + " 2>/dev/null";
            if (std::system(cmd.c_str()) == 0 && ReadAll(out).find("追加: 1 件") != std::string::npos) {
                FILE* f = std::fopen(log_.c_str(), "a");
                std::fprintf(f, "%d\n", n);
                std::fclose(f);
            }
        }
        std::_Exit(0);
    }
    // Stops the loop and returns the visits it reported.
    std::vector<std::int32_t> Finish() {
        WriteAll(stop_, "");
        int status = 0;
        ::waitpid(pid_, &status, 0);
        std::vector<std::int32_t> added;
        if (std::filesystem::exists(log_)) {
            const std::string text = ReadAll(log_);
            std::size_t at = 0;
            while (at < text.size()) {
                const std::size_t end = text.find('\n', at);
                added.push_back(std::stoi(text.substr(at, end - at)));
                at = end + 1;
            }
        }
        return added;
    }

private:
    pid_t pid_ = -1;
    std::string stop_, log_;
};

}  // namespace

TEST(UndoBesideImporter, EveryImportedVisitAndEveryUndoneDeletionStays) {
    TempFolder data, work;
    const std::string ledger = data.File(LedgerFileName(kYear));
    std::vector<ResultRecord> base;
    for (std::int32_t n = 1; n <= 5; ++n) base.push_back(Numbered(n));
    WriteLedger(ledger, base);
    DataStore store(data.Path());
    backup::ChangeHistory history;

    ImporterLoop importer(data, work, 100000);
    int cycles = 0, undone = 0;
    std::vector<std::int32_t> deletedForGood;  // a deletion whose undo did not happen
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<ResultRecord> first = store.ReadRecord(ledger, 0);
        ASSERT_TRUE(first);
        const backup::ChangeOutcome deleted = backup::DeleteVisit(store, history, ledger, 0, *first);
        if (deleted.Change != LedgerChange::Done) continue;  // the importer rewrote it in between
        ++cycles;
        const backup::UndoOutcome outcome = history.UndoLast(ledger);
        if (outcome.Status == backup::UndoStatus::Done)
            ++undone;
        else
            deletedForGood.push_back(first->Investment);
        // Lets the importer in between: a lock is fair to no one.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const std::vector<std::int32_t> added = importer.Finish();

    ASSERT_GT(cycles, 20);
    ASSERT_GT(added.size(), 10u);
    EXPECT_EQ(undone, cycles) << "an undo beside appends only is never refused";
    const std::multiset<std::int32_t> now = VisitsOf(ledger);
    const std::set<std::int32_t> kept = VisitsInVersions(data.Path());
    int missing = 0;
    for (std::int32_t n : added) {
        EXPECT_EQ(now.count(n), 1u) << "imported visit " << n;
        if (now.count(n) == 0 && kept.count(n) == 0) ++missing;
    }
    EXPECT_EQ(missing, 0);
    for (const ResultRecord& r : base)
        if (std::find(deletedForGood.begin(), deletedForGood.end(), r.Investment) == deletedForGood.end()) {
            EXPECT_EQ(now.count(r.Investment), 1u) << "visit " << r.Investment << " after its deletion was undone";
        }
    EXPECT_EQ(now.size(), base.size() - deletedForGood.size() + added.size());
}

// A restore of a ledger that does not exist takes the ledger's lock all the
// same: a ledger the importer makes meanwhile goes into a version, not lost.
TEST(UndoBesideImporter, RestoreOfAMissingLedgerLosesNoImportedVisit) {
    std::mt19937 random(7);
    int rounds = 0;
    for (int round = 0; round < 12; ++round) {
        TempFolder data, work;
        const std::string ledger = data.File(LedgerFileName(kYear));
        WriteLedger(ledger, {Numbered(1)});
        const backup::Result kept = backup::KeepVersion(data.Path(), LedgerFileName(kYear));
        ASSERT_TRUE(kept.Ok) << kept.Message;
        std::filesystem::remove(ledger);

        ImporterLoop importer(data, work, 1000 * (round + 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        const backup::Result restored = backup::RestoreVersion(data.Path(), LedgerFileName(kYear), kept.Version);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const std::vector<std::int32_t> added = importer.Finish();
        ASSERT_TRUE(restored.Ok) << restored.Message;
        rounds += !added.empty();

        const std::multiset<std::int32_t> now = VisitsOf(ledger);
        const std::set<std::int32_t> versions = VisitsInVersions(data.Path());
        EXPECT_EQ(now.count(1), 1u) << "the restored visit";
        for (std::int32_t n : added)
            EXPECT_TRUE(now.count(n) == 1 || versions.count(n) == 1) << "round " << round << ": visit " << n << " lost";
    }
    EXPECT_GT(rounds, 6);
}
