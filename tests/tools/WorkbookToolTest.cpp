// solbeck-export xlsx and solbeck-import of the workbook, run as programs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ExportRun.h"
#include "core/storage/DataStore.h"
#include "support/FullYear.h"
#include "support/TempFolder.h"

using namespace solbeck;

// Exports a 40-visit ledger through the real exporter program, imports the workbook into an empty
// folder twice, and then feeds the importer a file that only looks like a zip.
TEST(WorkbookTool, AnExportedWorkbookComesBackByteForByteAndOnlyOnce) {
    TempFolder source, target, work;
    const std::string ledger = source.File(LedgerFileName(2024));
    WriteLedger(ledger, DatedYear(2024, 40));
    const std::string book = work.File("2024年.xlsx");
    const ExportRun exported = RunExporter(work, {"--folder", source.Path(), "xlsx", ledger, book});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // An xlsx file is a zip archive, so it must begin with the zip local-header signature; rfind
    // at position 0 tests only for that prefix.
    EXPECT_EQ(ReadAll(book).rfind("PK\x03\x04", 0), 0u);

    // Standard output and error both go to out.txt, so every failing check can print what the
    // importer said.
    const std::string import = Quoted(SOLBECK_IMPORT) + " --folder " + Quoted(target.Path()) + " " + Quoted(book) +
                               " > " + Quoted(work.File("out.txt")) + " 2>&1";
    ASSERT_EQ(std::system(import.c_str()), 0) << ReadAll(work.File("out.txt"));
    EXPECT_NE(ReadAll(work.File("out.txt")).find("追加: 40 件"), std::string::npos) << ReadAll(work.File("out.txt"));
    // The imported ledger must match the exported one byte for byte.
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2024))), ReadAll(ledger));
    // The same command runs again and overwrites out.txt; the second run must still exit 0 and
    // count all 40 visits as duplicates.
    ASSERT_EQ(std::system(import.c_str()), 0);
    EXPECT_NE(ReadAll(work.File("out.txt")).find("重複: 40 件"), std::string::npos) << ReadAll(work.File("out.txt"));

    // A workbook that is no workbook: refused, exit 1, nothing written.
    WriteAll(work.File("broken.xlsx"), "PK\x03\x04 not really");
    // The target folder is work, which holds no ledger, so the final check can show the refused
    // import created none.
    const std::string broken = Quoted(SOLBECK_IMPORT) + " --folder " + Quoted(work.Path()) + " " +
                               Quoted(work.File("broken.xlsx")) + " > " + Quoted(work.File("out.txt")) + " 2>&1";
    const int raw = std::system(broken.c_str());
    // std::system returns a wait status; WEXITSTATUS takes the exit code only when the program
    // ended normally, and -1 otherwise, which fails the check.
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << ReadAll(work.File("out.txt"));
    EXPECT_NE(ReadAll(work.File("out.txt")).find("zip 形式"), std::string::npos) << ReadAll(work.File("out.txt"));
    EXPECT_FALSE(std::filesystem::exists(work.File(LedgerFileName(2024))));
}
