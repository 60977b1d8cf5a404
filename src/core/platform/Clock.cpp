/*
 * Gives the local date, the local moment and the Unix seconds from the system clock, unless a test
 * has fixed them through the matching setter. Each fixed value lives in its own function-local
 * static, so setting one leaves the others as they were. The one link between them is in
 * UnixSeconds: when no fixed count is set, it turns a fixed local moment into seconds through
 * mktime.
 */
#include "core/platform/Clock.h"

#include <ctime>

namespace solbeck {

namespace clock_seam {
namespace {
std::optional<LocalDate>& Fixed() {
    static std::optional<LocalDate> fixed;
    return fixed;
}
}  // namespace

LocalDate Today() {
    if (Fixed()) return *Fixed();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // struct tm counts years from 1900 and months from 0, so both are shifted back to calendar
    // numbers.
    return LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

void SetFixedToday(std::optional<LocalDate> date) { Fixed() = date; }

namespace {
std::optional<LocalTime>& FixedMoment() {
    static std::optional<LocalTime> fixed;
    return fixed;
}
}  // namespace

LocalTime Now() {
    if (FixedMoment()) return *FixedMoment();
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalTime{LocalDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday}, tm.tm_hour, tm.tm_min,
                     tm.tm_sec};
}

void SetFixedNow(std::optional<LocalTime> moment) { FixedMoment() = moment; }

namespace {
std::optional<long long>& FixedSeconds() {
    static std::optional<long long> fixed;
    return fixed;
}
}  // namespace

long long UnixSeconds() {
    if (FixedSeconds()) return *FixedSeconds();
    // A fixed local moment stands for the clock too, in the zone of the day.
    if (FixedMoment()) {
        std::tm tm = TmOf(*FixedMoment());
        return static_cast<long long>(std::mktime(&tm));
    }
    return static_cast<long long>(std::time(nullptr));
}

void SetFixedUnixSeconds(std::optional<long long> seconds) { FixedSeconds() = seconds; }

std::tm TmOf(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.Date.Year - 1900;
    tm.tm_mon = t.Date.Month - 1;
    tm.tm_mday = t.Date.Day;
    tm.tm_hour = t.Hour;
    tm.tm_min = t.Minute;
    tm.tm_sec = t.Second;
    // A value of -1 lets mktime work out whether daylight saving time was in force at that moment
    // instead of being told.
    tm.tm_isdst = -1;
    return tm;
}

}  // namespace clock_seam

}  // namespace solbeck
