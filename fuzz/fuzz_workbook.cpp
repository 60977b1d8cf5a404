// A workbook of any content through the reader: zip, parts, XML and cells.
// Rows come in rising sheet rows, a refused row and a stop always say why,
// and a dry-run import of the same bytes writes nothing and names a line or
// the file for every problem.
#include "FuzzSupport.h"
#include "core/csv/VisitImport.h"
#include "core/csv/WorkbookReader.h"

#include <cstdlib>
#include <string_view>

using namespace solbeck;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        csv::WorkbookRows rows(bytes);
        csv::Row row;
        int lastLine = 0;
        while (rows.Next(row)) {
            if (row.Line <= lastLine || row.Line > 1048576) std::abort();
            if (row.Fields.size() > csv::kMaxSheetColumns) std::abort();
            if ((row.Problem == csv::RowProblem::Cell) == row.Reason.empty()) std::abort();
            lastLine = row.Line;
        }
        if (const auto stop = rows.Stopped(); stop && stop->Reason.empty()) std::abort();
    }
    const std::string path = WriteScratch("book.xlsx", data, size);
    const csv::ImportReport report = csv::ImportVisitsFile(path, ScratchFolder(), {.DryRun = true});
    if (report.Written || (report.Refused() && report.Problems.empty())) std::abort();
    csv::ReportText(report);
    return 0;
}
