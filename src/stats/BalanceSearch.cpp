/*
 * Runs the balance search over the loaded records. Every record counts in AllRecords, and only
 * those passing the shop, machine, event and weekday filters count in Matches. AllAverage then
 * holds per-visit averages over all records. The file also supplies the CP932 texts of the "all"
 * combo items.
 */
#include "stats/BalanceSearch.h"

#include "platform/Sjis.h"
#include "stats/NameIndex.h"

std::vector<std::string> WeekdayItems() {
    std::vector<std::string> items;
    // Item 0 means every weekday, and item n+1 means Weekday n counted from Sunday, which is the
    // rule RunBalanceSearch tests.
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
    bool Passes(const ResultRecord& r) { return all_ || index_.Find(NameFieldText(r, field_)) == 0; }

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
    // The visit and win counts are copied as they are; only the money sums are averaged.
    rows.AllAverage.Visits = all.Visits;
    rows.AllAverage.Wins = all.Wins;
    // With no records the averages stay zero instead of dividing by zero. Integer division
    // truncates: 1000 over 3 visits gives 333.
    if (all.Visits != 0) {
        rows.AllAverage.InvestmentSum = all.InvestmentSum / all.Visits;
        rows.AllAverage.ExchangeSum = all.ExchangeSum / all.Visits;
        rows.AllAverage.BalanceSum = all.BalanceSum / all.Visits;
    }
    return rows;
}
