#pragma once
// The weekday rule of a record: the date packed as a DOS date (7 bits of year
// from 1980, 4 of month, 5 of day) and unpacked by the calendar.
namespace solbeck {

// 0 Sunday .. 6 Saturday; years are folded into 1980..2107 modulo 128, and a
// day that does not exist rolls over as the calendar does.
int WeekdayOf(int year, int month, int day);
// The same rule without the folding: any year of the calendar.
int CivilWeekday(int year, int month, int day);

}  // namespace solbeck
