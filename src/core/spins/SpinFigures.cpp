/*
 * Turns a year's records and the border table into spin figures and shows them. Each record with
 * spins becomes a SpinVisit, and visits are summed into per-machine and per-shop rows. The
 * machines are summed into year totals, and a running expected value and balance is built per
 * date. The rules at the top (rounded rates, truncated expected values, odds) serve both visits
 * and sums. The sort and cell functions feed the window's three grids from one SpinFigures, and
 * SpinsCsv writes the visits and totals as a CSV that WriteSpinsCsv saves.
 */
#include "core/spins/SpinFigures.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/NameIndex.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/AtomicFile.h"

namespace solbeck::spins {

namespace {

// Negative bonus counts are read as zero.
std::int32_t CountOf(std::int32_t count) { return count > 0 ? count : 0; }

// A figure right-aligned in its width; nothing for none.
std::string Padded(const char* format, const std::string& text) {
    // Empty text stays empty rather than padding to blanks, so a missing figure shows as an empty
    // cell.
    if (text.empty()) return {};
    char buf[64];
    std::snprintf(buf, sizeof buf, format, text.c_str());
    return buf;
}

std::string Number(const char* format, long long value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Both give the empty text for a missing value; OddsOr writes 2727 as "1/272.7".
std::string TenthsOr(const std::optional<std::int64_t>& t) { return t ? TenthsText(*t) : std::string(); }
std::string OddsOr(const std::optional<std::int64_t>& t) { return t ? "1/" + TenthsText(*t) : std::string(); }

// No value gives an empty cell; otherwise the money text is coloured by its sign through
// BalanceColour.
StatsCell MoneyCell(const std::optional<std::int64_t>& yen, int width) {
    if (!yen) return StatsCell::Value({});
    return StatsCell::Value(locale_jp::Money(*yen, width), BalanceColour(*yen));
}

// Sorting: a name key, or a value with "none" below every value.
struct SortKey {
    std::string name;
    std::int64_t value = 0;
    // Set for a missing value; the comparison in SortBy puts such keys first in ascending order
    // and last in descending order.
    bool none = false;
};

SortKey Key(const std::optional<std::int64_t>& v) { return {{}, v.value_or(0), !v}; }
SortKey Key(std::int64_t v) { return {{}, v, false}; }
// Names sort by the locale's sort key of the CP932 text, not by raw bytes.
SortKey NameKey(const std::string& cp932) { return {locale_jp::SortKey(cp932), 0, false}; }
// P before S; no kind lowest.
SortKey KindKey(MachineKind k) { return {{}, k == MachineKind::Pachinko ? 1 : 2, k == MachineKind::Unknown}; }

// Sorts keys made once per row and then moves the rows into their new order, so keyOf, which may
// format or look up names, runs n times rather than once per comparison; stable_sort keeps equal
// keys in their current order.
template <class Row, class KeyOf>
void SortBy(std::vector<Row>& rows, bool descending, KeyOf keyOf) {
    std::vector<std::pair<SortKey, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) keys.emplace_back(keyOf(rows[i]), i);
    auto less = [](const SortKey& a, const SortKey& b) {
        // A none key is less than any value; names compare before values, and value compares last.
        if (a.none != b.none) return a.none;
        if (a.name != b.name) return a.name < b.name;
        return a.value < b.value;
    };
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        // Descending swaps the arguments rather than negating the result, so equal keys still keep
        // their order.
        return descending ? less(b.first, a.first) : less(a.first, b.first);
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.push_back(std::move(rows[k.second]));
    rows = std::move(sorted);
}

}  // namespace

// ---- the rules ---------------------------------------------------------------

std::int64_t DivideRounded(std::int64_t num, std::int64_t den) {
    // Rounds half away from zero: 1,000,000 / 3,000 gives (2,000,000 + 3,000) / 6,000 = 333; 7 / 2
    // gives 4 and -7 / 2 gives -4; den must be positive.
    return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

// Spins per 1,000 yen in tenths: 185 spins for 10,000 yen gives 1,850,000 / 10,000 = 185, shown as
// 18.5; a count of zero or below gives no rate.
std::optional<std::int64_t> SpinRate10(std::int64_t spins, std::int64_t investment) {
    if (spins <= 0 || investment <= 0) return std::nullopt;
    return DivideRounded(spins * 10000, investment);
}

// The yen value of the spins at the border less the investment: 200 spins, 10,000 yen and border
// 18.5 give (2,000,000 - 1,850,000) / 185 = 810.
std::optional<std::int64_t> ExpectedValue(std::int64_t spins, std::int64_t investment, int border10) {
    if (spins <= 0 || investment <= 0 || border10 <= 0) return std::nullopt;
    // C++ integer division truncates toward zero, as the rule asks.
    return (10000 * spins - border10 * investment) / border10;
}

// Spins per bonus in tenths: 3,000 spins and 11 bonuses give 30,000 / 11, rounded to 2727, that is
// 1/272.7.
std::optional<std::int64_t> Odds10(std::int64_t spins, std::int64_t count) {
    if (spins <= 0 || count <= 0) return std::nullopt;
    return DivideRounded(spins * 10, count);
}

std::string TenthsText(std::int64_t tenths) {
    const bool negative = tenths < 0;
    // The magnitude is taken in unsigned arithmetic so the most negative int64 does not overflow
    // on negation; -5 prints as "-0.5".
    const std::uint64_t t = negative ? 0 - static_cast<std::uint64_t>(tenths) : static_cast<std::uint64_t>(tenths);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu.%llu", negative ? "-" : "", static_cast<unsigned long long>(t / 10),
                  static_cast<unsigned long long>(t % 10));
    return buf;
}

// ---- figures -----------------------------------------------------------------

void SpinSums::Add(const SpinSums& o) {
    // Every field is a plain sum, so machine, shop and year figures can be made by adding visits
    // or other sums in any order.
    Visits += o.Visits;
    Investment += o.Investment;
    Spins += o.Spins;
    Balance += o.Balance;
    RateSpins += o.RateSpins;
    RateInvestment += o.RateInvestment;
    ExpectedVisits += o.ExpectedVisits;
    Expected += o.Expected;
    ExpectedBalance += o.ExpectedBalance;
    OddsSpins += o.OddsSpins;
    Big += o.Big;
    Reg += o.Reg;
}

namespace {

// ExpectedValue's quotient without a 64-bit integer division (the slowest
// step of a visit): the floating quotient is off by at most one for these
// magnitudes, and the remainder puts it right. den > 0.
std::int64_t TruncatedQuotient(std::int64_t num, std::int64_t den) {
    // Example: 150,000 / 185 is 810.8 as a double, truncated to 810; the remainder 150 lies in [0,
    // 185), so no step is needed, while a negative numerator needs its remainder in (-den, 0].
    auto q = static_cast<std::int64_t>(static_cast<double>(num) / static_cast<double>(den));
    const std::int64_t r = num - q * den;
    if (num >= 0) {
        if (r < 0) --q;
        else if (r >= den) ++q;
    } else {
        if (r > 0) ++q;
        else if (r <= -den) --q;
    }
    return q;
}

// Fills the visit where it stands: a visit built aside and copied in is
// written in pieces and read back whole, which stalls every copy.
void FillVisit(SpinVisit& v, const ResultRecord& r, MachineKind kind, int border10) {
    v.Year = r.Year;
    v.Month = r.Month;
    v.Day = r.Day;
    v.FileIndex = r.FileIndex;
    v.Kind = kind;
    // Only pachinko keeps a border, so a border given for another kind is dropped here.
    v.Border10 = kind == MachineKind::Pachinko ? border10 : 0;
    v.Investment = r.Investment;
    v.Spins = SpinsOf(r);
    v.Balance = r.Balance;
    v.Big = CountOf(r.BigCount);
    v.Reg = CountOf(r.RegCount);
    // The same formula and truncation as ExpectedValue, with the products formed in 64 bits; any
    // missing input leaves no expected value.
    if (kind == MachineKind::Pachinko && v.Spins > 0 && v.Investment > 0 && v.Border10 > 0)
        v.Expected = TruncatedQuotient(std::int64_t{10000} * v.Spins - std::int64_t{v.Border10} * v.Investment, v.Border10);
    else
        v.Expected.reset();
    // Pachislot visits always show odds; other kinds show them only when a bonus was counted.
    v.ShowsOdds = kind == MachineKind::Pachislot || v.Big > 0 || v.Reg > 0;
}

}  // namespace

SpinVisit VisitOf(const ResultRecord& r, const MachineBorder* machine) {
    SpinVisit v;
    // Without a table entry the visit has kind Unknown and no border, and so no expected value.
    if (machine) FillVisit(v, r, machine->Kind, machine->Border10);
    else FillVisit(v, r, MachineKind::Unknown, 0);
    return v;
}

std::vector<std::string> SpinFigures::MachinesWantingBorder() const {
    std::vector<std::string> names;
    for (const SpinMachine& m : Machines)
        if (m.NoBorderVisits > 0) names.push_back(m.Name);
    return names;
}

// Builds the year's name ids from the records and computes with them.
SpinFigures ComputeSpinFigures(const std::vector<ResultRecord>& records, const std::vector<MachineBorder>& machines) {
    return ComputeSpinFigures(records, IndexNames(records), machines);
}

SpinFigures ComputeSpinFigures(const std::vector<ResultRecord>& records, const YearNames& names,
                               const std::vector<MachineBorder>& machines) {
    SpinFigures f;
    // Ids out of step with the records (a caller's slip) are given afresh.
    if (names.Ids.size() != records.size()) return ComputeSpinFigures(records, IndexNames(records), machines);
    // The table's machines by the year's name ids: a name the year holds costs
    // one probe of its table, and no visit looks a name up.
    std::vector<int> tableOfId(names.Texts.size(), -1);
    // Without a name table no machine finds its table row, so every machine keeps kind Unknown.
    if (names.Table)
        for (std::size_t i = 0; i < machines.size(); ++i) {
            const int id = names.Table->Find(machines[i].Name);
            // Only the first table row of a name is used, and names the year does not hold (Find
            // below zero) are skipped.
            if (id >= 0 && static_cast<std::size_t>(id) < tableOfId.size() && tableOfId[static_cast<std::size_t>(id)] < 0)
                tableOfId[static_cast<std::size_t>(id)] = static_cast<int>(i);
        }
    std::vector<int> machineOfId, shopOfId;
    // Returns the row slot for an id, growing the vector with -1 for an id past its end so that an
    // unseen id reads as having no row yet.
    auto rowOf = [&](std::vector<int>& rowsById, std::int32_t id) -> int& {
        if (id < 0 || static_cast<std::size_t>(id) >= rowsById.size()) rowsById.resize(static_cast<std::size_t>(std::max(id, 0)) + 1, -1);
        return rowsById[static_cast<std::size_t>(std::max(id, 0))];
    };
    // The running figures need only each date's sums, summed in date order:
    // the dates of one year are added into their days as the visits are made.
    constexpr std::size_t kDays = 12 * 31;
    struct DaySum {
        std::int64_t Expected = 0, Balance = 0;
        bool Any = false;
    };
    // One slot per month and day of the running year, at (month - 1) * 31 + (day - 1): month 3,
    // day 5 is 2 * 31 + 4 = 66; slots for days that do not exist stay empty.
    std::vector<DaySum> days(kDays);
    int runYear = -1;
    // Cleared when a visit with an expected value has another year or a date outside 1-12 / 1-31;
    // the running figures are then made by the sort below instead.
    bool oneYear = true;
    // A name spelt one way in the whole year is the year's text of its id,
    // whose length is known; otherwise the record's own spelling is kept.
    auto NameOf = [&](std::int32_t id, const auto& field) {
        if (names.Table && id >= 0 && static_cast<std::size_t>(id) < names.Texts.size() &&
            names.Table->Spellings(id) == 1)
            return names.Texts[static_cast<std::size_t>(id)];
        return std::string(FieldText(field));
    };
    // Adds record i as a visit: it makes the machine and shop rows on the first visit of their
    // ids, fills the visit with the machine's kind and border, adds it to both rows' sums, and
    // counts visits wanting a border or looking like a slip.
    auto addVisit = [&](std::size_t i) {
        const ResultRecord& r = records[i];
        const RecordNameIds& id = names.Ids[i];
        int& m = rowOf(machineOfId, id.Machine);
        if (m < 0) {
            m = static_cast<int>(f.Machines.size());
            SpinMachine machine;
            machine.Name = NameOf(id.Machine, r.MachineName);
            const int t = id.Machine >= 0 && static_cast<std::size_t>(id.Machine) < tableOfId.size()
                              ? tableOfId[static_cast<std::size_t>(id.Machine)]
                              : -1;
            if (t >= 0) {
                const MachineBorder* b = &machines[static_cast<std::size_t>(t)];
                machine.Kind = b->Kind;
                machine.Border10 = b->Kind == MachineKind::Pachinko ? b->Border10 : 0;
            }
            f.Machines.push_back(std::move(machine));
        }
        int& s = rowOf(shopOfId, id.Shop);
        if (s < 0) {
            s = static_cast<int>(f.Shops.size());
            f.Shops.push_back({NameOf(id.Shop, r.ShopName), {}});
        }
        SpinMachine& machine = f.Machines[static_cast<std::size_t>(m)];
        SpinVisit& v = f.Visits.emplace_back();
        FillVisit(v, r, machine.Kind, machine.Border10);
        v.MachineRow = m;
        v.ShopRow = s;
        machine.Sums.Add(v);
        f.Shops[static_cast<std::size_t>(s)].Sums.Add(v);
        if (v.WantsBorder()) {
            ++machine.NoBorderVisits;
            ++f.NoBorderVisits;
        }
        f.SlipVisits += v.LooksLikeSlip();
        if (v.Expected) {
            // The first visit with an expected value fixes the year of the day slots.
            if (runYear < 0) runYear = v.Year;
            const unsigned month = v.Month, day = v.Day;
            // Unsigned wrap turns month 0 or day 0 into a large number, so one comparison rejects
            // both zero and values too large.
            if (v.Year == runYear && month - 1 < 12 && day - 1 < 31) {
                DaySum& sum = days[(month - 1) * 31 + (day - 1)];
                sum.Expected += *v.Expected;
                sum.Balance += v.Balance;
                sum.Any = true;
            } else {
                oneYear = false;
            }
        }
    };
    // Spins and FileIndex share the record's last cache line: one pass finds
    // the visits and whether they are in file order already (a year just loaded).
    std::vector<std::size_t> order;
    order.reserve(records.size());
    bool inFileOrder = true;
    std::int32_t lastIndex = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const ResultRecord& r = records[i];
        // Records without spins are not visits and take no machine or shop row.
        if (SpinsOf(r) <= 0) continue;
        // Notes whether FileIndex ever falls, so a year already in file order skips the sort.
        if (!order.empty() && r.FileIndex < lastIndex) inFileOrder = false;
        lastIndex = r.FileIndex;
        order.push_back(i);
    }
    if (!inFileOrder)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return records[a].FileIndex < records[b].FileIndex;
        });
    // Sized for every name id, so rowOf only grows for ids beyond the year's names.
    machineOfId.assign(names.Texts.size(), -1);
    shopOfId.assign(names.Texts.size(), -1);
    f.Visits.reserve(order.size());
    for (std::size_t i : order) addVisit(i);

    // Every visit has one machine: the year is the sum of the machines.
    for (const SpinMachine& m : f.Machines) f.Totals.Add(m.Sums);

    // Within one year the day slots are already in date order, so walking them gives each date's
    // cumulative expected value and balance without sorting; slot 66 becomes month 3, day 5.
    if (oneYear) {
        std::int64_t expected = 0, balance = 0;
        for (std::size_t k = 0; k < kDays; ++k) {
            if (!days[k].Any) continue;
            expected += days[k].Expected;
            balance += days[k].Balance;
            f.Running.push_back({runYear, static_cast<int>(k / 31 + 1), static_cast<int>(k % 31 + 1), expected, balance});
        }
        return f;
    }

    // Dates of several years or out of range: the running figures by date,
    // the visits of a day in file order, sorted as flat keys (date, then
    // position), not through pointers to the visits.
    std::vector<std::pair<std::uint64_t, std::size_t>> dated;
    dated.reserve(f.Visits.size());
    for (std::size_t i = 0; i < f.Visits.size(); ++i) {
        const SpinVisit& v = f.Visits[i];
        if (!v.Expected) continue;
        // Year, Month and Day are 16-bit fields of the record.
        const auto date = static_cast<std::uint64_t>(v.Year) << 32 | static_cast<std::uint64_t>(v.Month) << 16 |
                          static_cast<std::uint64_t>(v.Day);
        // The packed number orders by year, then month, then day, and pairing it with the index
        // keeps visits of one day in visit order after the sort.
        dated.emplace_back(date, i);
    }
    std::sort(dated.begin(), dated.end());
    std::int64_t expected = 0, balance = 0;
    for (const auto& [date, index] : dated) {
        const SpinVisit& v = f.Visits[index];
        expected += *v.Expected;
        balance += v.Balance;
        // A new entry starts at each change of date, and the last visit of that date leaves the
        // date's cumulative totals in it.
        if (f.Running.empty() || f.Running.back().Year != v.Year || f.Running.back().Month != v.Month ||
            f.Running.back().Day != v.Day)
            f.Running.push_back({v.Year, v.Month, v.Day, 0, 0});
        f.Running.back().Expected = expected;
        f.Running.back().Balance = balance;
    }
    return f;
}

// ---- the window's grids ----------------------------------------------------------

void SortSpinVisits(std::vector<SpinVisit>& visits, const SpinFigures& f, int column, bool descending) {
    // A column out of range leaves the rows as they are; columns follow the headings of
    // SpinVisitCell.
    if (column < 0 || column >= kVisitColumns) return;
    SortBy(visits, descending, [column, &f](const SpinVisit& v) -> SortKey {
        switch (column) {
            // Date, then file position: year y, month 3, day 5 and index 12 give (y * 10000 + 305)
            // * 1000000 + 12.
            case 0: return Key((static_cast<std::int64_t>(v.Year) * 10000 + v.Month * 100 + v.Day) * 1000000 + v.FileIndex);
            case 1: return NameKey(f.ShopOf(v));
            case 2: return NameKey(f.MachineOf(v));
            case 3: return KindKey(v.Kind);
            case 4: return Key(v.Investment);
            case 5: return Key(v.Spins);
            case 6: return Key(v.Rate10());
            // A zero border counts as none, so rows without a border sort together at one end.
            case 7: return Key(v.Border10 > 0 ? std::optional<std::int64_t>(v.Border10) : std::nullopt);
            case 8: return Key(v.Expected);
            case 9: return Key(v.Balance);
            case 10: return Key(v.BigOdds10());
            case 11: return Key(v.RegOdds10());
            default: return Key(v.TotalOdds10());
        }
    });
}

void SortSpinMachines(std::vector<SpinMachine>& machines, int column, bool descending) {
    if (column < 0 || column >= kMachineColumns) return;
    SortBy(machines, descending, [column](const SpinMachine& m) -> SortKey {
        switch (column) {
            case 0: return NameKey(m.Name);
            case 1: return KindKey(m.Kind);
            case 2: return Key(m.Sums.Visits);
            case 3: return Key(m.Sums.Spins);
            case 4: return Key(m.Sums.Investment);
            case 5: return Key(m.Sums.Rate10());
            case 6: return Key(m.Border10 > 0 ? std::optional<std::int64_t>(m.Border10) : std::nullopt);
            case 7: return Key(m.Sums.ExpectedSum());
            case 8: return Key(m.Sums.Balance);
            case 9: return Key(m.Sums.Luck());
            case 10: return Key(m.Sums.BigOdds10());
            case 11: return Key(m.Sums.RegOdds10());
            default: return Key(m.Sums.TotalOdds10());
        }
    });
}

void SortSpinShops(std::vector<SpinShop>& shops, int column, bool descending) {
    if (column < 0 || column >= kShopColumns) return;
    SortBy(shops, descending, [column](const SpinShop& s) -> SortKey {
        switch (column) {
            case 0: return NameKey(s.Name);
            case 1: return Key(s.Sums.Visits);
            case 2: return Key(s.Sums.Spins);
            case 3: return Key(s.Sums.Investment);
            case 4: return Key(s.Sums.Rate10());
            case 5: return Key(s.Sums.ExpectedSum());
            case 6: return Key(s.Sums.Balance);
            default: return Key(s.Sums.Luck());
        }
    });
}

StatsCell SpinVisitCell(int col, int row, const std::vector<SpinVisit>& visits, const SpinFigures& f) {
    static const char* const kTop[kVisitColumns] = {"日付",   "店名",     "台名",   "種別",   "投資額",
                                                     "総回転数", "回転率", "ボーダー", "期待値", "収支額",
                                                     "BIG",    "REG",      "合算"};
    // Row 0 is the heading row and rows from 1 on are visits[row - 1]; anything outside gives an
    // empty cell.
    if (col < 0 || col >= kVisitColumns || row < 0) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (static_cast<std::size_t>(row) > visits.size()) return {};
    const SpinVisit& v = visits[static_cast<std::size_t>(row - 1)];
    switch (col) {
        case 0: {
            char date[32];
            // Modulo 100 keeps each part to two digits whatever the 16-bit field holds.
            std::snprintf(date, sizeof date, "%02d/%02d", v.Month % 100, v.Day % 100);
            return StatsCell::LeftHeading(date);
        }
        case 1: return StatsCell::Value(f.ShopOf(v));
        case 2: return StatsCell::Value(f.MachineOf(v));
        case 3: return StatsCell::Value(KindText(v.Kind));
        case 4: return StatsCell::Value(locale_jp::Money(v.Investment, 9));
        case 5: return StatsCell::Value(Number("%6lld", v.Spins));
        case 6:
            // A visit that looks like a slip shows its rate with a trailing mark in kSlipColour.
            if (v.LooksLikeSlip()) return StatsCell::Value(Padded("%5s", TenthsOr(v.Rate10())) + "!", kSlipColour);
            return StatsCell::Value(Padded("%5s", TenthsOr(v.Rate10())));
        case 7: return StatsCell::Value(Padded("%5s", BorderText(v.Border10)));
        case 8: return MoneyCell(v.Expected, 9);
        case 9: return MoneyCell(v.Balance, 9);
        case 10: return StatsCell::Value(Padded("%8s", OddsOr(v.BigOdds10())));
        case 11: return StatsCell::Value(Padded("%8s", OddsOr(v.RegOdds10())));
        default: return StatsCell::Value(Padded("%8s", OddsOr(v.TotalOdds10())));
    }
}

StatsCell SpinMachineCell(int col, int row, const std::vector<SpinMachine>& machines) {
    static const char* const kTop[kMachineColumns] = {"台名",  "種別",   "回数",    "総回転数", "投資額",
                                                       "回転率", "ボーダー", "Σ期待値", "Σ収支",    "運",
                                                       "BIG",   "REG",    "合算"};
    // Same layout as the visit grid: row 0 is headings and row n is machines[n - 1].
    if (col < 0 || col >= kMachineColumns || row < 0) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (static_cast<std::size_t>(row) > machines.size()) return {};
    const SpinMachine& m = machines[static_cast<std::size_t>(row - 1)];
    switch (col) {
        case 0: return StatsCell::LeftText(m.Name);
        case 1: return StatsCell::Value(KindText(m.Kind));
        case 2: return StatsCell::Value(Number("%4lld", m.Sums.Visits));
        case 3: return StatsCell::Value(Number("%8lld", m.Sums.Spins));
        case 4: return StatsCell::Value(locale_jp::Money(m.Sums.Investment, 10));
        case 5: return StatsCell::Value(Padded("%5s", TenthsOr(m.Sums.Rate10())));
        case 6: return StatsCell::Value(Padded("%5s", BorderText(m.Border10)));
        case 7: return MoneyCell(m.Sums.ExpectedSum(), 10);
        case 8: return MoneyCell(m.Sums.Balance, 10);
        case 9: return MoneyCell(m.Sums.Luck(), 10);
        case 10: return StatsCell::Value(Padded("%8s", OddsOr(m.Sums.BigOdds10())));
        case 11: return StatsCell::Value(Padded("%8s", OddsOr(m.Sums.RegOdds10())));
        default: return StatsCell::Value(Padded("%8s", OddsOr(m.Sums.TotalOdds10())));
    }
}

StatsCell SpinShopCell(int col, int row, const std::vector<SpinShop>& shops) {
    static const char* const kTop[kShopColumns] = {"店名", "回数", "総回転数", "投資額", "回転率", "Σ期待値", "Σ収支", "運"};
    // Same layout as the visit grid: row 0 is headings and row n is shops[n - 1].
    if (col < 0 || col >= kShopColumns || row < 0) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (static_cast<std::size_t>(row) > shops.size()) return {};
    const SpinShop& s = shops[static_cast<std::size_t>(row - 1)];
    switch (col) {
        case 0: return StatsCell::LeftText(s.Name);
        case 1: return StatsCell::Value(Number("%4lld", s.Sums.Visits));
        case 2: return StatsCell::Value(Number("%8lld", s.Sums.Spins));
        case 3: return StatsCell::Value(locale_jp::Money(s.Sums.Investment, 11));
        case 4: return StatsCell::Value(Padded("%5s", TenthsOr(s.Sums.Rate10())));
        case 5: return MoneyCell(s.Sums.ExpectedSum(), 11);
        case 6: return MoneyCell(s.Sums.Balance, 11);
        default: return MoneyCell(s.Sums.Luck(), 11);
    }
}

// ---- the spreadsheet file ------------------------------------------------------

namespace {

void AppendInteger(std::string& out, std::int64_t value) {
    char buf[24];
    // to_chars needs no locale or format string; 24 bytes hold any int64 with its sign.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

void AppendTenths(std::string& out, const std::optional<std::int64_t>& tenths) {
    if (!tenths) return;
    out += TenthsText(*tenths);
}

void AppendTwoDigits(std::string& out, int value) {
    // Writes only the last two digits; callers pass values below 100 where the width matters.
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// A name as a CSV field, made once per machine or shop rather than per visit.
std::string NameField(const std::string& cp932) { return csv::Field(csv::TextOf(cp932)); }

}  // namespace

std::string SpinsCsv(const SpinFigures& f) {
    // The UTF-8 byte-order mark, so spreadsheets read the file as UTF-8.
    std::string out = "\xEF\xBB\xBF";
    out += csv::Line({"日付", "店名", "台名", "種別", "投資額", "総回転数", "回転率", "ボーダー", "期待値", "収支額",
                      "BIG確率", "REG確率", "合算確率"});
    out.reserve(f.Visits.size() * 96 + 256);
    // Shop and machine fields are made once per row and indexed by each visit's ShopRow and
    // MachineRow.
    std::vector<std::string> shops, machines;
    shops.reserve(f.Shops.size());
    machines.reserve(f.Machines.size());
    for (const SpinShop& s : f.Shops) shops.push_back(NameField(s.Name));
    for (const SpinMachine& m : f.Machines) machines.push_back(NameField(m.Name));
    for (const SpinVisit& v : f.Visits) {
        // Year, Month and Day are 16-bit fields: "%04d-%02d-%02d" of their values.
        if (v.Year < 10000) {
            AppendTwoDigits(out, v.Year / 100);
            AppendTwoDigits(out, v.Year % 100);
        } else {
            AppendInteger(out, v.Year);
        }
        out += '-';
        if (v.Month < 100) AppendTwoDigits(out, v.Month); else AppendInteger(out, v.Month);
        out += '-';
        if (v.Day < 100) AppendTwoDigits(out, v.Day); else AppendInteger(out, v.Day);
        out += ',';
        out += shops[static_cast<std::size_t>(v.ShopRow)];
        out += ',';
        out += machines[static_cast<std::size_t>(v.MachineRow)];
        out += ',';
        out += KindText(v.Kind);
        out += ',';
        AppendInteger(out, v.Investment);
        out += ',';
        AppendInteger(out, v.Spins);
        out += ',';
        // A missing rate, expected value or odds leaves an empty field between the commas, so each
        // line keeps its 13 fields.
        AppendTenths(out, v.Rate10());
        out += ',';
        out += BorderText(v.Border10);
        out += ',';
        if (v.Expected) AppendInteger(out, *v.Expected);
        out += ',';
        AppendInteger(out, v.Balance);
        out += ',';
        AppendTenths(out, v.BigOdds10());
        out += ',';
        AppendTenths(out, v.RegOdds10());
        out += ',';
        AppendTenths(out, v.TotalOdds10());
        out += "\r\n";
    }
    const SpinSums& t = f.Totals;
    // The totals row leaves the text columns and the border empty, and writes an expected sum only
    // when there is one.
    out += csv::Line({"合計", "", "", "", csv::Integer(t.Investment), csv::Integer(t.Spins), TenthsOr(t.Rate10()), "",
                      t.ExpectedSum() ? csv::Integer(*t.ExpectedSum()) : std::string(), csv::Integer(t.Balance),
                      TenthsOr(t.BigOdds10()), TenthsOr(t.RegOdds10()), TenthsOr(t.TotalOdds10())});
    return out;
}

bool WriteSpinsCsv(const std::string& path, const SpinFigures& figures) {
    // Returns whatever WriteFileAtomically returns for the file's full contents.
    return WriteFileAtomically(path, SpinsCsv(figures));
}

}  // namespace solbeck::spins
