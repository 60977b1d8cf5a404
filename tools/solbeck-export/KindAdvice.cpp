#include "ExportKinds.h"

#include "core/advice/Recommendation.h"
#include "core/storage/DataStore.h"
#include "core/storage/FileIo.h"

namespace solbeck {

// The recommendation window's five texts, one per line.
bool ExportAdvice(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    if (out.empty()) return false;
    DataStore store(opt.folder);
    std::vector<std::string> shops = store.LoadNameList(NameField::Shop);
    std::vector<std::string> machines = store.LoadNameList(NameField::Machine);
    Advice advice = ComputeLoadedAdvice(year, shops, machines);

    FileIo io;
    FileHandle file = io.Open(out, OpenMode::Create);
    if (file == kInvalidHandle) return false;
    bool ok = true;
    for (const std::string& line : AdviceLines(advice))
        ok = io.WriteLine(file, line) == static_cast<int>(line.size() + 2) && ok;
    return io.Close(file) && ok;
}

}  // namespace solbeck
