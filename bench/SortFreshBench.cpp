// A header click in a fresh process, where every new page costs a fault: the
// first click on the balance column of a year read from its ledger, beside
// the floor of a stable sort of the same keys whose records are placed once
// into a new vector; and the peak memory (ru_maxrss) after many clicks beside
// the peak just after the year was read. Each case runs in a process of its
// own, the cases interleaved round after round; the medians are reported.
//
//   sort_fresh_bench [--rounds=N] [--visits=N] [--clicks=N]
#include "BenchYear.h"
#include "core/storage/DataStore.h"
#include "core/year/LoadedYear.h"
#include "core/year/YearList.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace solbeck;

namespace {

long MaxRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

long MinorFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One case in this process: prints "first_ms faults rss_loaded_kib rss_after_kib".
int RunCase(const std::string& kind, const std::string& ledger, int clicks) {
    DataStore store(ledger.substr(0, ledger.rfind('/') + 1));
    LoadedYear year;
    if (!ReadYear(year, store, ledger)) return 1;
    const long loaded = MaxRssKiB();
    const long faults0 = MinorFaults();
    const auto t0 = std::chrono::steady_clock::now();
    if (kind == "floor") {
        const std::vector<ResultRecord>& recs = year.Records;
        std::vector<std::pair<std::int32_t, std::uint32_t>> keyed(recs.size());
        for (std::size_t i = 0; i < recs.size(); ++i) keyed[i] = {recs[i].Balance, static_cast<std::uint32_t>(i)};
        std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<ResultRecord> sorted;
        sorted.reserve(recs.size());
        for (const auto& k : keyed) sorted.push_back(recs[k.second]);
        year.Records.swap(sorted);
    } else {
        SortDirections dirs;
        SortByColumn(year, 5, dirs);
    }
    const double first = Ms(std::chrono::steady_clock::now() - t0);
    const long faults = MinorFaults() - faults0;
    if (kind == "sort") {
        SortDirections dirs;
        for (int c = 0; c < clicks; ++c) SortByColumn(year, c % kListColumns, dirs);
    }
    std::printf("%.3f %ld %ld %ld\n", first, faults, loaded, MaxRssKiB());
    return 0;
}

struct Sample {
    double first = 0;
    long faults = 0, loaded = 0, after = 0;
};

Sample Spawn(const char* self, const std::string& kind, const std::string& ledger, int clicks) {
    const std::string cmd = std::string(self) + " --case=" + kind + " --ledger='" + ledger + "' --clicks=" + std::to_string(clicks);
    Sample s;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%lf %ld %ld %ld", &s.first, &s.faults, &s.loaded, &s.after) != 4) std::fprintf(stderr, "no figures from %s\n", kind.c_str());
        pclose(p);
    }
    return s;
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? T{} : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::string kind, ledger;
    int rounds = 11, clicks = 28;
    std::vector<int> sizes = {20000, 100000};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--case=", 0) == 0) kind = a.substr(7);
        else if (a.rfind("--ledger=", 0) == 0) ledger = a.substr(9);
        else if (a.rfind("--clicks=", 0) == 0) clicks = std::atoi(a.c_str() + 9);
        else if (a.rfind("--rounds=", 0) == 0) rounds = std::atoi(a.c_str() + 9);
        else if (a.rfind("--visits=", 0) == 0) sizes = {std::atoi(a.c_str() + 9)};
    }
    if (!kind.empty()) return RunCase(kind, ledger, clicks);

    std::printf("%8s %6s %10s %10s %8s %8s %12s %12s %7s\n", "visits", "case", "first ms", "floor ms", "ratio", "faults",
                "loaded KiB", "after KiB", "peak×");
    for (int visits : sizes) {
        const std::string path = bench::MakeYear(visits, 50).ledger;
        std::vector<double> sortMs, floorMs, ratios;
        std::vector<long> faults, loaded, after;
        for (int r = 0; r < rounds; ++r) {
            const Sample f = Spawn(argv[0], "floor", path, 0);
            const Sample s = Spawn(argv[0], "sort", path, clicks);
            sortMs.push_back(s.first);
            floorMs.push_back(f.first);
            ratios.push_back(f.first > 0 ? s.first / f.first : 0);
            faults.push_back(s.faults);
            loaded.push_back(s.loaded);
            after.push_back(s.after);
        }
        const double lo = static_cast<double>(Median(loaded)), hi = static_cast<double>(Median(after));
        std::printf("%8d %6s %10.2f %10.2f %8.2f %8ld %12ld %12ld %7.3f\n", visits, "sort", Median(sortMs), Median(floorMs),
                    Median(ratios), Median(faults), Median(loaded), Median(after), lo > 0 ? hi / lo : 0);
    }
    std::printf("(%d rounds; %d clicks over every column after the first; ratio: median of the paired ratios)\n", rounds,
                clicks);
    return 0;
}
