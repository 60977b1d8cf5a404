// The spins kind: 回転率, 期待値 and bonus odds of every visit with spins, as
// the window 回転率と期待値 figures them with the folder's machine table.
#include <cstdio>

#include "ExportKinds.h"
#include "core/spins/SpinFigures.h"

namespace solbeck {

bool ExportSpins(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    const spins::BorderTableRead table = spins::ReadBorderTable(opt.folder);
    // The file is written without the table's bad rows; a script still hears of them.
    for (const spins::BorderProblem& p : table.Problems)
        std::fprintf(stderr, "solbeck-export: %s: %s\n", spins::kBorderTableFile, spins::ProblemText(p).c_str());
    // Not one row taken: the table is refused, and the script must hear it.
    if (table.ProblemCount > 0 && table.Machines.empty()) opt.incomplete = true;
    return spins::WriteSpinsCsv(out, spins::ComputeSpinFigures(year.Records, table.Machines));
}

}  // namespace solbeck
