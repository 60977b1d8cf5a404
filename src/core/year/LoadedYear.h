#pragma once
// The loaded year: the records of one year ledger file, held by the main
// window, loaded by the year list window and read by every statistics,
// recommendation, search and graph window.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/DataStore.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

class TextIds;

// The names of a set of records as ids, given once so that no statistic
// hashes or collates a record's names again. Every text (the empty one too)
// has an id; texts the locale comparison calls equal share it. The ids of the
// three fields come from one numbering.
struct RecordNameIds {
    std::int32_t Shop = 0;
    std::int32_t Machine = 0;
    std::int32_t Event = 0;
    std::int32_t Cell = -1;  // the id of its NameCell; -1 for a weekday outside the week
};

// A shop, a machine and a weekday, by the year's name ids: the cell in which
// the recommendation counts a visit. Records that share all three share it.
struct NameCell {
    std::int32_t Shop = 0;
    std::int32_t Machine = 0;
    std::int32_t Weekday = 0;
};

// Gives each distinct NameCell an id, 0, 1, 2 ... in the order first met.
class CellIds {
public:
    explicit CellIds(std::size_t expected);
    int IdOf(NameCell cell);  // adds a cell not met before
    int Find(NameCell cell) const;  // -1 for a cell not met
    int Size() const { return static_cast<int>(cells_.size()); }
    const NameCell& At(int id) const { return cells_[static_cast<std::size_t>(id)]; }

private:
    std::size_t SlotOf(NameCell cell) const;
    void Grow();

    std::vector<NameCell> cells_;      // by id
    std::vector<std::int32_t> slots_;  // open addressing into cells_, -1 free; a power of two long
};

struct YearNames {
    std::vector<RecordNameIds> Ids;  // by record, in the records' order
    std::vector<std::string> Texts;  // by id: the first text met with it
    std::shared_ptr<const TextIds> Table;  // text to id
    std::shared_ptr<const CellIds> Cells;  // the cells of RecordNameIds::Cell
};
YearNames IndexNames(const std::vector<ResultRecord>& records);

// For each entry of a name list, the id of the year's name equal to it, or -1
// when no record has that name. Bytes seen in the year cost one hash probe.
std::vector<int> ListNameIds(const YearNames& names, const std::vector<std::string>& list);

struct LoadedYear {
    std::vector<ResultRecord> Records;  // file order after loading, sorted order after a sort
    std::string LedgerPath;
    // Given on first need (NamesOf), not while the year is read: showing the
    // list needs none. Kept in step by SortByColumn and dropped by ReadYear.
    // Whoever changes Records otherwise drops them (Names = {}); a count that
    // differs from Records' marks them as stale too, and they are given again.
    mutable YearNames Names;

    int Count() const { return static_cast<int>(Records.size()); }
    bool NamesCurrent() const { return Names.Table && Names.Ids.size() == Records.size(); }
};

// The year's name ids, given now when they are not current.
const YearNames& NamesOf(const LoadedYear& year);

// (Re)reads the loaded year from the ledger file at path; FileIndex of each
// record becomes its position in the file. Returns the number of records read:
// a file that fails while being read gives only the records read.
int LoadYear(LoadedYear& year, DataStore& store, const std::string& path);
// The same; true only when the ledger was opened and read to its end.
bool ReadYear(LoadedYear& year, DataStore& store, const std::string& path);

}  // namespace solbeck
