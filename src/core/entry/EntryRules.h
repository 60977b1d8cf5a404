#pragma once
// The entry window's rules that need no widget: the item lists of its combo
// boxes, the mapping between a ResultRecord and what the controls hold, the
// balance text, the お任せ evaluation, the required-item check and which year
// list a saved record reloads.
//
// The window keeps every combo box as an index into its item list and every
// edit field as CP932 text; EntryForm is exactly that, so the window only copies
// it to and from its controls.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck {

namespace entry {

// ---- item lists ----------------------------------------------------------

// The years the weekday rule can tell: 1990 to 2107 ("%4.4d").
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2107;

const std::vector<std::string>& YearItems();     // "1990" .. "2107"
const std::vector<std::string>& MonthItems();    // "01" .. "12"
const std::vector<std::string>& DayItems();      // "01" .. "31"
const std::vector<std::string>& HourItems();     // "00" .. "23"
const std::vector<std::string>& MinuteItems();   // "00", "05" .. "55"
const std::vector<std::string>& CountItems();    // "00" .. "99"

// Weekday names (Sunday first) and the 13 evaluation phrases, as UTF-8 for the
// window's captions.
extern const std::array<const char*, 7> kWeekdayNames;
extern const std::array<const char*, 13> kEvaluationPhrases;

// ---- what the fields hold ----------------------------------------------------
// The window's limits; the CSV import takes a row only within them.

// Money and the other number fields (coins, machine numbers) take 7 characters.
constexpr int kNumberChars = 7;
constexpr int kNumberMin = -999999;  // seven characters with the sign
constexpr int kNumberMax = 9999999;
// Shop, machine and event: a record's name field without its NUL.
constexpr std::size_t kNameBytes = sizeof(ResultRecord::ShopName) - 1;
// The played and suspect machine numbers and the blunder count.
constexpr std::size_t kNumbersBytes = 30;
// A memo line: its record field without the NUL; both lines together.
constexpr std::size_t kMemoLineBytes = sizeof(ResultRecord::MemoLines[0]) - 1;
constexpr std::size_t kMemoBytes = 116;
// 総回転数: as many digits as kMaxSpins has.
constexpr int kSpinsChars = 5;
static_assert(kNameBytes == 63 && kMemoLineBytes == 59);

// ---- numbers -------------------------------------------------------------

// A text read as a decimal integer (leading blanks and a sign allowed); a text
// that is not a valid 32-bit integer counts as 0.
std::int32_t NumberOf(std::string_view text);

// "%7d": the balance as the display panel shows it.
std::string BalanceText(long long balance);

// The balance panel's text for the two money fields (exchange minus investment).
std::string BalanceFor(std::string_view investmentText, std::string_view exchangeText);

// お任せ: the evaluation phrase index for a balance.
int EvaluationFor(std::int32_t balance);

// ---- record <-> controls -------------------------------------------------

// The three name lists the combo boxes offer (CP932).
struct NameLists {
    std::vector<std::string> Shops, Machines, Events;
};

// What the controls hold, field by field under the record's own names: a
// combo box as the index of its item (-1 none; the names as indexes into
// NameLists), an edit field as its CP932 text.
struct EntryForm {
    // page 1
    int Year = -1, Month = -1, Day = -1, Weekday = -1, ShopName = -1, MachineName = -1, EventName = -1;
    std::string Investment, Exchange, Balance;
    // page 2
    int StartHour = -1, StartMinute = -1, EndHour = -1, EndMinute = -1;
    int BigCount = -1, RegCount = -1, StreakCount = -1, PunkCount = -1;
    std::string CoinCount, BestOkMachine, BestHotMachine;
    std::string Spins;  // empty when none was entered
    // page 3
    std::string PlayedMachines, SuspectMachines, BlunderCount;
    int Evaluation = -1;
    std::array<std::string, 2> MemoLines;  // the first two lines as the memo shows them
};

EntryForm RecordToForm(const ResultRecord& record, const NameLists& lists);

// A record being corrected may hold names its lists no longer have (removed
// from the list, or entered by another program): they are added at the end of
// the window's lists, so the form shows them and saves them back unchanged.
void AddNamesOfRecord(const ResultRecord& record, NameLists& lists);
ResultRecord FormToRecord(const EntryForm& form, const NameLists& lists);

// The year number the year box shows (0 when none is chosen).
int FormYear(const EntryForm& form);

// The weekday index for the date boxes' numbers.
int WeekdayForDate(const EntryForm& form);

// The form of a new record: today's date and weekday, the default investment,
// no evaluation, the balance recomputed, and the default names (1-based
// setting values, 0 none) chosen when the lists are long enough.
struct EntryDefaults {
    int Investment = 0;
    int ShopName = 0, MachineName = 0, EventName = 0;
};
EntryForm NewRecordForm(int year, int month, int day, const NameLists& lists, const EntryDefaults& defaults);

// The form after a saved record when the user enters another: today's date,
// nothing else (no default investment, no default names).
EntryForm RepeatForm(int year, int month, int day, const NameLists& lists);

// Page 1's items other than the event are required.
bool RequiredItemsPresent(const EntryForm& form);

// ---- after writing ---------------------------------------------------------

// The year list's year: the number formed by the first four characters of its
// caption (CP932).
int YearOfCaption(std::string_view caption);

// Whether a record saved for savedYear belongs to the year list showing caption.
bool ShouldReloadYearList(int savedYear, std::string_view yearListCaption);

}  // namespace entry

}  // namespace solbeck
