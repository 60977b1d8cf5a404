/*
 * Picks a shop, machine and weekday to recommend from a year's records, and turns the result into
 * lines for display and export. Names are mapped to ids through locale collation, so a record
 * counts for every list entry whose name compares equal to its own. Each record with a weekday
 * below seven is added to the RecommendTable cell of every such shop and machine pair on that
 * weekday, while SummaryBlock and the per-shop tallies see all records. The table's visited cells
 * are then scanned in key order; the highest win rate wins, ties going to the larger balance sum
 * and then to the better shop win rate. ComputeAdvice adds a comment chosen from the summary.
 */
#include "advice/Recommendation.h"

#include <algorithm>
#include <string_view>

#include "platform/Locale.h"
#include "platform/Sjis.h"

// ---- RecommendTable -----------------------------------------------------------

void RecommendTable::Reset(int shops, int machines) {
    // Negative counts become zero, and with either count at zero Add rejects every cell.
    shops_ = std::max(shops, 0);
    machines_ = std::max(machines, 0);
    cells_.clear();
}

// With 3 machines, shop 1, machine 2 and weekday 4 give (1*3+2)*7+4 = 39; VisitedCells splits this
// back apart.
std::int64_t RecommendTable::Key(int shop, int machine, int weekday) const {
    // The visiting order is the order of this key.
    return (static_cast<std::int64_t>(shop) * machines_ + machine) * kWeekdays + weekday;
}

// Indexes out of range and cells never visited both give a default cell, so callers never see a
// missing entry.
RecommendCell RecommendTable::Cell(int shop, int machine, int weekday) const {
    if (shop < 0 || shop >= shops_ || machine < 0 || machine >= machines_ || weekday < 0 || weekday >= kWeekdays)
        return {};
    auto it = cells_.find(Key(shop, machine, weekday));
    return it == cells_.end() ? RecommendCell{} : it->second;
}

void RecommendTable::Add(int shop, int machine, int weekday, const ResultRecord& r) {
    if (shop < 0 || shop >= shops_ || machine < 0 || machine >= machines_ || weekday < 0 || weekday >= kWeekdays)
        return;
    // A cell is created by its first record, so only visited cells are stored; a win needs a
    // balance strictly above zero, so zero counts as a visit only.
    RecommendCell& c = cells_[Key(shop, machine, weekday)];
    c.BalanceSum = WrapAdd(c.BalanceSum, r.Balance);
    ++c.Visits;
    if (r.Balance > 0) ++c.Wins;
}

std::vector<RecommendTable::Entry> RecommendTable::VisitedCells() const {
    // Sorting by key orders the entries by shop, then machine, then weekday, whatever the map's
    // own order.
    std::vector<std::pair<std::int64_t, RecommendCell>> sorted(cells_.begin(), cells_.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Entry> out;
    out.reserve(sorted.size());
    for (const auto& [key, cell] : sorted) {
        // The key is split in reverse order: remainder by seven is the weekday, then quotient and
        // remainder by the machine count give shop and machine, so 39 with 3 machines gives
        // weekday 4, shop 1, machine 2.
        int weekday = static_cast<int>(key % kWeekdays);
        std::int64_t rest = key / kWeekdays;
        out.push_back(Entry{static_cast<int>(rest / machines_), static_cast<int>(rest % machines_), weekday, cell});
    }
    return out;
}

// ---- Texts ----------------------------------------------------------------------

std::string FormatResultLine(std::int32_t balanceSum, double rate) {
    return sjis::S("勝ち金額：") + locale_jp::Money12Left(balanceSum) + sjis::S(" 勝率：") +
           locale_jp::Fixed(rate, 1, 1) + sjis::S("%です");
}

std::string NothingToRecommend() { return sjis::S("君には何もお勧めできん！"); }

namespace {

std::string WeekdayText(int weekday) {
    // The weekday is not range-checked here; it comes only from visited cells, which Add has
    // already bounded to 0..6.
    static const char* const kLetters[RecommendTable::kWeekdays] = {"日", "月", "火", "水", "木", "金", "土"};
    return sjis::S(kLetters[weekday]) + sjis::S("曜日");
}

// Gives texts that the locale comparison calls equal one id. Each distinct byte
// string is collated once; after that a record's name costs one hash lookup.
class NameIds {
public:
    // Ids are dense from 0 in order of first appearance, since a new sort key takes the current
    // key count; byte strings with an equal key share the first one's id.
    int IdOf(std::string_view text) {
        if (lastId_ >= 0 && text == lastText_) return lastId_;  // records of one shop often come in runs
        std::string bytes(text);
        auto it = byBytes_.find(bytes);
        int id;
        if (it != byBytes_.end()) {
            id = it->second;
        } else {
            // If the key is already present, emplace leaves it in place and k points at the
            // existing id.
            auto [k, inserted] = byKey_.emplace(locale_jp::SortKey(text), static_cast<int>(byKey_.size()));
            id = k->second;
            byBytes_.emplace(bytes, id);
        }
        lastText_ = std::move(bytes);
        lastId_ = id;
        return id;
    }
    int Size() const { return static_cast<int>(byKey_.size()); }

private:
    // Raw bytes to id, one entry for every distinct spelling seen.
    std::unordered_map<std::string, int> byBytes_;
    // Sort key to id; its size is both the number of distinct names and the next id to hand out.
    std::unordered_map<std::string, int> byKey_;
    std::string lastText_;
    // -1 means no previous text, so an empty first text is not mistaken for a cached one.
    int lastId_ = -1;
};

// For each name id, the indexes of the list entries with that name.
std::vector<std::vector<int>> IndexesById(const std::vector<int>& listIds, int idCount) {
    // idCount must exceed every id in listIds; both lists get their ids from the same NameIds, so
    // they stay below its final size.
    std::vector<std::vector<int>> out(static_cast<std::size_t>(idCount));
    for (std::size_t i = 0; i < listIds.size(); ++i) out[static_cast<std::size_t>(listIds[i])].push_back(static_cast<int>(i));
    return out;
}

// Counts per name id over all records, whatever their weekday.
struct ShopTally {
    std::int32_t Records = 0;
    std::int32_t Wins = 0;
};

}  // namespace

Recommendation ComputeRecommendation(const std::vector<ResultRecord>& records,
                                     const std::vector<std::string>& shopNames,
                                     const std::vector<std::string>& machineNames, RecommendTable& table,
                                     SummaryBlock& summary) {
    // Both outputs are reset, so reusing a table and summary across calls starts clean.
    summary = SummaryBlock{};
    table.Reset(static_cast<int>(shopNames.size()), static_cast<int>(machineNames.size()));

    // Name ids for the lists first, then for the records' names.
    NameIds ids;
    std::vector<int> shopListIds, machineListIds;
    shopListIds.reserve(shopNames.size());
    machineListIds.reserve(machineNames.size());
    // List entries that collate equal share one id, so a record later counts for each of them.
    for (const std::string& n : shopNames) shopListIds.push_back(ids.IdOf(n));
    for (const std::string& n : machineNames) machineListIds.push_back(ids.IdOf(n));

    std::vector<int> recordShop(records.size()), recordMachine(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        recordShop[i] = ids.IdOf(FieldText(records[i].ShopName));
        recordMachine[i] = ids.IdOf(FieldText(records[i].MachineName));
    }
    // idCount covers list names and record names alike, so indexing the tallies by any record's id
    // stays in range.
    const int idCount = ids.Size();
    const std::vector<std::vector<int>> shopsById = IndexesById(shopListIds, idCount);
    const std::vector<std::vector<int>> machinesById = IndexesById(machineListIds, idCount);
    std::vector<ShopTally> tallies(static_cast<std::size_t>(idCount));

    for (std::size_t i = 0; i < records.size(); ++i) {
        const ResultRecord& r = records[i];
        summary.Add(r);
        ShopTally& t = tallies[static_cast<std::size_t>(recordShop[i])];
        ++t.Records;
        if (r.Balance > 0) ++t.Wins;
        // Records with a weekday of seven or more still count in the summary and the shop tallies,
        // but never reach the table.
        if (r.Weekday >= RecommendTable::kWeekdays) continue;
        // A record adds to every pair of equal-collating list entries, so one record can fill
        // several cells; a name found in no list adds nothing.
        for (int s : shopsById[static_cast<std::size_t>(recordShop[i])])
            for (int m : machinesById[static_cast<std::size_t>(recordMachine[i])]) table.Add(s, m, r.Weekday, r);
    }
    summary.Finish();

    // Over all records whose shop name equals the shop's name.
    auto shopWinRate = [&](int shop) {
        // A shop out of range, such as bestShop 0 with an empty shop list, gives a rate of 0.
        if (shop < 0 || shop >= static_cast<int>(shopListIds.size())) return 0.0;
        const ShopTally& t = tallies[static_cast<std::size_t>(shopListIds[static_cast<std::size_t>(shop)])];
        // For example, 3 wins in 8 records give 37.5.
        return t.Records == 0 ? 0.0 : static_cast<double>(t.Wins) / t.Records * 100.0;
    };

    Recommendation rec;
    rec.ResultLine = NothingToRecommend();
    // Starting at rate 0 and sum 0 means a cell with a 0% rate is taken only for a positive sum,
    // or for a zero sum when its shop's win rate beats shop 0's; if nothing is taken, only the
    // nothing-to-recommend line is set.
    double bestRate = 0.0;
    std::int32_t bestSum = 0;
    int bestShop = 0;  // the first shop, whether or not anything is chosen yet
    for (const RecommendTable::Entry& e : table.VisitedCells()) {
        double rate = e.Cell.WinRate();
        bool take;
        // Later cells win only when strictly better, so under a full tie the earliest key, by
        // shop, then machine, then weekday, keeps the place.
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
        // e.Shop and e.Machine come from keys bounded by counts set from these same lists, so they
        // index them.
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
    // The comment depends only on the summary's record count and total balance, not on the chosen
    // cell.
    a.Remark = ChooseComment(a.Summary.Count, a.Summary.Totals.Balance);
    return a;
}

// Five lines in fixed order, each a label and a comma before its value.
std::vector<std::string> AdviceLines(const Advice& advice) {
    return {
        sjis::S("お勧め店,") + advice.Choice.RecommendedShop,
        sjis::S("お勧め台,") + advice.Choice.RecommendedMachine,
        sjis::S("お勧め曜日,") + advice.Choice.RecommendedWeekday,
        sjis::S("この勝率,") + advice.Choice.ResultLine,
        sjis::S("一言,") + advice.Remark.Text,
    };
}
