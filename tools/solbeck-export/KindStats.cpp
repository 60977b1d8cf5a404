// The yearly, monthly and weekday kinds: the windows' own computations and
// writers over the loaded year.
#include "ExportKinds.h"
#include "core/stats/MonthStats.h"
#include "core/stats/WeekdayStats.h"
#include "core/stats/YearInfo.h"

namespace solbeck {

bool ExportYear(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    DataStore store(opt.folder);
    std::vector<std::string> shops = store.LoadNameList(NameField::Shop);
    std::vector<std::string> machines = store.LoadNameList(NameField::Machine);
    return WriteYearText(out, ComputeLoadedYearInfo(year, shops, machines));
}

bool ExportMonth(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return WriteMonthText(out, ComputeMonthStats(year.Records));
}

bool ExportWeek(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return WriteWeekdayText(out, ComputeWeekdayStats(year.Records));
}

}  // namespace solbeck
