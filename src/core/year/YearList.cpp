#include "core/year/YearList.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/SummaryBlock.h"
#include "core/storage/FileIo.h"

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
// comparison. Text keys become ranks: texts are converted once, not on every
// one of the n^2 / 2 comparisons.
std::vector<std::uint32_t> OrderKeys(const std::vector<ResultRecord>& records, int column) {
    const std::size_t n = records.size();
    std::vector<std::uint32_t> keys(n);
    if (!IsTextColumn(column)) {
        for (std::size_t i = 0; i < n; ++i) keys[i] = static_cast<std::uint32_t>(IntegerKey(records[i], column)) ^ 0x80000000u;
        return keys;
    }
    std::vector<std::string> sortKeys(n);
    for (std::size_t i = 0; i < n; ++i) sortKeys[i] = locale_jp::SortKey(TextKey(records[i], column));
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return sortKeys[a] < sortKeys[b]; });
    std::uint32_t rank = 0;
    for (std::size_t p = 0; p < n; ++p) {
        if (p > 0 && sortKeys[order[p]] != sortKeys[order[p - 1]]) ++rank;
        keys[order[p]] = rank;
    }
    return keys;
}

}  // namespace

void SortRecords(std::vector<ResultRecord>& records, int column, bool descending) {
    if (column < 0 || column >= kListColumns || records.size() < 2) return;
    const std::size_t n = records.size();
    std::vector<std::uint32_t> keys = OrderKeys(records, column);
    // Descending is ascending on complemented keys. The keys are kept as
    // signed numbers of the same order (for the vector compare below); the
    // record indexes travel with them and the records move once at the end.
    std::vector<std::int32_t> key(n);
    for (std::size_t i = 0; i < n; ++i)
        key[i] = static_cast<std::int32_t>((descending ? ~keys[i] : keys[i]) ^ 0x80000000u);
    std::vector<std::uint32_t> index(n);
    std::iota(index.begin(), index.end(), 0u);
    // The exchange procedure itself: place i keeps the least key met so far and
    // hands the one it held to the place of the lesser key. Equal keys are
    // never exchanged. Runs of keys not below the current one are skipped
    // eight at a time; they would not be exchanged.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        std::int32_t curKey = key[i];
        std::uint32_t curIndex = index[i];
        std::size_t j = i + 1;
        // The carried key and index stay in registers for the whole pass.
        auto steps = [&](std::size_t end) {
            for (; j < end; ++j) {
                if (curKey > key[j]) {
                    std::swap(curKey, key[j]);
                    std::swap(curIndex, index[j]);
                }
            }
        };
#if defined(__SSE2__)
        while (j + 8 <= n) {
            const __m128i c = _mm_set1_epi32(curKey);
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&key[j]));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&key[j + 4]));
            if (_mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi32(c, a), _mm_cmpgt_epi32(c, b))) == 0)
                j += 8;
            else
                steps(j + 8);
        }
#endif
        steps(n);
        key[i] = curKey;
        index[i] = curIndex;
    }
    std::vector<ResultRecord> sorted;
    sorted.reserve(n);
    for (std::uint32_t k : index) sorted.push_back(records[k]);
    records.swap(sorted);
}

void SortByColumn(LoadedYear& year, int column, SortDirections& directions) {
    if (column < 0 || column >= kListColumns) return;
    int& d = directions.Dir[static_cast<std::size_t>(column)];
    SortRecords(year.Records, column, d == 1);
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

int YearOfLedger(const std::string& path) {
    const std::string name = FileIo::FileNameOf(path);
    if (name.size() < 4) return 0;
    int year = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = name[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return 0;
        year = year * 10 + (c - '0');
    }
    return year;
}

}  // namespace solbeck
