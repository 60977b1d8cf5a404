// The lifetime window's first paint over 20 ledgers of 1,000 visits: reading
// the folder, laying out the grid and the graph, and drawing them once.
#include "TimeLifeYears.h"

#include "core/settings/Settings.h"
#include "ui/platform/Fonts.h"
#include "ui/stats/LifetimeWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

void BM_LifetimeWindowFirstPaint(benchmark::State& state) {
    const std::string& folder = bench::LedgerFolder(20, 1000);
    const GraphSettings colours = DefaultSystemSettings().Graph;
    for (auto _ : state) {
        LifetimeWindow w(folder, colours);
        w.show();
        w.repaint();
        benchmark::DoNotOptimize(w.Figures().Total.Balance);
    }
}
BENCHMARK(BM_LifetimeWindowFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    {
        QApplication app(argc, argv);
        fonts::InstallFonts();
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}
