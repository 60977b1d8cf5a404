// The real program as a process on the offscreen platform: where it keeps its
// data, what a termination signal leaves behind, and what a second start does.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fcntl.h>
#include <functional>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/platform/InstanceLock.h"
#include "core/settings/Settings.h"
#include "support/TempFolder.h"

extern char** environ;

using namespace solbeck;

namespace {

const char* const kProgram = SOLBECK_PROGRAM;
// Every WaitFor call polls for up to this long before it gives up.
constexpr auto kPatience = std::chrono::seconds(60);  // a loaded machine starts Qt slowly

// Polls done every 20 ms until it returns true or kPatience has passed. It asks once more after
// the deadline, so a condition met during the last sleep still counts; false means only a timeout.
bool WaitFor(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// Names of the folder's entries without "." and "..". A missing or unreadable folder gives an
// empty list, which the tests read as "nothing is listening" or "nothing was made".
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

// -1 when stat fails, so -1 means the file is absent and 0 means it exists but is empty.
off_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// Only the permission bits, masked with 0777; for example a regular file with st_mode 0100600
// gives 0600. Gives 0 when stat fails.
unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// One run of the program with its own environment; standard error goes to a file.
class Program {
public:
    // Builds the child's environment from this process's environment, drops SOLBECK_HOME, forces
    // the offscreen platform and then applies env. An empty value in env removes that variable
    // instead of setting it empty, so {"HOME", ""} leaves HOME unset.
    Program(std::vector<std::string> args, std::map<std::string, std::string> env, std::string errorLog)
        : errorLog_(std::move(errorLog)) {
        std::map<std::string, std::string> all;
        for (char** e = environ; *e; ++e) {
            const std::string kv = *e;
            const std::size_t eq = kv.find('=');
            if (eq != std::string::npos) all[kv.substr(0, eq)] = kv.substr(eq + 1);
        }
        // The child never inherits a SOLBECK_HOME from the test runner; it has one only when a
        // test passes it in env.
        all.erase("SOLBECK_HOME");
        // Set before the overrides, so a test can still replace it.
        all["QT_QPA_PLATFORM"] = "offscreen";
        for (const auto& [k, v] : env) {
            if (v.empty())
                all.erase(k);
            else
                all[k] = v;
        }
        std::vector<std::string> envStrings;
        for (const auto& [k, v] : all) envStrings.push_back(k + "=" + v);
        // argv[0] is the program path, the same path posix_spawn runs.
        args.insert(args.begin(), kProgram);
        std::vector<char*> argv, envp;
        // argv and envp point into args and envStrings, so those vectors must stay alive and
        // unchanged until posix_spawn has returned.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output is discarded. Standard error goes to the log, truncated and created with
        // mode 0600, so Errors() shows only this run's output.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errorLog_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // On failure pid_ is -1: Started() is then false and the destructor sends no kill.
        if (posix_spawn(&pid_, kProgram, &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // A child still running when the test ends, for example after a failed assertion, is killed
    // and reaped, so it leaves neither a running process nor a zombie behind.
    ~Program() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool Started() const { return pid_ > 0; }
    void Signal(int s) const { ::kill(pid_, s); }
    // Reaps without blocking. A pid can be reaped only once, so the first status seen is kept in
    // Finish and exited_ then answers every later call.
    bool Running() {
        if (exited_) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) Finish(status);
        return !exited_;
    }
    // The exit status, or -1 when it did not end normally in time.
    int Wait() {
        WaitFor([this] { return !Running(); });
        // A child killed by a signal is not WIFEXITED, so it gives -1 just as a timeout does; 0
        // therefore means a normal exit with status 0.
        return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }
    // Reads the whole log on each call, so tests can poll it for a message while the child is
    // still running.
    std::string Errors() const { return ReadAll(errorLog_); }

private:
    void Finish(int status) {
        exited_ = true;
        status_ = status;
    }
    std::string errorLog_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

// Texts the running program writes to its standard error, searched for as substrings of the log.
const std::string kBroughtToFront = "前面に出しました";
const std::string kFolderInUse = "使用中";

class ProgramProcess : public ::testing::Test {
protected:
    // Passed to the child as XDG_RUNTIME_DIR. Entries in its solbeck subfolder are what Ready and
    // the tests watch for.
    std::string Runtime() const { return tmp.File("run"); }
    std::string Log(const char* name) const { return tmp.File(std::string(name) + ".log"); }
    // The environment of a user whose data would go to tmp/xdg/solbeck.
    std::map<std::string, std::string> User() const {
        return {{"HOME", tmp.File("home")}, {"XDG_DATA_HOME", tmp.File("xdg")}, {"XDG_RUNTIME_DIR", Runtime()}};
    }
    // Ready: its main window is up and it listens for a second start.
    bool Ready(Program& p, const std::string& runtime) {
        // Waits until an entry appears in runtime/solbeck or the child exits, then is true only if
        // the child still runs. An early crash therefore fails at once instead of after kPatience.
        return WaitFor([&] { return !FilesIn(runtime + "/solbeck").empty() || !p.Running(); }) && p.Running();
    }
    // Only home and run are made, both 0700. xdg is not made, so the data folder under it must
    // come from the program itself.
    void SetUp() override {
        ::mkdir(tmp.File("home").c_str(), 0700);
        ::mkdir(Runtime().c_str(), 0700);
    }
    TempFolder tmp;
};

}  // namespace

TEST_F(ProgramProcess, EachTerminationSignalWritesTheSettingsAsTheExitCommandDoes) {
    // One fresh run per signal, in the same temporary folder, so leftovers from the previous run
    // are cleared first.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        // The trailing slash lets file names be appended directly.
        const std::string data = tmp.File("xdg/solbeck/");
        ::unlink((data + kSystemSettingsFile).c_str());
        // Clears the previous run's listening entries, so Ready waits for this run's listener
        // instead of seeing an old one.
        for (const std::string& left : FilesIn(Runtime() + "/solbeck")) ::unlink((Runtime() + "/solbeck/" + left).c_str());
        Program p({}, User(), Log("first"));
        ASSERT_TRUE(p.Started());
        ASSERT_TRUE(Ready(p, Runtime())) << p.Errors();
        // The lock file exists and is empty.
        EXPECT_EQ(SizeOf(data + InstanceLock::kFileName), 0) << "the data folder was made under XDG_DATA_HOME";
        // Nothing is written at start; the settings appear only on the way out.
        EXPECT_EQ(SizeOf(data + kSystemSettingsFile), -1);
        p.Signal(s);
        // 0 means the signal led to a normal exit. Death by the signal itself would make Wait()
        // give -1.
        EXPECT_EQ(p.Wait(), 0) << "signal " << s << ": " << p.Errors();
        // The same size is expected after each of the three signals, and in the next test after
        // the first copy ends by SIGTERM.
        EXPECT_EQ(SizeOf(data + kSystemSettingsFile), 328) << "signal " << s;
    }
    // A player's record is private, whatever the umask of the desktop.
    EXPECT_EQ(ModeOf(tmp.File("xdg/solbeck")), 0700u);
    // Mode 0600, not a mode widened by the umask; the same holds for the lock file below.
    EXPECT_EQ(ModeOf(tmp.File("xdg/solbeck/") + kSystemSettingsFile), 0600u);
    EXPECT_EQ(ModeOf(tmp.File("xdg/solbeck/") + InstanceLock::kFileName), 0600u);
}

TEST_F(ProgramProcess, ASecondStartBringsTheFirstToTheFrontAndEnds) {
    const std::string data = tmp.File("books/");
    ::mkdir(data.c_str(), 0700);
    // The first copy uses its own data folder given with --folder, while the runtime folder comes
    // from User().
    Program first({"--folder", data}, User(), Log("first"));
    ASSERT_TRUE(Ready(first, Runtime())) << first.Errors();

    // The same folder by another road: a link to it.
    const std::string link = tmp.File("link-to-books");
    ASSERT_EQ(::symlink(data.c_str(), link.c_str()), 0);
    // Same runtime folder, so the second start can reach the first copy's listener.
    Program second({"--folder", link}, User(), Log("second"));
    // The first copy reports the request in its own log; the second reports that the folder is in
    // use.
    EXPECT_TRUE(WaitFor([&] { return first.Errors().find(kBroughtToFront) != std::string::npos; })) << first.Errors();
    EXPECT_TRUE(WaitFor([&] { return second.Errors().find(kFolderInUse) != std::string::npos; })) << second.Errors();
    // It shows the usage note and ends when that is closed (here by a signal).
    EXPECT_TRUE(second.Running());
    second.Signal(SIGTERM);
    EXPECT_EQ(second.Wait(), 0) << second.Errors();
    EXPECT_TRUE(first.Running()) << "the first copy is not affected";

    // From another runtime folder the first cannot be reached, and the folder
    // is refused all the same.
    const std::string otherRuntime = tmp.File("run2");
    ::mkdir(otherRuntime.c_str(), 0700);
    // Same user and data folder, but a runtime folder in which no listener exists.
    auto env = User();
    env["XDG_RUNTIME_DIR"] = otherRuntime;
    Program third({"--folder", data}, env, Log("third"));
    EXPECT_TRUE(WaitFor([&] { return third.Errors().find(kFolderInUse) != std::string::npos; })) << third.Errors();
    // Refused before it opened any listener of its own.
    EXPECT_TRUE(FilesIn(otherRuntime + "/solbeck").empty()) << "it never started listening";
    third.Signal(SIGTERM);
    EXPECT_EQ(third.Wait(), 0);

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
    // The settings are written into the folder given with --folder, not under XDG_DATA_HOME.
    EXPECT_EQ(SizeOf(data + kSystemSettingsFile), 328);
}

TEST_F(ProgramProcess, AFolderThatCannotBeLockedIsNeverASilentStart) {
    const std::string data = tmp.File("books/");
    ::mkdir(data.c_str(), 0700);
    const std::string victim = tmp.File("victim");
    WriteAll(victim, "keep");
    // The lock path is a symbolic link to a file outside the folder. The run must refuse it and
    // write nothing through the link.
    ASSERT_EQ(::symlink(victim.c_str(), InstanceLock::LockPath(data).c_str()), 0);
    Program p({"--folder", data}, User(), Log("refused"));
    EXPECT_TRUE(WaitFor([&] { return p.Errors().find("ロックできません") != std::string::npos; })) << p.Errors();
    EXPECT_TRUE(FilesIn(Runtime() + "/solbeck").empty());
    p.Signal(SIGTERM);  // closes the message
    // Exit status 1 here, where the folder-in-use note ended with 0.
    EXPECT_EQ(p.Wait(), 1);
    // The link target keeps its content.
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(SizeOf(data + kSystemSettingsFile), -1) << "nothing was written to the folder";
}

TEST_F(ProgramProcess, AnUnknownArgumentIsAUsageError) {
    Program p({"--foldr", "x"}, User(), Log("usage"));
    // Exit status 2 for a command-line error; no window is needed for it.
    EXPECT_EQ(p.Wait(), 2);
    EXPECT_NE(p.Errors().find("使い方"), std::string::npos) << p.Errors();
    // xdg was never made, so an empty listing means no data folder was created.
    EXPECT_TRUE(FilesIn(tmp.File("xdg")).empty()) << "no data folder made";
}

TEST_F(ProgramProcess, ALedgerGivenToASecondStartOpensInTheFirst) {
    const std::string data = tmp.File("books/");
    ::mkdir(data.c_str(), 0700);
    WriteLedger(data + "2026度成績.TLR", {});
    Program first({"--folder", data}, User(), Log("first"));
    ASSERT_TRUE(Ready(first, Runtime())) << first.Errors();

    // A relative name, as a shell in the folder gives it.
    const std::string cwd = std::filesystem::current_path().string();
    // The child takes its working directory at spawn, so the folder is made current just for the
    // spawn and restored at once.
    std::filesystem::current_path(data);
    // Uses the --folder=value form, with the ledger given by a name relative to the folder.
    Program second({"--folder=" + data, "2026度成績.TLR"}, User(), Log("second"));
    std::filesystem::current_path(cwd);
    // Ends by itself with 0 once the hand-over is done.
    EXPECT_EQ(second.Wait(), 0) << "it ends by itself, with no usage note\n" << second.Errors();
    // The first copy names the full path, folder plus file name, so the relative name was resolved
    // before it was handed over.
    EXPECT_TRUE(WaitFor([&] { return first.Errors().find(data + "2026度成績.TLR を開きます") != std::string::npos; }))
        << first.Errors();
    EXPECT_TRUE(first.Running());
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}
