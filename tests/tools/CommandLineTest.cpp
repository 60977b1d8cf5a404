// The three programs' command lines as a shell or a script meets them: --help
// and --version on stdout with status 0, mistakes on stderr with status 2,
// --folder=DIR and "--" taken, everything said in Japanese, and no display
// needed for any of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "ExportRun.h"
#include "support/FullYear.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// From inside tmp, with no display and no platform chosen: a GUI that made
// its application object before reading the arguments would abort here.
ProgramRun RunIn(const TempFolder& tmp, const std::string& program, const std::vector<std::string>& args) {
    std::string cmd = "cd " + Quoted(tmp.Path()) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u SOLBECK_HOME" +
                      " HOME=" + Quoted(tmp.File("home")) + " XDG_DATA_HOME=" + Quoted(tmp.File("xdg")) + " " +
                      Quoted(program);
    for (const std::string& a : args) cmd += " " + Quoted(a);
    cmd += " > " + Quoted(tmp.File("stdout.txt")) + " 2> " + Quoted(tmp.File("stderr.txt")) + " < /dev/null";
    ProgramRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(tmp.File("stdout.txt"));
    run.err = ReadAll(tmp.File("stderr.txt"));
    return run;
}

bool HasJapanese(const std::string& s) {
    // UTF-8 hiragana, katakana and kanji all start with a byte from E3 to E9.
    for (unsigned char c : s)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

bool HasEnglishMessage(const std::string& s) {
    for (const char* word : {"usage", "Usage", "unknown", "Unknown", "cannot", "option", "needs", "Missing"})
        if (s.find(word) != std::string::npos) return true;
    return false;
}

struct Program {
    const char* name;
    std::string path;
    std::vector<std::string> optionsInHelp;  // every option and kind the help must list
};

const Program kPrograms[] = {
    {"solbeck", SOLBECK_PROGRAM, {"--folder=", "--help", "--version", "--", "例:"}},
    {"solbeck-export",
     SOLBECK_EXPORT,
     {"--folder=", "--month=", "--sort=", "--help", "--version", "例:", " list ", " year ", " month ", " week ",
      " shop ", " stan ", " even ", " advice ", " calendar ", " time ", " csv ", " lifetime "}},
    {"solbeck-import", SOLBECK_IMPORT, {"--folder=", "--dry-run", "--help", "--version", "例:"}},
};

}  // namespace

TEST(CommandLine, HelpAndVersionGoToStandardOutputWithStatusZero) {
    for (const Program& p : kPrograms) {
        for (const char* help : {"--help", "-h"}) {
            TempFolder tmp;
            const ProgramRun run = RunIn(tmp, p.path, {help});
            EXPECT_EQ(run.status, 0) << p.name << " " << help << "\n" << run.err;
            EXPECT_EQ(run.err, "") << p.name;
            EXPECT_EQ(run.out.rfind(std::string("使い方: ") + p.name + " ", 0), 0u) << run.out;
            for (const std::string& o : p.optionsInHelp)
                EXPECT_NE(run.out.find(o), std::string::npos) << p.name << " --help lacks '" << o << "'";
            EXPECT_FALSE(HasEnglishMessage(run.out)) << run.out;
        }
        for (const char* version : {"--version", "-V"}) {
            TempFolder tmp;
            const ProgramRun run = RunIn(tmp, p.path, {version});
            EXPECT_EQ(run.status, 0) << p.name << " " << version << "\n" << run.err;
            EXPECT_EQ(run.out, std::string(p.name) + " (ソルベック) " + SOLBECK_VERSION + "\n");
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(CommandLine, MistakesAreToldInJapaneseOnStandardErrorWithStatusTwo) {
    struct Case {
        int program;  // index into kPrograms
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {0, {"--bogus"}, "不明なオプションです: --bogus"},
        {0, {"--folder"}, "--folder の後にフォルダを指定してください"},
        {0, {"--folder="}, "--folder のフォルダが空です"},
        {0, {"a.TLR", "b.TLR"}, "帳簿ファイルは一つです"},
        {1, {"--bogus", "list", "a", "b"}, "不明なオプションです: --bogus"},
        {1, {"--bogus=1", "list", "a", "b"}, "不明なオプションです: --bogus"},
        {1, {"-x", "list", "a", "b"}, "不明なオプションです: -x"},
        {1, {"list", "a", "b", "--folder"}, "--folder の後にフォルダを指定してください"},
        {1, {"--folder=", "list", "a", "b"}, "--folder のフォルダが空です"},
        {1, {"--month=13", "list", "a", "b"}, "--month は 01 から 12"},
        {1, {"--sort=7", "list", "a", "b"}, "--sort の列は 0 から 6"},
        {1, {"--help=1"}, "--help は値をとりません"},
        {1, {"lists", "a", "b"}, "不明な種類です: lists"},
        {1, {"list", "a"}, "三つを指定してください"},
        {2, {"--force", "in.csv"}, "不明なオプションです: --force"},
        {2, {"--dry-run=yes", "in.csv"}, "--dry-run は値をとりません"},
        {2, {"--folder"}, "--folder の後にフォルダを指定してください"},
        {2, {}, "CSV ファイルを一つ指定してください"},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const Program& p = kPrograms[c.program];
        const ProgramRun run = RunIn(tmp, p.path, c.args);
        const std::string what = std::string(p.name) + " " + ::testing::PrintToString(c.args);
        EXPECT_EQ(run.status, 2) << what << "\n" << run.err;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_EQ(run.err.rfind(std::string(p.name) + ": ", 0), 0u) << what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << what << "\n" << run.err;
        EXPECT_NE(run.err.find(std::string("詳しくは「") + p.name + " --help」"), std::string::npos) << run.err;
        EXPECT_TRUE(HasJapanese(run.err) && !HasEnglishMessage(run.err)) << what << "\n" << run.err;
        struct stat st {};
        EXPECT_NE(::stat(tmp.File("xdg").c_str(), &st), 0) << what << ": no data folder made";
    }
}

TEST(CommandLine, FolderWithEqualsAndTheEndOfOptionsAreTaken) {
    TempFolder tmp;
    ASSERT_EQ(::mkdir(tmp.File("books").c_str(), 0700), 0);
    WriteLedger(tmp.File("books/2024度成績.TLR"), DatedYear(2024, 12));

    // The exporter: a ledger found through --folder=, an OUT that starts with '-'.
    ProgramRun run = RunIn(tmp, SOLBECK_EXPORT, {"--folder=" + tmp.File("books"), "--", "csv", "books/2024度成績.TLR", "-out.csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(ReadAll(tmp.File("-out.csv")).empty());
    run = RunIn(tmp, SOLBECK_EXPORT, {"--folder=" + tmp.File("books"), "lifetime", "--", "-life.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(ReadAll(tmp.File("-life.csv")).empty()) << "options may come between operands, until --";

    // The importer: the same file back into another folder, named after --.
    ASSERT_EQ(::mkdir(tmp.File("other").c_str(), 0700), 0);
    run = RunIn(tmp, SOLBECK_IMPORT, {"--folder=" + tmp.File("other"), "--", "-out.csv"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadAll(tmp.File("other/2024度成績.TLR")), ReadAll(tmp.File("books/2024度成績.TLR")));
    struct stat st {};
    ASSERT_EQ(::stat(tmp.File("other/2024度成績.TLR").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a new ledger is the player's alone";

    // The program: after -- a name that starts with '-' is a ledger file, and
    // one that is not there is refused before any window is made.
    run = RunIn(tmp, SOLBECK_PROGRAM, {"--folder=" + tmp.File("books"), "--", "-2024度成績.TLR"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("帳簿ファイル -2024度成績.TLR がありません"), std::string::npos) << run.err;
    EXPECT_FALSE(HasEnglishMessage(run.err)) << run.err;
}
