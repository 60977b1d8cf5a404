#pragma once
// The recommendation: which shop, machine and weekday have gone best over the
// loaded year, and the year's one-line comment.
//
//   records + shop list + machine list
//     -> ComputeRecommendation: one pass fills the SummaryBlock and the
//        RecommendTable (shop x machine x weekday), then the cells are visited
//        in index order and the best one is kept
//     -> ChooseComment(Count, total balance)
//     -> the window's grids and comment panel, or the exporter's five lines
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/ResultRecord.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

struct RecommendCell {
    std::int32_t BalanceSum = 0;
    // 32-bit, so that a damaged ledger with tens of thousands of records in one
    // cell cannot wrap the counts into negative rates.
    std::int32_t Visits = 0;
    std::int32_t Wins = 0;

    double WinRate() const { return RatePercent(Wins, Visits); }
};

// Shops x machines x 7 weekdays, one cell per name of each list (every name,
// however long the lists). Only cells that records fall into are kept: with a
// few hundred names per list the whole table would be millions of cells,
// almost all empty. The cells are the year's NameCells, counted in a plain
// array by their ids, so that a name listed twice shares one cell under both
// of its indexes.
class RecommendTable {
public:
    static constexpr int kWeekdays = 7;

    // Empties the table and sizes it for the year's cells and the two lists,
    // given as the year's name id of each entry (-1 for a name no record has,
    // ListNameIds).
    void Reset(std::shared_ptr<const CellIds> cells, std::vector<int> shopIds, std::vector<int> machineIds);
    int Shops() const { return static_cast<int>(shopIds_.size()); }
    int Machines() const { return static_cast<int>(machineIds_.size()); }

    // Counts a record in the cell of its RecordNameIds::Cell; a cell outside
    // the year's is ignored.
    void Add(std::int32_t cell, const ResultRecord& r) {
        if (cell < 0 || static_cast<std::size_t>(cell) >= counts_.size()) return;
        RecommendCell& c = counts_[static_cast<std::size_t>(cell)];
        c.BalanceSum = WrapAdd(c.BalanceSum, r.Balance);
        ++c.Visits;
        c.Wins += r.Balance > 0;
    }

    // The cell (zero when no record fell in it or the indexes are outside).
    RecommendCell Cell(int shop, int machine, int weekday) const;

    // Calls f(shopId, machineId, weekday, cell) for every cell with a record,
    // in no particular order.
    template <class F>
    void ForEachCell(F f) const {
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            if (counts_[i].Visits == 0) continue;
            const NameCell& key = cells_->At(static_cast<int>(i));
            f(key.Shop, key.Machine, static_cast<int>(key.Weekday), counts_[i]);
        }
    }

private:
    std::vector<int> shopIds_, machineIds_;
    std::shared_ptr<const CellIds> cells_;
    std::vector<RecommendCell> counts_;  // by cell id
};

struct Recommendation {
    std::string RecommendedShop;     // CP932, empty when nothing is chosen
    std::string RecommendedMachine;  // CP932, empty when nothing is chosen
    std::string RecommendedWeekday;  // "日曜日" ... "土曜日", empty when nothing is chosen
    std::string ResultLine;          // "勝ち金額：... 勝率：...%です" or "君には何もお勧めできん！"
};

// "勝ち金額：%-12.0m 勝率：%1.1f%%です" (CP932, money sign 0x5C).
std::string FormatResultLine(std::int32_t balanceSum, double rate);
// The text when nothing can be recommended.
std::string NothingToRecommend();

// Fills table and summary from the loaded year and returns the choice. Names
// are compared with the locale text comparison; a name that occurs twice in a
// list gets the record under both of its indexes.
Recommendation ComputeRecommendation(const std::vector<ResultRecord>& records,
                                     const std::vector<std::string>& shopNames,
                                     const std::vector<std::string>& machineNames, RecommendTable& table,
                                     SummaryBlock& summary);
// The same with the names' ids given (names.Ids in step with records).
Recommendation ComputeRecommendation(const std::vector<ResultRecord>& records, const YearNames& names,
                                     const std::vector<std::string>& shopNames,
                                     const std::vector<std::string>& machineNames, RecommendTable& table,
                                     SummaryBlock& summary);

// ---- The one-line comment ---------------------------------------------------

enum class CommentColour { Unchanged, Red, Blue };

struct Comment {
    std::string Text;  // CP932
    CommentColour Colour = CommentColour::Unchanged;
};

// The comment for the number of records and the year's total balance. Fully
// determined by the two numbers.
Comment ChooseComment(std::int32_t count, std::int32_t total);

// 0x00BBGGRR of a comment colour; -1 for Unchanged.
int CommentColourValue(CommentColour c);

// ---- Everything the window and the exporter show ------------------------------

struct Advice {
    SummaryBlock Summary;
    Recommendation Choice;
    Comment Remark;
};

Advice ComputeAdvice(const std::vector<ResultRecord>& records, const std::vector<std::string>& shopNames,
                     const std::vector<std::string>& machineNames);
// The same over the loaded year, with its name ids (NamesOf).
Advice ComputeLoadedAdvice(const LoadedYear& year, const std::vector<std::string>& shopNames,
                     const std::vector<std::string>& machineNames);

// One cell of the recommendation grid (2 columns x 5 rows): the heading
// "お勧めの奴", the four row headings and the four texts of the choice.
StatsCell RecommendationCell(int col, int row, const Recommendation& rec);

// The five lines of the exporter's advice file (CP932, without line ends):
// "お勧め店,...", "お勧め台,...", "お勧め曜日,...", "この勝率,...", "一言,...".
std::vector<std::string> AdviceLines(const Advice& advice);

}  // namespace solbeck
