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

// What the controls hold: combo boxes as indexes into their items (-1 none),
// edit fields as CP932 texts.
struct EntryForm {
    // page 1
    int Yea = -1, Mon = -1, Day = -1, Week = -1, Shop = -1, Stan = -1, Even = -1;
    std::string Inve, Real, Inco;
    // page 2
    int HH1 = -1, MM1 = -1, HH2 = -1, MM2 = -1, Big = -1, Reg = -1, Ren = -1, Pan = -1;
    std::string Coi, Sok, Sng;
    // page 3
    std::string Numb, Ayas, Yatt;
    int Hyou = -1;
    std::array<std::string, 2> Memo;  // the first two lines as the memo shows them
};

EntryForm RecordToForm(const ResultRecord& record, const NameLists& lists);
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
    int Shop = 0, Stan = 0, Even = 0;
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
