#pragma once
// Where the program keeps its ledgers, name lists and settings (the data
// folder), chosen in this order:
//   1. --folder DIR on the command line;
//   2. $SOLBECK_HOME;
//   3. the executable's own folder when it is a portable copy: it holds one of
//      the program's files or a file named "portable";
//   4. $XDG_DATA_HOME/solbeck, by default ~/.local/share/solbeck.
// The choice is a pure function of its inputs; reading them from the process
// and looking at the executable's folder are separate steps.
#include <string>
#include <vector>

namespace solbeck {

enum class DataFolderSource { CommandLine, Environment, Portable, UserData, None };

struct DataFolderInputs {
    std::string commandLineFolder;  // --folder DIR; empty when not given
    std::string solbeckHome;        // $SOLBECK_HOME; empty when unset
    std::string executableFolder;   // the running executable's folder
    bool executableFolderIsPortable = false;
    std::string xdgDataHome;        // $XDG_DATA_HOME; empty when unset
    std::string home;               // the user's home folder
    std::string workingFolder;      // where relative folders given by the user start
};

struct DataFolderChoice {
    std::string folder;  // absolute, ending in '/'; empty when none can be made out
    DataFolderSource source = DataFolderSource::None;
};

DataFolderChoice ChooseDataFolder(const DataFolderInputs& in);

// The name of the file that marks a folder as a portable copy.
inline constexpr const char* kPortableMarkFile = "portable";

// True when folder holds a year ledger ("1999度成績.TLR"), a name list,
// Tolmira.INI, システム.DAT or a file named "portable".
bool LooksLikePortableFolder(const std::string& folder);

// The inputs as this process has them: the environment, the home folder and
// the working folder; the executable's folder is looked at for portability.
DataFolderInputs DataFolderInputsOfProcess(const std::string& commandLineFolder, const std::string& executableFolder);

// The data folder of a command-line tool installed beside the program: the
// choice the program makes, with the tool's --folder (empty when not given)
// and the tool's own folder in place of the program's. Empty when none.
std::string ToolDataFolder(const std::string& commandLineFolder);

// Makes folder and any missing parents (new folders private to the user).
// True when folder is a folder afterwards.
bool MakeDataFolder(const std::string& folder);

}  // namespace solbeck
