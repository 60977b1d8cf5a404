/*
 * Runs the 収支 search over a year's records and serves its three-row grid. Every record adds to the
 * 全合計 row, and only the records that pass the shop, machine, event and weekday filters add to
 * 検索結果; the 全平均 row is then derived from the totals. One path compares names by text, and the
 * other compares by the loaded year's name ids.
 */
#include "core/stats/BalanceSearch.h"

#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/NameIndex.h"
#include "core/stats/NameStats.h"

namespace solbeck {

// Item 0 means every day, and items 1 to 7 run Sunday to Saturday, which matches WeekdayPasses
// using Weekday + 1.
std::vector<std::string> WeekdayItems() {
    std::vector<std::string> items;
    for (const char* t : {"全ての曜日", "日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"})
        items.push_back(sjis::S(t));
    return items;
}

std::string AllShopsItem() { return sjis::S("全ての店"); }
std::string AllMachinesItem() { return sjis::S("全ての台"); }
std::string AllEventsItem() { return sjis::S("全てのイベント"); }

namespace {
// One chosen name, or every name; compares each distinct record text once.
class NameFilter {
public:
    NameFilter(const std::optional<std::string>& chosen, NameField field)
        : all_(!chosen), field_(field), index_(chosen ? std::vector<std::string>{*chosen} : std::vector<std::string>{}) {}
    // The index holds only the chosen name, so a record matches exactly when its text gets index
    // 0.
    bool Passes(const ResultRecord& r) { return all_ || index_.IndexOf(NameFieldText(r, field_)) == 0; }

private:
    bool all_;
    NameField field_;
    NameIndex index_;
};

// One chosen name, or every name, by the year's name ids: a record passes
// when its id is the chosen name's (the empty text's id alone needs the
// record's bytes, as an empty name is never chosen).
class IdFilter {
public:
    IdFilter(const std::optional<std::string>& chosen, const YearNames& names)
        : all_(!chosen),
          id_(chosen && !chosen->empty() ? names.Table->Find(*chosen) : -1),
          emptyId_(names.Table->Find("")) {}
    template <std::size_t N>
    bool Passes(std::int32_t id, const char (&field)[N]) const {
        return all_ || (id_ >= 0 && id == id_ && (id != emptyId_ || field[0] != '\0'));
    }

private:
    bool all_;
    int id_;
    int emptyId_;
};

// Averages use integer division, which truncates toward zero. For example, a BalanceSum of -1,000
// over 3 visits gives -333. When there are no visits, the sums keep their defaults.
void FinishAverage(SearchRows& rows) {
    const GroupStats& all = rows.AllRecords;
    rows.AllAverage.Visits = all.Visits;
    rows.AllAverage.Wins = all.Wins;
    if (all.Visits != 0) {
        rows.AllAverage.InvestmentSum = all.InvestmentSum / all.Visits;
        rows.AllAverage.ExchangeSum = all.ExchangeSum / all.Visits;
        rows.AllAverage.BalanceSum = all.BalanceSum / all.Visits;
    }
}

// A damaged weekday (past Saturday) meets no weekday but "all".
bool WeekdayPasses(const ResultRecord& r, int item) {
    return item == 0 || static_cast<int>(r.Weekday) + 1 == item;
}
}  // namespace

SearchRows RunBalanceSearch(const std::vector<ResultRecord>& records, const SearchCriteria& criteria) {
    SearchRows rows;
    NameFilter shop(criteria.Shop, NameField::Shop);
    NameFilter machine(criteria.Machine, NameField::Machine);
    NameFilter event(criteria.Event, NameField::Event);
    for (const ResultRecord& r : records) {
        // The total is added before any filter runs, so 全合計 always covers the whole year whatever
        // the criteria are.
        rows.AllRecords.Add(r);
        if (!shop.Passes(r) || !machine.Passes(r) || !event.Passes(r)) continue;
        if (!WeekdayPasses(r, criteria.WeekdayItem)) continue;
        rows.Matches.Add(r);
    }
    FinishAverage(rows);
    return rows;
}

SearchRows RunLoadedBalanceSearch(const LoadedYear& year, const SearchCriteria& criteria) {
    const YearNames& names = NamesOf(year);
    SearchRows rows;
    const IdFilter shop(criteria.Shop, names), machine(criteria.Machine, names), event(criteria.Event, names);
    for (std::size_t k = 0; k < year.Records.size(); ++k) {
        const ResultRecord& r = year.Records[k];
        // names.Ids must stay in step with year.Records, because each record's ids are found at
        // the same position.
        const RecordNameIds& id = names.Ids[k];
        rows.AllRecords.Add(r);
        if (!shop.Passes(id.Shop, r.ShopName) || !machine.Passes(id.Machine, r.MachineName) ||
            !event.Passes(id.Event, r.EventName))
            continue;
        if (!WeekdayPasses(r, criteria.WeekdayItem)) continue;
        rows.Matches.Add(r);
    }
    FinishAverage(rows);
    return rows;
}

StatsCell SearchCell(int col, int row, const SearchRows& rows) {
    if (row == 0) return GroupTopHeading(col);
    static const char* const kLabels[] = {"全合計", "全平均", "検索結果"};
    const GroupStats* const kRows[] = {&rows.AllRecords, &rows.AllAverage, &rows.Matches};
    // Only rows 1 to 3 exist below the headings; any other row gives an empty cell.
    if (row < 1 || row > 3) return {};
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kLabels[row - 1]));
    return GroupValueCell(*kRows[row - 1], col);
}

}  // namespace solbeck
