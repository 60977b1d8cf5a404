#include "ExportKinds.h"

#include "core/storage/ProgramFiles.h"
#include "core/year/Calendar.h"
#include "core/year/YearList.h"

namespace solbeck {

// The calendar's CSV: every day of the month chosen with --month, or of the
// whole year, in the year the ledger's file name carries.
bool ExportCalendar(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    return WriteCalendarCsv(out, CalendarYear(year.Records, YearOfLedger(year.LedgerPath)), opt.month);
}

}  // namespace solbeck
