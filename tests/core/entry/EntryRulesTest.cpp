// The entry window's rules without widgets: the evaluation bands, numbers,
// the record <-> form mapping with its byte cutting, defaults and writing.
#include <gtest/gtest.h>

#include <climits>

#include "core/entry/EntryRules.h"
#include "core/platform/Sjis.h"
#include "core/storage/FileIo.h"
#include "support/TempFolder.h"
#include "support/RecordBytes.h"

using namespace solbeck;

using namespace entry;

namespace {

using Golden = GoldenRecord;
// Bytes turns a record into its stored byte layout, so the tests compare whole records byte for
// byte, padding and reserved bytes included.
std::string Bytes(const ResultRecord& r) { return RecordBytes(r); }

// The lists mix Shift-JIS and ASCII names. Shop index 1 is "Alpha", which the RecordToForm test
// finds from "ALPHA". There is only one event, so any event position past the first selects
// nothing.
NameLists Lists() {
    NameLists l;
    l.Shops = {sjis::S("駅前ホール"), "Alpha"};
    l.Machines = {sjis::S("海物語"), "Beta"};
    l.Events = {sjis::S("新装開店")};
    return l;
}

}  // namespace

// The cases walk the edge values of each band from the top down. Index 7 sits on both sides of
// index 6: 1001 to 4999 and -1001 to -9999 both give 7, while -1000 to 1000 give 6. So the index
// does not rise steadily with the balance, and the phrase at 7 serves both small wins and small
// losses.
TEST(EvaluationFor, BandsInTheirTestOrder) {
    const struct {
        std::int32_t balance;
        int index;
    } cases[] = {
        {INT_MAX, 0}, {50000, 0},  {49999, 1},  {40000, 1},  {39999, 2},  {30000, 2},  {29999, 3},
        {20000, 3},   {19999, 4},  {10000, 4},  {9999, 5},   {5000, 5},   {4999, 7},   {1001, 7},
        {1000, 6},    {0, 6},      {-1000, 6},  {-1001, 7},  {-9999, 7},  {-10000, 8}, {-19999, 8},
        {-20000, 9},  {-29999, 9}, {-30000, 10}, {-39999, 10}, {-40000, 11}, {-49999, 11}, {-50000, 12},
        {INT_MIN, 12},
    };
    // Streaming the balance names the failing case in the test output.
    for (const auto& c : cases) EXPECT_EQ(EvaluationFor(c.balance), c.index) << c.balance;
    EXPECT_STREQ(kEvaluationPhrases[7], "被害が少ない");
    EXPECT_STREQ(kEvaluationPhrases[12], "2度と行くかー！");
}

// Leading blanks and one sign are accepted. Trailing characters, blanks between digits, a hex
// prefix and values outside the 32-bit range all give 0. So 0 comes back both for "0" and for text
// that is not a number.
TEST(NumberOf, DecimalOrZero) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"123", 123},  {"   -5000", -5000}, {"+7", 7},     {"", 0},     {"-", 0},
        {"abc", 0},    {"12a", 0},          {"12 ", 0},    {"1 2", 0},  {"2147483647", INT_MAX},
        {"2147483648", 0}, {"-2147483648", INT_MIN}, {"99999999999999999999", 0}, {"0x10", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberOf(c.text), c.value) << c.text;
}

// The second text minus the first, right-aligned in seven places. Text that is not a number counts
// as 0, so ("x", "250") gives 250 - 0.
TEST(BalanceFor, ExchangeMinusInvestmentInSevenPlaces) {
    EXPECT_EQ(BalanceFor("5000", "10000"), "   5000");
    EXPECT_EQ(BalanceFor("10000", "5000"), "  -5000");
    EXPECT_EQ(BalanceFor("0", "0"), "      0");
    EXPECT_EQ(BalanceFor("x", "250"), "    250");
    EXPECT_EQ(BalanceFor("9999999", "-999999"), "-10999998");  // wider than seven: not cut
}

// The year box runs from 1990 to 2107, which is 118 items, so a year's index is year - 1990.
// Minutes come in steps of five (12 items), and every item is zero-padded to two digits.
TEST(ItemLists, RangesOfTheBoxes) {
    ASSERT_EQ(YearItems().size(), 118u);
    EXPECT_EQ(YearItems().front(), "1990");
    EXPECT_EQ(YearItems().back(), "2107");
    EXPECT_EQ(MonthItems().back(), "12");
    EXPECT_EQ(DayItems().size(), 31u);
    EXPECT_EQ(HourItems().front(), "00");
    EXPECT_EQ(HourItems().back(), "23");
    ASSERT_EQ(MinuteItems().size(), 12u);
    EXPECT_EQ(MinuteItems()[1], "05");
    EXPECT_EQ(MinuteItems()[11], "55");
    EXPECT_EQ(CountItems().size(), 100u);
}

// The form holds box indexes, not values. Item 0 of the year box is 1990, and months and days are
// one below their value. The golden sample is patched at four 32-bit offsets so that it matches
// this form's 0 count, "-77", evaluation -1 and "2870" spins.
TEST(FormToRecord, WritesEveryFieldAtItsOffset) {
    NameLists lists = Lists();
    EntryForm f;
    f.Year = 9;    // 1999
    f.Month = 2;    // 03
    f.Day = 8;    // 09
    f.Weekday = 2;
    f.ShopName = 0;
    f.MachineName = 1;
    f.EventName = 0;
    f.Investment = "5000";
    f.Exchange = "12000";
    f.Balance = "   7000";
    f.StartHour = 10;
    f.StartMinute = 3;
    f.EndHour = 18;
    f.EndMinute = 11;
    f.BigCount = 3;
    f.RegCount = 2;
    f.StreakCount = 1;
    f.PunkCount = 0;
    f.CoinCount = "456";
    f.BestOkMachine = "123";
    f.BestHotMachine = "-77";
    f.Spins = "2870";
    f.PlayedMachines = "101,102";
    f.SuspectMachines = sjis::S("角の台");
    f.BlunderCount = "2";
    // -1 is the box with nothing chosen, and it is stored unchanged as -1.
    f.Evaluation = -1;
    f.MemoLines = {sjis::S("朝から"), "ok"};

    Golden g = SampleDay();
    g.I32(236, 0);
    g.I32(248, -77);
    g.I32(444, -1);
    g.I32(572, 2870);
    EXPECT_EQ(Bytes(FormToRecord(f, lists)), g.bytes);
}

// Each combo at -1 is stored as its field's "nothing" value. The year becomes 0, 16-bit fields
// become 65535 (-1 in sixteen unsigned bits) and 32-bit counts become -1.
TEST(FormToRecord, NothingChosenIsMinusOneAndTextsAreCutOnCharacters) {
    NameLists lists;
    // 3 single-byte letters followed by 31 double-byte katakana.
    lists.Shops = {std::string(3, 'a') + sjis::S("アアアアアアアアアアアアアアアアアアアアアアアアアアアアアアア")};  // 3 + 62 bytes
    EntryForm f;  // every combo -1, every text empty
    f.ShopName = 0;
    f.MemoLines[0] = sjis::S("ああああああああああああああああああああああああああああああ");  // 60 bytes
    f.MemoLines[1] = std::string(70, 'm');
    const ResultRecord r = FormToRecord(f, lists);
    const std::string b = Bytes(r);
    EXPECT_EQ(r.Year, 0);
    EXPECT_EQ(r.Weekday, 65535);
    EXPECT_EQ(r.StartHour, 65535);
    EXPECT_EQ(r.EndMinute, 65535);
    EXPECT_EQ(r.BigCount, -1);
    EXPECT_EQ(r.Evaluation, -1);
    // 3 + 30 double-byte characters = 63 would fit, 3 + 31 would not: 63 bytes.
    EXPECT_EQ(FieldText(r.ShopName).size(), 63u);
    // The shop name begins at record byte 8, and the byte right after the cut text is its
    // terminator.
    EXPECT_EQ(b[8 + 63], '\0');
    // 60 bytes of double-byte text in a 59-byte line: 58 bytes, never half a character.
    EXPECT_EQ(FieldText(r.MemoLines[0]).size(), 58u);
    // The first memo line begins at byte 448, and the bytes after the cut text are zero-filled.
    EXPECT_EQ(b.substr(448 + 58, 2), std::string(2, '\0'));
    // Single-byte text has no character boundary to respect, so it is cut at exactly 59 bytes.
    EXPECT_EQ(FieldText(r.MemoLines[1]), std::string(59, 'm'));
    EXPECT_EQ(b.substr(568), std::string(32, '\0'));  // FileIndex and the reserved bytes
}

// Stored values map back to indexes: the year minus 1990, and the month and day minus one. Names
// are looked up in the lists, and a name the list lacks selects -1.
TEST(RecordToForm, ShowsAStoredRecordAndSurvivesDamage) {
    NameLists lists = Lists();
    ResultRecord r = EmptyRecord();
    r.Year = 2026;
    r.Month = 12;
    r.Day = 16;
    r.Weekday = 3;
    SetFieldText(r.ShopName, "ALPHA");  // names are found ignoring letter case
    SetFieldText(r.MachineName, "Gamma");
    r.Investment = 1000;
    r.Exchange = 0;
    r.Balance = 12345;  // shown as stored, not recomputed
    r.StartHour = 23;
    r.StartMinute = 11;
    r.Evaluation = 12;
    SetFieldText(r.MemoLines[1], "second");
    EntryForm f = RecordToForm(r, lists);
    EXPECT_EQ(f.Year, 2026 - 1990);
    EXPECT_EQ(f.Month, 11);
    EXPECT_EQ(f.Day, 15);
    EXPECT_EQ(f.Weekday, 3);
    EXPECT_EQ(f.ShopName, 1);
    EXPECT_EQ(f.MachineName, -1);
    EXPECT_EQ(f.EventName, -1);
    EXPECT_EQ(f.Investment, "1000");
    EXPECT_EQ(f.Exchange, "0");
    // Formatted seven wide, like the output of BalanceFor.
    EXPECT_EQ(f.Balance, "  12345");
    EXPECT_EQ(f.StartHour, 23);
    EXPECT_EQ(f.StartMinute, 11);
    EXPECT_EQ(f.Evaluation, 12);
    EXPECT_EQ(f.MemoLines[0], "");
    EXPECT_EQ(f.MemoLines[1], "second");

    // Indexes out of range select nothing; an unterminated text stops at the field.
    ResultRecord bad = EmptyRecord();
    // Filling with 0xFF leaves every text field without a terminator and every other field
    // all-ones. The lines below then set chosen out-of-range values on top of that.
    std::memset(&bad, 0xFF, sizeof bad);
    bad.Year = 1989;
    bad.Month = 13;
    bad.Day = 0;
    bad.Weekday = 7;
    bad.BigCount = 100;
    bad.RegCount = -2;
    bad.Evaluation = 13;
    EntryForm d = RecordToForm(bad, lists);
    // Each index maps to -1, whether it was set out of range above or left all-ones (shop, hours,
    // minutes, streak and punk counts).
    for (int index : {d.Year, d.Month, d.Day, d.Weekday, d.ShopName, d.StartHour, d.StartMinute, d.EndHour,
                      d.EndMinute, d.BigCount, d.RegCount, d.StreakCount, d.PunkCount, d.Evaluation})
        EXPECT_EQ(index, -1);
    EXPECT_EQ(d.Spins, "") << "spins out of range are shown as none";
    // Without a terminator the whole field is read: 64 bytes here. A memo line reads as 60 bytes,
    // one more than writing keeps, because writing also needs room for the terminator.
    EXPECT_EQ(d.PlayedMachines.size(), 64u);
    EXPECT_EQ(d.MemoLines[0].size(), 60u);
}

// The values sit at the edges the form can hold: a negative investment, a seven-digit exchange,
// the last count item (99) and the highest spins (99,999). The balance stays equal to 9999999 -
// (-5), so the round trip must reproduce every byte.
TEST(RecordToForm, RoundTripKeepsTheRecord) {
    NameLists lists = Lists();
    ResultRecord r = EmptyRecord();
    r.Year = 2001;
    r.Month = 7;
    r.Day = 4;
    r.Weekday = 3;
    SetFieldText(r.ShopName, lists.Shops[0]);
    SetFieldText(r.MachineName, lists.Machines[0]);
    SetFieldText(r.EventName, lists.Events[0]);
    r.Investment = -5;
    r.Exchange = 9999999;
    r.Balance = 10000004;
    r.BigCount = 99;
    r.Evaluation = 4;
    SetFieldText(r.SuspectMachines, sjis::S("５番台"));
    SetFieldText(r.MemoLines[0], "a");
    r.Spins = 99999;
    EXPECT_EQ(Bytes(FormToRecord(RecordToForm(r, lists), lists)), Bytes(r));
}

// Zero and anything outside 1 to 99,999 share the stored value 0, and 0 is shown as an empty
// field.
TEST(EntryForm, SpinsFieldBothWays) {
    // The field's text to the record: a number from 1 to 99,999, anything else none.
    const struct {
        const char* text;
        std::int32_t stored;
    } typed[] = {{"", 0}, {"0", 0}, {"1", 1}, {"2870", 2870}, {"99999", 99999}, {"100000", 0}, {"-5", 0}, {"1a", 0}};
    for (const auto& c : typed) {
        EntryForm f;
        f.Spins = c.text;
        EXPECT_EQ(FormToRecord(f, Lists()).Spins, c.stored) << c.text;
    }
    // The record to the field: empty for none and for what a file holds out of range.
    const struct {
        std::int32_t stored;
        const char* shown;
    } stored[] = {{0, ""}, {287, "287"}, {99999, "99999"}, {100000, ""}, {-1, ""}};
    for (const auto& c : stored) {
        ResultRecord r = EmptyRecord();
        r.Spins = c.stored;
        EXPECT_EQ(RecordToForm(r, Lists()).Spins, c.shown) << c.stored;
    }
}

// AddNamesOfRecord appends the record's shop, machine and event names that the lists lack. It must
// run before RecordToForm. Otherwise the shop box would be -1, RequiredItemsPresent would refuse,
// and the event would be lost on the way back to the record.
TEST(RecordToForm, NamesNoLongerInTheListsSurviveACorrection) {
    // The event was removed from its list after the visit was entered: the
    // correction must neither drop it nor refuse the shop and machine.
    NameLists lists = Lists();
    ResultRecord r = EmptyRecord();
    r.Year = 2001;
    r.Month = 7;
    r.Day = 4;
    r.Weekday = 3;
    SetFieldText(r.ShopName, sjis::S("閉店した店"));
    SetFieldText(r.MachineName, lists.Machines[0]);
    SetFieldText(r.EventName, sjis::S("昔のイベント"));
    const NameLists before = lists;
    AddNamesOfRecord(r, lists);
    EXPECT_EQ(lists.Shops.size(), before.Shops.size() + 1);
    EXPECT_EQ(lists.Machines, before.Machines) << "a name the list has is not added twice";
    EXPECT_EQ(lists.Events.back(), sjis::S("昔のイベント"));
    const EntryForm form = RecordToForm(r, lists);
    EXPECT_TRUE(RequiredItemsPresent(form));
    // After the names are added, the corrected record comes back byte for byte.
    EXPECT_EQ(Bytes(FormToRecord(form, lists)), Bytes(r));

    ResultRecord noEvent = r;
    SetFieldText(noEvent.EventName, "");
    NameLists again = before;
    AddNamesOfRecord(noEvent, again);
    EXPECT_EQ(again.Events, before.Events) << "no event is no name";
}

// The empty defaults give an investment of 0 and select no shop, machine or event, while the date
// boxes show the given day.
TEST(NewRecordForm, TodayWithItsWeekdayAndTheDefaults) {
    NameLists lists = Lists();  // 2 shops, 2 machines, 1 event
    EntryForm f = NewRecordForm(1999, 1, 1, lists, {});
    EXPECT_EQ(f.Year, 9);
    EXPECT_EQ(f.Month, 0);
    EXPECT_EQ(f.Day, 0);
    EXPECT_EQ(f.Weekday, 5);  // a Friday
    EXPECT_EQ(f.Investment, "0");
    EXPECT_EQ(f.Exchange, "0");
    EXPECT_EQ(f.Balance, "      0");
    // The time and count boxes start at their first item, not at -1.
    for (int index :
         {f.StartHour, f.StartMinute, f.EndHour, f.EndMinute, f.BigCount, f.RegCount, f.StreakCount, f.PunkCount})
        EXPECT_EQ(index, 0);
    EXPECT_EQ(f.Evaluation, -1);
    EXPECT_EQ(f.ShopName, -1);

    const struct {
        int shop, machine, event;
        int shopIndex, machineIndex, eventIndex;
    } cases[] = {{2, 1, 1, 1, 0, 0}, {3, 0, 2, -1, -1, -1}, {-1, 2, 0, -1, 1, -1}};
    for (const auto& c : cases) {
        EntryForm d = NewRecordForm(2026, 12, 16, lists, {3000, c.shop, c.machine, c.event});
        EXPECT_EQ(d.Year, 2026 - 1990);  // today's year is offered
        EXPECT_EQ(d.Weekday, 3);           // a Wednesday
        EXPECT_EQ(d.Investment, "3000");
        // The balance is computed at once from the default investment and an exchange of 0: 0 -
        // 3000.
        EXPECT_EQ(d.Balance, "  -3000");
        EXPECT_EQ(d.ShopName, c.shopIndex);
        EXPECT_EQ(d.MachineName, c.machineIndex);
        EXPECT_EQ(d.EventName, c.eventIndex);
    }
    // Repeating keeps today's date and weekday but applies no defaults: the investment goes back
    // to "0" and nothing is selected.
    EntryForm again = RepeatForm(2026, 12, 16, lists);
    EXPECT_EQ(again.Investment, "0");
    EXPECT_EQ(again.Balance, "      0");
    EXPECT_EQ(again.ShopName, -1);
    EXPECT_EQ(again.Weekday, 3);
}

// The weekday is computed from the three box indexes, with 0 for Sunday. The last case checks the
// final day the year box offers.
TEST(WeekdayForDate, FollowsTheDateBoxes) {
    EntryForm f;
    f.Year = 9;  // 1999
    f.Month = 0;
    f.Day = 0;
    EXPECT_EQ(WeekdayForDate(f), 5);  // 1999-01-01 Friday
    f.Month = 1;
    EXPECT_EQ(WeekdayForDate(f), 1);  // 1999-02-01 Monday
    f.Year = 2107 - 1990;
    f.Month = 11;
    f.Day = 30;
    EXPECT_EQ(WeekdayForDate(f), 6);  // 2107-12-31 Saturday
}

// The defaults {0, 1, 1, 0} select the first shop and machine and no event. The event stays
// optional, while clearing any of the eight other items makes the form incomplete.
TEST(RequiredItems, PageOneButTheEvent) {
    EntryForm full = NewRecordForm(1999, 1, 1, Lists(), {0, 1, 1, 0});
    EXPECT_TRUE(RequiredItemsPresent(full));
    for (int which = 0; which < 8; ++which) {
        EntryForm f = full;
        switch (which) {
            case 0: f.Year = -1; break;
            case 1: f.Month = -1; break;
            case 2: f.Day = -1; break;
            case 3: f.Weekday = -1; break;
            case 4: f.ShopName = -1; break;
            case 5: f.MachineName = -1; break;
            case 6: f.Investment.clear(); break;
            case 7: f.Exchange.clear(); break;
        }
        EXPECT_FALSE(RequiredItemsPresent(f)) << which;
    }
}

// The year is read from the caption's start. A caption that begins with non-digit bytes gives 0,
// and a short "12" gives 12. A list reloads only when the saved year equals its caption's year.
TEST(YearList, ReloadsOnlyForItsOwnYear) {
    const std::string caption = sjis::S("1999年度一覧表");
    EXPECT_EQ(YearOfCaption(caption), 1999);
    EXPECT_TRUE(ShouldReloadYearList(1999, caption));
    EXPECT_FALSE(ShouldReloadYearList(1998, caption));
    EXPECT_EQ(YearOfCaption(sjis::S("年度一覧表")), 0);  // four characters, eight bytes
    EXPECT_EQ(YearOfCaption("12"), 12);
    EXPECT_EQ(YearOfCaption("abcd1999"), 0);
}
