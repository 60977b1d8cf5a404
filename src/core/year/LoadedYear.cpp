#include "core/year/LoadedYear.h"

namespace solbeck {

bool ReadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const bool whole = store.ReadLedger(path, year.Records);
    for (int i = 0; i < year.Count(); ++i) year.Records[static_cast<std::size_t>(i)].FileIndex = i;
    return whole;
}

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    ReadYear(year, store, path);
    return year.Count();
}

}  // namespace solbeck
