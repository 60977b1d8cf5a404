/*
 * Turns a SummaryBlock into what the windows and text files show. Finish derives the averages once
 * every Add has run. SummaryCell gives the 4 x 4 grid one cell at a time, and SummaryCaptions
 * formats the count and win-rate boxes. WriteSummaryLines writes the same figures as seven text
 * lines, with the captions trimmed of their padding.
 */
#include "core/stats/SummaryBlock.h"

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"

#include <cstdio>

namespace solbeck {

void SummaryBlock::Finish() {
    // Run this once after the last Add, since it overwrites Averages; an empty year gets zero
    // averages instead of a division by zero.
    if (Count == 0) {
        Averages = MoneyTriple{};
        return;
    }
    // Integer division truncates toward zero, so a balance total of -7 over 2 records averages -3.
    Averages.Investment = Totals.Investment / Count;
    Averages.Exchange = Totals.Exchange / Count;
    Averages.Balance = Totals.Balance / Count;
}

double SummaryBlock::WinRate() const { return RatePercent(Wins, Count); }

SummaryBlock ComputeSummaryBlock(const std::vector<ResultRecord>& records) {
    SummaryBlock b;
    for (const ResultRecord& r : records) b.Add(r);
    b.Finish();
    return b;
}

double GroupStats::WinRate() const { return RatePercent(Wins, Visits); }

int BalanceColour(std::int64_t value) { return value < 0 ? kRed : kBlack; }

int WinRateColour(double rate, std::int32_t visits) {
    if (rate >= 90.0) return kBlue;
    if (rate >= 50.0) return kGreen;
    // A zero rate is red only when there were visits; a year with no visits at all stays black.
    if (rate == 0.0 && visits > 0) return kRed;
    return kBlack;
}

SummaryCaptionTexts SummaryCaptions(std::int32_t count, std::int32_t wins) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4d", count);
    return SummaryCaptionTexts{buf, locale_jp::Fixed(RatePercent(wins, count), 5, 1)};
}

StatsCell SummaryCell(int col, int row, const SummaryBlock& block) {
    static const char* const kTop[] = {"", "投資金額", "換金金額", "収支金額"};
    static const char* const kLeft[] = {"", "合計", "平均", "日最大"};
    // Outside the 4 x 4 grid the cell is empty and draws nothing.
    if (col < 0 || col > 3 || row < 0 || row > 3) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kLeft[row]));
    // Rows 1, 2 and 3 are the totals, averages and daily maxima; only the balance column gets a
    // colour.
    const MoneyTriple& m = row == 1 ? block.Totals : row == 2 ? block.Averages : block.DailyMaxima;
    if (col == 1) return StatsCell::Value(locale_jp::Money12(m.Investment));
    if (col == 2) return StatsCell::Value(locale_jp::Money12(m.Exchange));
    return StatsCell::Value(locale_jp::Money12(m.Balance), BalanceColour(m.Balance));
}

namespace {
std::string Trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string MoneyLine(const char* head, const MoneyTriple& m) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ",%12d,%12d,%12d", m.Investment, m.Exchange, m.Balance);
    return sjis::S(head) + buf;
}
}  // namespace

void WriteSummaryLines(const FileIo& io, FileHandle file, const SummaryCaptionTexts& captions,
                       const SummaryBlock& block) {
    // The captions come padded, as "%4d" turns 12 into "  12"; the file holds the trimmed "12".
    io.WriteLine(file, sjis::S("今年回数,") + Trimmed(captions.Count));
    io.WriteLine(file, sjis::S("勝　　率,") + Trimmed(captions.Rate));
    io.WriteLine(file, "");
    io.WriteLine(file, sjis::S("      ,    投資金額,    換金金額,    収支金額"));
    io.WriteLine(file, MoneyLine("合計  ", block.Totals));
    io.WriteLine(file, MoneyLine("平均  ", block.Averages));
    io.WriteLine(file, MoneyLine("日最大", block.DailyMaxima));
}

}  // namespace solbeck
