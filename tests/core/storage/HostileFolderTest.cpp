// A data folder someone has tampered with: links planted where the program
// writes its temporaries, FIFOs and devices in place of its files, leftovers
// of an interrupted run.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/platform/HelpFile.h"
#include "core/settings/Settings.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DataStore.h"
#include "ScriptedFileCalls.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

using Call = ScriptedFileCalls::Call;

std::string Bytes(const std::vector<ResultRecord>& records) {
    std::string out;
    for (const ResultRecord& r : records) out.append(reinterpret_cast<const char*>(&r), sizeof r);
    return out;
}

const ResultRecord kA = MakeRecord(2026, 1, 1, "A", "m", 1, 2);
const ResultRecord kB = MakeRecord(2026, 1, 2, "B", "m", 3, 4);

// Every write that goes through a temporary file, on a folder prepared for it.
struct Rewrite {
    const char* what;
    std::function<void(const TempFolder&)> prepare;
    std::function<bool(const TempFolder&)> run;
};

std::vector<Rewrite> Rewrites() {
    auto ledger = [](const TempFolder& t) { WriteAll(t.File("2026度成績.TLR"), Bytes({kA, kB})); };
    return {
        {"name list", [](const TempFolder&) {},
         [](const TempFolder& t) { return DataStore(t.Path()).SaveNameList(t.File("店名.TBL"), {"X"}); }},
        {"settings block", [](const TempFolder&) {},
         [](const TempFolder& t) { return WriteSystemSettings(DefaultSystemSettings(), t.Path()); }},
        {"deletion", ledger,
         [](const TempFolder& t) {
             return DataStore(t.Path()).DeleteRecord(t.File("2026度成績.TLR"), 0, kA) == LedgerChange::Done;
         }},
        {"correction", ledger,
         [](const TempFolder& t) {
             return DataStore(t.Path()).ReplaceRecord(t.File("2026度成績.TLR"), 0, kA, kB) == LedgerChange::Done;
         }},
    };
}

// Runs check in a child process and says whether it finished, and passed,
// within two seconds: a read that waits forever on a FIFO shows as a hang
// instead of hanging the test.
enum class Outcome { Passed, Failed, Hung };
Outcome RunBounded(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(check() ? 0 : 1);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Passed : Outcome::Failed;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return Outcome::Hung;
}

const char* Text(Outcome o) { return o == Outcome::Passed ? "passed" : o == Outcome::Failed ? "failed" : "hung"; }

}  // namespace

// A link planted under the name of a temporary points outside the folder; the
// program must never write through it. Planted under the fixed names earlier
// versions used, and, at the very moment of creation, under the fresh name
// the program picks.
TEST(HostileFolder, TemporariesNeverFollowAPlantedLink) {
    for (const Rewrite& w : Rewrites()) {
        for (bool atCreation : {false, true}) {
            TempFolder tmp, outside;
            const std::string victim = outside.File("victim");
            WriteAll(victim, "precious");
            w.prepare(tmp);
            for (const char* fixed : {"店名.TBL.new", "システム.DAT.new", "DataFile.Tmp"})
                ASSERT_EQ(::symlink(victim.c_str(), tmp.File(fixed).c_str()), 0);
            ScriptedFileCalls calls;
            int planted = 0;
            if (atCreation)
                calls.before = [&](const Call& c) {
                    if (c.name == "open" && (c.flags & O_CREAT) && (c.flags & O_EXCL) && planted++ == 0) {
                        ASSERT_EQ(::symlink(victim.c_str(), c.path.c_str()), 0);
                    }
                };
            EXPECT_TRUE(w.run(tmp)) << w.what;
            EXPECT_EQ(ReadAll(victim), "precious") << w.what << (atCreation ? ", link planted at creation" : "");
            if (atCreation) {
                EXPECT_EQ(planted, 2) << w.what << ": a second name was tried";
            }
        }
    }
}

// A FIFO (or a device behind a link) where a file of the program belongs is
// refused at once, as a missing file is: nothing waits for it.
TEST(HostileFolder, AFifoOrDeviceInPlaceOfAFileIsRefusedAtOnce) {
    TempFolder tmp;
    auto fifo = [&](const std::string& name) { ASSERT_EQ(::mkfifo(tmp.File(name).c_str(), 0644), 0); };
    fifo("2026度成績.TLR");
    fifo("店名.TBL");
    fifo("システム.DAT");
    fifo("Tolmira.INI");
    fifo("help.HLP");
    ASSERT_EQ(::symlink("/dev/zero", tmp.File("2025度成績.TLR").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", tmp.File("台名.TBL").c_str()), 0);
    const DataStore store(tmp.Path());
    const std::string ledger = tmp.File("2026度成績.TLR");
    struct Case {
        const char* what;
        std::function<bool()> check;
    } cases[] = {
        {"reading a ledger", [&] { std::vector<ResultRecord> v; return !store.ReadLedger(ledger, v) && v.empty(); }},
        {"reading a device ledger",
         [&] { std::vector<ResultRecord> v; return !store.ReadLedger(tmp.File("2025度成績.TLR"), v) && v.empty(); }},
        {"reading a record", [&] { return !store.ReadRecord(ledger, 0); }},
        {"appending", [&] { return !store.AppendRecord(ledger, kA); }},
        {"correcting", [&] { return store.ReplaceRecord(ledger, 0, kA, kB) == LedgerChange::Failed; }},
        {"deleting", [&] { return store.DeleteRecord(ledger, 0, kA) == LedgerChange::Failed; }},
        {"reading a name list", [&] { return store.LoadNameList(NameField::Shop).empty(); }},
        {"reading a device name list", [&] { return store.LoadNameList(NameField::Machine).empty(); }},
        {"writing a name list", [&] { return !store.SaveNameList(tmp.File("店名.TBL"), {"A"}); }},
        {"reading the settings block",
         [&] {
             const SystemSettings s = ReadSystemSettings(tmp.Path()), d = DefaultSystemSettings();
             return std::memcmp(&s, &d, sizeof s) == 0;
         }},
        {"writing the settings block", [&] { return !WriteSystemSettings(DefaultSystemSettings(), tmp.Path()); }},
        {"reading the settings file",
         [&] {
             IniSettings ini, builtIn;
             ReadIniSettings(ini, tmp.Path());
             SetIniDefaults(builtIn);
             return std::memcmp(&ini, &builtIn, sizeof ini) == 0;
         }},
        {"reading the help file", [&] { return !help::ReadTopic(tmp.File("help.HLP"), help::TopicId(1)); }},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunBounded(c.check);
        EXPECT_EQ(outcome, Outcome::Passed) << c.what << ": " << Text(outcome);
    }
    for (const char* name : {"2026度成績.TLR", "店名.TBL", "システム.DAT"}) {
        struct stat st {};
        ASSERT_EQ(::lstat(tmp.File(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name << " is left as it was";
    }
}

// What an interrupted run may leave: the temporaries of the program's own
// files go at start; everything else stays, whatever its name looks like.
TEST(StaleTemporaries, OnlyTheProgramsOwnLeftoversAreRemoved) {
    TempFolder tmp, outside;
    const std::vector<std::string> stale = {
        ".2026度成績.TLR.new-a8Zk3Q", ".店名.TBL.new-000000", ".台名.TBL.new-zzzzzz", ".イベント.TBL.new-AbCdEf",
        ".システム.DAT.new-q1w2e3", "DataFile.Tmp", "店名.TBL.new", "台名.TBL.new", "イベント.TBL.new",
        "システム.DAT.new",
    };
    const std::vector<std::string> kept = {
        "2026度成績.TLR", "店名.TBL", "システム.DAT", "Tolmira.INI", "2026度成績.TLR.backup",
        ".店名.TBL.new-abcde", ".店名.TBL.new-abcdefg", ".店名.TBL.new-abc_ef", ".Tolmira.INI.new-abcdef",
        ".notes.txt.new-abcdef", "notes.txt", "DataFile.tmp", "店名.TBL.new.old",
    };
    for (const std::string& n : stale) WriteAll(tmp.File(n), "x");
    for (const std::string& n : kept) WriteAll(tmp.File(n), "x");
    for (const std::string& n : stale) MakeOld(tmp.File(n));
    for (const std::string& n : kept) MakeOld(tmp.File(n));
    // Not regular files: a folder and a link under temporary names stay, and
    // what the link points to is untouched.
    std::filesystem::create_directory(tmp.File(".台名.TBL.new-folder"));
    WriteAll(outside.File("victim"), "precious");
    ASSERT_EQ(::symlink(outside.File("victim").c_str(), tmp.File(".イベント.TBL.new-linked").c_str()), 0);

    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), static_cast<int>(stale.size()));
    for (const std::string& n : stale) EXPECT_FALSE(std::filesystem::exists(tmp.File(n))) << n;
    for (const std::string& n : kept) EXPECT_TRUE(std::filesystem::exists(tmp.File(n))) << n;
    EXPECT_TRUE(std::filesystem::is_directory(tmp.File(".台名.TBL.new-folder")));
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.File(".イベント.TBL.new-linked")));
    EXPECT_EQ(ReadAll(outside.File("victim")), "precious");
}

// A leftover of a file no lock guards (a name list, the settings) whose writer
// may still be at work: young, or open for writing, it stays.
TEST(StaleTemporaries, AYoungOrOpenTemporaryOfAnUnlockedFileStays) {
    TempFolder tmp;
    const std::string young = tmp.File(".店名.TBL.new-young1");
    const std::string open = tmp.File(".台名.TBL.new-open01");
    WriteAll(young, "x");
    WriteAll(open, "x");
    MakeOld(open);
    const int writer = ::open(open.c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), 0);
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(open));
    ::close(writer);
    MakeOld(young);
    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), 2) << "once the writer is gone";
}

// The temporary of a ledger that another process is rewriting right now (it
// holds the ledger's lock) is not stale; one beside a linked ledger's real
// file is found there.
TEST(StaleTemporaries, ABusyLedgersTemporaryStaysALinkedLedgersIsFound) {
    TempFolder tmp, elsewhere;
    WriteAll(tmp.File("2026度成績.TLR"), Bytes({kA}));
    WriteAll(tmp.File(".2026度成績.TLR.new-busy01"), "x");
    WriteAll(elsewhere.File("ledger2025.dat"), Bytes({kA}));
    WriteAll(elsewhere.File(".ledger2025.dat.new-stale1"), "x");
    WriteAll(elsewhere.File(".other.dat.new-stale2"), "x");
    ASSERT_EQ(::symlink(elsewhere.File("ledger2025.dat").c_str(), tmp.File("2025度成績.TLR").c_str()), 0);
    const int writer = ::open(tmp.File("2026度成績.TLR").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);

    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), 1);
    EXPECT_TRUE(std::filesystem::exists(tmp.File(".2026度成績.TLR.new-busy01")));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.File(".ledger2025.dat.new-stale1")));
    EXPECT_TRUE(std::filesystem::exists(elsewhere.File(".other.dat.new-stale2"))) << "not the linked ledger's";
    ::close(writer);
    EXPECT_EQ(RemoveStaleTemporaries(tmp.Path()), 1) << "once the writer is gone";
}
