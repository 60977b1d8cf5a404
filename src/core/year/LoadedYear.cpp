/*
 * Turns each record's shop, machine and event texts into ids, and each shop, machine and weekday
 * triple into a cell id held by CellIds, an open-addressing table with linear probing. IndexNames
 * fills both tables in one pass. NamesOf builds them only when the loaded year's ids are missing
 * or stale, and ReadYear drops them whenever it refills the records.
 */
#include "core/year/LoadedYear.h"

#include "core/stats/NameIndex.h"

namespace solbeck {

namespace {
// The cell's fields mixed into every bit of the hash (a mask keeps only the
// low bits).
std::size_t CellHash(NameCell c) {
    // The shop's low 29 bits land from bit 35 up, the machine from bit 3 up, and the weekday in
    // the low three bits, since IndexNames passes only weekdays below 7; the shifts and the
    // multiply spread the high bits down so the mask still sees them.
    std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.Shop)) << 35 ^
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.Machine)) << 3 ^
                        static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.Weekday));
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

bool SameCell(const NameCell& a, const NameCell& b) {
    return a.Shop == b.Shop && a.Machine == b.Machine && a.Weekday == b.Weekday;
}
}  // namespace

CellIds::CellIds(std::size_t expected) {
    std::size_t n = 16;
    while (n < expected * 2) n *= 2;
    slots_.assign(n, -1);
    cells_.reserve(expected);
}

// The slot holding cell's id, or the free slot where it goes.
std::size_t CellIds::SlotOf(NameCell cell) const {
    const std::size_t mask = slots_.size() - 1;
    // The probe always reaches a free slot, because IdOf keeps at least half the slots free.
    for (std::size_t i = CellHash(cell) & mask;; i = (i + 1) & mask) {
        const std::int32_t id = slots_[i];
        if (id < 0 || SameCell(cells_[static_cast<std::size_t>(id)], cell)) return i;
    }
}

void CellIds::Grow() {
    slots_.assign(slots_.size() * 2, -1);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        std::size_t i = CellHash(cells_[c]) & mask;
        while (slots_[i] >= 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::int32_t>(c);
    }
}

int CellIds::IdOf(NameCell cell) {
    // Grow must run before the slot reference below is taken, since it reallocates slots_. The
    // check keeps the table at most half full after the add; e.g. with 16 slots, adding a ninth
    // cell grows it to 32.
    if ((cells_.size() + 1) * 2 > slots_.size()) Grow();
    std::int32_t& id = slots_[SlotOf(cell)];
    if (id < 0) {
        id = static_cast<std::int32_t>(cells_.size());
        cells_.push_back(cell);
    }
    return id;
}

int CellIds::Find(NameCell cell) const { return slots_[SlotOf(cell)]; }

YearNames IndexNames(const std::vector<ResultRecord>& records) {
    YearNames names;
    auto table = std::make_shared<TextIds>(256);
    TextIds& ids = *table;
    auto cells = std::make_shared<CellIds>(records.size());
    names.Ids.resize(records.size());
    auto idOf = [&](std::string_view text) {
        const int id = ids.IdOf(text);
        // An id equal to the count of texts so far is new, so the text is stored at its id.
        if (static_cast<std::size_t>(id) == names.Texts.size()) names.Texts.emplace_back(text);
        return static_cast<std::int32_t>(id);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ResultRecord& r = records[i];
        RecordNameIds& id = names.Ids[i];
        id = RecordNameIds{idOf(FieldText(r.ShopName)), idOf(FieldText(r.MachineName)), idOf(FieldText(r.EventName))};
        // A weekday of 7 or more keeps Cell at -1 and adds no cell.
        if (r.Weekday < 7) id.Cell = cells->IdOf(NameCell{id.Shop, id.Machine, r.Weekday});
    }
    names.Table = std::move(table);
    names.Cells = std::move(cells);
    return names;
}

std::vector<int> ListNameIds(const YearNames& names, const std::vector<std::string>& list) {
    std::vector<int> out(list.size(), -1);
    if (!names.Table) return out;
    for (std::size_t i = 0; i < list.size(); ++i) out[i] = names.Table->Find(list[i]);
    return out;
}

const YearNames& NamesOf(const LoadedYear& year) {
    if (!year.NamesCurrent()) year.Names = IndexNames(year.Records);
    return year.Names;
}

bool ReadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const bool whole = store.ReadLedger(path, year.Records);
    // FileIndex is numbered even when the read stops short, so positions match the records
    // actually read.
    for (int i = 0; i < year.Count(); ++i) year.Records[static_cast<std::size_t>(i)].FileIndex = i;
    year.Names = {};
    return whole;
}

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    ReadYear(year, store, path);
    return year.Count();
}

}  // namespace solbeck
