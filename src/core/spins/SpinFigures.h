#pragma once
// What a visit's total spins tell: 回転率 (spins per 1,000 yen) against the
// machine's ボーダー gives the 期待値 of the visit; for pachislot (and any
// visit with bonus counts) the spins over the BIG and REG counts give the
// bonus odds.
//
//   records + their name ids (LoadedYear.h) + the machine table (BorderTable.h)
//        ──ComputeSpinFigures──▶ SpinFigures
//             visits with spins (file order), per machine and per shop sums,
//             totals, running 期待値 and 収支 by date, what has no border
//        ├─ SpinVisitCell / SpinMachineCell / SpinShopCell ──▶ the window's grids
//        ├─ LayOutSpinGraph (SpinGraph.h)   ──▶ the window's graph
//        └─ SpinsCsv                         ──▶ the spreadsheet file
//
// Every figure is computed in 64-bit integers; fractions are kept in tenths.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/csv/CsvWriter.h"
#include "core/spins/BorderTable.h"
#include "core/stats/StatsCell.h"
#include "core/storage/ResultRecord.h"
#include "core/year/LoadedYear.h"

namespace solbeck::spins {

// ---- the rules -------------------------------------------------------------

// num / den rounded to the nearest integer, halves away from zero; den > 0.
std::int64_t DivideRounded(std::int64_t num, std::int64_t den);

// 回転率 in tenths: Spins x 1,000 / Investment to one decimal (halves away
// from zero); none without spins or when Investment <= 0.
std::optional<std::int64_t> SpinRate10(std::int64_t spins, std::int64_t investment);

// 期待値 in yen for a border of border10 tenths: (10,000 x Spins - border10 x
// Investment) / border10, truncated toward zero, which is Investment x
// (回転率 / ボーダー - 1). None without spins, border or Investment > 0.
std::optional<std::int64_t> ExpectedValue(std::int64_t spins, std::int64_t investment, int border10);

// Bonus odds in tenths: Spins / count to one decimal; none when count <= 0.
std::optional<std::int64_t> Odds10(std::int64_t spins, std::int64_t count);

// A pachinko 回転率 above this (tenths) is no machine played on cash: most
// likely a slip in typing the investment or the spins.
inline constexpr std::int64_t kSlipRate10 = 600;

// "287.4" for 2874 (CP932 and UTF-8 alike).
std::string TenthsText(std::int64_t tenths);

// ---- figures ---------------------------------------------------------------

// A visit's names are its rows in SpinFigures::Shops and ::Machines (the
// names as first met), so that a visit costs no copy of a text.
// Kept to one cache line: a year's visits are written out whole on every
// change of the year, and the record's fields are 32-bit anyway (the figures
// widen them to 64 bits before any product or sum).
struct SpinVisit {
    std::optional<std::int64_t> Expected;
    std::int32_t Investment = 0, Spins = 0, Balance = 0;
    std::int32_t Big = 0, Reg = 0;  // 0 when no count was chosen
    int FileIndex = 0;
    int ShopRow = 0, MachineRow = 0;
    int Border10 = 0;  // 0 none
    MachineKind Kind = MachineKind::Unknown;
    std::uint16_t Year = 0, Month = 0, Day = 0;  // as the record holds them
    bool ShowsOdds = false;  // a pachislot machine, or bonus counts entered

    // The visit's own figures, computed when shown: the sums need none of them.
    bool HasRate() const { return Spins > 0 && Investment > 0; }
    std::optional<std::int64_t> Rate10() const { return SpinRate10(Spins, Investment); }
    std::optional<std::int64_t> BigOdds10() const { return ShowsOdds ? Odds10(Spins, Big) : std::nullopt; }
    std::optional<std::int64_t> RegOdds10() const { return ShowsOdds ? Odds10(Spins, Reg) : std::nullopt; }
    std::optional<std::int64_t> TotalOdds10() const {
        return ShowsOdds ? Odds10(Spins, std::int64_t{Big} + Reg) : std::nullopt;
    }
    // A pachinko 回転率 above kSlipRate10 (pachislot games run faster and
    // are left alone): still summed, but marked. Rounded as Rate10 is, without
    // a division: 10,000 x Spins / Investment rounds above 600 when
    // 20,000 x Spins >= 1,201 x Investment.
    bool LooksLikeSlip() const {
        return !ShowsOdds && HasRate() && std::int64_t{2 * 10000} * Spins >= (2 * kSlipRate10 + 1) * Investment;
    }
    // Would have a 期待値 if its machine had a border: not pachislot, with a 回転率.
    bool WantsBorder() const { return !Expected && HasRate() && Kind != MachineKind::Pachislot; }
};

static_assert(sizeof(SpinVisit) <= 64);

// Sums over a set of visits. The 回転率 comes from the visits that have one
// (spins and investment), the 期待値 and 運 from the visits that have a 期待値
// (運 is their balance minus their 期待値), the odds from the visits that show
// odds.
struct SpinSums {
    std::int64_t Visits = 0, Investment = 0, Spins = 0, Balance = 0;
    std::int64_t RateSpins = 0, RateInvestment = 0;
    std::int64_t ExpectedVisits = 0, Expected = 0, ExpectedBalance = 0;
    std::int64_t OddsSpins = 0, Big = 0, Reg = 0;

    inline void Add(const SpinVisit& v);
    void Add(const SpinSums& other);
    std::optional<std::int64_t> Rate10() const { return SpinRate10(RateSpins, RateInvestment); }
    std::optional<std::int64_t> ExpectedSum() const {
        return ExpectedVisits > 0 ? std::optional<std::int64_t>(Expected) : std::nullopt;
    }
    std::optional<std::int64_t> Luck() const {
        return ExpectedVisits > 0 ? std::optional<std::int64_t>(ExpectedBalance - Expected) : std::nullopt;
    }
    std::optional<std::int64_t> BigOdds10() const { return Odds10(OddsSpins, Big); }
    std::optional<std::int64_t> RegOdds10() const { return Odds10(OddsSpins, Reg); }
    std::optional<std::int64_t> TotalOdds10() const { return Odds10(OddsSpins, Big + Reg); }
};

inline void SpinSums::Add(const SpinVisit& v) {
    // Masks rather than branches: which visits have a rate, a 期待値 or odds
    // follows no pattern, and a mispredicted branch costs more than the adds.
    const std::int64_t rate = -static_cast<std::int64_t>(v.HasRate());
    const std::int64_t expected = -static_cast<std::int64_t>(v.Expected.has_value());
    const std::int64_t odds = -static_cast<std::int64_t>(v.ShowsOdds);
    ++Visits;
    Investment += v.Investment;
    Spins += v.Spins;
    Balance += v.Balance;
    RateSpins += v.Spins & rate;
    RateInvestment += v.Investment & rate;
    ExpectedVisits -= expected;
    Expected += v.Expected.value_or(0);
    ExpectedBalance += v.Balance & expected;
    OddsSpins += v.Spins & odds;
    Big += v.Big & odds;
    Reg += v.Reg & odds;
}

struct SpinMachine {
    std::string Name;  // CP932, as first met
    MachineKind Kind = MachineKind::Unknown;
    int Border10 = 0;
    SpinSums Sums;
    std::int64_t NoBorderVisits = 0;  // visits that WantsBorder()
};

struct SpinShop {
    std::string Name;  // CP932, as first met
    SpinSums Sums;
};

// The running 期待値 and 収支 of the visits that have a 期待値, at the end of
// each date that has one.
struct SpinPoint {
    int Year = 0, Month = 0, Day = 0;
    std::int64_t Expected = 0, Balance = 0;
};

struct SpinFigures {
    std::vector<SpinVisit> Visits;       // every visit with spins, in file order
    std::vector<SpinMachine> Machines;   // in the order first met
    std::vector<SpinShop> Shops;         // in the order first met
    SpinSums Totals;
    std::vector<SpinPoint> Running;      // by date
    std::int64_t NoBorderVisits = 0;     // visits that WantsBorder()
    std::int64_t SlipVisits = 0;         // visits that LooksLikeSlip()

    const std::string& ShopOf(const SpinVisit& v) const { return Shops[static_cast<std::size_t>(v.ShopRow)].Name; }
    const std::string& MachineOf(const SpinVisit& v) const {
        return Machines[static_cast<std::size_t>(v.MachineRow)].Name;
    }
    // The machines of the visits that WantsBorder(), in the order first met.
    std::vector<std::string> MachinesWantingBorder() const;
};

// The visit's figures with its machine's entry (nullptr: not in the table);
// its name rows are left at 0.
SpinVisit VisitOf(const ResultRecord& r, const MachineBorder* machine);

// The figures of the visits with spins (SpinsOf > 0); records in any order,
// visits in file order (FileIndex). names are the records' ids (in step with
// records): the loaded year's own (NamesOf), so that no name is hashed again.
SpinFigures ComputeSpinFigures(const std::vector<ResultRecord>& records, const YearNames& names,
                               const std::vector<MachineBorder>& machines);
// The same, giving the ids first.
SpinFigures ComputeSpinFigures(const std::vector<ResultRecord>& records, const std::vector<MachineBorder>& machines);

// ---- the window's grids ----------------------------------------------------------

// 日付 店名 台名 種別 投資額 総回転数 回転率 ボーダー 期待値 収支額 BIG REG 合算
inline constexpr int kVisitColumns = 13;
// 台名 種別 回数 総回転数 投資額 回転率 ボーダー Σ期待値 Σ収支 運 BIG REG 合算
inline constexpr int kMachineColumns = 13;
// 店名 回数 総回転数 投資額 回転率 Σ期待値 Σ収支 運
inline constexpr int kShopColumns = 8;

// The colour of a 回転率 that LooksLikeSlip().
inline constexpr int kSlipColour = 0xC000C0;  // magenta, 0x00BBGGRR

// Orders by a grid column (names in the locale order, figures by value,
// none lowest); ties keep their order.
void SortSpinVisits(std::vector<SpinVisit>& visits, const SpinFigures& figures, int column, bool descending);
void SortSpinMachines(std::vector<SpinMachine>& machines, int column, bool descending);
void SortSpinShops(std::vector<SpinShop>& shops, int column, bool descending);

// One cell (CP932): headings in row 0, then a row per visit, machine or shop;
// money "%m" in BalanceColour for 期待値, 収支 and 運, odds "1/287.4", a
// 回転率 that looks like a slip in kSlipColour with a '!'.
StatsCell SpinVisitCell(int col, int row, const std::vector<SpinVisit>& visits, const SpinFigures& figures);
StatsCell SpinMachineCell(int col, int row, const std::vector<SpinMachine>& machines);
StatsCell SpinShopCell(int col, int row, const std::vector<SpinShop>& shops);

// ---- the spreadsheet file ------------------------------------------------------

// A row per visit with spins in file order, then the row 合計 with the sums.
std::string SpinsCsv(const SpinFigures& figures);  // the file's bytes
bool WriteSpinsCsv(const std::string& path, const SpinFigures& figures);

}  // namespace solbeck::spins
