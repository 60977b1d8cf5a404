// solbeck-export and the files of the data folder: it never writes over
// them, never waits on a FIFO, and reads a ledger only between writes.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ExportRun.h"
#include "core/storage/ProgramFiles.h"

using namespace solbeck;

extern char** environ;

namespace {

std::vector<ResultRecord> Ledger() {
    return {MakeRecord(2026, 3, 8, "駅前", "海", 5000, 0), MakeRecord(2026, 4, 1, "北口", "山", 1000, 2000)};
}

}  // namespace

// An OUT that is the ledger, or any ledger, name list or settings file (by
// name, or by being the same file through a link), is refused with status 2
// and nothing is written.
TEST(ExportSafety, RefusesToOverwriteTheProgramsFiles) {
    TempFolder tmp, program, other;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    for (const char* name : {"2025度成績.TLR", "店名.TBL", "台名.TBL", "イベント.TBL", "システム.DAT", "Tolmira.INI"})
        WriteAll(tmp.File(name), std::string("keep ") + name);
    WriteAll(program.File("店名.TBL"), "program list");
    ASSERT_EQ(::link(ledger.c_str(), other.File("copy.txt").c_str()), 0);
    ASSERT_EQ(::symlink(ledger.c_str(), other.File("view.txt").c_str()), 0);
    ASSERT_EQ(::link(program.File("店名.TBL").c_str(), other.File("names.txt").c_str()), 0);
    std::filesystem::create_directory(other.File("sub"));

    const std::string outs[] = {
        ledger,                        // the ledger itself
        tmp.File("2025度成績.TLR"),    // another ledger
        tmp.File("2024度成績.TLR"),    // a ledger's name, not there yet
        other.File("sub/2026度成績.TLR"),
        tmp.File("店名.TBL"), tmp.File("台名.TBL"), tmp.File("イベント.TBL"),
        tmp.File("システム.DAT"), tmp.File("Tolmira.INI"),
        other.File("copy.txt"),        // the ledger under another name
        other.File("view.txt"),        // a link to it
        other.File("names.txt"),       // the data folder's name list
    };
    std::map<std::string, std::string> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(tmp.Path()))
        if (e.is_regular_file()) before[e.path().string()] = ReadAll(e.path().string());
    for (const std::string& out : outs) {
        for (const char* kind : {"list", "shop", "advice"}) {
            const ExportRun run = RunExporter(other, {"--folder", program.Path(), kind, ledger, out});
            EXPECT_EQ(run.status, 2) << kind << " " << out;
            EXPECT_NE(run.err.find("上書きしません"), std::string::npos) << run.err;
        }
    }
    for (const auto& [path, bytes] : before) {
        if (path.find("stderr") == std::string::npos) {
            EXPECT_EQ(ReadAll(path), bytes) << path;
        }
    }
    EXPECT_EQ(ReadAll(program.File("店名.TBL")), "program list");
    EXPECT_FALSE(std::filesystem::exists(tmp.File("2024度成績.TLR")));
    EXPECT_FALSE(std::filesystem::exists(other.File("sub/2026度成績.TLR")));

    // An ordinary file beside them is written as before.
    const ExportRun run = RunExporter(other, {"list", ledger, other.File("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A FIFO as the ledger or as OUT: a clear failure at once, not a hang.
TEST(ExportSafety, AFifoIsRefusedAtOnce) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    ASSERT_EQ(::mkfifo(tmp.File("2025度成績.TLR").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(tmp.File("out.fifo").c_str(), 0644), 0);
    struct Case {
        std::string ledger, out, message;
    } cases[] = {
        {tmp.File("2025度成績.TLR"), tmp.File("a.txt"), "を読めません"},
        {ledger, tmp.File("out.fifo"), "に書き込めません"},
    };
    for (const Case& c : cases) {
        // Bounded: a hang shows as the status of timeout(1), 124.
        const std::string cmd = "timeout 10 " + Quoted(SOLBECK_EXPORT) + " list " + Quoted(c.ledger) + " " +
                                Quoted(c.out) + " 2> " + Quoted(tmp.File("err.txt"));
        const int raw = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        EXPECT_EQ(WEXITSTATUS(raw), 1) << c.ledger << " " << c.out;
        EXPECT_NE(ReadAll(tmp.File("err.txt")).find(c.message), std::string::npos);
    }
}

// While the program writes the ledger (it holds the ledger's lock alone), the
// exporter waits, and then reads the ledger whole.
TEST(ExportSafety, WaitsForAWriterOfTheLedger) {
    TempFolder tmp;
    const std::string ledger = tmp.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    // Close-on-exec: the exporter must not inherit the lock it waits for.
    const int writer = ::open(ledger.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    const std::string out = tmp.File("out.txt");
    std::vector<std::string> args = {SOLBECK_EXPORT, "list", ledger, out};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, SOLBECK_EXPORT, nullptr, nullptr, argv.data(), environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "still waiting for the writer";
    EXPECT_FALSE(std::filesystem::exists(out));
    ::close(writer);
    bool exited = false;
    for (int i = 0; i < 1000 && !exited; ++i) {
        exited = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!exited) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(exited) << "it went on once the writer was done";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
}

// One check for every kind, lifetime included: the instance lock (by name,
// through a second hard link and a symbolic link), anything in バックアップ,
// ボーダー.csv and every other kept file of the data folder are refused, and
// stay byte for byte what they were, the lock with its inode.
TEST(ExportSafety, EveryKindRefusesTheLockTheVersionsAndEveryKeptFile) {
    TempFolder data, other;
    const std::string ledger = data.File("2026度成績.TLR");
    WriteLedger(ledger, Ledger());
    for (const char* name : {"店名.TBL", "台名.TBL", "イベント.TBL", "システム.DAT", "Tolmira.INI", "Tolmira.lock",
                             "ボーダー.csv"})
        WriteAll(data.File(name), std::string("keep ") + name);
    std::filesystem::create_directory(data.File("バックアップ"));
    WriteAll(data.File("バックアップ/2026度成績.TLR.000001.20261216-185254Z"), "a version");
    ASSERT_EQ(::link(data.File("Tolmira.lock").c_str(), other.File("lock-again").c_str()), 0);
    ASSERT_EQ(::symlink(data.File("Tolmira.lock").c_str(), other.File("lock-link").c_str()), 0);
    ASSERT_EQ(::symlink(ledger.c_str(), other.File("ledger-link.csv").c_str()), 0);
    struct stat lock {};
    ASSERT_EQ(::stat(data.File("Tolmira.lock").c_str(), &lock), 0);

    std::map<std::string, std::string> before;
    for (const auto& e : std::filesystem::recursive_directory_iterator(data.Path()))
        if (e.is_regular_file()) before[e.path().string()] = ReadAll(e.path().string());
    const std::vector<std::string> outs = {
        data.File("Tolmira.lock"),   other.File("lock-again"),     other.File("lock-link"),
        data.File("ボーダー.csv"),   data.File("バックアップ/2026度成績.TLR.000001.20261216-185254Z"),
        data.File("バックアップ/new.csv"), other.File("ledger-link.csv"), data.File("店名.TBL"),
        data.File("台名.TBL"),       data.File("イベント.TBL"),     data.File("システム.DAT"),
        data.File("Tolmira.INI"),
    };
    for (const std::string& out : outs) {
        for (const char* kind : {"list", "year", "month", "week", "shop", "stan", "even", "advice", "calendar",
                                 "time", "csv", "xlsx", "spins", "lifetime"}) {
            std::vector<std::string> args = {"--folder", data.Path(), kind};
            if (std::string(kind) != "lifetime") args.push_back(ledger);
            args.push_back(out);
            const ExportRun run = RunExporter(other, args);
            EXPECT_EQ(run.status, 2) << kind << " " << out;
            EXPECT_EQ(run.err, "solbeck-export: " + KeptFileMessage(out) + "\n") << kind << " " << out;
        }
    }
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadAll(path), bytes) << path;
    EXPECT_FALSE(std::filesystem::exists(data.File("バックアップ/new.csv")));
    struct stat after {};
    ASSERT_EQ(::stat(data.File("Tolmira.lock").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, lock.st_ino);

    // An ordinary file is written by lifetime as by the others.
    const ExportRun run = RunExporter(other, {"--folder", data.Path(), "lifetime", other.File("life.csv")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(other.File("life.csv")));
}
