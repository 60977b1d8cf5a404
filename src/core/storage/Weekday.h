#pragma once
// The dates of records: the weekday rule (the date packed as a DOS date, 7 bits
// of year from 1980, 4 of month, 5 of day, and unpacked by the calendar) and
// the lengths of months and years.
namespace solbeck {

// 0 Sunday .. 6 Saturday; years are folded into 1980..2107 modulo 128, and a
// day that does not exist rolls over as the calendar does.
int WeekdayOf(int year, int month, int day);
// The same rule without the folding: any year of the calendar.
int CivilWeekday(int year, int month, int day);

// Days since 1970-01-01 of a proleptic Gregorian date, and the date of such
// a day (a workbook's date serials are days too).
long long DaysFromCivil(long long y, unsigned m, unsigned d);
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d);

// Gregorian facts, for any year a ledger's name can carry.
bool IsLeapYear(int year);
// 28..31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

}  // namespace solbeck
