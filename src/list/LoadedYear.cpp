#include "list/LoadedYear.h"

#include "storage/FileIo.h"

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const int count = static_cast<int>(FileIo::FileSize(path) / kRecordSize);
    if (count <= 0) return 0;
    ResultRecord rec;
    if (!store.ReadRecords(path, rec, 0)) return 0;
    year.Records.reserve(static_cast<std::size_t>(count));
    while (year.Count() < count && store.ReadRecords(path, rec, 1)) {
        rec.FileIndex = year.Count();
        year.Records.push_back(rec);
    }
    store.ReadRecords(path, rec, 2);
    return year.Count();
}
