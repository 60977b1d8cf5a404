// The calendar: grouping a year by day and writing its CSV (300, 5,000,
// 20,000 and 100,000 visits), and the window at work, each step until it is
// drawn: a month change (PageDown / PageUp on the grid) and the first paint of
// a new window over the year document, as the frame opens it (goal: under
// 20 ms at 100,000 visits). The window keeps indices into the document's
// records, not a copy; BM_CalendarRecordsTouched is the floor of reading each
// record's date and money once.
#include "BenchYear.h"

#include "core/year/Calendar.h"
#include "core/year/YearList.h"
#include "ui/document/ProgramContext.h"
#include "ui/document/YearDocument.h"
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
    for (int count : {300, 5000, 20000, 100000}) b->Arg(count);
    b->Unit(benchmark::kMicrosecond);
}

const bench::Year& Arg(const benchmark::State& state) { return bench::MakeYear(static_cast<int>(state.range(0)), 50); }

// A program over a generated ledger's folder, with the year read once per size.
struct OpenYear {
    explicit OpenYear(const bench::Year& y) : context(y.folder, TheDialogs()), document(context) {
        document.open(y.ledger);
    }
    ProgramContext context;
    YearDocument document;
};
std::map<std::string, std::unique_ptr<OpenYear>> years;  // ended by main()

OpenYear& Loaded(const bench::Year& y) {
    std::unique_ptr<OpenYear>& year = years[y.ledger];
    if (!year) year = std::make_unique<OpenYear>(y);
    return *year;
}

void BM_CalendarGroupByDay(benchmark::State& state) {
    const bench::Year& y = Arg(state);
    for (auto _ : state) {
        CalendarYear days(y.records, 2026);
        benchmark::DoNotOptimize(days.OutOfRange());
    }
}
BENCHMARK(BM_CalendarGroupByDay)->Apply(Sizes);

void BM_CalendarRecordsTouched(benchmark::State& state) {
    const bench::Year& y = Arg(state);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const ResultRecord& r : y.records) sum += r.Month * 31 + r.Day + r.Balance;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CalendarRecordsTouched)->Apply(Sizes);

void BM_CalendarCsvOfTheYear(benchmark::State& state) {
    const CalendarYear days(Arg(state).records, 2026);
    for (auto _ : state) benchmark::DoNotOptimize(CalendarCsv(days, 0));
}
BENCHMARK(BM_CalendarCsvOfTheYear)->Apply(Sizes);

void BM_CalendarWindowMonthChange(benchmark::State& state) {
    OpenYear& year = Loaded(Arg(state));
    CalendarWindow window(year.context, year.document);
    window.show();
    QApplication::processEvents();
    QWidget* grid = window.findChild<QWidget*>(QStringLiteral("monthGrid"));
    if (!grid) return state.SkipWithError("no month grid");
    bool forward = window.selectedDate().Month < 12;
    for (auto _ : state) {
        QKeyEvent key(QEvent::KeyPress, forward ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(grid, &key);
        window.repaint();
        forward = !forward;
    }
}
BENCHMARK(BM_CalendarWindowMonthChange)->Apply(Sizes);

void BM_CalendarWindowFirstPaint(benchmark::State& state) {
    OpenYear& year = Loaded(Arg(state));
    for (auto _ : state) {
        auto window = std::make_unique<CalendarWindow>(year.context, year.document);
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
    years.clear();
    return 0;
}
