/*
 * Converts between a stored result record and the entry form, and derives the balance, the
 * evaluation and the weekday. Each form field that picks from a list holds an index into a fixed
 * item list that is built once and kept for the program's run. RecordToForm finds the index of
 * each stored value, and FormToRecord reads the item text back through NumberOf. New and repeat
 * forms both start from a record made for a given date. Number text that cannot be read becomes 0,
 * and an index that names no item becomes -1.
 */
#include "core/entry/EntryRules.h"

#include <cstdio>
#include <limits>

#include "core/platform/Digits.h"
#include "core/storage/NameLookup.h"
#include "core/storage/Weekday.h"

namespace solbeck {

namespace entry {

namespace {

// Builds the texts first, first+step and so on up to last, each printed by format; for example (0,
// 55, 5, "%2.2d") gives "00", "05" … "55", which is twelve items.
std::vector<std::string> NumberItems(int first, int last, int step, const char* format) {
    std::vector<std::string> items;
    char buf[16];
    for (int v = first; v <= last; v += step) {
        std::snprintf(buf, sizeof buf, format, v);
        items.emplace_back(buf);
    }
    return items;
}

// The item at index, or "" when the index does not name one.
std::string_view ItemAt(const std::vector<std::string>& items, int index) {
    return index >= 0 && index < static_cast<int>(items.size()) ? std::string_view(items[static_cast<std::size_t>(index)])
                                                                : std::string_view();
}

// Compares byte for byte with each item in turn, so a value is found only if it is printed exactly
// as the list prints it. Gives -1 when no item matches.
int ExactIndex(const std::vector<std::string>& items, std::string_view text) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i);
    return -1;
}

// An index stored in a record, if it names an item (damaged files hold anything).
int StoredIndex(long long value, std::size_t itemCount) {
    return value >= 0 && value < static_cast<long long>(itemCount) ? static_cast<int>(value) : -1;
}

// Prints value the way NumberItems does, so ExactIndex can find it; month 3 becomes "03".
std::string Padded(const char* format, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// -1 (none chosen) becomes 65535 in the 16-bit fields.
std::uint16_t Index16(int index) { return static_cast<std::uint16_t>(index); }

}  // namespace

// The lists are function-local statics, built on first use, so the references and indexes stay
// valid for as long as the program runs.
const std::vector<std::string>& YearItems() {
    static const std::vector<std::string> items = NumberItems(kFirstYear, kLastYear, 1, "%4.4d");
    return items;
}
const std::vector<std::string>& MonthItems() {
    static const std::vector<std::string> items = NumberItems(1, 12, 1, "%2.2d");
    return items;
}
const std::vector<std::string>& DayItems() {
    static const std::vector<std::string> items = NumberItems(1, 31, 1, "%2.2d");
    return items;
}
const std::vector<std::string>& HourItems() {
    static const std::vector<std::string> items = NumberItems(0, 23, 1, "%2.2d");
    return items;
}
const std::vector<std::string>& MinuteItems() {
    // Steps of five give twelve items. A stored minute is an index into this list: index 3 means
    // "15".
    static const std::vector<std::string> items = NumberItems(0, 55, 5, "%2.2d");
    return items;
}
const std::vector<std::string>& CountItems() {
    static const std::vector<std::string> items = NumberItems(0, 99, 1, "%2.2d");
    return items;
}

// The record's Weekday is an index into this table, with Sunday at 0.
const std::array<const char*, 7> kWeekdayNames = {"日曜日", "月曜日", "火曜日", "水曜日",
                                                  "木曜日", "金曜日", "土曜日"};

// Indexed by the result of EvaluationFor: thirteen bands, from the largest win at 0 to the largest
// loss at 12.
const std::array<const char*, 13> kEvaluationPhrases = {
    "オールＯＫ",   "ＯＫでた",     "満足満足",         "まーまーかな", "ゆるしてやるか",
    "負けてないけど", "ちょんちょんぎみ", "被害が少ない", "時間を返せー", "勝てん！",
    "きてた",       "きまくってる", "2度と行くかー！"};

// Skips leading spaces, takes one optional sign, then reads the rest with DigitsValue. Any text it
// cannot read, or any value outside int32, gives 0, so "" and "abc" both give 0.
std::int32_t NumberOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::optional<unsigned long long> digits = DigitsValue(text.substr(i));
    // Allowing max+1 here lets "-2147483648" through. "+2147483648" passes this check and is
    // refused by the range check below.
    if (!digits || *digits > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max()) + 1) return 0;
    long long value = static_cast<long long>(*digits);
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) return 0;
    return static_cast<std::int32_t>(value);
}

// Right-aligns in at least seven characters, so -1200 becomes "  -1200". NumberOf skips the
// leading spaces when it reads the text back.
std::string BalanceText(long long balance) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%7lld", balance);
    return buf;
}

// Subtracts in long long, so two int32 extremes cannot overflow. Investment "10000" and exchange
// "8800" give "  -1200", and unreadable text counts as 0.
std::string BalanceFor(std::string_view investmentText, std::string_view exchangeText) {
    return BalanceText(static_cast<long long>(NumberOf(exchangeText)) - NumberOf(investmentText));
}

// Traces: 45000 gives 1; 800 and -1000 fall in the even band and give 6; 3000 and -1200 match no
// band and give 7; -50000 gives 12.
int EvaluationFor(std::int32_t balance) {
    // Wins are placed by their lower bounds first, then the even band; what is
    // left (small wins and every loss) by the upper bounds of the losses.
    if (balance >= 50000) return 0;
    if (balance >= 40000) return 1;
    if (balance >= 30000) return 2;
    if (balance >= 20000) return 3;
    if (balance >= 10000) return 4;
    if (balance >= 5000) return 5;
    if (balance >= -1000 && balance <= 1000) return 6;
    if (balance <= -50000) return 12;
    if (balance <= -40000) return 11;
    if (balance <= -30000) return 10;
    if (balance <= -20000) return 9;
    if (balance <= -10000) return 8;
    return 7;
}

// Appends each non-empty name that the list does not already hold, in the order met, so a name is
// never added twice.
void AddNamesOfRecord(const ResultRecord& r, NameLists& lists) {
    const auto add = [](std::string_view name, std::vector<std::string>& list) {
        if (!name.empty() && FindName(list, name) < 0) list.emplace_back(name);
    };
    add(FieldText(r.ShopName), lists.Shops);
    add(FieldText(r.MachineName), lists.Machines);
    add(FieldText(r.EventName), lists.Events);
}

// Year, month and day are printed and then looked up, so a year outside the list becomes -1. Other
// indexed fields are range-checked by StoredIndex. Spins of 0 shows as empty text.
EntryForm RecordToForm(const ResultRecord& r, const NameLists& lists) {
    EntryForm f;
    f.Year = ExactIndex(YearItems(), Padded("%4.4d", r.Year));
    f.Month = ExactIndex(MonthItems(), Padded("%2.2d", r.Month));
    f.Day = ExactIndex(DayItems(), Padded("%2.2d", r.Day));
    f.Weekday = StoredIndex(r.Weekday, kWeekdayNames.size());
    f.ShopName = FindName(lists.Shops, FieldText(r.ShopName));
    f.MachineName = FindName(lists.Machines, FieldText(r.MachineName));
    f.EventName = FindName(lists.Events, FieldText(r.EventName));
    f.Investment = std::to_string(r.Investment);
    f.Exchange = std::to_string(r.Exchange);
    f.Balance = BalanceText(r.Balance);
    f.CoinCount = std::to_string(r.CoinCount);
    f.BestOkMachine = std::to_string(r.BestOkMachine);
    f.BestHotMachine = std::to_string(r.BestHotMachine);
    f.Spins = SpinsOf(r) == 0 ? std::string() : std::to_string(SpinsOf(r));
    f.StartHour = StoredIndex(r.StartHour, HourItems().size());
    f.StartMinute = StoredIndex(r.StartMinute, MinuteItems().size());
    f.EndHour = StoredIndex(r.EndHour, HourItems().size());
    f.EndMinute = StoredIndex(r.EndMinute, MinuteItems().size());
    f.BigCount = StoredIndex(r.BigCount, CountItems().size());
    f.RegCount = StoredIndex(r.RegCount, CountItems().size());
    f.StreakCount = StoredIndex(r.StreakCount, CountItems().size());
    f.PunkCount = StoredIndex(r.PunkCount, CountItems().size());
    f.Evaluation = StoredIndex(r.Evaluation, kEvaluationPhrases.size());
    f.PlayedMachines = std::string(FieldText(r.PlayedMachines));
    f.SuspectMachines = std::string(FieldText(r.SuspectMachines));
    f.BlunderCount = std::string(FieldText(r.BlunderCount));
    f.MemoLines[0] = std::string(FieldText(r.MemoLines[0]));
    f.MemoLines[1] = std::string(FieldText(r.MemoLines[1]));
    return f;
}

// Starts from EmptyRecord so that fields the form does not set keep its values. An unchosen date
// part reads "" from ItemAt and is stored as 0. An unchosen 16-bit index is stored as 65535.
ResultRecord FormToRecord(const EntryForm& f, const NameLists& lists) {
    ResultRecord r = EmptyRecord();
    r.Year = static_cast<std::uint16_t>(NumberOf(ItemAt(YearItems(), f.Year)));
    r.Month = static_cast<std::uint16_t>(NumberOf(ItemAt(MonthItems(), f.Month)));
    r.Day = static_cast<std::uint16_t>(NumberOf(ItemAt(DayItems(), f.Day)));
    r.Weekday = Index16(f.Weekday);
    SetFieldText(r.ShopName, ItemAt(lists.Shops, f.ShopName));
    SetFieldText(r.MachineName, ItemAt(lists.Machines, f.MachineName));
    SetFieldText(r.EventName, ItemAt(lists.Events, f.EventName));
    r.Investment = NumberOf(f.Investment);
    r.Exchange = NumberOf(f.Exchange);
    r.Balance = NumberOf(f.Balance);
    r.CoinCount = NumberOf(f.CoinCount);
    r.BestOkMachine = NumberOf(f.BestOkMachine);
    r.BestHotMachine = NumberOf(f.BestHotMachine);
    r.Spins = NumberOf(f.Spins);
    r.Spins = SpinsOf(r);  // a typed value out of range is no entry
    r.StartHour = Index16(f.StartHour);
    r.StartMinute = Index16(f.StartMinute);
    r.EndHour = Index16(f.EndHour);
    r.EndMinute = Index16(f.EndMinute);
    r.BigCount = f.BigCount;
    r.RegCount = f.RegCount;
    r.StreakCount = f.StreakCount;
    r.PunkCount = f.PunkCount;
    r.Evaluation = f.Evaluation;
    SetFieldText(r.PlayedMachines, f.PlayedMachines);
    SetFieldText(r.SuspectMachines, f.SuspectMachines);
    SetFieldText(r.BlunderCount, f.BlunderCount);
    SetFieldText(r.MemoLines[0], f.MemoLines[0]);
    SetFieldText(r.MemoLines[1], f.MemoLines[1]);
    return r;
}

// Gives 0 when no year is chosen.
int FormYear(const EntryForm& form) { return NumberOf(ItemAt(YearItems(), form.Year)); }

// Any unchosen part of the date reaches WeekdayOf as 0.
int WeekdayForDate(const EntryForm& form) {
    return WeekdayOf(FormYear(form), NumberOf(ItemAt(MonthItems(), form.Month)),
                               NumberOf(ItemAt(DayItems(), form.Day)));
}

namespace {

// Evaluation -1 means no evaluation is chosen; StoredIndex later turns it into -1 on the form.
ResultRecord TodayRecord(int year, int month, int day) {
    ResultRecord r = EmptyRecord();
    r.Year = static_cast<std::uint16_t>(year);
    r.Month = static_cast<std::uint16_t>(month);
    r.Day = static_cast<std::uint16_t>(day);
    r.Weekday = static_cast<std::uint16_t>(WeekdayOf(year, month, day));
    r.Evaluation = -1;
    return r;
}

// A 1-based default of the settings as an index into a list (-1 none).
int DefaultIndex(int setting, const std::vector<std::string>& items) {
    return setting != 0 ? StoredIndex(static_cast<long long>(setting) - 1, items.size()) : -1;
}

}  // namespace

// The balance is computed from the default investment and the empty record's exchange text. A name
// default of 0 keeps the index RecordToForm found, while a default beyond its list gives -1. For
// example, setting 2 picks list index 1.
EntryForm NewRecordForm(int year, int month, int day, const NameLists& lists, const EntryDefaults& defaults) {
    ResultRecord r = TodayRecord(year, month, day);
    r.Investment = defaults.Investment;
    EntryForm f = RecordToForm(r, lists);
    f.Balance = BalanceFor(f.Investment, f.Exchange);
    if (defaults.ShopName != 0) f.ShopName = DefaultIndex(defaults.ShopName, lists.Shops);
    if (defaults.MachineName != 0) f.MachineName = DefaultIndex(defaults.MachineName, lists.Machines);
    if (defaults.EventName != 0) f.EventName = DefaultIndex(defaults.EventName, lists.Events);
    return f;
}

// Same dated start as NewRecordForm, but no default investment or names are applied.
EntryForm RepeatForm(int year, int month, int day, const NameLists& lists) {
    return RecordToForm(TodayRecord(year, month, day), lists);
}

// Only the date, weekday, shop, machine, investment and exchange are required. Times, counts,
// evaluation and event may stay unchosen.
bool RequiredItemsPresent(const EntryForm& f) {
    return f.Year >= 0 && f.Month >= 0 && f.Day >= 0 && f.Weekday >= 0 && f.ShopName >= 0 && f.MachineName >= 0 &&
           !f.Investment.empty() && !f.Exchange.empty();
}

// Takes the first four characters and counts a Shift JIS lead byte that has a following byte as
// one two-byte character, then parses those bytes; "2026" followed by more text gives 2026.
int YearOfCaption(std::string_view caption) {
    std::size_t end = 0;
    for (int chars = 0; chars < 4 && end < caption.size(); ++chars)
        end += sjis::IsLeadByte(static_cast<unsigned char>(caption[end])) && end + 1 < caption.size() ? 2 : 1;
    return NumberOf(caption.substr(0, end));
}

// True when the saved year equals the year read from the caption.
bool ShouldReloadYearList(int savedYear, std::string_view yearListCaption) {
    return savedYear == YearOfCaption(yearListCaption);
}

}  // namespace entry

}  // namespace solbeck
