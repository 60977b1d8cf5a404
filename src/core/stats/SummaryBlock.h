#pragma once
// The summary block every statistics window opens with, the per-group figures
// and the colour rules the statistics grids share.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stats/StatsCell.h"
#include "core/storage/FileIo.h"
#include "core/storage/ResultRecord.h"

namespace solbeck {

struct MoneyTriple {
    std::int32_t Investment = 0;
    std::int32_t Exchange = 0;
    std::int32_t Balance = 0;
};

// wins / visits x 100 in double precision, 0.0 without visits.
inline double RatePercent(std::int32_t wins, std::int32_t visits) {
    return visits == 0 ? 0.0 : static_cast<double>(wins) / visits * 100.0;
}

// Plain 32-bit sums that wrap instead of overflowing into undefined behaviour.
inline std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

struct SummaryBlock {
    std::int32_t Count = 0;  // records seen
    std::int32_t Wins = 0;
    MoneyTriple Totals;
    MoneyTriple Averages;
    MoneyTriple DailyMaxima;

    // The per-record step, for windows that gather figures of their own in the
    // same pass (inline: it runs once per record in every statistic).
    void Add(const ResultRecord& r) {
        ++Count;
        if (r.Balance > 0) ++Wins;
        Totals.Investment = WrapAdd(Totals.Investment, r.Investment);
        Totals.Exchange = WrapAdd(Totals.Exchange, r.Exchange);
        Totals.Balance = WrapAdd(Totals.Balance, r.Balance);
        if (r.Investment >= DailyMaxima.Investment) DailyMaxima.Investment = r.Investment;
        if (r.Exchange >= DailyMaxima.Exchange) DailyMaxima.Exchange = r.Exchange;
        if (r.Balance >= DailyMaxima.Balance) DailyMaxima.Balance = r.Balance;
    }
    // The finish: the averages.
    void Finish();
    // Wins / Count x 100, 0.0 for an empty year.
    double WinRate() const;
};

SummaryBlock ComputeSummaryBlock(const std::vector<ResultRecord>& records);

struct GroupStats {
    std::int32_t Visits = 0;
    std::int32_t InvestmentSum = 0;
    std::int32_t ExchangeSum = 0;
    std::int32_t BalanceSum = 0;
    std::int32_t Wins = 0;

    void Add(const ResultRecord& r) {
        ++Visits;
        InvestmentSum = WrapAdd(InvestmentSum, r.Investment);
        ExchangeSum = WrapAdd(ExchangeSum, r.Exchange);
        BalanceSum = WrapAdd(BalanceSum, r.Balance);
        if (r.Balance > 0) ++Wins;
    }
    double WinRate() const;
};


// Windows colour values, 0x00BBGGRR.
constexpr int kRed = 0x0000FF;
constexpr int kBlack = 0x000000;
constexpr int kBlue = 0xFF0000;
constexpr int kGreen = 0x008000;

int BalanceColour(std::int64_t value);
int WinRateColour(double rate, std::int32_t visits);

// The captions of the count box ("%4d") and the win-rate box ("%5.1f").
struct SummaryCaptionTexts {
    std::string Count;
    std::string Rate;
};
SummaryCaptionTexts SummaryCaptions(std::int32_t count, std::int32_t wins);

// One cell of the summary grid (4 x 4): headings in row 0 and column 0,
// the totals, averages and daily maxima "%12.0m" below, the balance column in
// BalanceColour.
StatsCell SummaryCell(int col, int row, const SummaryBlock& block);

// The seven summary lines of every statistics text file (CP932, CR LF).
void WriteSummaryLines(const FileIo& io, FileHandle file, const SummaryCaptionTexts& captions,
                       const SummaryBlock& block);

}  // namespace solbeck
