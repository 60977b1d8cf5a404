#pragma once
// The balance search: the whole year's totals and averages beside the totals of
// the records that meet a choice of shop, machine, event and weekday.
#include <optional>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

// As the four lists hold the choice: no value means item 0 (all).
struct SearchCriteria {
    std::optional<std::string> Shop;     // CP932
    std::optional<std::string> Machine;
    std::optional<std::string> Event;
    int WeekdayItem = 0;                 // 0 all, 1..7 Sunday..Saturday (Weekday + 1)
};

struct SearchRows {
    GroupStats AllRecords;
    GroupStats AllAverage;  // Visits and Wins of AllRecords, sums divided by Visits
    GroupStats Matches;
};

// The weekday list's items: item 0 "全ての曜日", then Sunday to Saturday (CP932).
std::vector<std::string> WeekdayItems();

// The first item of each name list: "全ての店", "全ての台", "全てのイベント" (CP932).
std::string AllShopsItem();
std::string AllMachinesItem();
std::string AllEventsItem();

// One cell of the result grid (6 columns, 4 rows): headings, row labels
// "全合計", "全平均", "検索結果", and every row's figures, zeros included.
StatsCell SearchCell(int col, int row, const SearchRows& rows);

SearchRows RunBalanceSearch(const std::vector<ResultRecord>& records, const SearchCriteria& criteria);
// The same over the loaded year, by its name ids (NamesOf).
SearchRows RunLoadedBalanceSearch(const LoadedYear& year, const SearchCriteria& criteria);

}  // namespace solbeck
