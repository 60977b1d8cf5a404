#include "ExportKinds.h"
#include "core/year/YearList.h"
#include "core/year/YearListOutput.h"

namespace solbeck {

// As the year list window would: the header clicks in order, each column
// starting ascending as at program start, then the rows of the chosen month.
bool ExportList(LoadedYear& year, const ExportOptions& opt, const std::string& out) {
    SortDirections directions;
    for (int column : opt.sorts) SortByColumn(year, column, directions);
    return WriteYearListFile(out, year.Records, ListRows(year.Records, opt.month));
}

}  // namespace solbeck
