// The year list's rules without its window: loading, rows under a month
// filter, the column sort, totals and status texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "core/year/YearList.h"
#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/storage/ProgramFiles.h"
#include "support/TempFolder.h"

using namespace solbeck;

namespace {

// Converts a UTF-8 literal into the Shift JIS bytes that the records and the formatted texts hold,
// so expectations can be written readably.
std::string S(const char* utf8) { return sjis::S(utf8); }

// The exchange procedure exactly as the list describes it, moving whole
// records and comparing through the locale comparison every time.
void ReferenceSort(std::vector<ResultRecord>& recs, int column, bool descending) {
    // Returns -1, 0 or 1; text columns go through the locale comparison and money columns through
    // plain integer comparison.
    auto cmp = [column](const ResultRecord& a, const ResultRecord& b) -> int {
        // Compares rather than subtracts, so the INT32_MIN and INT32_MAX values the tests plant
        // cannot overflow the result.
        auto icmp = [](std::int64_t x, std::int64_t y) { return x < y ? -1 : x > y ? 1 : 0; };
        switch (column) {
            // Date key (Month-1)*31+Day ignores the year: 12/1 gives 342, 1/31 gives 31 and 2/1
            // gives 32.
            case 0: return icmp((a.Month - 1) * 31 + a.Day, (b.Month - 1) * 31 + b.Day);
            case 1: return locale_jp::CompareText(FieldText(a.ShopName), FieldText(b.ShopName));
            case 2: return locale_jp::CompareText(FieldText(a.MachineName), FieldText(b.MachineName));
            case 3: return icmp(a.Investment, b.Investment);
            case 4: return icmp(a.Exchange, b.Exchange);
            case 5: return icmp(a.Balance, b.Balance);
            // Column 6, and any other number, compares event names.
            default: return locale_jp::CompareText(FieldText(a.EventName), FieldText(b.EventName));
        }
    };
    // Each position i is compared with every later j and swapped when out of order, so equal keys
    // can change places. For keys 2, 2', 1 ascending: 2 against 2' stays, 2 against 1 swaps to 1,
    // 2', 2, then 2' against 2 stays. SortRecords must reproduce this order, ties included.
    for (std::size_t i = 0; i + 1 < recs.size(); ++i)
        for (std::size_t j = i + 1; j < recs.size(); ++j) {
            int c = cmp(recs[i], recs[j]);
            // Descending swaps on c < 0 instead of reversing the ascending result, so ties can end
            // differently from a reversed ascending sort.
            if ((!descending && c > 0) || (descending && c < 0)) std::swap(recs[i], recs[j]);
        }
}

// Lists each record's FileIndex in current array order, showing where every record came from in
// the file.
std::vector<int> FileOrder(const std::vector<ResultRecord>& recs) {
    std::vector<int> out;
    for (const ResultRecord& r : recs) out.push_back(r.FileIndex);
    return out;
}

// Stamps each record with its array position, so FileOrder after a sort shows the permutation the
// sort made.
std::vector<ResultRecord> Numbered(std::vector<ResultRecord> recs) {
    for (std::size_t i = 0; i < recs.size(); ++i) recs[i].FileIndex = static_cast<int>(i);
    return recs;
}

}  // namespace

TEST(LoadYear, TakesOnlyWholeRecordsAndNumbersThemByFilePosition) {
    TempFolder tmp;
    DataStore store(tmp.Path());
    const ResultRecord a = MakeRecord(2026, 5, 1, "A", "X", 1000, 0);
    const ResultRecord b = MakeRecord(2026, 5, 2, "B", "Y", 2000, 5000);
    // Two records laid out as their first 600 bytes each in memory, forming a two-record ledger.
    std::string two(reinterpret_cast<const char*>(&a), 600);
    two.append(reinterpret_cast<const char*>(&b), 600);
    struct Case {
        std::string bytes;
        int count;
    } cases[] = {{"", 0}, {std::string(599, 'x'), 0}, {two.substr(0, 600), 1}, {two + std::string(50, '\0'), 2}};
    for (const Case& c : cases) {
        const std::string path = tmp.File("2026度成績.TLR");
        WriteAll(path, c.bytes);
        LoadedYear year;
        // A record already held checks that loading replaces the list instead of appending to it.
        year.Records.push_back(a);  // a previous load is replaced
        EXPECT_EQ(LoadYear(year, store, path), c.count) << c.bytes.size();
        ASSERT_EQ(year.Count(), c.count);
        // Records are numbered 0, 1, … by their place in the file.
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(year.Records[static_cast<std::size_t>(i)].FileIndex, i);
        EXPECT_EQ(year.LedgerPath, path);
    }
    LoadedYear missing;
    // A file that does not exist yields zero records.
    EXPECT_EQ(LoadYear(missing, store, tmp.File("1999度成績.TLR")), 0);
    EXPECT_EQ(missing.Count(), 0);
    // A folder has a size but no records to read: nothing unread is listed.
    LoadedYear folder;
    EXPECT_EQ(LoadYear(folder, store, tmp.Path()), 0);
}

// Cases pin every boundary: above 30000 gives 0, 3001..30000 gives 1, -2999..3000 gives 2,
// -29999..-3000 gives 3, and -30000 or less gives 4, with the int32 extremes included.
TEST(BalanceClass, EdgesOfTheFiveFaces) {
    const std::pair<std::int32_t, int> cases[] = {
        {INT32_MAX, 0}, {30001, 0}, {30000, 1}, {3001, 1},   {3000, 2},   {0, 2},
        {-2999, 2},     {-3000, 3}, {-29999, 3}, {-30000, 4}, {INT32_MIN, 4},
    };
    for (auto [balance, cls] : cases) EXPECT_EQ(BalanceClass(balance), cls) << balance;
}

TEST(RowTexts, DateWeekdayAndMoney) {
    // The balance column shows exchange minus investment: 3500 - 12000 = -8,500, as t[5] expects.
    ResultRecord r = MakeRecord(2003, 3, 9, "店", "台", 12000, 3500, "イベ");
    const auto t = RowTexts(r);
    // 2003-03-09 falls on a Sunday, hence 日.
    EXPECT_EQ(t[0], S("03/09(日)"));
    EXPECT_EQ(t[1], S("店"));
    EXPECT_EQ(t[2], S("台"));
    // Money columns are right-aligned to nine characters, with the yen sign as the byte 0x5C.
    EXPECT_EQ(t[3], "  \\12,000");
    EXPECT_EQ(t[4], "   \\3,500");
    EXPECT_EQ(t[5], "  -\\8,500");
    EXPECT_EQ(t[6], S("イベ"));
    const char* marks[] = {"日", "月", "火", "水", "木", "金", "土"};
    // Marks run from Sunday at 0 to Saturday at 6.
    for (int w = 0; w < 7; ++w) EXPECT_EQ(WeekdayMark(w), S(marks[w]));
    // A damaged weekday or an unterminated name must not reach outside the record.
    r.Weekday = 9;
    std::memset(r.ShopName, 'A', sizeof r.ShopName);
    // Weekday 9 lies outside 0..6 and is shown as ？.
    EXPECT_EQ(RowTexts(r)[0], S("03/09(？)"));
    // With no NUL in the field, the text stops at the field's 64 bytes.
    EXPECT_EQ(RowTexts(r)[1], std::string(64, 'A'));
}

// Rows are identified by FileIndex and listed in array order; month 0 lists every record.
TEST(ListRows, MonthFilterKeepsArrayOrder) {
    auto recs = Numbered({MakeRecord(2026, 5, 3, "A", "X", 1, 0), MakeRecord(2026, 4, 1, "B", "X", 1, 0),
                          MakeRecord(2026, 5, 1, "C", "X", 1, 0), MakeRecord(2026, 13, 1, "D", "X", 1, 0)});
    // Puts the array out of file order, as a sort would leave it.
    std::swap(recs[0], recs[2]);  // as after a sort
    // The array now holds file indexes 2, 1, 0, 3; month 0 keeps even month 13.
    EXPECT_EQ(ListRows(recs, 0), (std::vector<int>{2, 1, 0, 3}));
    // Month 5 keeps C then A as they stand in the array: files 2 and 0.
    EXPECT_EQ(ListRows(recs, 5), (std::vector<int>{2, 0}));
    EXPECT_EQ(ListRows(recs, 12), (std::vector<int>{}));
    // Maps row file indexes back to array positions: file 2 is at position 0 and file 0 at
    // position 2.
    EXPECT_EQ(RowRecords(recs, {2, 0}), (std::vector<int>{0, 2}));
    // A stale row (its record gone) ends the walk instead of running off.
    EXPECT_EQ(RowRecords(recs, {1, 99, 3}), (std::vector<int>{1}));
}

TEST(SortRecords, EqualKeysEndInTheExchangeProceduresOrder) {
    // 2, 2', 1 ascending gives 1, 2', 2.
    auto recs = Numbered({MakeRecord(2026, 1, 1, "A", "X", 2, 0), MakeRecord(2026, 1, 1, "A", "X", 2, 0),
                          MakeRecord(2026, 1, 1, "A", "X", 1, 0)});
    // Column 3 sorts by investment.
    SortRecords(recs, 3, false);
    // File order 2, 1, 0 is the traced order 1, 2', 2.
    EXPECT_EQ(FileOrder(recs), (std::vector<int>{2, 1, 0}));
    // The date key ignores the year and the weekday.
    auto dates = Numbered({MakeRecord(2020, 12, 1, "A", "X", 0, 0), MakeRecord(2030, 1, 31, "A", "X", 0, 0),
                           MakeRecord(1999, 2, 1, "A", "X", 0, 0)});
    // Keys 342, 31, 32 sort to file order 1, 2, 0.
    SortRecords(dates, 0, false);
    EXPECT_EQ(FileOrder(dates), (std::vector<int>{1, 2, 0}));
}

TEST(SortRecords, SameOrderAsMovingWholeRecordsForEveryColumnAndDirection) {
    // Hiragana, full- and half-width katakana and Latin, the empty name and kanji exercise the
    // locale comparison; drawing ten names for 160 records makes ties frequent.
    const char* names[] = {"あい", "アイ", "ｱｲ", "Ａ", "A", "a", "", "店B", "店A", "亜"};
    std::mt19937 rng(7);
    std::vector<ResultRecord> recs;
    for (int i = 0; i < 160; ++i) {
        ResultRecord r = MakeRecord(2026, 1 + static_cast<int>(rng() % 12), 1 + static_cast<int>(rng() % 3),
                                    names[rng() % 10], names[rng() % 10], static_cast<std::int32_t>(rng() % 4) * 1000,
                                    static_cast<std::int32_t>(rng() % 5) * 1000, names[rng() % 10]);
        // Extreme investment and balance values test the integer comparison at the int32 limits.
        if (i % 17 == 0) r.Investment = INT32_MIN;
        if (i % 19 == 0) r.Balance = INT32_MAX;
        recs.push_back(r);
    }
    recs = Numbered(recs);
    for (int column = 0; column < kListColumns; ++column)
        for (bool descending : {false, true}) {
            auto fast = recs, slow = recs;
            SortRecords(fast, column, descending);
            ReferenceSort(slow, column, descending);
            EXPECT_EQ(FileOrder(fast), FileOrder(slow)) << column << " " << descending;
            // Byte comparison of the whole arrays checks that every field moved with its record,
            // not just the file order.
            EXPECT_EQ(std::memcmp(fast.data(), slow.data(), fast.size() * sizeof(ResultRecord)), 0);
        }
}

// Inputs on which most steps exchange (the second click on a header gives a
// year in the opposite order) or none do, with and without equal keys, at
// lengths that end inside and on the edge of the blocks the sort works in.
TEST(SortRecords, SameOrderAsTheProcedureOnOrderedReversedAndTiedYears) {
    std::mt19937 rng(11);
    const std::vector<std::function<std::int32_t(int, int)>> shapes = {
        [](int i, int) { return i; },                                      // ascending
        [](int i, int n) { return n - i; },                                // descending
        [](int i, int n) { return (n - i) / 3; },                          // descending with ties
        [](int i, int) { return i % 7 == 0 ? INT32_MIN : INT32_MAX - i; },  // the extremes
        [](int i, int) { return (i % 10) * 100 - i; },                     // saw teeth
        [&rng](int, int) { return static_cast<std::int32_t>(rng() % 6); },  // few values
        [&rng](int, int) { return static_cast<std::int32_t>(rng()); },      // all values
    };
    // Lengths include a single record and a pair as well as longer years.
    for (int n : {1, 2, 7, 8, 9, 12, 17, 64, 203}) {
        for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
            std::vector<ResultRecord> recs;
            for (int i = 0; i < n; ++i) {
                ResultRecord r = MakeRecord(2026, 1, 1, "A", "X", 0, 0);
                // Only the investment varies, so column 3 alone decides the order and equal keys
                // are common.
                r.Investment = shapes[shape](i, n);
                r.FileIndex = i;
                recs.push_back(r);
            }
            for (bool descending : {false, true}) {
                auto fast = recs, slow = recs;
                SortRecords(fast, 3, descending);
                ReferenceSort(slow, 3, descending);
                EXPECT_EQ(FileOrder(fast), FileOrder(slow)) << "n " << n << " shape " << shape << " " << descending;
            }
        }
    }
}

// The procedure on bare keys, step by step, against the fast order: random
// arrays of every length up to 200 with from one to all keys distinct, and
// the sorted, reversed and sawtooth arrays a second click or a date-ordered
// ledger gives.
TEST(ExchangeOrder, EqualsTheLiteralProcedureOnArraysWithTies) {
    // The literal swaps carry an index array along, so the result gives, for each final position,
    // the original index left there; ExchangeOrder must match it.
    auto literal = [](std::vector<std::uint32_t> keys) {
        std::vector<std::uint32_t> index(keys.size());
        std::iota(index.begin(), index.end(), 0u);
        for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            for (std::size_t j = i + 1; j < keys.size(); ++j)
                if (keys[i] > keys[j]) {
                    std::swap(keys[i], keys[j]);
                    std::swap(index[i], index[j]);
                }
        return index;
    };
    std::mt19937 rng(26);
    int mismatches = 0;
    // Stops after five mismatches to keep the failure output short.
    for (int round = 0; round < 4000 && mismatches < 5; ++round) {
        const std::size_t n = rng() % 201;
        // Adding one before the modulus avoids dividing by zero when n is 0; distinct then runs
        // from 1 to n+1.
        const std::uint32_t distinct = 1 + rng() % (static_cast<std::uint32_t>(n) + 1);
        std::vector<std::uint32_t> keys(n);
        for (std::uint32_t& k : keys) k = rng() % distinct;
        // Rounds cycle through random, sorted, reversed and sawtooth keys of period distinct+1.
        switch (round % 4) {
            case 1: std::sort(keys.begin(), keys.end()); break;
            case 2: std::sort(keys.rbegin(), keys.rend()); break;
            case 3:
                for (std::size_t i = 0; i < n; ++i) keys[i] = static_cast<std::uint32_t>(i % (distinct + 1));
                break;
            default: break;
        }
        if (ExchangeOrder(keys) != literal(keys)) {
            ++mismatches;
            ADD_FAILURE() << "round " << round << " n " << n << " distinct " << distinct;
        }
    }
    // Empty input gives an empty order.
    EXPECT_EQ(ExchangeOrder({}), std::vector<std::uint32_t>{});
    // Trace: MAX against 0 swaps, giving indexes 1, 0, 2; MAX against MAX twice stays.
    EXPECT_EQ(ExchangeOrder({UINT32_MAX, 0, UINT32_MAX}), (std::vector<std::uint32_t>{1, 0, 2}));
}

// Header clicks on a year full of equal names, dates and amounts: every
// column, both directions, each click sorting what the click before left.
TEST(SortByColumn, RepeatedClicksFollowTheProcedureOnATiedYear) {
    // Machine names are drawn from the first three only: one name in three spellings.
    const char* names[] = {"駅前", "ｴｷﾏｴ", "エキマエ", "北口", "", "Ａ", "a"};
    std::mt19937 rng(3);
    LoadedYear year;
    for (int i = 0; i < 240; ++i)
        year.Records.push_back(MakeRecord(2026, 1 + static_cast<int>(rng() % 3), 1 + static_cast<int>(rng() % 4),
                                          names[rng() % 7], names[rng() % 3],
                                          static_cast<std::int32_t>(rng() % 4) * 1000,
                                          static_cast<std::int32_t>(rng() % 3) * 1000, names[rng() % 7]));
    year.Records = Numbered(year.Records);
    std::vector<ResultRecord> slow = year.Records;
    SortDirections dirs;
    // Mirrors SortDirections: 0 means the next click sorts ascending and 1 descending, toggled
    // after each click.
    std::array<int, kListColumns> slowDirs{};
    const int clicks[] = {3, 3, 5, 1, 1, 1, 0, 2, 6, 4, 5, 5, 6, 0, 2, 2, 4};
    for (int column : clicks) {
        SortByColumn(year, column, dirs);
        // The reference sorts what earlier clicks left, so the order of ties carries from click to
        // click.
        ReferenceSort(slow, column, slowDirs[static_cast<std::size_t>(column)] == 1);
        slowDirs[static_cast<std::size_t>(column)] ^= 1;
        // ASSERT stops at the first click that diverges, since every later click would differ too.
        ASSERT_EQ(FileOrder(year.Records), FileOrder(slow)) << "column " << column;
    }
}

TEST(SortByColumn, EachColumnKeepsItsOwnDirection) {
    LoadedYear year;
    year.Records = Numbered({MakeRecord(2026, 1, 2, "B", "X", 300, 0), MakeRecord(2026, 1, 1, "A", "X", 100, 0),
                             MakeRecord(2026, 1, 3, "C", "X", 200, 0)});
    SortDirections dirs;
    // First click is ascending by investment, 100, 200, 300, giving file order 1, 2, 0; the
    // column's direction flips to 1.
    SortByColumn(year, 3, dirs);
    EXPECT_EQ(FileOrder(year.Records), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(dirs.Dir[3], 1);
    SortByColumn(year, 3, dirs);
    // Second click is descending, 300, 200, 100, giving 0, 2, 1.
    EXPECT_EQ(FileOrder(year.Records), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(dirs.Dir[3], 0);
    SortByColumn(year, 3, dirs);
    // Days 1, 2, 3 give file order 1, 0, 2.
    SortByColumn(year, 0, dirs);  // another column starts ascending
    EXPECT_EQ(FileOrder(year.Records), (std::vector<int>{1, 0, 2}));
    // Only columns 3 and 0 were left at 1 by an odd number of clicks.
    EXPECT_EQ(dirs.Dir, (std::array<int, 7>{1, 0, 0, 1, 0, 0, 0}));
    // Out-of-range columns leave the order as it was.
    SortByColumn(year, 7, dirs);  // no such column
    SortByColumn(year, -1, dirs);
    EXPECT_EQ(FileOrder(year.Records), (std::vector<int>{1, 0, 2}));
}

TEST(Totals, SelectedAgainstListedUnderAMonthFilter) {
    auto recs = Numbered({MakeRecord(2026, 5, 1, "A", "X", 10000, 25000), MakeRecord(2026, 4, 1, "A", "X", 7000, 0),
                          MakeRecord(2026, 5, 2, "A", "X", 5000, 1000), MakeRecord(2026, 5, 20, "A", "X", 1234567, 0)});
    // Month 5 lists files 0, 2 and 3; the April record is left out.
    const std::vector<int> rows = ListRows(recs, 5);
    ASSERT_EQ(rows.size(), 3u);
    // Marks the first and third listed rows, files 0 and 3, as selected.
    const ListTotals t = ComputeTotals(recs, rows, {true, false, true});
    EXPECT_EQ(t.Rows, 3);
    EXPECT_EQ(t.Selected, 2);
    EXPECT_EQ(t.Listed.Investment, 1249567);
    // (25000 - 10000) + (0 - 1234567).
    EXPECT_EQ(t.Chosen.Balance, 15000 - 1234567);
    const auto texts = StatusTexts(t);
    // Chosen against listed, with counts padded to four places.
    EXPECT_EQ(texts[0], S("回数    2/   3"));
    // Chosen 10000 + 1234567; listed adds the 5000.
    EXPECT_EQ(texts[1], S("投資額 ") + "  \\1,244,567" + "/" + "  \\1,249,567");
    EXPECT_EQ(texts[2], S("換金額 ") + "     \\25,000" + "/" + "     \\26,000");
    EXPECT_EQ(texts[3], S("収支額 ") + " -\\1,219,567" + "/" + " -\\1,223,567");

    // Empty input gives zero counts and zero sums.
    const auto none = StatusTexts(ComputeTotals({}, {}, {}));
    EXPECT_EQ(none[0], S("回数    0/   0"));
    EXPECT_EQ(none[3], S("収支額 ") + "          \\0/          \\0");
}

// The year is read from the first four characters of the file name; non-digits or a name shorter
// than four give 0.
TEST(YearOfLedger, FirstFourCharactersAsANumber) {
    const std::pair<const char*, int> cases[] = {
        {"/data/1999度成績.TLR", 1999}, {"/data/あ/2026度成績.TLR", 2026}, {"abcd.TLR", 0},
        {"199.TLR", 0},                 {"12", 0},                       {"", 0},
    };
    for (auto [path, year] : cases) EXPECT_EQ(YearOfLedger(path), year) << path;
}
