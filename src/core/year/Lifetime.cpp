/*
 * Gathers every year ledger of a folder into lifetime figures. FindLedgers lists the files whose
 * names carry a year. ReadLedger loads each through one shared DataStore and sums its records, or
 * says why it was skipped. SumLifetime then adds the years into a total, a running balance per
 * year and a month-by-month running balance. That running balance spans the first to the last
 * month with a visit. LifetimeNotes, LifetimeCell and LifetimeCsv only read these figures to build
 * messages, the grid and the CSV.
 */
#include "core/year/Lifetime.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/DataStore.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/LoadedYear.h"

namespace solbeck {

namespace {

std::string FourDigits(int year) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", year);
    return buf;
}

// Months counted from year 0, so months of different years compare and subtract as integers: March
// 2023 is 2023*12+2 = 24278.
std::int64_t MonthIndex(int year, int month) { return static_cast<std::int64_t>(year) * 12 + (month - 1); }

}  // namespace

std::vector<LedgerName> FindLedgers(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<LedgerName> out;
    std::error_code ec;
    // An empty folder means the working directory. An error opening or stepping through the folder
    // ends the listing with the names found so far.
    fs::directory_iterator it(fs::path(folder.empty() ? "." : folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (auto year = LedgerYearOf(name)) out.push_back({*year, std::move(name)});
    }
    // Sorted by year alone; std::sort is not stable, so two names carrying the same year keep no
    // fixed order.
    std::sort(out.begin(), out.end(), [](const LedgerName& a, const LedgerName& b) { return a.Year < b.Year; });
    return out;
}

std::string SkipText(const SkippedLedger& s) {
    const std::string file = sjis::S(s.Ledger.FileName);
    char buf[160];
    switch (s.Reason) {
        case SkipReason::NotAFile: return file + sjis::S(" は普通のファイルではないため読み飛ばしました");
        case SkipReason::Unreadable: return file + sjis::S(" は読み込めないため読み飛ばしました");
        case SkipReason::TooLarge:
            std::snprintf(buf, sizeof buf, " は台帳として大きすぎる（%llu MB まで）ため読み飛ばしました",
                          static_cast<unsigned long long>(kMaxLedgerBytes / (1024 * 1024)));
            return file + sjis::S(buf);
    }
    return file;
}

std::string TrailingText(const YearTotals& year) {
    // A file made of whole records gets no note.
    if (year.TrailingBytes == 0) return {};
    char buf[160];
    std::snprintf(buf, sizeof buf, " の末尾 %lld バイトは1件に満たないため数えていません",
                  static_cast<long long>(year.TrailingBytes));
    return sjis::S(year.FileName) + sjis::S(buf);
}

std::vector<std::string> LifetimeNotes(const LifetimeFigures& f) {
    std::vector<std::string> notes;
    for (const SkippedLedger& s : f.Skipped) notes.push_back(SkipText(s));
    char buf[200];
    for (const YearTotals& y : f.Years) {
        const std::string file = sjis::S(y.FileName);
        // These records are still in the year totals through Add; only the month arrays leave them
        // out.
        if (y.NoMonthRecords != 0) {
            std::snprintf(buf, sizeof buf, " の月が 1〜12 でない記録 %lld 件は年の合計に含め、月ごとのグラフには含めていません",
                          static_cast<long long>(y.NoMonthRecords));
            notes.push_back(file + sjis::S(buf));
        }
        if (y.OtherYearRecords != 0) {
            std::snprintf(buf, sizeof buf, " の年が %d 年でない記録 %lld 件は %d 年に数えています", y.Year,
                          static_cast<long long>(y.OtherYearRecords), y.Year);
            notes.push_back(file + sjis::S(buf));
        }
        if (y.TrailingBytes != 0) notes.push_back(TrailingText(y));
    }
    return notes;
}

double YearTotals::WinRate() const {
    // A percentage: 3 wins in 4 visits give 75.0; no visits give 0 rather than a division by zero.
    return Visits() > 0 ? static_cast<double>(Wins) / static_cast<double>(Visits()) * 100.0 : 0.0;
}

void YearTotals::Add(const ResultRecord& r) {
    Time.Add(r);
    Investment += r.Investment;
    Exchange += r.Exchange;
    Balance += r.Balance;
    if (r.Balance > 0) ++Wins;
    if (r.Month >= 1 && r.Month <= 12) {
        // Month is 1..12 here, so the index is 0..11.
        MonthBalances[r.Month - 1u] += r.Balance;
        MonthVisited[r.Month - 1u] = true;
    } else {
        ++NoMonthRecords;
    }
}

namespace {

// Reads one ledger into its totals, or says why it was skipped.
std::optional<SkippedLedger> ReadLedger(const std::string& folder, const LedgerName& ledger, DataStore& store,
                                        YearTotals& totals) {
    namespace fs = std::filesystem;
    // The folder is joined as written, with no separator added between it and the file name.
    const std::string path = folder + ledger.FileName;
    SkippedLedger skipped{ledger, SkipReason::Unreadable};
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Unreadable is the default reason, so any failure to stat or size the file reports it.
    if (ec) return skipped;
    if (!fs::is_regular_file(status)) {
        skipped.Reason = SkipReason::NotAFile;
        return skipped;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return skipped;
    // Only whole records are read; the remainder is kept as TrailingBytes for a note.
    const std::uintmax_t whole = size / kRecordSize;
    if (size > kMaxLedgerBytes) {
        skipped.Reason = SkipReason::TooLarge;
        return skipped;
    }
    LoadedYear year;
    // A load that yields any count other than the file's whole records marks the ledger
    // unreadable, and it adds nothing.
    if (static_cast<std::uintmax_t>(LoadYear(year, store, path)) != whole) return skipped;
    totals = YearTotals{};
    totals.Year = ledger.Year;
    totals.FileName = ledger.FileName;
    totals.TrailingBytes = static_cast<std::int64_t>(size % kRecordSize);
    for (const ResultRecord& r : year.Records) {
        // A record of another year is counted but still summed into this ledger's year.
        if (r.Year != ledger.Year) ++totals.OtherYearRecords;
        totals.Add(r);
    }
    return std::nullopt;
}

}  // namespace

LifetimeFigures ComputeLifetime(const std::string& folder) {
    DataStore store(folder);
    std::vector<YearTotals> years;
    std::vector<SkippedLedger> skipped;
    for (const LedgerName& ledger : FindLedgers(folder)) {
        YearTotals totals;
        if (auto why = ReadLedger(folder, ledger, store, totals))
            skipped.push_back(std::move(*why));
        else
            years.push_back(std::move(totals));
    }
    return SumLifetime(std::move(years), std::move(skipped));
}

LifetimeFigures SumLifetime(std::vector<YearTotals> years, std::vector<SkippedLedger> skipped) {
    LifetimeFigures f;
    f.Years = std::move(years);
    f.Skipped = std::move(skipped);
    YearTotals& t = f.Total;
    std::optional<std::int64_t> first, last;
    for (YearTotals& y : f.Years) {
        t.Investment += y.Investment;
        t.Exchange += y.Exchange;
        t.Balance += y.Balance;
        t.Wins += y.Wins;
        t.Time.Visits += y.Time.Visits;
        t.Time.TimedVisits += y.Time.TimedVisits;
        t.Time.Minutes += y.Time.Minutes;
        t.Time.TimedBalance += y.Time.TimedBalance;
        t.TrailingBytes += y.TrailingBytes;
        // Each year's Running is the balance summed through that year, in the order of Years.
        y.Running = t.Balance;
        for (int m = 1; m <= 12; ++m) {
            if (!y.MonthVisited[static_cast<std::size_t>(m - 1)]) continue;
            const std::int64_t at = MonthIndex(y.Year, m);
            if (!first || at < *first) first = at;
            if (!last || at > *last) last = at;
        }
    }
    t.Running = t.Balance;
    // With no visited month, FirstYear, FirstMonth and Running keep their defaults.
    if (!first) return f;
    f.FirstYear = static_cast<int>(*first / 12);
    f.FirstMonth = static_cast<int>(*first % 12) + 1;
    // One entry per month from first to last: November 2022 to February 2023 gives four.
    f.Running.assign(static_cast<std::size_t>(*last - *first + 1), 0);
    // The month balances in place, then summed along: months without visits
    // carry the balance before them.
    for (const YearTotals& y : f.Years)
        for (int m = 1; m <= 12; ++m) {
            const std::int64_t at = MonthIndex(y.Year, m) - *first;
            if (y.MonthVisited[static_cast<std::size_t>(m - 1)])
                f.Running[static_cast<std::size_t>(at)] += y.MonthBalances[static_cast<std::size_t>(m - 1)];
        }
    // Months without visits hold 0 before this sum, so afterwards they carry the balance before
    // them.
    for (std::size_t i = 1; i < f.Running.size(); ++i) f.Running[i] += f.Running[i - 1];
    return f;
}

int RunningYear(const LifetimeFigures& f, std::size_t i) {
    // Maps a Running index back to its year: with first month November 2022, i = 2 gives 24274+2 =
    // 24276, year 2023.
    return static_cast<int>((MonthIndex(f.FirstYear, f.FirstMonth) + static_cast<std::int64_t>(i)) / 12);
}

int RunningMonth(const LifetimeFigures& f, std::size_t i) {
    return static_cast<int>((MonthIndex(f.FirstYear, f.FirstMonth) + static_cast<std::int64_t>(i)) % 12) + 1;
}

// One heading row, one row per year and a total row last.
int LifetimeGridRows(const LifetimeFigures& f) { return static_cast<int>(f.Years.size()) + 2; }

StatsCell LifetimeCell(int col, int row, const LifetimeFigures& f) {
    static const char* const kTop[kLifetimeColumns] = {"年",   "回数",      "投資額", "換金額",  "収支額",
                                                       "勝率", "プレイ時間", "時給",   "累計収支"};
    // A cell outside the grid is empty.
    if (col < 0 || col >= kLifetimeColumns || row < 0 || row >= LifetimeGridRows(f)) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    const bool total = row == LifetimeGridRows(f) - 1;
    // Rows 1..Years.size() map to Years[row - 1]; the last row shows Total.
    const YearTotals& y = total ? f.Total : f.Years[static_cast<std::size_t>(row - 1)];
    char buf[48];
    switch (col) {
        case 0: return StatsCell::LeftHeading(total ? sjis::S("合計") : FourDigits(y.Year));
        case 1:
            std::snprintf(buf, sizeof buf, "%5lld", static_cast<long long>(y.Visits()));
            return StatsCell::Value(buf);
        case 2: return StatsCell::Value(locale_jp::Money(y.Investment, 13));
        case 3: return StatsCell::Value(locale_jp::Money(y.Exchange, 13));
        case 4: return StatsCell::Value(locale_jp::Money(y.Balance, 13), BalanceColour(y.Balance));
        case 5:
            return StatsCell::Value(locale_jp::Fixed(y.WinRate(), 5, 1) + "%",
                                    WinRateColour(y.WinRate(), y.Visits() > 0 ? 1 : 0));
        case 6:
            std::snprintf(buf, sizeof buf, "%8s", PlayTimeText(y.Time.Minutes).c_str());
            return StatsCell::Value(buf);
        case 7: {
            const auto rate = y.Time.Rate();
            // Without an hourly rate the cell stays empty.
            if (!rate) return {};
            return StatsCell::Value(locale_jp::Money(*rate, 9), BalanceColour(*rate));
        }
        default: return StatsCell::Value(locale_jp::Money(y.Running, 13), BalanceColour(y.Running));
    }
}

namespace {

std::vector<std::string> CsvRow(const std::string& label, const YearTotals& y) {
    const auto rate = y.Time.Rate();
    // The CSV takes raw integers, the winning rate with one decimal and no padding, and an empty
    // field where no hourly rate exists.
    return {label,
            csv::Integer(y.Visits()),
            csv::Integer(y.Investment),
            csv::Integer(y.Exchange),
            csv::Integer(y.Balance),
            csv::Integer(y.Wins),
            locale_jp::Fixed(y.WinRate(), 0, 1),
            csv::Integer(y.Time.TimedVisits),
            csv::Integer(y.Time.Minutes),
            rate ? csv::Integer(*rate) : std::string(),
            csv::Integer(y.Running)};
}

}  // namespace

csv::Document LifetimeCsv(const LifetimeFigures& f) {
    csv::Document doc(
        {"年", "回数", "投資額", "換金額", "収支額", "勝ち回数", "勝率", "時間のある回数", "プレイ分", "時給", "累計収支"});
    for (const YearTotals& y : f.Years) doc.Row(CsvRow(FourDigits(y.Year), y));
    doc.Row(CsvRow("合計", f.Total));
    return doc;
}

bool WriteLifetimeCsv(const std::string& path, const LifetimeFigures& f) {
    return !path.empty() && LifetimeCsv(f).Save(path);
}

}  // namespace solbeck
