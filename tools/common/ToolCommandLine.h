#pragma once
// What the command-line tools share on their command lines: getopt_long with
// --folder, --help, --version and --, and the same Japanese words as the
// program for the same mistakes.
#include <functional>
#include <string>
#include <vector>

namespace solbeck::tools {

struct ToolText {
    const char* name;      // "solbeck-export"
    const char* synopsis;  // the 使い方 lines, without the name's own "使い方: " prefix
    const char* help;      // what --help prints after the synopsis
};

// One of a tool's own options. take gets the value (nullptr for a flag) and
// answers an error for the user, or "" when the value is right.
struct ToolOption {
    const char* name;       // the long name, without "--"
    const char* valueName;  // what the value is, in Japanese; nullptr for a flag
    std::function<std::string(const char* value)> take;
};

struct ToolCommandLine {
    std::string folder;                 // --folder; empty when not given
    std::vector<std::string> operands;  // in order; "--" ends the options
};

// Reads argv. Prints the help or the version to stdout (status 0), or a usage
// error to stderr (status 2). Returns -1 when the tool is to run.
int ReadToolCommandLine(int argc, char** argv, const ToolText& text, const std::vector<ToolOption>& own,
                        ToolCommandLine& out);

// Prints "NAME: why", the synopsis and where to read more to stderr; returns 2.
int UsageError(const ToolText& text, const std::string& why);

}  // namespace solbeck::tools
