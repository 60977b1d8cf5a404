/*
 * Writes the recommendation texts, computed from the loaded year with the data folder's shop and
 * machine name lists, one per CRLF-ended line through an atomic write.
 */
#include "ExportKinds.h"

#include "core/advice/Recommendation.h"
#include "core/storage/DataStore.h"
#include "core/storage/AtomicFile.h"

namespace solbeck {

// The recommendation window's five texts, one per line.
bool ExportAdvice(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    // An empty path returns false before the folder is read, and main reports that as a write
    // failure.
    if (out.empty()) return false;
    DataStore store(opt.folder);
    std::vector<std::string> shops = store.LoadNameList(NameField::Shop);
    std::vector<std::string> machines = store.LoadNameList(NameField::Machine);
    Advice advice = ComputeLoadedAdvice(year, shops, machines);

    std::string bytes;
    for (const std::string& line : AdviceLines(advice)) bytes += line + "\r\n";
    return WriteFileAtomically(out, bytes);
}

}  // namespace solbeck
