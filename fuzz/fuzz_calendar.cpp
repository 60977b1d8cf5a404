// A year ledger file of any content through the calendar: grouping by day in
// leap and common years, every month's grid, the moves of the selected day
// and the CSV. Every record lands on exactly one day or is counted apart.
#include "FuzzSupport.h"
#include "core/storage/DataStore.h"
#include "core/year/Calendar.h"
#include "core/year/LoadedYear.h"

#include <cstdlib>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = ScratchFolder();
    const std::string ledger = WriteScratch("2024度成績.TLR", data, size);
    DataStore store(dir);
    LoadedYear year;
    LoadYear(year, store, ledger);
    for (int y : {2024, 2023, 1900, 0, 9999}) {
        const CalendarYear days(year.Records, y);
        int visits = days.OutOfRange();
        for (int m = 0; m <= 13; ++m) {
            const MonthLayout l = LayOutMonth(y, m);
            for (int w = 0; w < l.Weeks; ++w)
                for (int c = 0; c < 7; ++c) l.DayAt(w, c);
            int monthVisits = 0;
            for (int d = 0; d <= 32; ++d) {
                const std::size_t n = days.VisitsOn(m, d).size();
                if (static_cast<int>(n) != days.Day(m, d).Visits) std::abort();
                for (int index : days.VisitsOn(m, d))
                    if (index < 0 || index >= year.Count()) std::abort();
                monthVisits += static_cast<int>(n);
            }
            if (monthVisits != days.Month(m).Visits) std::abort();
            visits += monthVisits;
        }
        if (visits != year.Count()) std::abort();
        const int first = size > 0 ? data[0] : 0;
        CalendarDate at = OpeningDate(days, y, first % 14, first);
        at = MoveDays(y, at, size > 1 ? static_cast<std::int8_t>(data[1]) * 1000 : 0);
        at = MoveMonths(y, at, size > 2 ? static_cast<std::int8_t>(data[2]) : 0);
        if (at.Month < 1 || at.Month > 12 || at.Day < 1 || at.Day > DaysInMonth(y, at.Month)) std::abort();
        CalendarCsv(days, first % 14);
    }
    return 0;
}
