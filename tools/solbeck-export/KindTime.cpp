// The play-time and lifetime kinds: spreadsheet files of the time figures of
// one year and of the per-year figures of every ledger in the folder.
#include <cstdio>

#include "ExportKinds.h"
#include "core/platform/Sjis.h"
#include "core/stats/PlayTime.h"
#include "core/platform/Paths.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/Lifetime.h"

namespace solbeck {

bool ExportTime(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return WriteTimeStatsCsv(out, ComputeLoadedTimeStats(year));
}

int ExportLifetime(const ExportOptions& opt, const std::string& out) {
    // The kind reads every ledger; it must never write over one.
    if (LedgerYearOf(FileNameOf(out))) {
        std::fprintf(stderr, "solbeck-export: %s は帳簿ファイルの名前です。別の出力ファイルを指定してください。\n", out.c_str());
        return 2;
    }
    const LifetimeFigures figures = ComputeLifetime(opt.folder);
    if (!WriteLifetimeCsv(out, figures)) {
        std::fprintf(stderr, "solbeck-export: 出力ファイル %s に書き込めません。\n", out.c_str());
        return 1;
    }
    // The file holds the ledgers that could be read; a script still hears
    // about the others, and about a torn tail, as the window tells them.
    for (const std::string& note : LifetimeNotes(figures))
        std::fprintf(stderr, "solbeck-export: %s\n", sjis::ToUtf8(note).c_str());
    return figures.Skipped.empty() ? 0 : 1;
}

}  // namespace solbeck
