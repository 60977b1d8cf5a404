#pragma once
// An import cut off by a kill after its journal said commit, for the tests of
// what the next writer or start makes of it.
#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "core/csv/VisitImport.h"
#include "core/platform/Paths.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ScriptedFileCalls.h"

namespace solbeck {

// Runs an import of csv into folder in a child process killed (as by
// SIGKILL) just before its rename number killAt of a ledger: the journal has
// said commit, and the ledgers renamed before stay renamed.
inline void ImportKilledAtRename(const std::string& folder, const std::string& csv, int killAt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ScriptedFileCalls calls;
        int renames = 0;
        calls.before = [&](const ScriptedFileCalls::Call& c) {
            if (c.name == "rename" && IsLedgerFileName(FileNameOf(c.to)) && renames++ == killAt) std::_Exit(9);
        };
        csv::ImportVisits(csv, folder, {});
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << "the import was not cut off";
}

}  // namespace solbeck
