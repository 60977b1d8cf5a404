#include "core/stats/BalanceSearch.h"

#include "core/platform/Sjis.h"
#include "core/stats/GroupTable.h"
#include "core/stats/NameIndex.h"
#include "core/stats/NameStats.h"

namespace solbeck {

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
    bool Passes(const ResultRecord& r) { return all_ || index_.IndexOf(NameFieldText(r, field_)) == 0; }

private:
    bool all_;
    NameField field_;
    NameIndex index_;
};
}  // namespace

SearchRows RunBalanceSearch(const std::vector<ResultRecord>& records, const SearchCriteria& criteria) {
    SearchRows rows;
    NameFilter shop(criteria.Shop, NameField::Shop);
    NameFilter machine(criteria.Machine, NameField::Machine);
    NameFilter event(criteria.Event, NameField::Event);
    for (const ResultRecord& r : records) {
        rows.AllRecords.Add(r);
        if (!shop.Passes(r) || !machine.Passes(r) || !event.Passes(r)) continue;
        // A damaged weekday (past Saturday) meets no weekday but "all".
        if (criteria.WeekdayItem != 0 && static_cast<int>(r.Weekday) + 1 != criteria.WeekdayItem) continue;
        rows.Matches.Add(r);
    }
    const GroupStats& all = rows.AllRecords;
    rows.AllAverage.Visits = all.Visits;
    rows.AllAverage.Wins = all.Wins;
    if (all.Visits != 0) {
        rows.AllAverage.InvestmentSum = all.InvestmentSum / all.Visits;
        rows.AllAverage.ExchangeSum = all.ExchangeSum / all.Visits;
        rows.AllAverage.BalanceSum = all.BalanceSum / all.Visits;
    }
    return rows;
}

StatsCell SearchCell(int col, int row, const SearchRows& rows) {
    if (row == 0) return GroupTopHeading(col);
    static const char* const kLabels[] = {"全合計", "全平均", "検索結果"};
    const GroupStats* const kRows[] = {&rows.AllRecords, &rows.AllAverage, &rows.Matches};
    if (row < 1 || row > 3) return {};
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kLabels[row - 1]));
    return GroupValueCell(*kRows[row - 1], col);
}

}  // namespace solbeck
