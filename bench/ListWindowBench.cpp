// The year list window at work, each step until the list is drawn again: a
// click on a column header, a month chosen in the filter, and the ledger read
// again (as after a correction), on years of 300, 5,000 and 20,000 visits.
#include "BenchYear.h"

#include "ui/document/ProgramContext.h"
#include "ui/frame/MainWindow.h"
#include "ui/yearlist/YearListWindow.h"
#include "core/year/YearList.h"
#include "ui/platform/Fonts.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <memory>

using namespace solbeck;

namespace {

// One main window for the whole run, with the year list over the given year.
// It must not outlive the application object, so main() ends it first, and
// its program context outlives it.
std::unique_ptr<ProgramContext> context;
std::unique_ptr<MainWindow> frame;

YearListWindow* ListOf(const bench::Year& y) {
    if (!frame) {
        context = std::make_unique<ProgramContext>(y.folder, TheDialogs());
        frame = std::make_unique<MainWindow>(*context);
        frame->show();
        QApplication::processEvents();
    }
    auto* list = frame->findChild<YearListWindow*>(QStringLiteral("yearListWindow"));
    if (!list) return nullptr;
    if (list->ledgerPath() != y.ledger) frame->document().open(y.ledger);
    list->repaint();
    return list;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int count : {300, 5000, 20000}) b->Arg(count);
    b->Unit(benchmark::kMillisecond);
}

const bench::Year& Arg(const benchmark::State& state) { return bench::MakeYear(static_cast<int>(state.range(0)), 50); }

void BM_WindowSortByColumn(benchmark::State& state) {
    YearListWindow* v = ListOf(Arg(state));
    if (!v) return state.SkipWithError("no year list");
    int column = 0;
    for (auto _ : state) {
        v->sortByColumn(column);
        v->repaint();
        column = (column + 1) % kListColumns;
    }
}
// Each column twice, so every run averages the same clicks: both directions.
BENCHMARK(BM_WindowSortByColumn)->Apply(Sizes)->Iterations(2 * kListColumns);

void BM_WindowChooseMonth(benchmark::State& state) {
    YearListWindow* v = ListOf(Arg(state));
    if (!v) return state.SkipWithError("no year list");
    auto* mon = v->findChild<QComboBox*>(QStringLiteral("monthBox"));
    int month = 0;
    for (auto _ : state) {
        month = (month + 1) % 13;
        mon->setCurrentIndex(month);
        v->repaint();
    }
    mon->setCurrentIndex(0);
}
BENCHMARK(BM_WindowChooseMonth)->Apply(Sizes);

void BM_WindowReloadLedger(benchmark::State& state) {
    const bench::Year& y = Arg(state);
    YearListWindow* v = ListOf(y);
    if (!v) return state.SkipWithError("no year list");
    for (auto _ : state) {
        frame->document().reload();
        v->repaint();
    }
}
BENCHMARK(BM_WindowReloadLedger)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    fonts::InstallFonts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    frame.reset();
    context.reset();
    return 0;
}
