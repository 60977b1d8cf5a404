// The lifetime window's first paint over 20 ledgers of 1,000 visits: reading
// the folder, laying out the grid and the graph, and drawing them once.
#include "TimeLifeYears.h"

#include "core/settings/Settings.h"
#include "ui/document/ProgramContext.h"
#include "ui/platform/Fonts.h"
#include "ui/stats/LifetimeWindow.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace solbeck;

namespace {

void BM_LifetimeWindowFirstPaint(benchmark::State& state) {
    ProgramContext context(bench::LedgerFolder(20, 1000), TheDialogs());
    for (auto _ : state) {
        LifetimeWindow w(context);
        w.show();
        w.repaint();
        benchmark::DoNotOptimize(w.figures().Total.Balance);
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
