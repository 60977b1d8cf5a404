// Start-up of the program to its first complete frame, beside a fair Qt peer
// and a bare QMainWindow (startup_peers), each a fresh process.
//
// The clock starts just before the process is spawned and stops at the moment
// the process reports through the pipe named by SOLBECK_FIRST_FRAME_FD: every
// visible widget of its main window has painted and the frame has reached the
// display (ui/frame/FirstFrame.h). "settled" is the moment it reports next,
// once the events queued by then (the work put off until after the first
// frame) are processed too; the process then ends. Peak memory is the
// child's ru_maxrss as wait4() reports it, beside its CPU time (user and
// system), which other loads on the machine sway less than the time.
//
// Cases: bare, the peer with the 5,000 rows of the year, the same peer with
// the year list's row of controls above its list (a reference: that row is in
// the fixed-pitch face, a second font file), the program over an empty data
// folder, and the program over a folder whose current year holds
// 5,000 visits, its year list set to show every month (so that it holds the
// same 5,000 rows as the peer). The cases run interleaved, round after round,
// on the X display when there is one (DISPLAY set: run under xvfb-run and
// dbus-run-session) and on the offscreen platform; then each case is reported
// as a benchmark of its samples (median among the aggregates), with its ratio
// to the peer and to the bare window, and a table of the medians.
//   startup_bench [--rounds=N] [--compare=PROGRAM] [benchmark flags]
// --compare adds another build of the program (one that reports its first
// frame the same way) over the 5,000 visits, interleaved with the rest: a
// before-and-after in one run.
#include <benchmark/benchmark.h>

#include "core/platform/Clock.h"
#include "core/platform/Sjis.h"
#include "core/storage/DataStore.h"
#include "core/storage/ProgramFiles.h"
#include "core/storage/ResultRecord.h"
#include "core/storage/Weekday.h"
#include "core/year/YearList.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace solbeck;

namespace {

// ---- the data ----------------------------------------------------------------

std::string Folder(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("solbeck-startup-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string() + "/";
}

// A year of `count` visits to 50 shops and machines with Japanese names, in
// this year's ledger, and the list showing every month. The rows as the year
// list shows them go to rowsFile for the peer.
std::string MakeYearFolder(int count, const std::string& rowsFile) {
    const std::string folder = Folder(std::to_string(count));
    const int year = clock_seam::Today().Year;
    std::mt19937 rng(12345);
    std::ofstream ledger(folder + LedgerFileName(year), std::ios::binary);
    std::ofstream rows(rowsFile, std::ios::binary | std::ios::trunc);
    rows << "日付\t店名\t台名\t投資額\t換金額\t収支額\tイベント等\n";
    for (int i = 0; i < count; ++i) {
        ResultRecord r = EmptyRecord();
        r.Year = static_cast<std::uint16_t>(year);
        r.Month = static_cast<std::uint16_t>(1 + rng() % 12);
        r.Day = static_cast<std::uint16_t>(1 + rng() % 28);
        r.Weekday = static_cast<std::uint16_t>(WeekdayOf(year, r.Month, r.Day));
        SetFieldText(r.ShopName, sjis::S("駅前ホール") + std::to_string(rng() % 50));
        SetFieldText(r.MachineName, sjis::S("ＣＲ海物語") + std::to_string(rng() % 50));
        if (rng() % 3 == 0) SetFieldText(r.EventName, sjis::S("新装開店") + std::to_string(rng() % 50));
        r.Investment = static_cast<std::int32_t>(rng() % 50000);
        r.Exchange = static_cast<std::int32_t>(rng() % 80000);
        r.Balance = r.Exchange - r.Investment;
        r.Evaluation = -1;
        ledger.write(reinterpret_cast<const char*>(&r), sizeof r);
        const auto texts = RowTexts(r);
        for (std::size_t c = 0; c < texts.size(); ++c) rows << (c ? "\t" : "") << sjis::ToUtf8(texts[c]);
        rows << '\n';
    }
    std::ofstream(folder + kIniFile, std::ios::binary) << "[Main]\r\nUtilizationINIFile=1\r\n[View]\r\nMonIndex=0\r\n";
    return folder;
}

// ---- one start ---------------------------------------------------------------

struct Sample {
    double ms = 0;       // spawn to the complete first frame
    double settledMs = 0;  // spawn to the work queued behind it done
    double peakMiB = 0;  // ru_maxrss
    double cpuMs = 0;    // user and system time: less at the mercy of other loads than ms
    int round = 0;
};

long long Now() {
    timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Starts argv with platform, waits for its report; nullopt when it gave none.
std::optional<Sample> RunOnce(const std::vector<std::string>& argv, const std::string& platform) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "SOLBECK_FIRST_FRAME_FD=", 23) != 0)
            env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + platform);
    env.push_back("SOLBECK_FIRST_FRAME_FD=" + std::to_string(fds[1]));
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);

    const long long start = Now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string report;
    if (spawned == 0) {
        char buf[64];
        ssize_t n;
        while ((n = ::read(fds[0], buf, sizeof buf)) != 0) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            report.append(buf, static_cast<std::size_t>(n));
        }
    }
    ::close(fds[0]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    rusage usage {};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    char* rest = nullptr;
    const long long end = std::strtoll(report.c_str(), &rest, 10);
    long long settled = std::strtoll(rest, nullptr, 10);
    if (settled < end) settled = end;  // a build that reports only the frame
    if (end <= start || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return Sample{static_cast<double>(end - start) / 1e6, static_cast<double>(settled - start) / 1e6,
                  static_cast<double>(usage.ru_maxrss) / 1024.0,
                  ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// ---- the run -----------------------------------------------------------------

struct Case {
    std::string name;
    std::vector<std::string> argv;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Load() {
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string compare;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--compare=", 10) == 0)
            compare = argv[i] + 10;
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;

    const std::string rowsFile = (std::filesystem::temp_directory_path() / "solbeck-startup-rows.tsv").string();
    const std::string year = MakeYearFolder(5000, rowsFile);
    const std::string empty = Folder("empty");
    std::vector<Case> cases = {
        {"bare", {STARTUP_PEERS_PATH, "bare"}},
        {"peer", {STARTUP_PEERS_PATH, "peer", rowsFile}},
        // Not the measure, a reference: the peer with the list's row of
        // controls in the second face the program's layout needs.
        {"peer_toprow", {STARTUP_PEERS_PATH, "toprow", rowsFile}},
        {"solbeck_empty", {SOLBECK_PATH, "--folder", empty}},
        {"solbeck_5000", {SOLBECK_PATH, "--folder", year}},
    };
    if (!compare.empty()) cases.push_back({"compare_5000", {compare, "--folder", year}});
    std::vector<std::string> platforms;
    if (std::getenv("DISPLAY")) platforms.push_back("xcb");
    platforms.push_back("offscreen");

    std::fprintf(stderr, "load before: %s\n", Load().c_str());
    // One start of each first, not counted: the files are in the cache and the
    // program's own files are made in the data folders.
    for (const std::string& p : platforms)
        for (const Case& c : cases)
            if (!RunOnce(c.argv, p)) std::fprintf(stderr, "%s on %s gave no first frame\n", c.name.c_str(), p.c_str());
    std::map<std::pair<std::string, std::string>, std::vector<Sample>> samples;
    for (int r = 0; r < rounds; ++r)
        for (const std::string& p : platforms)
            for (std::size_t k = 0; k < cases.size(); ++k) {
                const Case& c = cases[(k + static_cast<std::size_t>(r)) % cases.size()];
                if (auto s = RunOnce(c.argv, p)) {
                    s->round = r;
                    samples[{p, c.name}].push_back(*s);
                }
            }
    std::fprintf(stderr, "load after:  %s\n", Load().c_str());

    auto times = [&](const std::string& p, const std::string& c) {
        std::vector<double> v;
        for (const Sample& s : samples[{p, c}]) v.push_back(s.ms);
        return v;
    };
    auto peaks = [&](const std::string& p, const std::string& c) {
        std::vector<double> v;
        for (const Sample& s : samples[{p, c}]) v.push_back(s.peakMiB);
        return v;
    };
    auto settleds = [&](const std::string& p, const std::string& c) {
        std::vector<double> v;
        for (const Sample& s : samples[{p, c}]) v.push_back(s.settledMs);
        return v;
    };
    // The median of the ratios within each round: the cases of one round ran
    // moments apart, under much the same load from elsewhere.
    auto paired = [&](const std::string& p, const std::string& c, const std::string& to, double Sample::*field) {
        std::vector<double> v;
        for (const Sample& a : samples[{p, c}])
            for (const Sample& b : samples[{p, to}])
                if (a.round == b.round && b.*field > 0) v.push_back(a.*field / (b.*field));
        return Median(v);
    };
    auto cpus = [&](const std::string& p, const std::string& c) {
        std::vector<double> v;
        for (const Sample& s : samples[{p, c}]) v.push_back(s.cpuMs);
        return v;
    };
    for (const std::string& p : platforms) {
        const double peer = Median(times(p, "peer")), bare = Median(times(p, "bare"));
        const double peerPeak = Median(peaks(p, "peer")), peerCpu = Median(cpus(p, "peer"));
        for (const Case& c : cases) {
            const std::vector<Sample> mine = samples[{p, c.name}];
            if (mine.empty()) continue;
            auto next = std::make_shared<std::size_t>(0);
            benchmark::RegisterBenchmark(("BM_Startup/" + p + "/" + c.name).c_str(),
                                         [mine, next, peer, bare, peerPeak, peerCpu](benchmark::State& state) {
                                             const Sample s = mine[*next % mine.size()];
                                             ++*next;
                                             for (auto _ : state) state.SetIterationTime(s.ms / 1e3);
                                             state.counters["x_peer"] = peer > 0 ? s.ms / peer : 0;
                                             state.counters["x_bare"] = bare > 0 ? s.ms / bare : 0;
                                             state.counters["peak_MiB"] = s.peakMiB;
                                             state.counters["peak_x_peer"] = peerPeak > 0 ? s.peakMiB / peerPeak : 0;
                                             state.counters["settled_ms"] = s.settledMs;
                                             state.counters["cpu_ms"] = s.cpuMs;
                                             state.counters["cpu_x_peer"] = peerCpu > 0 ? s.cpuMs / peerCpu : 0;
                                         })
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(static_cast<int>(mine.size()))
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nmedians of %d interleaved rounds (ms from spawn to the complete first frame; peak RSS; CPU time)\n",
                rounds);
    std::printf("(x peer: the ratio of the medians; paired: the median of the ratios within a round)\n");
    std::printf("%-10s %-14s %7s %7s %7s %7s %8s %7s %8s %7s %7s %7s %7s %4s\n", "platform", "case", "ms", "x peer",
                "paired", "x bare", "settled", "x peer", "peak MiB", "x peer", "cpu ms", "x peer", "paired", "runs");
    for (const std::string& p : platforms) {
        const double peer = Median(times(p, "peer")), bare = Median(times(p, "bare"));
        const double peerPeak = Median(peaks(p, "peer")), peerCpu = Median(cpus(p, "peer"));
        const double peerSettled = Median(settleds(p, "peer"));
        for (const Case& c : cases) {
            const double t = Median(times(p, c.name)), m = Median(peaks(p, c.name)), u = Median(cpus(p, c.name));
            const double st = Median(settleds(p, c.name));
            std::printf("%-10s %-14s %7.1f %7.3f %7.3f %7.3f %8.1f %7.3f %8.1f %7.3f %7.1f %7.3f %7.3f %4zu\n",
                        p.c_str(), c.name.c_str(), t, peer > 0 ? t / peer : 0, paired(p, c.name, "peer", &Sample::ms),
                        bare > 0 ? t / bare : 0, st, peerSettled > 0 ? st / peerSettled : 0, m,
                        peerPeak > 0 ? m / peerPeak : 0, u, peerCpu > 0 ? u / peerCpu : 0,
                        paired(p, c.name, "peer", &Sample::cpuMs), samples[{p, c.name}].size());
        }
    }
    return 0;
}
