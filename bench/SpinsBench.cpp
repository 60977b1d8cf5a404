// The figures of the window 回転率と期待値 over a year of 5,000 visits with
// spins (a machine table of every machine of the year), beside the floor of
// summing the money fields that the statistics keep within 10x of; its
// spreadsheet file; reading a machine table of 2,000 machines from its file.
// The loaded year carries its name ids, as the window's year does (given
// once, on the first figure that needs them); the "Texts" run gives them
// afresh each time.
#include "BenchYear.h"

#include "core/spins/BorderTable.h"
#include "core/spins/SpinFigures.h"

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

std::vector<ResultRecord> SpinYear(int count) {
    std::vector<ResultRecord> records = bench::MakeYear(count, 400).records;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].Spins = static_cast<std::int32_t>(1 + (i * 7919) % 3000);
        records[i].BigCount = static_cast<std::int32_t>(i % 4);
    }
    return records;
}

std::vector<spins::MachineBorder> Table(int machines) {
    std::vector<spins::MachineBorder> table;
    const bench::Year& y = bench::MakeYear(5000, 400);
    for (int i = 0; i < machines; ++i) {
        const std::string name = i < static_cast<int>(y.machines.size())
                                     ? y.machines[static_cast<std::size_t>(i)]
                                     : sjis::S("ＣＲ機種") + std::to_string(i);
        table.push_back({name, i % 5 ? spins::MachineKind::Pachinko : spins::MachineKind::Pachislot,
                         i % 5 ? 150 + i % 100 : 0});
    }
    return table;
}

void BM_SumFieldsFloor(benchmark::State& state) { bench::SumFieldsFloor(state, SpinYear(5000)); }
BENCHMARK(BM_SumFieldsFloor)->Unit(benchmark::kMicrosecond);

void BM_SpinFigures(benchmark::State& state) {
    LoadedYear year;
    year.Records = SpinYear(static_cast<int>(state.range(0)));
    year.Names = IndexNames(year.Records);
    const std::vector<spins::MachineBorder> table = Table(200);
    for (auto _ : state) {
        spins::SpinFigures f = spins::ComputeSpinFigures(year.Records, NamesOf(year), table);
        benchmark::DoNotOptimize(f.Totals.Expected);
    }
}
BENCHMARK(BM_SpinFigures)->Arg(300)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_SpinFiguresTexts(benchmark::State& state) {
    const std::vector<ResultRecord> year = SpinYear(5000);
    const std::vector<spins::MachineBorder> table = Table(200);
    for (auto _ : state) {
        spins::SpinFigures f = spins::ComputeSpinFigures(year, table);
        benchmark::DoNotOptimize(f.Totals.Expected);
    }
}
BENCHMARK(BM_SpinFiguresTexts)->Unit(benchmark::kMicrosecond);

void BM_SpinsFile(benchmark::State& state) {
    const spins::SpinFigures f = spins::ComputeSpinFigures(SpinYear(5000), Table(200));
    for (auto _ : state) benchmark::DoNotOptimize(spins::SpinsCsv(f).size());
}
BENCHMARK(BM_SpinsFile)->Unit(benchmark::kMicrosecond);

void BM_ReadBorderTable(benchmark::State& state) {
    const std::string folder = bench::MakeYear(5000, 50).folder;
    if (!spins::SaveBorderTable(folder, Table(static_cast<int>(state.range(0)))).Ok)
        return state.SkipWithError("table not written");
    for (auto _ : state) {
        const spins::BorderTableRead read = spins::ReadBorderTable(folder);
        if (read.Machines.size() != static_cast<std::size_t>(state.range(0))) return state.SkipWithError("not read");
        benchmark::DoNotOptimize(read.Machines.data());
    }
}
BENCHMARK(BM_ReadBorderTable)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
