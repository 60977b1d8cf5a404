/*
 * Checks the lifetime figures built by scanning a folder of yearly ledger files: which names count
 * as ledgers, which files are skipped and why, per-year rows that match the single-year summary,
 * the month-by-month running balance, the spreadsheet bytes, the grid cells, and the graph's
 * scale, axis, layout and hourly-rate line. Most tests write ledgers into a fresh TempFolder, call
 * ComputeLifetime on it, and pass the resulting LifetimeFigures to the note, CSV, cell or
 * graph-layout functions, so the scan always comes first. The scale, axis and rate-step helpers
 * are also called directly with chosen numbers.
 */
#include "core/year/Lifetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "core/graphs/LifetimeGraph.h"
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/DataStore.h"
#include "core/storage/LedgerBound.h"
#include "core/storage/ProgramFiles.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Dates the record on the 1st and fixes shop and machine names, so a test states only year, month
// and the two amounts; year and month pass through unchecked, which lets tests build records of no
// month or of another year.
ResultRecord Visit(int year, int month, std::int32_t investment, std::int32_t exchange) {
    return MakeRecord(year, month, 1, "Shop", "Machine", investment, exchange);
}

// Works on a copy and narrows each value to 16 bits with no check that it is a real time of day.
ResultRecord Timed(ResultRecord r, unsigned sh, unsigned sm, unsigned eh, unsigned em) {
    r.StartHour = static_cast<std::uint16_t>(sh);
    r.StartMinute = static_cast<std::uint16_t>(sm);
    r.EndHour = static_cast<std::uint16_t>(eh);
    r.EndMinute = static_cast<std::uint16_t>(em);
    return r;
}

// Puts the year's ledger name inside the temp folder, so the writes and the scan see the same
// file.
std::string Ledger(const TempFolder& dir, int year) { return dir.File(LedgerFileName(year)); }

// A graph of 600 x 300 pixels with the window's text sizes.
graphs::LifetimeGraphMetrics GraphMetrics() {
    // RateWidth is left untouched here; the hourly-rate test relies on that to get a layout
    // without the rate line before it sets the width.
    graphs::LifetimeGraphMetrics m;
    m.Width = 600;
    m.Height = 300;
    m.FontHeight = 12;
    m.MoneyWidth = 78;
    m.YearWidth = 24;
    return m;
}

}  // namespace

// Only four ASCII digits followed by the exact suffix give a year: leading zeros are kept as a
// number (0999 gives 999), while three or five digits, a prefix, a leading space, full-width
// digits, a lower-case extension, a trailing .bak, a shortened extension, a space before the dot,
// a missing 度 or an empty name all give nullopt.
TEST(Lifetime, LedgerNamesAreFourDigitsThenTheSuffixExactly) {
    const struct {
        const char* name;
        std::optional<int> year;
    } cases[] = {
        {"2026度成績.TLR", 2026},
        {"0999度成績.TLR", 999},
        {"0000度成績.TLR", 0},
        {"202度成績.TLR", std::nullopt},
        {"20261度成績.TLR", std::nullopt},
        {"x2026度成績.TLR", std::nullopt},
        {"20a6度成績.TLR", std::nullopt},
        {" 999度成績.TLR", std::nullopt},
        {"２０２６度成績.TLR", std::nullopt},  // full-width digits
        {"2026度成績.tlr", std::nullopt},
        {"2026度成績.TLR.bak", std::nullopt},
        {"2026度成績.TL", std::nullopt},
        {"2026度成績 .TLR", std::nullopt},
        {"2026成績.TLR", std::nullopt},
        {"", std::nullopt},
    };
    // Streaming the name into the failure message shows which case failed.
    for (const auto& c : cases) EXPECT_EQ(LedgerYearOf(c.name), c.year) << c.name;
}

TEST(Lifetime, FolderScanSkipsDamagedLedgersAndSaysWhy) {
    TempFolder dir;
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 5, 1000, 3000)});
    // A record of another year, third in its file.
    WriteLedger(Ledger(dir, 2025), {Visit(2025, 1, 0, 0), Visit(2025, 2, 0, 0), Visit(2019, 3, 0, 0)});
    // A record of no month.
    WriteLedger(Ledger(dir, 2023), {Visit(2023, 0, 0, 0)});
    // A folder under a ledger's name, and a pipe that would block a reader.
    std::filesystem::create_directory(Ledger(dir, 2026));
    // A named pipe would make a reader wait for a writer, so the scan has to judge the entry by
    // its type before opening it; it is expected to be skipped as NotAFile, like the folder for
    // 2026.
    ASSERT_EQ(::mkfifo(Ledger(dir, 2027).c_str(), 0600), 0);
    // Names that are nearly a ledger's.
    WriteLedger(dir.File("2028度成績.TLR.bak"), {Visit(2028, 1, 0, 100000)});
    // These near names are neither read nor listed as skipped: none of their years appears in
    // Years or Skipped below.
    WriteLedger(dir.File("202度成績.TLR"), {Visit(202, 1, 0, 100000)});
    WriteLedger(dir.File("2028度成績.tlr"), {Visit(2028, 1, 0, 100000)});
    // Two whole records and a short tail.
    WriteLedger(Ledger(dir, 2029), {Visit(2029, 1, 0, 500), Visit(2029, 2, 500, 0)});
    {
        std::string bytes = ReadAll(Ledger(dir, 2029));
        // The 100 extra bytes are fewer than one record, so the two whole records still count and
        // the tail shows up only as TrailingBytes.
        bytes.append(100, '\x7F');
        WriteAll(Ledger(dir, 2029), bytes);
    }
    // Larger than any real year: refused without being read.
    WriteAll(Ledger(dir, 2030), "");
    // truncate grows the empty file to kMaxLedgerBytes + 600 bytes without writing anything, so
    // only a size check can turn it away as TooLarge.
    ASSERT_EQ(::truncate(Ledger(dir, 2030).c_str(), static_cast<off_t>(kMaxLedgerBytes + 600)), 0);

    // Years come out in ascending year order even though they were written 2024, 2025, 2023.
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    // Records of no month or of another year count in their file's year.
    ASSERT_EQ(f.Years.size(), 4u);
    EXPECT_EQ(f.Years[0].Year, 2023);
    EXPECT_EQ(f.Years[0].Visits(), 1);
    EXPECT_EQ(f.Years[0].NoMonthRecords, 1);
    EXPECT_EQ(f.Years[1].Year, 2024);
    EXPECT_EQ(f.Years[2].Year, 2025);
    EXPECT_EQ(f.Years[2].Visits(), 3);
    EXPECT_EQ(f.Years[2].OtherYearRecords, 1);
    EXPECT_EQ(f.Years[3].Year, 2029);
    EXPECT_EQ(f.Years[3].Visits(), 2);
    EXPECT_EQ(f.Years[3].TrailingBytes, 100);
    EXPECT_EQ(f.Total.Visits(), 7);
    // 2024 gives 3000 - 1000 = 2000 and 2029's +500 and -500 cancel; every other record has zero
    // amounts, so the total is 2000 over 1 + 1 + 3 + 2 = 7 visits.
    EXPECT_EQ(f.Total.Balance, 2000);

    ASSERT_EQ(f.Skipped.size(), 3u);
    const struct {
        int year;
        SkipReason reason;
    } skipped[] = {
        {2026, SkipReason::NotAFile},
        {2027, SkipReason::NotAFile},
        {2030, SkipReason::TooLarge},
    };
    for (std::size_t i = 0; i < f.Skipped.size(); ++i) {
        EXPECT_EQ(f.Skipped[i].Ledger.Year, skipped[i].year) << i;
        EXPECT_EQ(f.Skipped[i].Reason, skipped[i].reason) << i;
    }
    const std::vector<std::string> notes = LifetimeNotes(f);
    // Six notes: the three skips first, then the no-month, other-year and trailing-byte notes in
    // that order; indexes 1 and 2 are the pipe and the oversized file and their wording is not
    // checked here.
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0], sjis::S("2026度成績.TLR は普通のファイルではないため読み飛ばしました"));
    EXPECT_EQ(notes[3], sjis::S("2023度成績.TLR の月が 1〜12 でない記録 1 件は年の合計に含め、月ごとのグラフには含めていません"));
    EXPECT_EQ(notes[4], sjis::S("2025度成績.TLR の年が 2025 年でない記録 1 件は 2025 年に数えています"));
    EXPECT_EQ(notes[5], sjis::S("2029度成績.TLR の末尾 100 バイトは1件に満たないため数えていません"));
}

// A year's row holds what the year list and 年間情報 show for the same file,
// whatever its records' month and year fields say; only the month-by-month
// running balance leaves out a record of no month.
TEST(Lifetime, YearRowsEqualTheYearFiguresOfTheSameFile) {
    TempFolder dir;
    // 2025 holds a month of 13, a record dated 2019 and a month of 0; 2026 holds a month of -4.
    const std::vector<ResultRecord> y2025 = {Visit(2025, 13, 1000, 5000), Visit(2025, 2, 3000, 0),
                                             Visit(2019, 3, 500, 2500), Visit(2025, 0, 0, 700)};
    const std::vector<ResultRecord> y2026 = {Visit(2026, 1, 2000, 1000), Visit(2026, -4, 100, 0)};
    WriteLedger(Ledger(dir, 2025), y2025);
    WriteLedger(Ledger(dir, 2026), y2026);
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    ASSERT_TRUE(f.Skipped.empty());
    ASSERT_EQ(f.Years.size(), 2u);
    const std::vector<ResultRecord>* files[] = {&y2025, &y2026};
    for (std::size_t i = 0; i < 2; ++i) {
        // ComputeSummaryBlock over the same records is the single-year reference, so each row must
        // match it whatever the month and year fields say.
        const SummaryBlock year = ComputeSummaryBlock(*files[i]);
        const YearTotals& row = f.Years[i];
        EXPECT_EQ(row.Visits(), year.Count) << i;
        EXPECT_EQ(row.Investment, year.Totals.Investment) << i;
        EXPECT_EQ(row.Exchange, year.Totals.Exchange) << i;
        EXPECT_EQ(row.Balance, year.Totals.Balance) << i;
        EXPECT_EQ(row.Wins, year.Wins) << i;
    }
    // 2025 balances are 4000, -3000, 2000 and 700; 2026's are -1000 and -100, giving 3700 - 1100 =
    // 2600.
    EXPECT_EQ(f.Total.Balance, (4000 - 3000 + 2000 + 700) + (-1000 - 100));
    // The graph runs from 2025-02 (the first month with a visit) to 2026-01
    // and holds only the records of a real month.
    EXPECT_EQ(f.FirstYear, 2025);
    // Months 13 and 0 are left out of the graph, so February is 2025's first real month; the 2019
    // record falls in March of its file's year.
    EXPECT_EQ(f.FirstMonth, 2);
    ASSERT_FALSE(f.Running.empty());
    // Running ends at -2000: February's -3000, March's +2000, then 2026-01's -1000; the records of
    // months 13, 0 and -4 add nothing.
    EXPECT_EQ(f.Running.back(), -3000 + 2000 - 1000);
}

TEST(Lifetime, UnreadableLedgerIsSkipped) {
    // Permission bits do not stop root from reading, so under root the file would be read and the
    // test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    TempFolder dir;
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 5, 1000, 3000)});
    // With all permission bits cleared the ledger is reported as Unreadable, not counted as a year
    // without visits.
    ASSERT_EQ(::chmod(Ledger(dir, 2024).c_str(), 0), 0);
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    EXPECT_TRUE(f.Years.empty());
    ASSERT_EQ(f.Skipped.size(), 1u);
    EXPECT_EQ(f.Skipped[0].Reason, SkipReason::Unreadable);
}

TEST(Lifetime, EmptyOrMissingFolderGivesTheTotalRowOnly) {
    TempFolder dir;
    // With no years the CSV still has its heading and a 合計 row of zeros; 勝率 prints 0.0 while 時給
    // stays empty because there is no play time.
    const std::string onlyTotal =
        "\xEF\xBB\xBF"
        "年,回数,投資額,換金額,収支額,勝ち回数,勝率,時間のある回数,プレイ分,時給,累計収支\r\n"
        "合計,0,0,0,0,0,0.0,0,0,,0\r\n";
    // A folder that does not exist gives the same result as an empty one and adds no skip entry.
    for (const std::string& folder : {dir.Path(), dir.File("missing/")}) {
        const LifetimeFigures f = ComputeLifetime(folder);
        EXPECT_TRUE(f.Years.empty());
        EXPECT_TRUE(f.Skipped.empty());
        EXPECT_TRUE(f.Running.empty());
        // Two grid rows: the heading row and the total row.
        EXPECT_EQ(LifetimeGridRows(f), 2);
        EXPECT_EQ(LifetimeCsv(f).Bytes(), onlyTotal) << folder;
    }
    // An empty ledger is a year without visits.
    WriteAll(Ledger(dir, 2025), "");
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    ASSERT_EQ(f.Years.size(), 1u);
    EXPECT_EQ(f.Years[0].Visits(), 0);
    EXPECT_TRUE(f.Running.empty());
}

TEST(Lifetime, SpreadsheetFileBytes) {
    TempFolder dir;
    // 2024 has only the first visit timed: +3000 over 10:00 to 12:00, so its 時給 is 3000 / 2 = 1500
    // even though the year's balance is -2000.
    WriteLedger(Ledger(dir, 2024), {Timed(Visit(2024, 11, 2000, 5000), 10, 0, 12, 0), Visit(2024, 12, 5000, 0)});
    // One win in 16 visits: 6.25 rounds to 6.3.
    std::vector<ResultRecord> y2025{Visit(2025, 3, 1000, 5000)};
    for (int i = 0; i < 15; ++i) y2025.push_back(Visit(2025, 3, 100, 0));
    WriteLedger(Ledger(dir, 2025), y2025);
    // Row 2025: 1000 + 15 x 100 = 2500 invested, one win in 16; the total row shows 2 wins in 18
    // as 11.1 and keeps 2024's 120 minutes and 1500 rate.
    const std::string golden =
        "\xEF\xBB\xBF"
        "年,回数,投資額,換金額,収支額,勝ち回数,勝率,時間のある回数,プレイ分,時給,累計収支\r\n"
        "2024,2,7000,5000,-2000,1,50.0,1,120,1500,-2000\r\n"
        "2025,16,2500,5000,2500,1,6.3,0,0,,500\r\n"
        "合計,18,9500,10000,500,2,11.1,1,120,1500,500\r\n";
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    EXPECT_EQ(LifetimeCsv(f).Bytes(), golden);
    // The written file holds exactly the bytes LifetimeCsv returns.
    ASSERT_TRUE(WriteLifetimeCsv(dir.File("out.csv"), f));
    EXPECT_EQ(ReadAll(dir.File("out.csv")), golden);
    // The file written is no ledger: a second scan sees the same years.
    EXPECT_EQ(LifetimeCsv(ComputeLifetime(dir.Path())).Bytes(), golden);
}

TEST(Lifetime, SumsBeyond32Bits) {
    TempFolder dir;
    // Three exchanges of 2,000,000,000 make 6,000,000,000, beyond the 32-bit range, so the
    // per-year and total sums must be kept in 64 bits; two such years give 12,000,000,000.
    WriteLedger(Ledger(dir, 2024), std::vector<ResultRecord>(3, Visit(2024, 1, 0, 2000000000)));
    WriteLedger(Ledger(dir, 2025), std::vector<ResultRecord>(3, Visit(2025, 1, 0, 2000000000)));
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    EXPECT_EQ(f.Years[0].Balance, 6000000000);
    EXPECT_EQ(f.Total.Exchange, 12000000000);
    EXPECT_EQ(f.Total.Running, 12000000000);
    // Row 3 is the total row after the heading and the two years; the figure is written with a yen
    // sign and digits grouped in threes.
    EXPECT_EQ(LifetimeCell(4, 3, f).Text, sjis::S("\\12,000,000,000"));
}

TEST(Lifetime, RunningBalanceByMonthAcrossYearsAndGaps) {
    TempFolder dir;
    // The records are out of month order in the file; the running balance follows months, not file
    // order: November's +3000, then December's -5000 gives -2000.
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 12, 5000, 0), Visit(2024, 11, 0, 3000)});
    // No ledger for 2025; 2026 has February only.
    WriteLedger(Ledger(dir, 2026), {Visit(2026, 2, 0, 1000)});
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    EXPECT_EQ(f.FirstYear, 2024);
    EXPECT_EQ(f.FirstMonth, 11);
    // 2024-11 to 2026-02 is 2 + 12 + 2 = 16 months, including all of 2025, which has no ledger.
    ASSERT_EQ(f.Running.size(), 16u);  // 2024-11 to 2026-02
    EXPECT_EQ(f.Running[0], 3000);
    EXPECT_EQ(f.Running[1], -2000);
    EXPECT_EQ(f.Running[14], -2000);  // carried through the year without a ledger
    EXPECT_EQ(f.Running[15], -1000);
    EXPECT_EQ(RunningYear(f, 15), 2026);
    EXPECT_EQ(RunningMonth(f, 15), 2);
    // Index 2 is two months after 2024-11, so January 2025.
    EXPECT_EQ(RunningMonth(f, 2), 1);
    EXPECT_EQ(f.Years[0].Running, -2000);
    // Years has no row for 2025, so index 1 is 2026 and its Running is the balance at the end of
    // that year.
    EXPECT_EQ(f.Years[1].Running, -1000);
}

TEST(Lifetime, GridRowsAndCells) {
    TempFolder dir;
    // 2024 is two losses of 3000 each (-6000, no win); 2025 is one timed win of +9000 over three
    // hours, a rate of 3000, so the lifetime running balance is 3000.
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 1, 3000, 0), Visit(2024, 2, 3000, 0)});
    WriteLedger(Ledger(dir, 2025), {Timed(Visit(2025, 1, 0, 9000), 9, 0, 12, 0)});
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    ASSERT_EQ(LifetimeGridRows(f), 4);
    // Row 0 is the heading, rows 1 and 2 the years and row 3 the total; cells are addressed column
    // first.
    EXPECT_EQ(LifetimeCell(0, 1, f).Text, "2024");
    EXPECT_EQ(LifetimeCell(0, 3, f).Text, sjis::S("合計"));
    EXPECT_EQ(LifetimeCell(5, 1, f).Text, "  0.0%");
    EXPECT_EQ(LifetimeCell(5, 1, f).Colour, kRed);  // visits but no win
    EXPECT_EQ(LifetimeCell(5, 2, f).Colour, kBlue);
    EXPECT_EQ(LifetimeCell(4, 1, f).Colour, kRed);
    EXPECT_EQ(LifetimeCell(6, 2, f).Text, "    3:00");
    EXPECT_EQ(LifetimeCell(7, 1, f).Text, "");  // no play time, no rate
    EXPECT_EQ(LifetimeCell(7, 2, f).Text, sjis::S("   \\3,000"));
    // Running-balance cells are right-aligned to 13 bytes: 6 blanks before -\6,000 and 7 before
    // \3,000.
    EXPECT_EQ(LifetimeCell(8, 1, f).Text, std::string(6, ' ') + sjis::S("-\\6,000"));
    EXPECT_EQ(LifetimeCell(8, 3, f).Text, std::string(7, ' ') + sjis::S("\\3,000"));
    // Column 9 and row 4 lie outside the grid and give empty text.
    EXPECT_EQ(LifetimeCell(9, 1, f).Text, "");
    EXPECT_EQ(LifetimeCell(0, 4, f).Text, "");
}

// Every case fits the smallest of 1, 2, 2.5 or 5 times a power of ten that is at least the largest
// value, never below 25000: for example 25001 gives 50000 and 1209800 gives 2000000.
TEST(LifetimeGraph, ScaleIsARoundFigureAboveTheLargest) {
    const struct {
        std::int64_t largest, scale;
    } cases[] = {
        {0, 25000},        {25000, 25000},     {25001, 50000},       {50001, 100000},
        {100001, 200000},  {200001, 250000},   {250001, 500000},     {1209800, 2000000},
        {2500000, 2500000}, {9000000000, 10000000000},
    };
    for (const auto& c : cases) EXPECT_EQ(graphs::LifetimeScaleFor(c.largest), c.scale) << c.largest;
}

// The axis spans the data and zero, no more: a history that never lost has
// nothing below zero.
TEST(LifetimeGraph, AxisRunsFromTheLowestToTheHighestInRoundSteps) {
    // Every case uses at most five steps: -1209800 to 0 needs steps of 250000, ending at -1250000;
    // with all values zero the axis falls back to 25000 either side.
    const struct {
        std::int64_t lowest, highest, top, bottom, step;
    } cases[] = {
        {0, 14400, 15000, 0, 5000},
        {-3000, 14400, 15000, -5000, 5000},
        {-60000, 40000, 40000, -60000, 20000},
        {-1209800, 0, 0, -1250000, 250000},
        {0, 0, 25000, -25000, 25000},
        {0, 1, 1000, 0, 1000},
        {500, 900, 1000, 0, 1000},  // zero is always on the axis
        {-999999999999, 999999999999, 1000000000000, -1000000000000, 500000000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lowest << ".." << c.highest);
        const graphs::LifetimeAxis a = graphs::LifetimeAxisFor(c.lowest, c.highest);
        EXPECT_EQ(a.Top, c.top);
        EXPECT_EQ(a.Bottom, c.bottom);
        EXPECT_EQ(a.Step, c.step);
        // Five steps at most keeps the amount labels within the plot's height.
        EXPECT_LE((a.Top - a.Bottom) / a.Step, 5);
    }
    // Sums from a damaged file: round steps still, and no overflow.
    const graphs::LifetimeAxis far = graphs::LifetimeAxisFor(INT64_MIN, INT64_MAX);
    EXPECT_GT(far.Top, 0);
    EXPECT_LT(far.Bottom, 0);
    EXPECT_EQ(far.Top % far.Step, 0);
    EXPECT_LE((far.Top - far.Bottom) / far.Step, 5);
}

TEST(LifetimeGraph, LayoutPlacesMonthsYearsAndBars) {
    TempFolder dir;
    // 2024-01 brings the running balance to +40000, where it stays until 2025-12's loss of 60000
    // takes it to -20000.
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 1, 0, 40000)});
    WriteLedger(Ledger(dir, 2025), {Visit(2025, 12, 60000, 0)});
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    ASSERT_EQ(f.Running.size(), 24u);
    graphs::LifetimeGraphMetrics m = GraphMetrics();
    const graphs::LifetimeGraphLayout g = graphs::LayOutLifetimeGraph(f, m);
    ASSERT_FALSE(g.Empty);
    // From the 2025 loss of 60000 to the running +40000, in steps of 20000.
    EXPECT_EQ(g.Top, 40000);
    EXPECT_EQ(g.Bottom, -60000);
    EXPECT_EQ(g.Step, 20000);
    const int zero = g.ZeroLine.Y1;
    // Zero is 40000 / 100000 = 2/5 of the way down the frame; up to one pixel of rounding is
    // allowed.
    EXPECT_NEAR(zero, g.Frame.Top + (g.Frame.Bottom - g.Frame.Top) * 2 / 5, 1);
    ASSERT_EQ(g.AmountLabels.size(), 6u);  // 40000 down to -60000
    EXPECT_LT(g.Legend.Bottom, g.Frame.Top);
    ASSERT_EQ(g.Points.size(), 24u);
    EXPECT_LT(g.Points[0].Y, zero);   // +40000
    EXPECT_GT(g.Points[23].Y, zero);  // -20000
    // Point 22 is 2025-11, still at the running +40000 of January 2024.
    EXPECT_EQ(g.Points[22].Y, g.Points[0].Y);
    for (std::size_t i = 1; i < g.Points.size(); ++i) EXPECT_GT(g.Points[i].X, g.Points[i - 1].X);
    ASSERT_EQ(g.YearLines.size(), 1u);  // where 2025 begins
    EXPECT_GT(g.YearLines[0].X1, g.Points[11].X);
    // The year line sits between point 11 (2024-12) and point 12 (2025-01).
    EXPECT_LT(g.YearLines[0].X1, g.Points[12].X);
    ASSERT_EQ(g.YearLabels.size(), 2u);
    EXPECT_EQ(g.YearLabels[1].Text, "2025");
    // One bar per year, drawn from the zero line up for a gain and down for a loss.
    ASSERT_EQ(g.Bars.size(), 2u);
    EXPECT_FALSE(g.Bars[0].Negative);
    EXPECT_EQ(g.Bars[0].Rect.Bottom, zero);
    EXPECT_TRUE(g.Bars[1].Negative);
    EXPECT_EQ(g.Bars[1].Rect.Top, zero);
    EXPECT_GT(g.Bars[1].Rect.Bottom, g.Points[23].Y);  // -60000 below the running -20000
    EXPECT_EQ(g.Bars[1].Rect.Bottom, g.Frame.Bottom);  // the loss is the foot of the axis
    // No room: nothing but the empty mark.
    m.Height = 20;
    // A 20-pixel height leaves no room for the plot, so the layout gives only the Empty flag.
    EXPECT_TRUE(graphs::LayOutLifetimeGraph(f, m).Empty);
}

// The 時給 line: a point per year with play time at its own axis's value,
// whose steps meet the amount lines and whose zero is the zero line; a year
// without hours has none and breaks the line; no line unless asked.
TEST(LifetimeGraph, HourlyRateLineOnItsOwnAxis) {
    TempFolder dir;
    // 2023: +6,000 in 2 hours (3,000/h); 2024: no hours; 2025: -1,500 in 3
    // hours (-500/h); 2026: +2,000 in 1 hour and an untimed visit.
    const ResultRecord a = Timed(Visit(2023, 1, 1000, 7000), 10, 0, 12, 0);
    // 2025's visit loses 1500 over three hours, a rate of -500.
    const ResultRecord c = Timed(Visit(2025, 3, 2500, 1000), 20, 0, 23, 0);
    const ResultRecord d = Timed(Visit(2026, 1, 1000, 3000), 9, 6, 10, 6);  // 9:30 to 10:30
    WriteLedger(Ledger(dir, 2023), {a});
    WriteLedger(Ledger(dir, 2024), {Visit(2024, 6, 1000, 9000)});
    WriteLedger(Ledger(dir, 2025), {c});
    WriteLedger(Ledger(dir, 2026), {d, Visit(2026, 2, 5000, 0)});
    const LifetimeFigures f = ComputeLifetime(dir.Path());
    graphs::LifetimeGraphMetrics m = GraphMetrics();
    const graphs::LifetimeGraphLayout plain = graphs::LayOutLifetimeGraph(f, m);
    // RateWidth was not set, so neither rate points nor rate labels are laid out.
    EXPECT_TRUE(plain.RatePoints.empty());
    EXPECT_TRUE(plain.RateLabels.empty());

    m.RateWidth = 50;
    const graphs::LifetimeGraphLayout g = graphs::LayOutLifetimeGraph(f, m);
    EXPECT_LE(g.Frame.Right + 4 + m.RateWidth, m.Width) << "room for the labels on the right";
    // The rate axis uses the same count of steps above and below zero as the amount axis, so its
    // labels line up with the amount lines and its zero with the zero line.
    const std::int64_t up = g.Top / g.Step, down = -g.Bottom / g.Step;
    ASSERT_GT(down, 0);
    EXPECT_EQ(g.RateTop, up * g.RateStep);
    EXPECT_EQ(g.RateBottom, -down * g.RateStep);
    EXPECT_GE(g.RateTop, 3000);
    EXPECT_LE(g.RateBottom, -500);
    ASSERT_EQ(g.RateLabels.size(), g.AmountLabels.size());
    for (std::size_t i = 0; i < g.RateLabels.size(); ++i) EXPECT_EQ(g.RateLabels[i].Y, g.AmountLabels[i].Y);
    ASSERT_EQ(g.RatePoints.size(), 3u);  // 2024 has no hours
    // Maps a rate linearly from RateTop at the frame's top to RateBottom at its bottom, rounded to
    // a pixel.
    const auto yOf = [&](std::int64_t rate) {
        return g.Frame.Top + static_cast<int>(std::lround(static_cast<double>(g.RateTop - rate) /
                                                          static_cast<double>(g.RateTop - g.RateBottom) *
                                                          (g.Frame.Bottom - g.Frame.Top)));
    };
    EXPECT_EQ(g.RatePoints[0].Y, yOf(3000));
    EXPECT_EQ(g.RatePoints[1].Y, yOf(-500));
    EXPECT_GT(g.RatePoints[1].Y, g.ZeroLine.Y1);
    EXPECT_EQ(g.RatePoints[2].Y, yOf(2000)) << "the untimed visit is not in the rate";
    // A point joins the previous one only when the year before it also had play time; the first
    // point has none before it.
    EXPECT_FALSE(g.RatePoints[0].JoinsPrevious);
    EXPECT_FALSE(g.RatePoints[1].JoinsPrevious) << "the year without hours breaks the line";
    EXPECT_TRUE(g.RatePoints[2].JoinsPrevious);
    EXPECT_LT(g.RatePoints[0].X, g.RatePoints[1].X);
}

// Each step is a round figure, never below 10, large enough to reach highest in up steps and
// -lowest in down steps: 3000 over 5 steps needs 600 and gets 1000, and 3000 over 2 steps needs
// 1500 and gets 2000.
TEST(LifetimeGraph, RateStepIsRoundAndReachesBothEnds) {
    struct Case {
        std::int64_t lowest, highest, up, down, step;
    } cases[] = {
        {0, 3000, 5, 0, 1000}, {0, 3001, 5, 0, 1000}, {0, 3000, 2, 0, 2000}, {-500, 3000, 4, 1, 1000},
        {-5000, 100, 1, 4, 2000}, {0, 0, 3, 2, 10}, {0, 45, 5, 0, 10}, {-100, 0, 5, 0, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(graphs::RateStepFor(c.lowest, c.highest, c.up, c.down), c.step)
            << c.lowest << ".." << c.highest << " in " << c.up << " up, " << c.down << " down";
}
