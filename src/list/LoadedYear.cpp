#include "list/LoadedYear.h"

#include "storage/FileIo.h"

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const int count = static_cast<int>(FileIo::FileSize(path) / kRecordSize);
    if (count <= 0) return 0;
    ResultRecord rec;
    if (!store.ReadRecords(path, rec, 0)) return 0;
    // A file that shrinks while being read gives only the records read.
    store.ReadRecordBlock(year.Records, count);
    store.ReadRecords(path, rec, 2);
    for (int i = 0; i < year.Count(); ++i) year.Records[static_cast<std::size_t>(i)].FileIndex = i;
    return year.Count();
}
