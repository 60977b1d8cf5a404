#include "ExportKinds.h"

#include "core/stats/NameStats.h"
#include "core/storage/DataStore.h"

namespace solbeck {

namespace {
// As the per-name windows do it: the name list of the folder, the figures over
// the loaded year, the window's writer.
bool ExportNames(LoadedYear& year, const ExportOptions& opt, const std::string& out, NameField field) {
    DataStore store(opt.folder);
    std::vector<std::string> names = store.LoadNameList(field);
    return WriteNameStatsText(out, ComputeLoadedNameStats(year, names, field), names, field);
}
}  // namespace

bool ExportShop(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    return ExportNames(year, opt, out, NameField::Shop);
}
bool ExportStan(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    return ExportNames(year, opt, out, NameField::Machine);
}
bool ExportEven(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    return ExportNames(year, opt, out, NameField::Event);
}

}  // namespace solbeck
