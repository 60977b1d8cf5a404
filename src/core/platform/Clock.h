#pragma once
// "The local date", behind a seam so that tests can say what day it is.
#include <ctime>
#include <optional>

namespace solbeck {

namespace clock_seam {

struct LocalDate {
    int Year = 0;
    int Month = 0;    // 1..12
    int Day = 0;      // 1..31
    int Weekday = 0;  // 0 Sunday .. 6 Saturday
};

// Today's local date, or the fixed date when one is set.
LocalDate Today();

// Tests fix the date; std::nullopt returns to the real clock.
void SetFixedToday(std::optional<LocalDate> date);

// The local date and time of day, for stamping files.
struct LocalTime {
    LocalDate Date;
    int Hour = 0;    // 0..23
    int Minute = 0;  // 0..59
    int Second = 0;  // 0..59 (60 in a leap second)
};

// Now, or the fixed moment when one is set (independent of the fixed date).
LocalTime Now();

// Tests fix the moment; std::nullopt returns to the real clock.
void SetFixedNow(std::optional<LocalTime> moment);

// Seconds since 1970-01-01 UTC, or the fixed count when one is set (tests set
// the clock back with it); with only a fixed local moment set, that moment.
long long UnixSeconds();

void SetFixedUnixSeconds(std::optional<long long> seconds);

// The calendar fields of t as the C library takes them (tm_isdst unknown).
std::tm TmOf(const LocalTime& t);

}  // namespace clock_seam

}  // namespace solbeck
