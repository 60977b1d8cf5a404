#include "core/storage/Weekday.h"

namespace solbeck {

// Days since 1970-01-01 of a proleptic Gregorian date and back (Howard Hinnant's method).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

int WeekdayOf(int year, int month, int day) {
    // The date is packed as a DOS date: 7 bits of year from 1980, 4 of month,
    // 5 of day. Dates that do not exist roll over like the calendar does.
    const long long y = 1980 + ((static_cast<long long>(year) - 1980) % 128 + 128) % 128;
    return CivilWeekday(static_cast<int>(y), static_cast<int>(static_cast<unsigned>(month) & 0x0F),
                        static_cast<int>(static_cast<unsigned>(day) & 0x1F));
}

int CivilWeekday(int year, int month, int day) {
    const unsigned m = month < 1 || month > 12 ? 1u : static_cast<unsigned>(month);
    const long long days = DaysFromCivil(year, m, 1) + static_cast<long long>(day) - 1;
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace solbeck
