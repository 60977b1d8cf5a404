// solbeck-export csv and solbeck-import, run as programs the way scripts use
// them: the round trip, the exit statuses and where the report goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ExportRun.h"
#include "core/csv/CsvWriter.h"
#include "core/csv/VisitCsv.h"
#include "core/storage/DataStore.h"
#include "support/FullYear.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// The same as ExportRun with stdout captured as well, because the importer writes its report
// there.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// Both streams go to files in tmp, so each call overwrites what the last call left there.
ProgramRun RunProgram(const TempFolder& tmp, const char* program, const std::vector<std::string>& args) {
    std::string cmd = Quoted(program);
    for (const std::string& a : args) cmd += " " + Quoted(a);
    cmd += " > " + Quoted(tmp.File("stdout.txt")) + " 2> " + Quoted(tmp.File("stderr.txt"));
    ProgramRun run;
    const int raw = std::system(cmd.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(tmp.File("stdout.txt"));
    run.err = ReadAll(tmp.File("stderr.txt"));
    return run;
}

}  // namespace

// Exports a ledger to CSV, imports it into an empty folder, then imports the same CSV again.
TEST(ImportTool, ExportedLedgerComesBackByteForByteAndOnlyOnce) {
    TempFolder source, target, work;
    const std::string ledger = source.File(LedgerFileName(2024));
    std::vector<ResultRecord> year = DatedYear(2024, 40);
    // Only even-numbered records carry a visit identity, so duplicate detection is checked both
    // with and without one.
    for (std::size_t i = 0; i < year.size(); i += 2) year[i].VisitId = 0xC0FFEE00 + i;  // the others: no identity
    WriteLedger(ledger, year);
    const std::string csvPath = work.File("visits.csv");

    const ProgramRun exported = RunProgram(work, SOLBECK_EXPORT, {"--folder", source.Path(), "csv", ledger, csvPath});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The CSV starts with a UTF-8 byte order mark followed by the heading.
    EXPECT_EQ(ReadAll(csvPath).rfind("\xEF\xBB\xBF日付,曜日,店名,", 0), 0u);

    const ProgramRun first = RunProgram(work, SOLBECK_IMPORT, {"--folder", target.Path(), csvPath});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("追加: 40 件"), std::string::npos) << first.out;
    // The ledger rebuilt from the CSV must equal the source ledger byte for byte.
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2024))), ReadAll(ledger));

    const ProgramRun second = RunProgram(work, SOLBECK_IMPORT, {"--folder", target.Path(), csvPath});
    ASSERT_EQ(second.status, 0) << second.err;
    // All 40 records count as duplicates, including the 20 without an identity, and the ledger is
    // left exactly as it was.
    EXPECT_NE(second.out.find("重複: 40 件"), std::string::npos) << second.out;
    EXPECT_EQ(ReadAll(target.File(LedgerFileName(2024))), ReadAll(ledger));
}

// Neither tool is given --folder, so both must find the data folder through the environment.
TEST(ImportTool, WithoutAFolderBothToolsWorkInTheProgramsDataFolder) {
    // $SOLBECK_HOME names the data folder the program would use; the tools'
    // own folder (the build's bin/) is not it.
    TempFolder home, work;
    const std::string ledger = home.File(LedgerFileName(2024));
    WriteLedger(ledger, DatedYear(2024, 3));
    const std::string csvPath = work.File("visits.csv");
    // As a prefix in the shell command, the assignment sets SOLBECK_HOME only for that one
    // command.
    const std::string env = "SOLBECK_HOME=" + Quoted(home.Path()) + " ";
    ASSERT_EQ(std::system((env + Quoted(SOLBECK_EXPORT) + " csv " + Quoted(ledger) + " " + Quoted(csvPath)).c_str()), 0);
    const std::string original = ReadAll(ledger);
    // The ledger is removed first, so finding it again proves the import wrote into the home
    // folder.
    std::filesystem::remove(ledger);
    ASSERT_EQ(std::system((env + Quoted(SOLBECK_IMPORT) + " " + Quoted(csvPath) + " > /dev/null").c_str()), 0);
    EXPECT_EQ(ReadAll(ledger), original) << "the visits went back to the data folder";
}

// Status 0 means imported or dry run, 1 means the content was refused, and 2 means a usage error
// or an unreadable file.
TEST(ImportTool, ExitStatusSaysWhatHappened) {
    const std::string header = "\xEF\xBB\xBF日付,店名,台名,投資額,換金額\r\n";
    const struct {
        const char* name;
        std::string csv;  // written to in.csv when not empty
        std::vector<std::string> args;
        int status;
        const char* errText;  // on stderr
        bool written;
    } cases[] = {
        {"imported", header + "2024-01-05,A,B,1,2\r\n", {"in.csv"}, 0, "", true},
        {"dry run", header + "2024-01-05,A,B,1,2\r\n", {"--dry-run", "in.csv"}, 0, "", false},
        {"rows refused", header + "2024-01-05,A,B,1,2\r\n2024-01-32,A,B,1,2\r\n", {"in.csv"}, 1,
         "3 行目: 日付「2024-01-32」はない日付です", false},
        {"not a CSV of visits", "a,b\r\n", {"in.csv"}, 1, "1 行目: 見出しの「a」は知らない列です", false},
        {"missing file", "", {"nothing.csv"}, 2, "を読めません", false},
        {"no file named", "", {}, 2, "使い方: solbeck-import", false},
        {"two files", "", {"a.csv", "b.csv"}, 2, "使い方: solbeck-import", false},
        {"unknown option", "", {"--force", "in.csv"}, 2, "不明なオプションです: --force", false},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        if (!c.csv.empty()) WriteAll(dir.File("in.csv"), c.csv);
        std::vector<std::string> args{"--folder", dir.Path()};
        // Any argument naming a .csv is turned into a path inside the case's own folder.
        for (const std::string& a : c.args) args.push_back(a.find(".csv") != std::string::npos ? dir.File(a) : a);
        const ProgramRun run = RunProgram(dir, SOLBECK_IMPORT, args);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.errText), std::string::npos) << c.name << "\n" << run.err;
        // Only the real import may create the 2024 ledger; the dry run and every failure leave the
        // folder without it.
        EXPECT_EQ(std::filesystem::exists(dir.File(LedgerFileName(2024))), c.written) << c.name;
    }
}

// A changed value for a known visit is reported but held back unless --correct is given; --dry-run
// lists it without writing anything.
TEST(ImportTool, CorrectionsAreWrittenOnlyWithCorrect) {
    TempFolder dir;
    const std::string ledger = dir.File(LedgerFileName(2024));
    std::vector<ResultRecord> year = DatedYear(2024, 3);
    // Only the visit being corrected carries an identity, which the corrected record must keep.
    year[1].VisitId = 0xABCDull;
    WriteLedger(ledger, year);
    const std::string before = ReadAll(ledger);
    // The second visit's exchange corrected in a spreadsheet (3700 → 3800).
    std::string file = csv::VisitsCsv(year);
    const std::string row = csv::Line(csv::VisitFields(year[1]));
    std::vector<std::string> fields = csv::VisitFields(year[1]);
    fields[static_cast<std::size_t>(csv::VisitColumn::Exchange)] = "3800";
    fields[static_cast<std::size_t>(csv::VisitColumn::Balance)] = std::to_string(3800 - year[1].Investment);
    file.replace(file.find(row), row.size(), csv::Line(fields));
    WriteAll(dir.File("in.csv"), file);
    const std::string listed = "3 行目 2024-02-08 ";

    // Without --correct the run fails with status 1, names the change and the option, and leaves
    // the ledger untouched.
    const ProgramRun held = RunProgram(dir, SOLBECK_IMPORT, {"--folder", dir.Path(), dir.File("in.csv")});
    EXPECT_EQ(held.status, 1);
    EXPECT_NE(held.err.find(listed), std::string::npos) << held.err;
    EXPECT_NE(held.err.find("換金額 3700 → 3800"), std::string::npos) << held.err;
    EXPECT_NE(held.err.find("--correct"), std::string::npos) << held.err;
    EXPECT_EQ(ReadAll(ledger), before);

    // A dry run reports the same change on stdout with status 0 and still writes nothing.
    const ProgramRun dry = RunProgram(dir, SOLBECK_IMPORT, {"--folder", dir.Path(), "--dry-run", dir.File("in.csv")});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find(listed), std::string::npos) << dry.out;
    EXPECT_EQ(ReadAll(ledger), before);

    const ProgramRun applied = RunProgram(dir, SOLBECK_IMPORT, {"--folder", dir.Path(), "--correct", dir.File("in.csv")});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_NE(applied.out.find("修正: 1 件"), std::string::npos) << applied.out;
    // Reading the ledger back shows the exchange was replaced in place: still three records, with
    // the same identity.
    std::vector<ResultRecord> now;
    ASSERT_TRUE(DataStore(dir.Path()).ReadLedger(ledger, now));
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].Exchange, 3800);
    EXPECT_EQ(now[1].VisitId, 0xABCDull);
}
