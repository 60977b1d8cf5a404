#include "ExportKinds.h"
#include "core/csv/VisitCsv.h"

namespace solbeck {

// Every field of every visit, in file order, for spreadsheets and for
// solbeck-import.
bool ExportCsv(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return csv::WriteLedgerCsv(out, year);
}

}  // namespace solbeck
