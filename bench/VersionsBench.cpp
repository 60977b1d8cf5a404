// What the backup window computes: the versions of every year's ledger and
// the name lists in one list, newest first, and what a restore of a year of
// 5,000 visits would take from the current ledger.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/backup/VersionList.h"
#include "core/storage/ProgramFiles.h"
#include "support/FullYear.h"

using namespace solbeck;

namespace {

std::string Bytes(const std::vector<ResultRecord>& visits) {
    return {reinterpret_cast<const char*>(visits.data()), visits.size() * sizeof(ResultRecord)};
}

// The current ledger: the version's visits with 40 corrected, 100 deleted and 200 entered since.
void BM_RestoreLoss(benchmark::State& state) {
    std::vector<ResultRecord> then = FullYear(2026, 5000);
    std::vector<ResultRecord> now(then.begin() + 100, then.end());
    for (int i = 0; i < 40; ++i) now[static_cast<std::size_t>(i) * 50].Investment += 1000;
    std::vector<ResultRecord> more = FullYear(2026, 200);
    for (ResultRecord& r : more) r.Exchange += 1;  // not the deleted ones again
    now.insert(now.end(), more.begin(), more.end());
    const std::string current = Bytes(now), version = Bytes(then);
    for (auto _ : state) benchmark::DoNotOptimize(backup::CompareForRestore(current, version));
}
BENCHMARK(BM_RestoreLoss)->Unit(benchmark::kMillisecond);

// Ten years of ledgers and the three name lists with 30 versions each: the
// folder listed once per file, merged newest first.
void BM_ListEveryYear(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "solbeck-versions-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / backup::kBackupFolderName);
    std::vector<backup::KeptFile> files;
    for (int year = 2017; year <= 2026; ++year) files.push_back({folder.string() + "/", LedgerFileName(year)});
    for (NameField list : kNameFields) files.push_back({folder.string() + "/", NameListFileName(list)});
    int number = 0;
    for (const backup::KeptFile& f : files)
        for (int i = 0; i < backup::kVersionsKept; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, ".%06d.20261216-185254Z.fix", ++number);
            std::ofstream(folder / backup::kBackupFolderName / (f.File + name)) << "v";
        }
    for (auto _ : state) benchmark::DoNotOptimize(backup::ListNewestFirst(files));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListEveryYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
