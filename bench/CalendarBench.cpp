// The calendar: grouping a year by day and writing its CSV (300, 5,000 and
// 20,000 visits), and the window at work, each step until it is drawn: a
// month change (PageDown / PageUp on the grid) and the first paint of a new
// window.
#include "BenchYear.h"

#include "core/year/Calendar.h"
#include "core/year/LoadedYear.h"
#include "core/year/YearList.h"
#include "ui/platform/Fonts.h"
#include "ui/yearlist/CalendarWindow.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace solbeck;

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
    for (int count : {300, 5000, 20000}) b->Arg(count);
    b->Unit(benchmark::kMicrosecond);
}

const bench::Year& Arg(const benchmark::State& state) { return bench::MakeYear(static_cast<int>(state.range(0)), 50); }

// The loaded year of a generated ledger, read once per size.
const LoadedYear& Loaded(const bench::Year& y) {
    static std::map<std::string, LoadedYear> loaded;
    LoadedYear& year = loaded[y.ledger];
    if (year.LedgerPath.empty()) {
        DataStore store(y.folder);
        LoadYear(year, store, y.ledger);
    }
    return year;
}

void BM_CalendarGroupByDay(benchmark::State& state) {
    const bench::Year& y = Arg(state);
    for (auto _ : state) {
        CalendarYear days(y.records, 2026);
        benchmark::DoNotOptimize(days.OutOfRange());
    }
}
BENCHMARK(BM_CalendarGroupByDay)->Apply(Sizes);

void BM_CalendarCsvOfTheYear(benchmark::State& state) {
    const CalendarYear days(Arg(state).records, 2026);
    for (auto _ : state) benchmark::DoNotOptimize(CalendarCsv(days, 0));
}
BENCHMARK(BM_CalendarCsvOfTheYear)->Apply(Sizes);

void BM_CalendarWindowMonthChange(benchmark::State& state) {
    CalendarWindow window(Loaded(Arg(state)));
    window.show();
    QApplication::processEvents();
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("monthGrid"));
    if (!grid) return state.SkipWithError("no month grid");
    bool forward = window.SelectedDate().Month < 12;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, forward ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(grid, &key);
        window.repaint();
        forward = !forward;
    }
}
BENCHMARK(BM_CalendarWindowMonthChange)->Apply(Sizes);

void BM_CalendarWindowFirstPaint(benchmark::State& state) {
    const LoadedYear& year = Loaded(Arg(state));
    for (auto _ : state) {
        auto window = std::make_unique<CalendarWindow>(year);
        window->show();
        window->repaint();
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CalendarWindowFirstPaint)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    fonts::InstallFonts();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
