#include "core/year/YearList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string_view>
#include <tuple>
#include <utility>
#include <unordered_map>

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"

namespace solbeck {

int BalanceClass(std::int32_t balance) {
    if (balance > 30000) return 0;
    if (balance > 3000) return 1;
    if (balance > -3000) return 2;
    if (balance > -30000) return 3;
    return 4;
}

std::string WeekdayMark(int weekday) {
    static const char* const kMarks[] = {"日", "月", "火", "水", "木", "金", "土"};
    if (weekday < 0 || weekday > 6) return sjis::S("？");
    return sjis::S(kMarks[weekday]);
}

std::string DateText(const ResultRecord& r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%2.2d/%2.2d(", r.Month, r.Day);
    return buf + WeekdayMark(r.Weekday) + ")";
}

std::array<std::string, kListColumns> RowTexts(const ResultRecord& r) {
    return {DateText(r),
            std::string(FieldText(r.ShopName)),
            std::string(FieldText(r.MachineName)),
            locale_jp::Money9(r.Investment),
            locale_jp::Money9(r.Exchange),
            locale_jp::Money9(r.Balance),
            std::string(FieldText(r.EventName))};
}

std::vector<int> ListRows(const std::vector<ResultRecord>& records, int month) {
    std::vector<int> rows;
    for (const ResultRecord& r : records)
        if (month == 0 || r.Month == month) rows.push_back(r.FileIndex);
    return rows;
}

std::vector<int> RowRecords(const std::vector<ResultRecord>& records, const std::vector<int>& rows) {
    std::vector<int> out;
    out.reserve(rows.size());
    std::size_t i = 0, k = 0;
    // Bounded by both: a row without its record must not walk off the array.
    while (i < rows.size() && k < records.size()) {
        if (rows[i] == records[k].FileIndex) {
            out.push_back(static_cast<int>(k));
            ++i;
        }
        ++k;
    }
    return out;
}

// ---- sorting ----------------------------------------------------------------

bool IsTextColumn(int column) { return column == 1 || column == 2 || column == 6; }

namespace {

std::string_view TextKey(const ResultRecord& r, int column) {
    switch (column) {
        case 1: return FieldText(r.ShopName);
        case 2: return FieldText(r.MachineName);
        default: return FieldText(r.EventName);
    }
}

std::int32_t IntegerKey(const ResultRecord& r, int column) {
    switch (column) {
        case 0: return (static_cast<std::int32_t>(r.Month) - 1) * 31 + r.Day;
        case 3: return r.Investment;
        case 4: return r.Exchange;
        default: return r.Balance;
    }
}

// Each record's key as an unsigned number in the order of the column's
// comparison. Text keys become ranks: each distinct name is converted once.
std::vector<std::uint32_t> OrderKeys(const std::vector<ResultRecord>& records, int column) {
    const std::size_t n = records.size();
    std::vector<std::uint32_t> keys(n);
    if (!IsTextColumn(column)) {
        for (std::size_t i = 0; i < n; ++i) keys[i] = static_cast<std::uint32_t>(IntegerKey(records[i], column)) ^ 0x80000000u;
        return keys;
    }
    std::unordered_map<std::string_view, std::uint32_t> idOf;
    std::vector<std::string_view> names;
    for (std::size_t i = 0; i < n; ++i) {
        const auto [it, added] = idOf.try_emplace(TextKey(records[i], column), static_cast<std::uint32_t>(names.size()));
        if (added) names.push_back(it->first);
        keys[i] = it->second;
    }
    std::vector<std::string> sortKeys(names.size());
    for (std::size_t d = 0; d < names.size(); ++d) sortKeys[d] = locale_jp::SortKey(names[d]);
    std::vector<std::uint32_t> order(names.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return sortKeys[a] < sortKeys[b]; });
    // Texts the comparison calls equal share a rank.
    std::vector<std::uint32_t> rank(names.size());
    std::uint32_t r = 0;
    for (std::size_t p = 0; p < order.size(); ++p) {
        if (p > 0 && sortKeys[order[p]] != sortKeys[order[p - 1]]) ++r;
        rank[order[p]] = r;
    }
    for (std::uint32_t& k : keys) k = rank[k];
    return keys;
}

// Counts of marked places, 0-based, in O(log n) per step.
class Fenwick {
public:
    explicit Fenwick(std::size_t n) : tree_(n + 1, 0) {}
    // Every place marked, built in linear time.
    static Fenwick AllMarked(std::size_t n) {
        Fenwick f(n);
        for (std::size_t i = 1; i <= n; ++i) f.tree_[i] = static_cast<std::uint32_t>(i & (~i + 1));
        return f;
    }
    void Add(std::size_t place, int delta) {
        for (std::size_t i = place + 1; i < tree_.size(); i += i & (~i + 1))
            tree_[i] = static_cast<std::uint32_t>(static_cast<int>(tree_[i]) + delta);
    }
    // Marked places before `end`.
    std::uint32_t Before(std::size_t end) const {
        std::uint32_t sum = 0;
        for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += tree_[i];
        return sum;
    }
    // The place of the marked place with k marked places before it.
    std::size_t Find(std::uint32_t k) const {
        std::size_t pos = 0, step = 1;
        while (step * 2 < tree_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] <= k) {
                pos += step;
                k -= tree_[pos];
            }
        }
        return pos;
    }

private:
    std::vector<std::uint32_t> tree_;
};

}  // namespace

// The exchange procedure's order without its n^2 / 2 steps. Seen from the
// records with keys up to k, the procedure runs as if the others were absent,
// and a pass only carries the leading record of key k onto the place of the
// first smaller record after it. So the records end in groups of equal keys,
// ascending, and a group's order is the ring its members build in array order:
// each member t joins the ring's end, then the ring turns left by the number
// of smaller records between t and the group's next member (or the end).
// The ring is kept as a list with a cursor at its start: a member is inserted
// just before the cursor, whose moves are plain arithmetic; the insertions are
// placed afterwards, last first, each in its free slot.
std::vector<std::uint32_t> ExchangeOrder(const std::vector<std::uint32_t>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::uint32_t> byKey(n);
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : a < b;
    });
    std::vector<std::uint32_t> out(n);
    Fenwick smaller(n);  // places of the records with keys below the current group's
    std::vector<std::uint32_t> insertAt;
    for (std::size_t g0 = 0; g0 < n;) {
        std::size_t g1 = g0 + 1;
        while (g1 < n && keys[byKey[g1]] == keys[byKey[g0]]) ++g1;
        const std::size_t m = g1 - g0;
        insertAt.resize(m);
        std::size_t cursor = 0;
        for (std::size_t t = 0; t < m; ++t) {
            const std::size_t place = byKey[g0 + t];
            const std::size_t next = t + 1 < m ? byKey[g0 + t + 1] : n;
            const std::size_t passed = smaller.Before(next) - smaller.Before(place + 1);
            insertAt[t] = static_cast<std::uint32_t>(cursor);
            cursor = (cursor + 1 + passed % (t + 1)) % (t + 1);
        }
        Fenwick free = Fenwick::AllMarked(m);
        std::vector<std::uint32_t> ring(m);
        for (std::size_t t = m; t-- > 0;) {
            const std::size_t slot = free.Find(insertAt[t]);
            ring[slot] = byKey[g0 + t];
            free.Add(slot, -1);
        }
        for (std::size_t p = 0; p < m; ++p) out[g0 + p] = ring[(cursor + p) % m];
        for (std::size_t t = g0; t < g1; ++t) smaller.Add(byKey[t], 1);
        g0 = g1;
    }
    return out;
}

namespace {

std::vector<std::uint32_t> SortOrder(const std::vector<ResultRecord>& records, int column, bool descending) {
    std::vector<std::uint32_t> keys = OrderKeys(records, column);
    // Descending is ascending on complemented keys.
    if (descending)
        for (std::uint32_t& k : keys) k = ~k;
    return ExchangeOrder(keys);
}

// Puts item order[p] at place p for every p in each of the vectors, following
// the permutation's cycles: one item per vector is held aside per cycle, so a
// click never holds a second copy of the year's records. All vectors must be
// as long as order.
template <typename... T>
void ApplyOrder(const std::vector<std::uint32_t>& order, std::vector<T>&... items) {
    const std::size_t n = order.size();
    std::vector<bool> placed(n, false);
    for (std::size_t start = 0; start < n; ++start) {
        if (placed[start]) continue;
        placed[start] = true;
        if (order[start] == start) continue;
        std::tuple<T...> held{std::move(items[start])...};
        std::size_t p = start;
        for (std::size_t k = order[p]; k != start; k = order[p]) {
            ((items[p] = std::move(items[k])), ...);
            placed[k] = true;
            p = k;
        }
        std::apply([&](T&... h) { ((items[p] = std::move(h)), ...); }, held);
    }
}

}  // namespace

void SortRecords(std::vector<ResultRecord>& records, int column, bool descending) {
    if (column < 0 || column >= kListColumns || records.size() < 2) return;
    ApplyOrder(SortOrder(records, column, descending), records);
}

void SortByColumn(LoadedYear& year, int column, SortDirections& directions) {
    if (column < 0 || column >= kListColumns) return;
    int& d = directions.Dir[static_cast<std::size_t>(column)];
    if (year.Records.size() >= 2) {
        const std::vector<std::uint32_t> order = SortOrder(year.Records, column, d == 1);
        // The name ids (and with them the cells) move with their records.
        if (year.NamesCurrent())
            ApplyOrder(order, year.Records, year.Names.Ids);
        else
            ApplyOrder(order, year.Records);
    }
    d = d == 1 ? 0 : 1;
}

// ---- totals -----------------------------------------------------------------

ListTotals ComputeTotals(const std::vector<ResultRecord>& records, const std::vector<int>& rows,
                         const std::vector<bool>& selected) {
    ListTotals t;
    t.Rows = static_cast<int>(rows.size());
    const std::vector<int> found = RowRecords(records, rows);
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ResultRecord& r = records[static_cast<std::size_t>(found[i])];
        t.Listed.Investment = WrapAdd(t.Listed.Investment, r.Investment);
        t.Listed.Exchange = WrapAdd(t.Listed.Exchange, r.Exchange);
        t.Listed.Balance = WrapAdd(t.Listed.Balance, r.Balance);
        if (i < selected.size() && selected[i]) {
            ++t.Selected;
            t.Chosen.Investment = WrapAdd(t.Chosen.Investment, r.Investment);
            t.Chosen.Exchange = WrapAdd(t.Chosen.Exchange, r.Exchange);
            t.Chosen.Balance = WrapAdd(t.Chosen.Balance, r.Balance);
        }
    }
    return t;
}

std::array<std::string, 4> StatusTexts(const ListTotals& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4d/%4d", t.Selected, t.Rows);
    auto money = [](const char* label, std::int32_t chosen, std::int32_t listed) {
        return sjis::S(label) + locale_jp::Money12(chosen) + "/" + locale_jp::Money12(listed);
    };
    return {sjis::S("回数 ") + buf, money("投資額 ", t.Chosen.Investment, t.Listed.Investment),
            money("換金額 ", t.Chosen.Exchange, t.Listed.Exchange),
            money("収支額 ", t.Chosen.Balance, t.Listed.Balance)};
}

}  // namespace solbeck
