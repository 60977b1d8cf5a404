#include "core/advice/Recommendation.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <tuple>

#include "core/platform/Locale.h"
#include "core/stats/NameIndex.h"
#include "core/platform/Sjis.h"

namespace solbeck {

// ---- RecommendTable -----------------------------------------------------------

void RecommendTable::Reset(std::shared_ptr<const CellIds> cells, std::vector<int> shopIds,
                           std::vector<int> machineIds) {
    shopIds_ = std::move(shopIds);
    machineIds_ = std::move(machineIds);
    cells_ = std::move(cells);
    counts_.assign(cells_ ? static_cast<std::size_t>(cells_->Size()) : 0, RecommendCell{});
}

RecommendCell RecommendTable::Cell(int shop, int machine, int weekday) const {
    if (shop < 0 || shop >= Shops() || machine < 0 || machine >= Machines() || weekday < 0 || weekday >= kWeekdays)
        return {};
    const int shopId = shopIds_[static_cast<std::size_t>(shop)];
    const int machineId = machineIds_[static_cast<std::size_t>(machine)];
    if (shopId < 0 || machineId < 0 || !cells_) return {};
    const int cell = cells_->Find(NameCell{shopId, machineId, weekday});
    return cell < 0 ? RecommendCell{} : counts_[static_cast<std::size_t>(cell)];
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

// For each name id, the first index of the list entries with that name, or -1.
std::vector<int> FirstIndexById(const std::vector<int>& listIds, std::size_t idCount) {
    std::vector<int> out(idCount, -1);
    for (std::size_t i = 0; i < listIds.size(); ++i) {
        const int id = listIds[i];
        if (id >= 0 && static_cast<std::size_t>(id) < idCount && out[static_cast<std::size_t>(id)] < 0)
            out[static_cast<std::size_t>(id)] = static_cast<int>(i);
    }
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
    // The lists' entries by the year's name ids; an entry no record names
    // gets no record.
    std::vector<int> shopIds = ListNameIds(names, shopNames);
    const std::vector<int> firstShop = FirstIndexById(shopIds, names.Texts.size());
    std::vector<int> machineIds = ListNameIds(names, machineNames);
    const std::vector<int> firstMachine = FirstIndexById(machineIds, names.Texts.size());
    const int firstListShopId = shopIds.empty() ? -1 : shopIds[0];
    table.Reset(names.Cells, std::move(shopIds), std::move(machineIds));
    std::vector<ShopTally> tallies(names.Texts.size());

    // One pass over the records (they are large; a second pass would read them
    // from memory again).
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ResultRecord& r = records[k];
        summary.Add(r);
        const RecordNameIds& id = names.Ids[k];
        const std::size_t shopId = static_cast<std::size_t>(id.Shop);
        ShopTally& t = tallies[shopId];
        ++t.Records;
        if (r.Balance > 0) ++t.Wins;
        if (firstShop[shopId] < 0 || firstMachine[static_cast<std::size_t>(id.Machine)] < 0) continue;
        table.Add(id.Cell, r);
    }
    summary.Finish();

    // Over all records whose shop name equals the shop's name.
    auto idWinRate = [&](int id) {
        if (id < 0) return 0.0;
        const ShopTally& t = tallies[static_cast<std::size_t>(id)];
        return RatePercent(t.Wins, t.Records);
    };

    // The cells are visited in list order (shop, then machine, then weekday)
    // and one is taken when it beats the best so far by win rate, then sum,
    // then its shop's win rate over the year; the best so far starts as rate
    // 0, sum 0 and the list's first shop. That keeps the first cell of the
    // largest (rate, sum, shop rate), so the cells can be looked at in any
    // order: the largest wins, and of equal ones the first in list order. A
    // cell of a name listed twice is first at the name's first places.
    struct Best {
        double Rate = 0.0;
        std::int32_t Sum = 0;
        double ShopRate = 0.0;
        int Shop = -1, Machine = -1, Weekday = -1;  // -1: nothing taken yet
    } best;
    best.ShopRate = idWinRate(firstListShopId);
    table.ForEachCell([&](std::int32_t shopId, std::int32_t machineId, int weekday, const RecommendCell& c) {
        const double rate = c.WinRate();
        if (rate < best.Rate) return;
        const int shop = firstShop[static_cast<std::size_t>(shopId)];
        const int machine = firstMachine[static_cast<std::size_t>(machineId)];
        if (rate == best.Rate) {
            if (c.BalanceSum < best.Sum) return;
            if (c.BalanceSum == best.Sum) {
                const double shopRate = idWinRate(shopId);
                if (shopRate < best.ShopRate) return;
                // Equal to the start: never taken; equal to a cell: the first in list order.
                if (shopRate == best.ShopRate &&
                    (best.Shop < 0 || std::tie(shop, machine, weekday) > std::tie(best.Shop, best.Machine, best.Weekday)))
                    return;
            }
        }
        best = Best{rate, c.BalanceSum, idWinRate(shopId), shop, machine, weekday};
    });

    Recommendation rec;
    if (best.Shop < 0) {
        rec.ResultLine = NothingToRecommend();
        return rec;
    }
    rec.RecommendedShop = shopNames[static_cast<std::size_t>(best.Shop)];
    rec.RecommendedMachine = machineNames[static_cast<std::size_t>(best.Machine)];
    rec.RecommendedWeekday = WeekdayText(best.Weekday);
    rec.ResultLine = FormatResultLine(best.Sum, best.Rate);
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
    a.Choice = ComputeRecommendation(year.Records, NamesOf(year), shopNames, machineNames, table, a.Summary);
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
