// solbeck-export: writes the text file of one window kind from a year ledger
// file, byte for byte as the window's own export does.
#include "ExportKinds.h"
#include "core/settings/DataFolder.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/DataStore.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace solbeck;

namespace {

const char* const kUsage =
    "usage: solbeck-export [--folder DIR] [--month MM|all] [--sort COL]... KIND LEDGER OUT\n"
    "       solbeck-export [--folder DIR] lifetime OUT\n"
    "  KIND    list, year, month, week, shop, stan, even, advice, calendar, time\n"
    "          or csv (every field)\n"
    "          or spins (spin rates, expected values and bonus odds, with the folder's ボーダー.csv)\n"
    "  LEDGER  a year ledger file (for example 2026度成績.TLR)\n"
    "  OUT     the text file to write (never a ledger, name list or settings file)\n"
    "  --folder DIR  folder with the name list files (default: the folder the program\n"
    "                works in: $SOLBECK_HOME, a portable copy's own, or ~/.local/share/solbeck)\n"
    "  --month MM    list, calendar: the month, 01 to 12 or all (default all)\n"
    "  --sort COL    list: one click on column COL (0 to 6); may be repeated\n"
    "  lifetime      every year ledger of the folder, one row a year; exit status 1\n"
    "                when a ledger was skipped (the file is written without it)\n";

int Usage(const char* why) {
    if (why) std::fprintf(stderr, "solbeck-export: %s\n", why);
    std::fputs(kUsage, stderr);
    return 2;
}

bool ParseInt(const char* text, int lo, int hi, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Whether out is a file the program keeps: by its name (or the name of the file
// a link at out points to), or by being the same file as the ledger or as any
// kept file of the ledger's folder or the program folder (a hard link).
bool IsKeptFile(const std::string& out, const std::string& ledger, const std::string& folder) {
    const std::optional<std::string> target = ResolveFileLinks(out);
    if (IsProgramDataFileName(NameOf(out)) || (target && IsProgramDataFileName(NameOf(*target)))) return true;
    struct stat written {};
    if (::stat(out.c_str(), &written) != 0) return false;  // a new file
    auto sameFile = [&](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && st.st_dev == written.st_dev && st.st_ino == written.st_ino;
    };
    if (sameFile(ledger)) return true;
    for (const std::string& dir : {FolderOfPath(ledger) + "/", folder}) {
        DIR* d = ::opendir(dir.c_str());
        if (!d) continue;
        bool found = false;
        while (const dirent* e = ::readdir(d))
            if (IsProgramDataFileName(e->d_name) && sameFile(dir + e->d_name)) found = true;
        ::closedir(d);
        if (found) return true;
    }
    return false;
}

struct Kind {
    const char* name;
    bool (*write)(LoadedYear&, const ExportOptions&, const std::string&);
};

const Kind kKinds[] = {
    {"list", ExportList}, {"year", ExportYear}, {"month", ExportMonth}, {"week", ExportWeek},
    {"shop", ExportShop}, {"stan", ExportStan}, {"even", ExportEven},   {"advice", ExportAdvice},
    {"calendar", ExportCalendar},
    {"time", ExportTime},
    {"csv", ExportCsv},
    {"spins", ExportSpins},
};

}  // namespace

int main(int argc, char** argv) {
    ExportOptions opt;
    std::string givenFolder;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--folder") {
            if (++i >= argc) return Usage("--folder needs a folder");
            givenFolder = argv[i];
            if (givenFolder.empty()) return Usage("--folder needs a folder");
        } else if (a == "--month") {
            if (++i >= argc) return Usage("--month needs 01 to 12 or all");
            if (std::strcmp(argv[i], "all") == 0)
                opt.month = 0;
            else if (std::strlen(argv[i]) != 2 || !ParseInt(argv[i], 1, 12, opt.month))
                return Usage("--month takes 01 to 12 or all");
        } else if (a == "--sort") {
            int col = 0;
            if (++i >= argc || !ParseInt(argv[i], 0, 6, col)) return Usage("--sort takes a column from 0 to 6");
            opt.sorts.push_back(col);
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage(("unknown option " + a).c_str());
        } else {
            rest.push_back(a);
        }
    }
    // The folder the program itself works in, unless one is given.
    opt.folder = ToolDataFolder(givenFolder);
    if (opt.folder.empty()) {
        std::fputs("solbeck-export: no data folder\n", stderr);
        return 2;
    }
    if (!rest.empty() && rest[0] == "lifetime") {
        if (rest.size() != 2) return Usage("lifetime takes OUT only");
        return ExportLifetime(opt, rest[1]);
    }
    if (rest.size() != 3) return Usage("KIND, LEDGER and OUT are needed");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (rest[0] == k.name) kind = &k;
    if (!kind) return Usage(("unknown kind " + rest[0]).c_str());

    const std::string& ledger = rest[1];
    if (IsKeptFile(rest[2], ledger, opt.folder)) {
        std::fprintf(stderr,
                     "solbeck-export: %s is a ledger, name list or settings file; it is not overwritten\n",
                     rest[2].c_str());
        return 2;
    }
    // The window takes a missing file for an empty year; a script asking for
    // a file that is not there (or that is no regular file) wants to hear
    // about it. The ledger is read under a shared lock: never half a write.
    DataStore store(opt.folder);
    LoadedYear year;
    if (!ReadYear(year, store, ledger)) {
        std::fprintf(stderr, "solbeck-export: cannot read %s\n", ledger.c_str());
        return 1;
    }
    if (!kind->write(year, opt, rest[2])) {
        std::fprintf(stderr, "solbeck-export: cannot write %s\n", rest[2].c_str());
        return 1;
    }
    return 0;
}
