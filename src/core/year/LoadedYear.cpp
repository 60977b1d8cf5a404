#include "core/year/LoadedYear.h"

#include "core/storage/FileIo.h"

namespace solbeck {

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const int count = static_cast<int>(FileIo::FileSize(path) / kRecordSize);
    if (count <= 0) return 0;
    ResultRecord rec;
    if (!store.ReadRecords(path, rec, 0)) return 0;
    // Room for what the file holds now, so the records are not moved while
    // they are read; a file that shrinks meanwhile gives only the records read.
    year.Records.reserve(static_cast<std::size_t>(count));
    store.ReadRecordBlock(year.Records, count);
    store.ReadRecords(path, rec, 2);
    for (int i = 0; i < year.Count(); ++i) year.Records[static_cast<std::size_t>(i)].FileIndex = i;
    return year.Count();
}

}  // namespace solbeck
