// A CSV file of any content through the encoding check, the reader, the checks of every row and a
// dry-run import with its report; every row that is taken must come back as the
// same record after being written out again.
#include "FuzzSupport.h"
#include "core/csv/CsvReader.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace solbeck;

namespace {

void RowsRoundTrip(std::string_view bytes) {
    csv::Reader reader(bytes, 4096);
    csv::Row row;
    if (!reader.Next(row)) return;
    csv::ColumnMap map, full;
    std::vector<std::string> reasons;
    if (!csv::MapHeader(row.Fields, map, reasons)) return;
    const auto& names = csv::VisitColumnNames();
    if (!csv::MapHeader(std::vector<std::string>(names.begin(), names.end()), full, reasons)) std::abort();
    int lastLine = row.Line;
    while (reader.Next(row)) {
        if (row.Line <= lastLine || row.Fields.empty()) std::abort();
        lastLine = row.Line;
        ResultRecord record, again;
        reasons.clear();
        if (row.Problem != csv::RowProblem::None || !csv::VisitFromFields(row.Fields, map, record, reasons)) {
            if (reasons.empty() && row.Problem == csv::RowProblem::None) std::abort();
            continue;
        }
        if (!csv::VisitFromFields(csv::VisitFields(record), full, again, reasons) ||
            std::memcmp(&record, &again, sizeof record) != 0)
            std::abort();
    }
    if (reader.Stop() != csv::StopReason::End && reader.StopLine() < 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RowsRoundTrip(bytes);
    // Shift_JIS or UTF-8, decided per file: UTF-8 is taken as it is, and a
    // refusal always names a line.
    const csv::CsvText text = csv::DecodeCsvFile(bytes);
    if (text.Encoding == csv::CsvEncoding::Utf8 && text.Utf8 != bytes) std::abort();
    if (text.Encoding == csv::CsvEncoding::Unknown && (text.BadLine < 1 || !text.Utf8.empty())) std::abort();
    if (text.Encoding == csv::CsvEncoding::Cp932) RowsRoundTrip(text.Utf8);
    const csv::ImportReport report = csv::ImportVisits(bytes, ScratchFolder(), {.DryRun = true});
    if (report.Written || (report.Refused() && report.Problems.empty())) std::abort();
    if (report.Ok() && report.Added + report.Duplicates != report.Rows) std::abort();
    csv::ReportText(report);
    return 0;
}
