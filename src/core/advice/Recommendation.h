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
#include <cstdint>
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
// however long the lists). Only cells that records fall into are stored: with
// a few hundred names per list the dense table would be millions of cells,
// almost all empty.
class RecommendTable {
public:
    static constexpr int kWeekdays = 7;

    struct Entry {
        int Shop;
        int Machine;
        int Weekday;
        RecommendCell Cell;
    };

    // Empties the table and sizes it for the two lists.
    void Reset(int shops, int machines);
    int Shops() const { return shops_; }
    int Machines() const { return machines_; }

    // Counts a record in a cell; indexes outside the table are ignored.
    void Add(int shop, int machine, int weekday, const ResultRecord& r);
    // Merges what was added into cells in visiting order; Cell and Cells read
    // the table as of the last Settle.
    void Settle();

    // The cell (zero when no record fell in it or the indexes are outside).
    RecommendCell Cell(int shop, int machine, int weekday) const;
    // The cells with at least one record, in visiting order: shop ascending,
    // then machine, then weekday.
    const std::vector<Entry>& Cells() const { return cells_; }

private:
    int shops_ = 0;
    int machines_ = 0;
    std::vector<Entry> added_;  // one entry per record and cell, until Settle
    std::vector<Entry> cells_;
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
// The same over the loaded year, with its name ids when they are current.
Advice ComputeLoadedAdvice(const LoadedYear& year, const std::vector<std::string>& shopNames,
                     const std::vector<std::string>& machineNames);

// One cell of the recommendation grid (2 columns x 5 rows): the heading
// "お勧めの奴", the four row headings and the four texts of the choice.
StatsCell RecommendationCell(int col, int row, const Recommendation& rec);

// The five lines of the exporter's advice file (CP932, without line ends):
// "お勧め店,...", "お勧め台,...", "お勧め曜日,...", "この勝率,...", "一言,...".
std::vector<std::string> AdviceLines(const Advice& advice);

}  // namespace solbeck
