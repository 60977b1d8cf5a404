// Writes of the program's files with every sync they make: an append (the
// entry window's save), a correction and a deletion of a year of 300 and 5,000
// visits, a name list. Run on the disk the data folder lives on; each
// should stay well under 20 ms.
#include <benchmark/benchmark.h>

#include "BenchYear.h"
#include "core/storage/DataStore.h"

#include <filesystem>

using namespace solbeck;

namespace {

std::string Folder(const char* name) {
    const std::string folder = (std::filesystem::temp_directory_path() / name).string() + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Appends a visit, synced; the ledger starts anew every 1,000 records.
void BM_AppendRecord(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-append");
    DataStore store(folder);
    const ResultRecord visit = bench::MakeYear(300, 50).records.front();
    int n = 0;
    for (auto _ : state) {
        if (++n % 1000 == 0) {
            state.PauseTiming();
            std::filesystem::remove(folder + LedgerFileName(2026));
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(store.AppendRecord(folder + LedgerFileName(2026), visit));
    }
}
BENCHMARK(BM_AppendRecord)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first visit of a year: the ledger is created and its folder synced too.
void BM_AppendToANewLedger(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-new");
    DataStore store(folder);
    const ResultRecord visit = bench::MakeYear(300, 50).records.front();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder + LedgerFileName(2026));
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.AppendRecord(folder + LedgerFileName(2026), visit));
    }
}
BENCHMARK(BM_AppendToANewLedger)->Unit(benchmark::kMillisecond)->UseRealTime();

// A correction of the middle record: the whole ledger rewritten, synced and
// renamed over, the folder synced.
void BM_ReplaceRecord(benchmark::State& state) {
    const bench::Year& y = bench::MakeYear(static_cast<int>(state.range(0)), 50);
    const std::string folder = Folder("solbeck-bench-replace");
    const std::string ledger = folder + LedgerFileName(2026);
    std::filesystem::copy_file(y.ledger, ledger);
    DataStore store(folder);
    const int middle = static_cast<int>(y.records.size() / 2);
    ResultRecord shown = y.records[static_cast<std::size_t>(middle)];
    for (auto _ : state) {
        ResultRecord corrected = shown;
        corrected.Investment += 1;
        if (store.ReplaceRecord(ledger, middle, shown, corrected) != LedgerChange::Done) state.SkipWithError("changed");
        shown = corrected;
    }
}
BENCHMARK(BM_ReplaceRecord)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A deletion of the first record, the ledger then put back (not timed).
void BM_DeleteRecord(benchmark::State& state) {
    const bench::Year& y = bench::MakeYear(static_cast<int>(state.range(0)), 50);
    const std::string folder = Folder("solbeck-bench-delete");
    const std::string ledger = folder + LedgerFileName(2026);
    DataStore store(folder);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(y.ledger, ledger, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (store.DeleteRecord(ledger, 0, y.records.front()) != LedgerChange::Done) state.SkipWithError("changed");
    }
}
BENCHMARK(BM_DeleteRecord)->Arg(300)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The name list editor's save of a list of 400 names.
void BM_SaveNameList(benchmark::State& state) {
    const std::string folder = Folder("solbeck-bench-names");
    DataStore store(folder);
    const std::vector<std::string>& names = bench::MakeYear(300, 400).shops;
    for (auto _ : state) benchmark::DoNotOptimize(store.SaveNameList(folder + NameListFileName(NameField::Shop), names));
}
BENCHMARK(BM_SaveNameList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
