/*
 * Test helper that runs the built exporter with a list of arguments, discards its stdout and
 * captures its stderr in a file inside the given temporary folder; status is the exit code, or -1
 * when the process did not exit normally.
 */
#pragma once
// Runs the built exporter with arguments and reports its exit status and
// what it wrote on stderr.
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "support/TempFolder.h"

struct ExportRun {
    int status = -1;
    std::string err;
};

inline std::string Quoted(const std::string& s) {
    std::string q = "'";
    // POSIX single quoting: each embedded quote becomes '\'' so the shell sees every argument as
    // one word, unchanged.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline ExportRun RunExporter(const solbeck::TempFolder& tmp, const std::vector<std::string>& args) {
    std::string cmd = Quoted(SOLBECK_EXPORT);
    for (const std::string& a : args) cmd += " " + Quoted(a);
    const std::string errFile = tmp.File("stderr.txt");
    cmd += " 2> " + Quoted(errFile) + " > /dev/null";
    ExportRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = solbeck::ReadAll(errFile);
    return run;
}
