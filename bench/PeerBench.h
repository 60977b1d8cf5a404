#pragma once
// What the benchmarks beside a Python peer share: scratch folders, the
// ledger they read, the peer run as a process (its median CPU milliseconds
// read from its output), our CPU time per iteration and the counters that set
// the two side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/storage/ResultRecord.h"

namespace solbeck::peer {

// An empty scratch folder, ending in '/'.
inline std::string Folder(const char* name) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The records written as the ledger file at path.
inline void WriteLedgerFile(const std::string& path, const std::vector<ResultRecord>& records) {
    std::ofstream out(path, std::ios::binary);
    for (const ResultRecord& r : records) out.write(reinterpret_cast<const char*>(&r), sizeof r);
}

// The peer's median CPU milliseconds over its runs; -1 when it failed.
inline double RunPeer(const std::string& python, const std::string& script, const std::string& args) {
    const std::string command = python + " '" + script + "' " + args + " --repeat 3";
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    double ms = -1;
    if (std::fscanf(p, "%lf", &ms) != 1) ms = -1;
    return ::pclose(p) == 0 ? ms : -1;
}

// The process's CPU time in milliseconds, to set our time beside the peer's.
inline double CpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Times the body of one iteration on the process CPU clock.
struct OurTime {
    double total = 0;
    template <class F>
    bool Run(F body) {
        const double start = CpuMs();
        const bool ok = body();
        total += CpuMs() - start;
        return ok;
    }
};

// peer_ms, times_faster and the counter that says both did the same work.
inline void Report(benchmark::State& state, const OurTime& ours, double peerMs, const char* sameName, bool same,
                   int visits) {
    const double oursMs = state.iterations() ? ours.total / static_cast<double>(state.iterations()) : 0;
    state.counters["peer_ms"] = peerMs;
    state.counters["times_faster"] = oursMs > 0 && peerMs > 0 ? peerMs / oursMs : 0;
    state.counters[sameName] = same ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * visits);
}

}  // namespace solbeck::peer
