// Two copies of the program (two stores, threads or real processes) on one
// folder: no change made by one is lost or overwritten by the other.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <set>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/storage/DataStore.h"
#include "ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

using namespace std::chrono_literals;

// A visit told apart from the others by its day and investment.
ResultRecord Visit(int n) { return MakeRecord(2026, 1 + n % 12, 1 + n % 28, "店", "台", n, 2 * n); }

std::string Bytes(const std::vector<ResultRecord>& records) {
    std::string out;
    for (ResultRecord r : records) {
        r.FileIndex = 0;
        out.append(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return out;
}

class TwoCopies : public ::testing::Test {
protected:
    TempFolder tmp;
    DataStore first{tmp.Path()};
    DataStore second{tmp.Path()};
    std::string ledger = tmp.File("2026度成績.TLR");

    std::vector<ResultRecord> Shown(const DataStore& store) const {
        std::vector<ResultRecord> records;
        EXPECT_TRUE(store.ReadLedger(ledger, records));
        return records;
    }
};

}  // namespace

// The first copy still shows the list it loaded; the second has changed the
// file since. A deletion or correction by the first must then change nothing
// unless the record at its position is still the one it showed.
TEST_F(TwoCopies, AChangeMadeElsewhereIsNeverOverwritten) {
    const ResultRecord a = Visit(1), b = Visit(2), c = Visit(3), d = Visit(4), b2 = Visit(22);
    struct Case {
        const char* what;
        std::function<void(const DataStore&, const std::vector<ResultRecord>&)> elsewhere;
        bool correct;  // the first copy corrects instead of deleting
        int index;
        LedgerChange result;
        std::vector<ResultRecord> after;
    } cases[] = {
        {"an earlier record deleted",
         [&](const DataStore& s, const std::vector<ResultRecord>& v) { s.DeleteRecord(ledger, 0, v[0]); }, false, 1,
         LedgerChange::FileChanged, {b, c}},
        {"the record corrected",
         [&](const DataStore& s, const std::vector<ResultRecord>& v) { s.ReplaceRecord(ledger, 1, v[1], b2); }, false,
         1, LedgerChange::FileChanged, {a, b2, c}},
        {"the last record deleted",
         [&](const DataStore& s, const std::vector<ResultRecord>& v) { s.DeleteRecord(ledger, 2, v[2]); }, false, 2,
         LedgerChange::FileChanged, {a, b}},
        {"a record appended", [&](const DataStore& s, const std::vector<ResultRecord>&) { s.AppendRecord(ledger, d); },
         false, 1, LedgerChange::Done, {a, c, d}},
        {"an earlier record deleted, then a correction",
         [&](const DataStore& s, const std::vector<ResultRecord>& v) { s.DeleteRecord(ledger, 0, v[0]); }, true, 1,
         LedgerChange::FileChanged, {b, c}},
        {"a record appended, then a correction",
         [&](const DataStore& s, const std::vector<ResultRecord>&) { s.AppendRecord(ledger, d); }, true, 1,
         LedgerChange::Done, {a, b2, c, d}},
    };
    for (const Case& k : cases) {
        WriteLedger(ledger, {a, b, c});
        const std::vector<ResultRecord> shownByFirst = Shown(first);
        k.elsewhere(second, Shown(second));
        const std::size_t i = static_cast<std::size_t>(k.index);
        const LedgerChange result = k.correct ? first.ReplaceRecord(ledger, k.index, shownByFirst[i], b2)
                                              : first.DeleteRecord(ledger, k.index, shownByFirst[i]);
        EXPECT_EQ(result, k.result) << k.what;
        EXPECT_EQ(ReadAll(ledger), Bytes(k.after)) << k.what;
    }
}

// A deletion copies the ledger and renames the copy over it. An append by the
// other copy that comes in between must wait for the rename and then land in
// the new ledger, not in the old file that the rename throws away.
TEST_F(TwoCopies, AnAppendWaitsForADeletionInProgress) {
    WriteLedger(ledger, {Visit(1), Visit(2), Visit(3)});
    const std::vector<ResultRecord> shown = Shown(first);
    std::future<bool> append;
    std::atomic<bool> started{false};
    ScriptedFileCalls calls;
    calls.before = [&](const ScriptedFileCalls::Call& call) {
        if (call.name != "rename" || started.exchange(true)) return;
        // The copy is written; the other copy appends now.
        append = std::async(std::launch::async, [&] { return second.AppendRecord(ledger, Visit(4)); });
        EXPECT_EQ(append.wait_for(300ms), std::future_status::timeout) << "the append waits for the deletion";
    };
    ASSERT_EQ(first.DeleteRecord(ledger, 0, shown[0]), LedgerChange::Done);
    ASSERT_TRUE(started);
    EXPECT_TRUE(append.get());
    EXPECT_EQ(ReadAll(ledger), Bytes({Visit(2), Visit(3), Visit(4)}));
}

// Readers share the ledger's lock; a writer has it alone. While another
// process holds it, an operation that may not share it waits.
TEST_F(TwoCopies, ReadersShareTheLedgerWritersHaveItAlone) {
    struct Op {
        const char* what;
        bool writes;
        std::function<bool()> run;
    } ops[] = {
        {"read the ledger", false, [&] { std::vector<ResultRecord> v; return first.ReadLedger(ledger, v); }},
        {"read a record", false, [&] { return first.ReadRecord(ledger, 0).has_value(); }},
        {"append", true, [&] { return first.AppendRecord(ledger, Visit(9)); }},
        {"correct", true, [&] { return first.ReplaceRecord(ledger, 0, Visit(1), Visit(8)) == LedgerChange::Done; }},
        {"delete", true, [&] { return first.DeleteRecord(ledger, 0, Visit(1)) == LedgerChange::Done; }},
    };
    for (int held : {LOCK_SH, LOCK_EX}) {
        for (const Op& op : ops) {
            WriteLedger(ledger, {Visit(1), Visit(2)});
            const int other = ::open(ledger.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(other, held), 0);
            std::future<bool> done = std::async(std::launch::async, op.run);
            const bool waits = held == LOCK_EX || op.writes;
            EXPECT_EQ(done.wait_for(200ms), waits ? std::future_status::timeout : std::future_status::ready)
                << op.what << (held == LOCK_EX ? " under an exclusive lock" : " under a shared lock");
            ::close(other);
            EXPECT_TRUE(done.get()) << op.what;
        }
    }
}

// The field case: one process appends visits while another deletes, each
// through its own store. Every append that reported success is in the ledger,
// less exactly the records deleted.
TEST_F(TwoCopies, AppendsAndDeletionsInTwoProcessesLoseNothing) {
    constexpr int kAppends = 300;
    WriteLedger(ledger, {Visit(1000), Visit(1001)});
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataStore appender(tmp.Path());
        int failed = 0;
        for (int i = 0; i < kAppends; ++i) failed += appender.AppendRecord(ledger, Visit(i)) ? 0 : 1;
        ::_exit(failed == 0 ? 0 : 1);
    }
    std::set<std::int32_t> deleted;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        std::vector<ResultRecord> records;
        if (deleted.size() >= 60) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        if (!first.ReadLedger(ledger, records) || records.empty()) continue;
        if (first.DeleteRecord(ledger, 0, records[0]) == LedgerChange::Done) deleted.insert(records[0].Investment);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "every append reported success";
    EXPECT_GT(deleted.size(), 5u) << "deletions ran while the appends did";

    std::multiset<std::int32_t> expected;
    for (std::int32_t n : {1000, 1001})
        if (!deleted.count(n)) expected.insert(n);
    for (int i = 0; i < kAppends; ++i)
        if (!deleted.count(i)) expected.insert(i);
    std::multiset<std::int32_t> found;
    for (const ResultRecord& r : Shown(first)) found.insert(r.Investment);
    EXPECT_EQ(found, expected) << deleted.size() << " deletions";
    EXPECT_EQ(ReadAll(ledger).size() % 600, 0u);
}
