#include "ExportKinds.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitWorkbook.h"

namespace solbeck {

// Every field of every visit, in file order, for spreadsheets and for
// solbeck-import.
bool ExportCsv(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return csv::WriteLedgerCsv(out, year);
}

// The same visits as a workbook with typed cells, which a spreadsheet opens
// without guessing; solbeck-import reads it back.
bool ExportXlsx(LoadedYear& year, const ExportOptions&, const std::string& out) {
    return csv::WriteLedgerWorkbook(out, year);
}

}  // namespace solbeck
