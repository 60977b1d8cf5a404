#include "core/advice/Recommendation.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_map>

#include "core/platform/Locale.h"
#include "core/stats/NameIndex.h"
#include "core/platform/Sjis.h"

namespace solbeck {

// ---- RecommendTable -----------------------------------------------------------

void RecommendTable::Reset(int shops, int machines) {
    shops_ = std::max(shops, 0);
    machines_ = std::max(machines, 0);
    added_.clear();
    cells_.clear();
}

void RecommendTable::Add(int shop, int machine, int weekday, const ResultRecord& r) {
    if (shop < 0 || shop >= shops_ || machine < 0 || machine >= machines_ || weekday < 0 || weekday >= kWeekdays)
        return;
    added_.push_back(Entry{shop, machine, weekday, RecommendCell{r.Balance, 1, r.Balance > 0 ? 1 : 0}});
}

namespace {
bool VisitedBefore(const RecommendTable::Entry& a, const RecommendTable::Entry& b) {
    if (a.Shop != b.Shop) return a.Shop < b.Shop;
    if (a.Machine != b.Machine) return a.Machine < b.Machine;
    return a.Weekday < b.Weekday;
}
}  // namespace

void RecommendTable::Settle() {
    // Bucket by shop (a counting sort), then order each shop's few entries.
    std::vector<int> start(static_cast<std::size_t>(shops_) + 1, 0);
    for (const Entry& e : added_) ++start[static_cast<std::size_t>(e.Shop) + 1];
    for (std::size_t s = 1; s < start.size(); ++s) start[s] += start[s - 1];
    std::vector<Entry> ordered(added_.size());
    std::vector<int> next(start.begin(), start.end() - 1);
    for (const Entry& e : added_) ordered[static_cast<std::size_t>(next[static_cast<std::size_t>(e.Shop)]++)] = e;
    for (std::size_t s = 0; s + 1 < start.size(); ++s)
        std::sort(ordered.begin() + start[s], ordered.begin() + start[s + 1], VisitedBefore);

    std::vector<Entry> merged = std::move(cells_);  // cells of an earlier Settle
    std::vector<Entry> all;
    all.reserve(merged.size() + ordered.size());
    std::merge(merged.begin(), merged.end(), ordered.begin(), ordered.end(), std::back_inserter(all), VisitedBefore);
    cells_.clear();
    for (const Entry& e : all) {
        if (!cells_.empty() && !VisitedBefore(cells_.back(), e)) {
            RecommendCell& c = cells_.back().Cell;
            c.BalanceSum = WrapAdd(c.BalanceSum, e.Cell.BalanceSum);
            c.Visits += e.Cell.Visits;
            c.Wins += e.Cell.Wins;
        } else {
            cells_.push_back(e);
        }
    }
    added_.clear();
}

RecommendCell RecommendTable::Cell(int shop, int machine, int weekday) const {
    Entry probe{shop, machine, weekday, {}};
    auto it = std::lower_bound(cells_.begin(), cells_.end(), probe, VisitedBefore);
    if (it == cells_.end() || VisitedBefore(probe, *it)) return {};
    return it->Cell;
}

// ---- Texts ----------------------------------------------------------------------

std::string FormatResultLine(std::int32_t balanceSum, double rate) {
    return sjis::S("勝ち金額：") + locale_jp::Money12Left(balanceSum) + sjis::S(" 勝率：") +
           locale_jp::Fixed(rate, 1, 1) + sjis::S("%です");
}

std::string NothingToRecommend() { return sjis::S("君には何もお勧めできん！"); }

namespace {

std::string WeekdayText(int weekday) {
    static const char* const kLetters[RecommendTable::kWeekdays] = {"日", "月", "火", "水", "木", "金", "土"};
    return sjis::S(kLetters[weekday]) + sjis::S("曜日");
}

// For each name id, the indexes of the list entries with that name.
std::vector<std::vector<int>> IndexesById(const std::vector<int>& listIds, std::size_t idCount) {
    std::vector<std::vector<int>> out(idCount);
    for (std::size_t i = 0; i < listIds.size(); ++i)
        if (listIds[i] >= 0) out[static_cast<std::size_t>(listIds[i])].push_back(static_cast<int>(i));
    return out;
}

struct ShopTally {
    std::int32_t Records = 0;
    std::int32_t Wins = 0;
};

}  // namespace

Recommendation ComputeRecommendation(const std::vector<ResultRecord>& records,
                                     const std::vector<std::string>& shopNames,
                                     const std::vector<std::string>& machineNames, RecommendTable& table,
                                     SummaryBlock& summary) {
    return ComputeRecommendation(records, IndexNames(records), shopNames, machineNames, table, summary);
}

Recommendation ComputeRecommendation(const std::vector<ResultRecord>& records, const YearNames& names,
                                     const std::vector<std::string>& shopNames,
                                     const std::vector<std::string>& machineNames, RecommendTable& table,
                                     SummaryBlock& summary) {
    summary = SummaryBlock{};
    table.Reset(static_cast<int>(shopNames.size()), static_cast<int>(machineNames.size()));

    // The lists' entries by the year's name ids; an entry no record names
    // gets no record.
    const std::vector<int> shopIds = ListNameIds(names, shopNames);
    const std::vector<int> machineIds = ListNameIds(names, machineNames);
    const std::vector<std::vector<int>> shopsById = IndexesById(shopIds, names.Texts.size());
    const std::vector<std::vector<int>> machinesById = IndexesById(machineIds, names.Texts.size());
    std::vector<ShopTally> tallies(names.Texts.size());

    // One pass over the records (they are large; a second pass would read them
    // from memory again).
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ResultRecord& r = records[k];
        summary.Add(r);
        const std::size_t shopId = static_cast<std::size_t>(names.Ids[k].Shop);
        ShopTally& t = tallies[shopId];
        ++t.Records;
        if (r.Balance > 0) ++t.Wins;
        const std::vector<int>& shops = shopsById[shopId];
        if (shops.empty() || r.Weekday >= RecommendTable::kWeekdays) continue;
        for (int s : shops)
            for (int m : machinesById[static_cast<std::size_t>(names.Ids[k].Machine)]) table.Add(s, m, r.Weekday, r);
    }
    summary.Finish();
    table.Settle();

    // Over all records whose shop name equals the shop's name.
    auto shopWinRate = [&](int shop) {
        if (shop < 0 || shop >= static_cast<int>(shopIds.size())) return 0.0;
        const int id = shopIds[static_cast<std::size_t>(shop)];
        if (id < 0) return 0.0;
        const ShopTally& t = tallies[static_cast<std::size_t>(id)];
        return RatePercent(t.Wins, t.Records);
    };

    Recommendation rec;
    rec.ResultLine = NothingToRecommend();
    double bestRate = 0.0;
    std::int32_t bestSum = 0;
    int bestShop = 0;  // the first shop, whether or not anything is chosen yet
    for (const RecommendTable::Entry& e : table.Cells()) {
        double rate = e.Cell.WinRate();
        bool take;
        if (rate < bestRate)
            take = false;
        else if (rate > bestRate)
            take = true;
        else if (e.Cell.BalanceSum != bestSum)
            take = e.Cell.BalanceSum > bestSum;
        else
            take = shopWinRate(e.Shop) > shopWinRate(bestShop);
        if (!take) continue;
        bestRate = rate;
        bestSum = e.Cell.BalanceSum;
        bestShop = e.Shop;
        rec.RecommendedShop = shopNames[static_cast<std::size_t>(e.Shop)];
        rec.RecommendedMachine = machineNames[static_cast<std::size_t>(e.Machine)];
        rec.RecommendedWeekday = WeekdayText(e.Weekday);
        rec.ResultLine = FormatResultLine(bestSum, bestRate);
    }
    return rec;
}

// ---- Everything the window and the exporter show ------------------------------

Advice ComputeAdvice(const std::vector<ResultRecord>& records, const std::vector<std::string>& shopNames,
                     const std::vector<std::string>& machineNames) {
    Advice a;
    RecommendTable table;
    a.Choice = ComputeRecommendation(records, shopNames, machineNames, table, a.Summary);
    a.Remark = ChooseComment(a.Summary.Count, a.Summary.Totals.Balance);
    return a;
}

Advice ComputeLoadedAdvice(const LoadedYear& year, const std::vector<std::string>& shopNames,
                     const std::vector<std::string>& machineNames) {
    Advice a;
    RecommendTable table;
    YearNames scratch;
    a.Choice = ComputeRecommendation(year.Records, NamesOf(year, scratch), shopNames, machineNames, table, a.Summary);
    a.Remark = ChooseComment(a.Summary.Count, a.Summary.Totals.Balance);
    return a;
}

StatsCell RecommendationCell(int col, int row, const Recommendation& rec) {
    static const char* const kRowHeadings[] = {"お勧め店", "お勧め台", "お勧め曜日", "この勝率"};
    if (row == 0) return col == 1 ? StatsCell::TopHeading(sjis::S("お勧めの奴")) : StatsCell{};
    if (row < 1 || row > 4) return {};
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kRowHeadings[row - 1]));
    if (col != 1) return {};
    const std::string* texts[] = {&rec.RecommendedShop, &rec.RecommendedMachine, &rec.RecommendedWeekday,
                                  &rec.ResultLine};
    return StatsCell::Value(*texts[row - 1]);
}

std::vector<std::string> AdviceLines(const Advice& advice) {
    return {
        sjis::S("お勧め店,") + advice.Choice.RecommendedShop,
        sjis::S("お勧め台,") + advice.Choice.RecommendedMachine,
        sjis::S("お勧め曜日,") + advice.Choice.RecommendedWeekday,
        sjis::S("この勝率,") + advice.Choice.ResultLine,
        sjis::S("一言,") + advice.Remark.Text,
    };
}

}  // namespace solbeck
