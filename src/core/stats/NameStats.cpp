/*
 * Computes the per-shop, per-machine or per-event figures and formats them for the grid and the
 * text file. ComputeNameStats matches each record's field text through a NameIndex.
 * ComputeLoadedNameStats instead maps the year's name ids to list places once, then does one array
 * lookup per record. Both add every record to the summary block, finish it after the loop, and
 * leave a record whose name is not listed out of every row. NameCell and WriteNameStatsText read
 * the rows by list index.
 */
#include "core/stats/NameStats.h"

#include <algorithm>

#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/NameIndex.h"
#include "core/stats/StatsText.h"

namespace solbeck {

std::string_view NameFieldText(const ResultRecord& r, NameField field) {
    switch (field) {
        case NameField::Shop: return FieldText(r.ShopName);
        case NameField::Machine: return FieldText(r.MachineName);
        case NameField::Event: return FieldText(r.EventName);
    }
    // Only a field value outside the three cases reaches this line; its empty text matches no list
    // name.
    return {};
}

const NameWindowKind& KindOf(NameField field) {
    static const NameWindowKind kShop{"店名"};
    static const NameWindowKind kMachine{"台名"};
    static const NameWindowKind kEvent{"ｲﾍﾞﾝﾄ名"};
    switch (field) {
        case NameField::Machine: return kMachine;
        case NameField::Event: return kEvent;
        case NameField::Shop: break;
    }
    // Shop and any other value get the shop kind.
    return kShop;
}

NameStatsResult ComputeNameStats(const std::vector<ResultRecord>& records, const std::vector<std::string>& names,
                                 NameField field) {
    NameStatsResult out;
    // There is one zeroed row per list entry, duplicates included, so row i always belongs to
    // names[i].
    out.Names.assign(names.size(), GroupStats{});
    NameIndex index(names);
    for (const ResultRecord& r : records) {
        out.Summary.Add(r);
        // An empty field gives -1 from IndexOf, so that record counts only in the summary.
        int i = index.IndexOf(NameFieldText(r, field));
        if (i >= 0 && static_cast<std::size_t>(i) < out.Names.size()) out.Names[static_cast<std::size_t>(i)].Add(r);
    }
    out.Summary.Finish();
    return out;
}

namespace {
std::int32_t IdOf(const RecordNameIds& ids, NameField field) {
    switch (field) {
        case NameField::Machine: return ids.Machine;
        case NameField::Event: return ids.Event;
        case NameField::Shop: break;
    }
    return ids.Shop;
}
}  // namespace

NameStatsResult ComputeLoadedNameStats(const LoadedYear& year, const std::vector<std::string>& names,
                                       NameField field) {
    const YearNames& yearNames = NamesOf(year);
    NameStatsResult out;
    out.Names.assign(names.size(), GroupStats{});
    // For each name id of the year, the first list place of a name equal to
    // it; an empty entry names nothing, as in NameIndex.
    std::vector<int> place(yearNames.Texts.size(), -1);
    const std::vector<int> ids = ListNameIds(yearNames, names);
    // Duplicates keep their first place: for {"A","B","A"}, A's id maps to 0 and the later "A" row
    // stays zero.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && ids[i] >= 0 && place[static_cast<std::size_t>(ids[i])] < 0)
            place[static_cast<std::size_t>(ids[i])] = static_cast<int>(i);
    // An empty field is in no list; only the empty text's id needs the bytes.
    const int emptyId = yearNames.Table->Find("");
    for (std::size_t k = 0; k < year.Records.size(); ++k) {
        const ResultRecord& r = year.Records[k];
        out.Summary.Add(r);
        const std::int32_t id = IdOf(yearNames.Ids[k], field);
        // A negative or out-of-range id counts in the summary only.
        if (id < 0 || static_cast<std::size_t>(id) >= place.size()) continue;
        const int i = place[static_cast<std::size_t>(id)];
        // Under the empty text's id, only a field that really is empty is skipped; another
        // spelling that the comparison calls equal still counts.
        if (i < 0 || (id == emptyId && NameFieldText(r, field).empty())) continue;
        out.Names[static_cast<std::size_t>(i)].Add(r);
    }
    out.Summary.Finish();
    return out;
}

int NameGridRows(std::size_t names) {
    // 5 names give 14 rows (heading plus 13), and 20 names give 21.
    return static_cast<int>(std::max<std::size_t>(names + 1, 14));
}

StatsCell NameCell(int col, int row, const std::vector<std::string>& names, const NameStatsResult& stats) {
    if (row == 0) return GroupTopHeading(col);
    if (row < 0) return {};
    const std::size_t i = static_cast<std::size_t>(row - 1);
    // Rows past the list give empty cells, which fill out the 14-row minimum.
    if (col == 0) return i < names.size() ? StatsCell::LeftText(names[i]) : StatsCell{};
    return i < stats.Names.size() ? GroupCell(stats.Names[i], col) : StatsCell{};
}

std::string NameTableHeading(NameField field) {
    // The heading's first field is padded to 40 like each name in NameTableLine, so the columns
    // line up.
    return GroupHeadingLine(PadRight(sjis::S(KindOf(field).FileHeading), 40));
}

std::string NameTableLine(const std::string& name, const GroupStats& g) { return GroupLine(PadRight(name, 40), g); }

bool WriteNameStatsText(const std::string& path, const NameStatsResult& stats, const std::vector<std::string>& names,
                        NameField field) {
    return WriteStatsTextFile(path, [&](const FileIo& io, FileHandle f) {
        WriteSummaryLines(io, f, SummaryCaptions(stats.Summary.Count, stats.Summary.Wins), stats.Summary);
        io.WriteLine(f, "");
        io.WriteLine(f, NameTableHeading(field));
        for (std::size_t i = 0; i < names.size(); ++i)
            io.WriteLine(f, NameTableLine(names[i], i < stats.Names.size() ? stats.Names[i] : GroupStats{}));
    });
}

}  // namespace solbeck
