#include "core/storage/Weekday.h"

namespace solbeck {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Howard Hinnant's method).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

}  // namespace

int WeekdayOf(int year, int month, int day) {
    long long y = 1980 + ((static_cast<long long>(year) - 1980) % 128 + 128) % 128;
    unsigned m = static_cast<unsigned>(month) & 0x0F;
    unsigned d = static_cast<unsigned>(day) & 0x1F;
    if (m < 1 || m > 12) m = 1;
    long long days = DaysFromCivil(y, m, 1) + static_cast<long long>(d) - 1;
    return static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
}

}  // namespace solbeck
