// solbeck-import: appends the visits of a CSV file (as solbeck-export csv
// writes it) to the year ledger files of the folder. Every row is checked
// first; when any is refused nothing is written.
#include "core/csv/VisitImport.h"
#include "core/settings/DataFolder.h"

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

using namespace solbeck;

namespace {

const char* const kUsage =
    "usage: solbeck-import [--folder DIR] [--dry-run] CSV\n"
    "  CSV           visits in the columns of solbeck-export csv (UTF-8)\n"
    "  --folder DIR  folder of the year ledger files (default: the folder the program\n"
    "                works in: $SOLBECK_HOME, a portable copy's own, or ~/.local/share/solbeck)\n"
    "  --dry-run     check and count, write nothing\n"
    "exit status: 0 imported (or would be), 1 rows refused (the report is on stderr),\n"
    "             2 usage, or a file that cannot be read or written\n";

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "solbeck-import: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string givenFolder;
    csv::ImportOptions options;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--folder") {
            if (++i >= argc) return Usage("--folder needs a folder");
            givenFolder = argv[i];
            if (givenFolder.empty()) return Usage("--folder needs a folder");
        } else if (a == "--dry-run") {
            options.DryRun = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage(("unknown option " + a).c_str());
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() != 1) return Usage("one CSV file is needed");
    // The folder the program itself works in, unless one is given.
    const std::string folder = ToolDataFolder(givenFolder);
    if (folder.empty() || (!options.DryRun && !MakeDataFolder(folder))) {
        std::fprintf(stderr, "solbeck-import: no data folder (%s)\n", folder.empty() ? "?" : folder.c_str());
        return 2;
    }

    const csv::ImportReport report = csv::ImportVisitsFile(rest[0], folder, options);
    const std::string text = csv::ReportText(report);
    if (report.Refused()) {
        std::fputs(text.c_str(), stderr);
        return 1;
    }
    if (!report.IoError.empty()) {
        std::fputs(text.c_str(), stderr);
        return 2;
    }
    std::fputs(text.c_str(), stdout);
    return 0;
}
