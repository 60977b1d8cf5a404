// CSV export and import of 100,000 visits (every field filled) beside the
// peer, bench/csv_peer.py, which writes and reads the same bytes with Python's
// csv module. Each benchmark runs the peer on the same files in the same run
// and reports its median CPU time ("peer_ms"), the ratio peer / ours
// ("times_faster", goal at least 5) and whether the peer's bytes are ours
// ("same_bytes", 1).
//
//   export: the ledger read as the exporter reads it, then its CSV written
//   import: the CSV checked and written into a folder without the ledger,
//           or into one whose ledger already holds every visit
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/csv/VisitCsv.h"
#include "core/csv/VisitImport.h"
#include "core/storage/DataStore.h"
#include "core/year/LoadedYear.h"
#include "PeerBench.h"
#include "support/FullYear.h"

using namespace solbeck;

namespace {

constexpr int kVisits = 100000;

using peer::Folder;
using peer::OurTime;
using peer::Slurp;

// The year's ledger, written once.
const std::string& Ledger() {
    static const std::string path = [] {
        const std::string p = Folder("solbeck-bench-csv-peer") + LedgerFileName(2026);
        peer::WriteLedgerFile(p, DatedYear(2026, kVisits));
        return p;
    }();
    return path;
}

double Peer(const std::string& args) { return peer::RunPeer("python3", PEER_SCRIPT, args); }

void Report(benchmark::State& state, const OurTime& ours, double peerMs, bool same) {
    peer::Report(state, ours, peerMs, "same_bytes", same, kVisits);
}

void BM_ExportCsv100k(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-peer-export");
    const std::string out = folder + "visits.csv";
    DataStore store(folder);
    const std::string& ledger = Ledger();  // made before the clock runs
    OurTime time;
    for (auto _ : state) {
        const bool ok = time.Run([&] {
            LoadedYear year;
            return ReadYear(year, store, ledger) && csv::WriteLedgerCsv(out, year);
        });
        if (!ok) return state.SkipWithError("not written");
    }
    const std::string ours = Slurp(out);
    const double peerMs = Peer("export '" + Ledger() + "' '" + folder + "peer.csv'");
    Report(state, time, peerMs, ours == Slurp(folder + "peer.csv"));
}
BENCHMARK(BM_ExportCsv100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

// The two halves of the export: reading the ledger, and writing the CSV of
// the read year.
void BM_ExportCsv100kReadOnly(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-peer-read");
    DataStore store(folder);
    const std::string& ledger = Ledger();
    for (auto _ : state) {
        LoadedYear year;
        if (!ReadYear(year, store, ledger)) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(year.Records.data());
    }
}
BENCHMARK(BM_ExportCsv100kReadOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

void BM_ExportCsv100kWriteOnly(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-peer-write");
    DataStore store(folder);
    LoadedYear year;
    ReadYear(year, store, Ledger());
    for (auto _ : state)
        if (!csv::WriteLedgerCsv(folder + "visits.csv", year)) return state.SkipWithError("not written");
}
BENCHMARK(BM_ExportCsv100kWriteOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

const std::string& CsvFile() {
    static const std::string path = [] {
        const std::string p = Folder("solbeck-bench-csv-peer-file") + "visits.csv";
        LoadedYear year;
        DataStore store(Folder("solbeck-bench-csv-peer-store"));
        ReadYear(year, store, Ledger());
        csv::WriteLedgerCsv(p, year);
        return p;
    }();
    return path;
}

void BM_ImportCsv100kIntoNoLedger(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-peer-import");
    const std::string ledger = folder + LedgerFileName(2026);
    const std::string& file = CsvFile();  // made before the clock runs
    OurTime time;
    for (auto _ : state) {
        state.PauseTiming();
        std::remove(ledger.c_str());
        state.ResumeTiming();
        const bool ok = time.Run([&] {
            const csv::ImportReport report = csv::ImportVisitsFile(file, folder, {});
            return report.Written && report.Added == kVisits;
        });
        if (!ok) return state.SkipWithError("not imported");
    }
    const std::string peerLedger = Folder("solbeck-bench-csv-peer-import-py") + LedgerFileName(2026);
    const double peerMs = Peer("import '" + CsvFile() + "' '" + peerLedger + "' --fresh");
    Report(state, time, peerMs, Slurp(ledger) == Slurp(peerLedger) && Slurp(ledger) == Slurp(Ledger()));
}
BENCHMARK(BM_ImportCsv100kIntoNoLedger)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

void BM_ImportCsv100kAllDuplicates(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-csv-peer-again");
    const std::string ledger = folder + LedgerFileName(2026);
    std::filesystem::copy_file(Ledger(), ledger);
    const std::string& file = CsvFile();  // made before the clock runs
    OurTime time;
    for (auto _ : state) {
        const bool ok = time.Run([&] { return csv::ImportVisitsFile(file, folder, {}).Duplicates == kVisits; });
        if (!ok) return state.SkipWithError("duplicates not found");
    }
    const std::string peerLedger = Folder("solbeck-bench-csv-peer-again-py") + LedgerFileName(2026);
    std::filesystem::copy_file(Ledger(), peerLedger);
    const double peerMs = Peer("import '" + CsvFile() + "' '" + peerLedger + "'");
    Report(state, time, peerMs, Slurp(ledger) == Slurp(peerLedger));
}
BENCHMARK(BM_ImportCsv100kAllDuplicates)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
