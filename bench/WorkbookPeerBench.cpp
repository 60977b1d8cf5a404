// The workbook export and import of 100,000 visits (every field filled)
// beside the peer, bench/workbook_peer.py, which does the same work with
// openpyxl in its write-only and read-only modes. Each benchmark runs the
// peer on the same files in the same run and reports its median CPU time
// ("peer_ms") and the ratio peer / ours ("times_faster", goal at least 5).
// "same_visits" (1) says the two did the same work: the peer's workbook
// imports as the ledger, and the peer's import wrote the same ledger as ours.
//
//   export: the ledger read as the exporter reads it, then its workbook written
//   import: the workbook checked and written into a folder without the ledger
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/csv/VisitImport.h"
#include "core/csv/VisitWorkbook.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "core/year/LoadedYear.h"
#include "PeerBench.h"
#include "support/FullYear.h"

using namespace solbeck;

namespace {

constexpr int kVisits = 100000;

using peer::Folder;
using peer::OurTime;
using peer::Slurp;

const std::string& Ledger() {
    static const std::string path = [] {
        const std::string p = Folder("solbeck-bench-book-peer") + LedgerFileName(2026);
        peer::WriteLedgerFile(p, DatedYear(2026, kVisits));  // an import takes the weekday from the date
        return p;
    }();
    return path;
}

// Debian's python3, which has openpyxl.
double Peer(const std::string& args) { return peer::RunPeer("/usr/bin/python3", PEER_SCRIPT, args); }

void Report(benchmark::State& state, const OurTime& ours, double peerMs, bool same) {
    peer::Report(state, ours, peerMs, "same_visits", same, kVisits);
}

// The ledger a workbook imports as, in a folder of its own.
std::string ImportedLedger(const std::string& book, const char* folderName) {
    const std::string folder = Folder(folderName);
    csv::ImportVisitsFile(book, folder, {});
    return Slurp(folder + LedgerFileName(2026));
}

void BM_ExportXlsx100k(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-book-export");
    const std::string out = folder + "visits.xlsx";
    DataStore store(folder);
    const std::string& ledger = Ledger();
    OurTime time;
    for (auto _ : state) {
        const bool ok = time.Run([&] {
            LoadedYear year;
            return ReadYear(year, store, ledger) && csv::WriteLedgerWorkbook(out, year);
        });
        if (!ok) return state.SkipWithError("not written");
    }
    const double peerMs = Peer("export '" + Ledger() + "' '" + folder + "peer.xlsx'");
    state.counters["bytes"] = static_cast<double>(Slurp(out).size());
    Report(state, time, peerMs,
           ImportedLedger(folder + "peer.xlsx", "solbeck-bench-book-export-check") == Slurp(Ledger()) &&
               ImportedLedger(out, "solbeck-bench-book-export-ours") == Slurp(Ledger()));
}
BENCHMARK(BM_ExportXlsx100k)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

const std::string& BookFile() {
    static const std::string path = [] {
        const std::string p = Folder("solbeck-bench-book-file") + "visits.xlsx";
        LoadedYear year;
        DataStore store(Folder("solbeck-bench-book-store"));
        ReadYear(year, store, Ledger());
        csv::WriteLedgerWorkbook(p, year);
        return p;
    }();
    return path;
}

void BM_ImportXlsx100kIntoNoLedger(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-book-import");
    const std::string ledger = folder + LedgerFileName(2026);
    const std::string& file = BookFile();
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
    const std::string peerLedger = Folder("solbeck-bench-book-import-py") + LedgerFileName(2026);
    const double peerMs = Peer("import '" + BookFile() + "' '" + peerLedger + "' --fresh");
    Report(state, time, peerMs, Slurp(ledger) == Slurp(peerLedger) && Slurp(ledger) == Slurp(Ledger()));
}
BENCHMARK(BM_ImportXlsx100kIntoNoLedger)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
