/*
 * Tests how the data folder is chosen and prepared. ChooseDataFolder maps DataFolderInputs (home,
 * working folder, executable folder and its portable flag, XDG_DATA_HOME, SOLBECK_HOME, a --folder
 * value) to a folder and the source that won. DataFolderInputsOfProcess fills those inputs from
 * the environment and LooksLikePortableFolder, MakeDataFolder creates the result, and
 * ParseCommandLine reads --folder. Ann gives the baseline inputs each case changes, and ScopedEnv
 * sets process environment variables for one scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/settings/DataFolder.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// A user on an ordinary install: the program in /usr/bin, nothing set.
DataFolderInputs Ann() {
    // Each case starts from these inputs and changes only what it tests.
    DataFolderInputs in;
    in.executableFolder = "/usr/bin/";
    in.home = "/home/ann";
    in.workingFolder = "/home/ann/work";
    return in;
}

// Sets an environment variable for one scope, and puts it back.
class ScopedEnv {
public:
    // The old value is saved before the change so the destructor can put it back; a null value
    // unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left set to empty.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, ChosenFromCommandLineEnvironmentPortableCopyOrTheUsersDataFolder) {
    struct Case {
        const char* what;
        void (*change)(DataFolderInputs&);
        const char* folder;
        DataFolderSource source;
    };
    // The rows fix the order: --folder, then SOLBECK_HOME, then a portable executable folder, then
    // an absolute XDG_DATA_HOME, then ~/.local/share. Each folder comes back with a trailing
    // slash, and an empty folder with source None when no base can be found.
    const Case cases[] = {
        {"nothing set", [](DataFolderInputs&) {}, "/home/ann/.local/share/solbeck/", DataFolderSource::UserData},
        {"XDG_DATA_HOME", [](DataFolderInputs& in) { in.xdgDataHome = "/data/ann"; }, "/data/ann/solbeck/",
         DataFolderSource::UserData},
        {"a relative XDG_DATA_HOME is ignored", [](DataFolderInputs& in) { in.xdgDataHome = "data"; },
         "/home/ann/.local/share/solbeck/", DataFolderSource::UserData},
        {"portable copy", [](DataFolderInputs& in) {
             in.executableFolder = "/media/stick/solbeck/";
             in.executableFolderIsPortable = true;
         },
         "/media/stick/solbeck/", DataFolderSource::Portable},
        {"an earlier install kept its executable beside the data", [](DataFolderInputs& in) {
             in.executableFolder = "/home/ann/.local/share/solbeck/";
             in.executableFolderIsPortable = true;
         },
         "/home/ann/.local/share/solbeck/", DataFolderSource::Portable},
        {"SOLBECK_HOME beats a portable copy", [](DataFolderInputs& in) {
             in.solbeckHome = "/srv/ledgers";
             in.executableFolderIsPortable = true;
         },
         "/srv/ledgers/", DataFolderSource::Environment},
        {"SOLBECK_HOME relative to the working folder", [](DataFolderInputs& in) { in.solbeckHome = "books"; },
         "/home/ann/work/books/", DataFolderSource::Environment},
        {"SOLBECK_HOME with a tilde", [](DataFolderInputs& in) { in.solbeckHome = "~/books"; }, "/home/ann/books/",
         DataFolderSource::Environment},
        {"--folder beats everything", [](DataFolderInputs& in) {
             // Resolved against /home/ann/work: ".." climbs to /home/ann and "." drops out, giving
             // /home/ann/old/books/.
             in.commandLineFolder = "../old/./books/";
             in.solbeckHome = "/srv/ledgers";
             in.executableFolderIsPortable = true;
             in.xdgDataHome = "/data/ann";
         },
         "/home/ann/old/books/", DataFolderSource::CommandLine},
        {"--folder tidied", [](DataFolderInputs& in) { in.commandLineFolder = "/a//b/../c"; }, "/a/c/",
         DataFolderSource::CommandLine},
        {"no home and no XDG_DATA_HOME", [](DataFolderInputs& in) { in.home.clear(); }, "", DataFolderSource::None},
        {"a relative folder without a working folder", [](DataFolderInputs& in) {
             // A relative folder with no working folder to resolve it against cannot be chosen, so
             // the result is None instead of some other fallback.
             in.commandLineFolder = "books";
             in.workingFolder.clear();
         },
         "", DataFolderSource::None},
    };
    for (const Case& c : cases) {
        DataFolderInputs in = Ann();
        c.change(in);
        const DataFolderChoice choice = ChooseDataFolder(in);
        EXPECT_EQ(choice.folder, c.folder) << c.what;
        EXPECT_EQ(choice.source, c.source) << c.what;
    }
}

TEST(DataFolder, APortableCopyIsAFolderHoldingTheProgramsFiles) {
    struct Case {
        const char* file;  // nullptr: an empty folder
        bool portable;
    };
    // Any one ledger, table, INI or data file, or a file named portable, marks the folder. Names
    // failing the strict four-digit ledger rule, the lock file and unrelated files do not.
    const Case cases[] = {
        {nullptr, false},           {"2026度成績.TLR", true}, {"1999度成績.TLR", true}, {"店名.TBL", true},
        {"台名.TBL", true},          {"イベント.TBL", true},   {"Tolmira.INI", true},   {"システム.DAT", true},
        {"portable", true},         {"abcd度成績.TLR", false}, {"26度成績.TLR", false},  {"readme.txt", false},
        {"Tolmira.lock", false},    {"solbeck", false},
    };
    for (const Case& c : cases) {
        TempFolder t;
        if (c.file) WriteAll(t.File(c.file), "");
        EXPECT_EQ(LooksLikePortableFolder(t.Path()), c.portable) << (c.file ? c.file : "(empty)");
    }
    TempFolder t;
    // The mark must be a file: a folder of the same name does not count.
    ASSERT_EQ(::mkdir(t.File("portable").c_str(), 0700), 0);
    EXPECT_FALSE(LooksLikePortableFolder(t.Path())) << "a folder named portable is not the mark";
    EXPECT_FALSE(LooksLikePortableFolder(t.File("missing/")));
}

TEST(DataFolder, TheProcessInputsComeFromTheEnvironmentAndTheExecutablesFolder) {
    TempFolder exe;
    ScopedEnv home("HOME", "/home/ann");
    // With XDG_DATA_HOME unset, the default choice falls back to ~/.local/share under HOME.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    {
        ScopedEnv solbeckHome("SOLBECK_HOME", nullptr);
        DataFolderInputs in = DataFolderInputsOfProcess("", exe.Path());
        EXPECT_EQ(in.home, "/home/ann");
        EXPECT_FALSE(in.executableFolderIsPortable);
        EXPECT_EQ(ChooseDataFolder(in).folder, "/home/ann/.local/share/solbeck/");
        // Writing a ledger into the executable's folder makes the next reading of the inputs
        // portable, so that folder wins.
        WriteAll(exe.File("2026度成績.TLR"), "");
        in = DataFolderInputsOfProcess("", exe.Path());
        EXPECT_TRUE(in.executableFolderIsPortable);
        EXPECT_EQ(ChooseDataFolder(in).folder, exe.Path());
    }
    ScopedEnv solbeckHome("SOLBECK_HOME", "/srv/ledgers");
    DataFolderInputs in = DataFolderInputsOfProcess("", exe.Path());
    EXPECT_EQ(in.solbeckHome, "/srv/ledgers");
    EXPECT_EQ(ChooseDataFolder(in).folder, "/srv/ledgers/");
}

TEST(DataFolder, MadeWithItsParentsAndPrivateToTheUser) {
    TempFolder t;
    const std::string folder = t.File("xdg/deeper/solbeck/");
    ASSERT_TRUE(MakeDataFolder(folder));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // The mode must be exactly 0700, so the folder is private to the user.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(MakeDataFolder(folder)) << "an existing folder is fine";
    WriteAll(t.File("file"), "x");
    // A plain file anywhere on the path makes creation fail, as does a relative path.
    EXPECT_FALSE(MakeDataFolder(t.File("file/")));
    EXPECT_FALSE(MakeDataFolder(t.File("file/sub/")));
    EXPECT_FALSE(MakeDataFolder("relative/"));
}

TEST(DataFolder, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        const char* folder;
        bool error;
    };
    // --folder takes its value as the next argument or after "=", and the last one wins. A missing
    // or empty value, an unknown option or a bare argument are errors.
    const Case cases[] = {
        {{}, "", false},
        {{"--folder", "/srv/x"}, "/srv/x", false},
        {{"--folder=/srv/y"}, "/srv/y", false},
        {{"--folder", "a", "--folder", "b"}, "b", false},
        {{"--folder"}, "", true},
        {{"--folder="}, "", true},
        {{"--folder", ""}, "", true},
        {{"--foldr", "x"}, "", true},
        {{"ledger.TLR"}, "", true},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.args);
        // A non-empty error text is the only sign of failure, so it is checked against the
        // expected flag.
        EXPECT_EQ(!parsed.error.empty(), c.error) << ::testing::PrintToString(c.args);
        if (!c.error) {
            EXPECT_EQ(parsed.folder, c.folder) << ::testing::PrintToString(c.args);
        }
        if (c.error) {
            // Every error must carry the usage text, looked for here by its heading.
            EXPECT_NE(parsed.error.find("使い方"), std::string::npos) << parsed.error;
        }
    }
}
