// CSV of every visit field: export of a year and import of its file, at 5,000
// visits with every field filled.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/csv/CsvReader.h"
#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/storage/DataStore.h"
#include "support/FullYear.h"

using namespace solbeck;

namespace {

constexpr int kVisits = 5000;

const std::vector<ResultRecord>& Visits() {
    static const std::vector<ResultRecord> visits = FullYear(2026, kVisits);
    return visits;
}

const std::string& VisitsFile() {
    static const std::string bytes = csv::VisitsCsv(Visits());
    return bytes;
}

std::string Folder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// The CSV text of the year, in memory.
void BM_ExportCsvText(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(csv::VisitsCsv(Visits()));
    state.SetItemsProcessed(state.iterations() * kVisits);
    state.counters["bytes"] = static_cast<double>(VisitsFile().size());
}
BENCHMARK(BM_ExportCsvText)->Unit(benchmark::kMillisecond);

// The same written to a file (temporary file, synced, renamed over).
void BM_ExportCsvFile(benchmark::State& state) {
    const std::string out = Folder("solbeck-bench-csv-export") + "visits.csv";
    for (auto _ : state) benchmark::DoNotOptimize(csv::WriteVisitsCsv(out, Visits()));
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK(BM_ExportCsvFile)->Unit(benchmark::kMillisecond);

// Reading the rows only.
void BM_ReadCsvRows(benchmark::State& state) {
    for (auto _ : state) {
        csv::Reader reader(VisitsFile());
        csv::Row row;
        int rows = 0;
        while (reader.Next(row)) ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK(BM_ReadCsvRows)->Unit(benchmark::kMillisecond);

// Every row checked, nothing written.
void BM_ImportCsvDryRun(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-dry");
    for (auto _ : state) {
        const csv::ImportReport report = csv::ImportVisits(VisitsFile(), folder, {.DryRun = true});
        if (report.Added != kVisits) state.SkipWithError("rows refused");
    }
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK(BM_ImportCsvDryRun)->Unit(benchmark::kMillisecond);

// The whole import into an empty folder: check, plan, write the ledger.
void BM_ImportCsvIntoEmptyFolder(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-import");
    const std::string ledger = folder + LedgerFileName(2026);
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(ledger.c_str());
        state.ResumeTiming();
        const csv::ImportReport report = csv::ImportVisits(VisitsFile(), folder, {});
        if (!report.Written || report.Added != kVisits) state.SkipWithError("not imported");
    }
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK(BM_ImportCsvIntoEmptyFolder)->Unit(benchmark::kMillisecond);

// The same file again: every row matched against the ledger's 5,000 visits.
void BM_ImportCsvAllDuplicates(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-again");
    csv::ImportVisits(VisitsFile(), folder, {});
    for (auto _ : state) {
        const csv::ImportReport report = csv::ImportVisits(VisitsFile(), folder, {});
        if (report.Duplicates != kVisits) state.SkipWithError("duplicates not found");
    }
    state.SetItemsProcessed(state.iterations() * kVisits);
}
BENCHMARK(BM_ImportCsvAllDuplicates)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
