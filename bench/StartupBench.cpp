// Start-up time of the main window against a bare QMainWindow's, each a fresh
// process: with an empty data folder and with a 5,000-record current year.
// Every case runs on the offscreen platform, and on the X display as well when
// there is one (DISPLAY set, as under xvfb-run): there the first paint also
// pays for the connection to the display, as it does for the user.
#include <benchmark/benchmark.h>

#include "core/platform/Clock.h"
#include "core/storage/DataStore.h"
#include "core/storage/Weekday.h"
#include "core/storage/ResultRecord.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace solbeck;

namespace {

std::string Probe() {
    const char* p = std::getenv("SOLBECK_STARTUP_PROBE");
    return p ? p : STARTUP_PROBE_PATH;
}

// Runs the probe once and returns the microseconds it reports (0 on failure).
double RunOnce(const std::string& platform, const std::string& args) {
    std::string cmd = "QT_QPA_PLATFORM=" + platform + " " + Probe() + " " + args + " 2>/dev/null";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return 0;
    char buf[64] = {};
    double us = std::fgets(buf, sizeof buf, p) ? std::atof(buf) : 0;
    ::pclose(p);
    return us;
}

std::string MakeFolder(int records) {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("solbeck-startup-" + std::to_string(records))).string() + "/";
    std::filesystem::create_directories(folder);
    const int year = clock_seam::Today().Year;
    std::ofstream out(folder + LedgerFileName(year), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < records; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = static_cast<std::uint16_t>(year);
        r.Month = static_cast<std::uint16_t>(i % 12 + 1);
        r.Day = static_cast<std::uint16_t>(i % 28 + 1);
        r.Weekday = static_cast<std::uint16_t>(WeekdayOf(year, r.Month, r.Day));
        SetFieldText(r.ShopName, "shop" + std::to_string(i % 50));
        SetFieldText(r.MachineName, "machine" + std::to_string(i % 50));
        r.Investment = 10000 + i % 7 * 1000;
        r.Exchange = i % 3 * 9000;
        r.Balance = r.Exchange - r.Investment;
        r.Evaluation = -1;
        out.write(reinterpret_cast<const char*>(&r), sizeof r);
    }
    return folder;
}

const char* const kPlatforms[] = {"offscreen", "xcb"};

void Startup(benchmark::State& state, const std::string& args) {
    const std::string platform = kPlatforms[state.range(0)];
    if (platform == "xcb" && !std::getenv("DISPLAY")) {
        state.SkipWithError("no X display (run under xvfb-run for this case)");
        return;
    }
    state.SetLabel(platform);
    for (auto _ : state) {
        double us = RunOnce(platform, args);
        if (us <= 0) {
            state.SkipWithError("the probe did not report a first paint");
            break;
        }
        state.SetIterationTime(us / 1e6);
    }
}

void BM_StartupBareMainWindow(benchmark::State& state) { Startup(state, "bare"); }
void BM_StartupBareWithJapaneseText(benchmark::State& state) { Startup(state, "bare-text"); }
void BM_StartupEmptyFolder(benchmark::State& state) { Startup(state, "solbeck " + MakeFolder(0)); }
void BM_StartupYearOf5000(benchmark::State& state) { Startup(state, "solbeck " + MakeFolder(5000)); }

}  // namespace

void Cases(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, 1)->ArgName("xcb")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
}

BENCHMARK(BM_StartupBareMainWindow)->Apply(Cases);
BENCHMARK(BM_StartupBareWithJapaneseText)->Apply(Cases);
BENCHMARK(BM_StartupEmptyFolder)->Apply(Cases);
BENCHMARK(BM_StartupYearOf5000)->Apply(Cases);

BENCHMARK_MAIN();
