/*
 * Finds the year's best and worst shop and machine, and its most won and most lost month, in one
 * pass over the records, then serves them as grid cells and a text file. NameSums maps the year's
 * name ids to places in a given shop or machine list and adds up balances per place. After the
 * pass, Choose and the month loop pick the results by comparing against bounds that start at zero.
 * A year with no gain or no loss therefore leaves those fields empty.
 */
#include "core/stats/YearInfo.h"

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameIndex.h"
#include "core/stats/StatsText.h"

#include <cstdio>

namespace solbeck {

namespace {

// Per-name balance sums, then the strict best and worst in list order: only a
// positive sum can be best, only a negative one worst, the first of equal sums
// wins.
class NameSums {
public:
    // listIndex_: for each name id of the year, the first list place of a
    // name equal to it, or -1.
    NameSums(const std::vector<std::string>& names, const YearNames& yearNames)
        : names_(names), listIndex_(yearNames.Texts.size(), -1), sums_(names.size(), 0) {
        // ids[i] is the year's id of list entry i, or negative when the year has no equal name.
        const std::vector<int> ids = ListNameIds(yearNames, names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // An empty entry names nothing.
            if (names[i].empty() || ids[i] < 0) continue;
            int& place = listIndex_[static_cast<std::size_t>(ids[i])];
            // Only the first place takes the id. With the list {"A", "B", "A"}, records of A sum
            // at place 0, while place 2 stays 0 and is never chosen.
            if (place < 0) place = static_cast<int>(i);
        }
    }

    void Add(std::int32_t id, std::int32_t balance) {
        // A name id that no list place claimed maps to -1 and adds nothing.
        const int i = listIndex_[static_cast<std::size_t>(id)];
        if (i >= 0) sums_[static_cast<std::size_t>(i)] = WrapAdd(sums_[static_cast<std::size_t>(i)], balance);
    }

    void Choose(NamedBalance& best, NamedBalance& worst) const {
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            // best and worst must start with a zero balance. With sums {0, 500, 500, -200}, best
            // is place 1 and worst is place 3.
            if (sums_[i] > best.Balance) best = {names_[i], sums_[i]};
            if (sums_[i] < worst.Balance) worst = {names_[i], sums_[i]};
        }
    }

private:
    const std::vector<std::string>& names_;
    std::vector<int> listIndex_;
    std::vector<std::int32_t> sums_;
};

void AddTriple(MoneyTriple& t, const ResultRecord& r) {
    t.Investment = WrapAdd(t.Investment, r.Investment);
    t.Exchange = WrapAdd(t.Exchange, r.Exchange);
    t.Balance = WrapAdd(t.Balance, r.Balance);
}

}  // namespace

YearFigures ComputeYearInfo(const std::vector<ResultRecord>& records, const YearNames& names,
                            const std::vector<std::string>& shops, const std::vector<std::string>& machines) {
    YearFigures f;
    NameSums shopSums(shops, names);
    NameSums machineSums(machines, names);
    std::int32_t monthSums[12] = {};
    bool monthSeen[12] = {};
    MoneyTriple monthTriples[12];  // the sums of the won and the lost month, kept for every month in the one pass
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ResultRecord& r = records[k];
        f.Summary.Add(r);
        // names.Ids must hold one entry per record, in the same order.
        shopSums.Add(names.Ids[k].Shop, r.Balance);
        machineSums.Add(names.Ids[k].Machine, r.Balance);
        if (r.Month >= 1 && r.Month <= 12) {
            int m = r.Month - 1;
            // A month's first record sets its sum and later ones wrap-add; monthSeen also keeps
            // months without records out of the choice below.
            monthSums[m] = monthSeen[m] ? WrapAdd(monthSums[m], r.Balance) : r.Balance;
            monthSeen[m] = true;
            AddTriple(monthTriples[m], r);
        }
    }
    f.Summary.Finish();
    YearInfo& info = f.Info;
    shopSums.Choose(info.BestShop, info.WorstShop);
    machineSums.Choose(info.BestMachine, info.WorstMachine);
    std::int32_t won = 0, lost = 0;
    for (int m = 0; m < 12; ++m) {
        if (!monthSeen[m]) continue;
        // The comparisons are strict and start from zero, so only a positive month can be won and
        // only a negative one lost. Of two equal sums the earlier month keeps its place, so March
        // beats July at 3000 each.
        if (monthSums[m] > 0 && monthSums[m] > won) {
            won = monthSums[m];
            info.WonMonth.Month = m + 1;
        }
        if (monthSums[m] < 0 && monthSums[m] < lost) {
            lost = monthSums[m];
            info.LostMonth.Month = m + 1;
        }
    }
    // Month 0 means there is no such month, and its Sums then stay zero.
    if (info.WonMonth.Month != 0) info.WonMonth.Sums = monthTriples[info.WonMonth.Month - 1];
    if (info.LostMonth.Month != 0) info.LostMonth.Sums = monthTriples[info.LostMonth.Month - 1];
    return f;
}

YearFigures ComputeYearInfo(const std::vector<ResultRecord>& records, const std::vector<std::string>& shops,
                            const std::vector<std::string>& machines) {
    // Indexes the records' own names first, then takes the general path.
    return ComputeYearInfo(records, IndexNames(records), shops, machines);
}

YearFigures ComputeLoadedYearInfo(const LoadedYear& year, const std::vector<std::string>& shops,
                            const std::vector<std::string>& machines) {
    return ComputeYearInfo(year.Records, NamesOf(year), shops, machines);
}

namespace {

// Rows 1 to 4 follow the grid order; any other row gives null, so callers dereference the result
// only after checking the row range.
const NamedBalance* NameRow(int row, const YearInfo& info) {
    switch (row) {
        case 1: return &info.BestShop;
        case 2: return &info.BestMachine;
        case 3: return &info.WorstShop;
        case 4: return &info.WorstMachine;
        default: return nullptr;
    }
}

const MonthResult* MonthRow(int row, const YearInfo& info) {
    return row == 1 ? &info.WonMonth : row == 2 ? &info.LostMonth : nullptr;
}

const char* const kNameRowHeadings[] = {"", "優秀店", "優秀台", "最低店", "最低台"};
const char* const kMonthRowHeadings[] = {"", "勝った月", "負けた月"};

}  // namespace

StatsCell YearNameCell(int col, int row, const YearInfo& info) {
    static const char* const kTop[] = {"", "名　前", "収支金額"};
    if (col < 0 || col > 2 || row < 0 || row > 4) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kNameRowHeadings[row]));
    const NamedBalance& n = *NameRow(row, info);
    // When no name was chosen the whole row stays blank, the balance included, rather than showing
    // 0.
    if (n.Name.empty()) return {};
    if (col == 1) return StatsCell::Value(n.Name);
    return StatsCell::Value(locale_jp::Money12(n.Balance), BalanceColour(n.Balance));
}

StatsCell YearMonthCell(int col, int row, const YearInfo& info) {
    static const char* const kTop[] = {"", "月", "投資金額", "換金金額", "収支金額"};
    if (col < 0 || col > 4 || row < 0 || row > 2) return {};
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    if (col == 0) return StatsCell::LeftHeading(sjis::S(kMonthRowHeadings[row]));
    const MonthResult& m = *MonthRow(row, info);
    // Without a won or lost month the row stays blank.
    if (m.Month == 0) return {};
    switch (col) {
        case 1: return StatsCell::Value("  " + MonthLabel(m.Month));
        case 2: return StatsCell::Value(locale_jp::Money12(m.Sums.Investment));
        case 3: return StatsCell::Value(locale_jp::Money12(m.Sums.Exchange));
        default: return StatsCell::Value(locale_jp::Money12(m.Sums.Balance), BalanceColour(m.Sums.Balance));
    }
}

bool WriteYearText(const std::string& path, const YearFigures& f) {
    return WriteStatsTextFile(path, [&](const FileIo& io, FileHandle file) {
        char buf[64];
        WriteSummaryLines(io, file, SummaryCaptions(f.Summary.Count, f.Summary.Wins), f.Summary);
        io.WriteLine(file, "");
        // The name column is 40 bytes wide, cut by PadRight without splitting a double-byte
        // character.
        io.WriteLine(file, "      ," + PadRight(sjis::S("名　前"), 40) + sjis::S(",    収支金額"));
        // Unlike the grid, all four name rows are written; an empty name becomes blanks with a
        // balance of 0.
        for (int row = 1; row <= 4; ++row) {
            const NamedBalance& n = *NameRow(row, f.Info);
            std::snprintf(buf, sizeof buf, ",%12d", n.Balance);
            io.WriteLine(file, sjis::S(kNameRowHeadings[row]) + "," + PadRight(n.Name, 40) + buf);
        }
        io.WriteLine(file, "");
        io.WriteLine(file, sjis::S("        ,  月,    投資金額,    換金金額,    収支金額"));
        // Both month rows are written even when there is no such month, with their sums then 0.
        for (int row = 1; row <= 2; ++row) {
            const MonthResult& m = *MonthRow(row, f.Info);
            std::snprintf(buf, sizeof buf, ",%12d,%12d,%12d", m.Sums.Investment, m.Sums.Exchange, m.Sums.Balance);
            io.WriteLine(file, sjis::S(kMonthRowHeadings[row]) + "," + MonthLabel(m.Month) + buf);
        }
    });
}

}  // namespace solbeck
