#pragma once
// The loaded year: the records of one year ledger file, held by the main
// window, loaded by the year list window and read by every statistics,
// recommendation, search and graph window.
#include <string>
#include <vector>

#include "core/storage/DataStore.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

struct LoadedYear {
    std::vector<ResultRecord> Records;  // file order after loading, sorted order after a sort
    std::string LedgerPath;

    int Count() const { return static_cast<int>(Records.size()); }
};

// (Re)reads the loaded year from the ledger file at path; FileIndex of each
// record becomes its position in the file. Returns the number of records read:
// a file that fails while being read gives only the records read.
int LoadYear(LoadedYear& year, DataStore& store, const std::string& path);
// The same; true only when the ledger was opened and read to its end.
bool ReadYear(LoadedYear& year, DataStore& store, const std::string& path);

}  // namespace solbeck
