#include "core/year/LoadedYear.h"

#include "core/stats/NameIndex.h"

namespace solbeck {

YearNames IndexNames(const std::vector<ResultRecord>& records) {
    YearNames names;
    auto table = std::make_shared<TextIds>(256);
    TextIds& ids = *table;
    names.Ids.resize(records.size());
    auto idOf = [&](std::string_view text) {
        const int id = ids.IdOf(text);
        if (static_cast<std::size_t>(id) == names.Texts.size()) names.Texts.emplace_back(text);
        return static_cast<std::int32_t>(id);
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ResultRecord& r = records[i];
        names.Ids[i] = RecordNameIds{idOf(FieldText(r.ShopName)), idOf(FieldText(r.MachineName)),
                                     idOf(FieldText(r.EventName))};
    }
    names.Table = std::move(table);
    return names;
}

std::vector<int> ListNameIds(const YearNames& names, const std::vector<std::string>& list) {
    std::vector<int> out(list.size(), -1);
    if (!names.Table) return out;
    for (std::size_t i = 0; i < list.size(); ++i) out[i] = names.Table->Find(list[i]);
    return out;
}

const YearNames& NamesOf(const LoadedYear& year, YearNames& scratch) {
    if (year.NamesCurrent()) return year.Names;
    scratch = IndexNames(year.Records);
    return scratch;
}

bool ReadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    year.Records.clear();
    year.LedgerPath = path;
    const bool whole = store.ReadLedger(path, year.Records);
    for (int i = 0; i < year.Count(); ++i) year.Records[static_cast<std::size_t>(i)].FileIndex = i;
    year.Names = IndexNames(year.Records);
    return whole;
}

int LoadYear(LoadedYear& year, DataStore& store, const std::string& path) {
    ReadYear(year, store, path);
    return year.Count();
}

}  // namespace solbeck
