// Start-up as the player waits for it, in whole processes: the game against a bare Qt
// window of the canvas size (bare_window, a program linking only Qt Widgets), run in turn
// so a drift of the machine hits both alike. Each iteration starts one of each and times it
// from launch to exit at its first paint.
// Peak memory is the process's own high-water mark (the kernel's account at exit).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0.0;
    double peak_mib = 0.0;
    bool ok = false;
};

// game_probe in the given mode, or the bare window for "bare".
Run run_probe(const char* mode) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool bare = std::string(mode) == "bare";
    std::string path = bare ? BARE_WINDOW_PATH : GAME_PROBE_PATH;
    std::string arg = mode;
    char* argv[] = {path.data(), bare ? nullptr : arg.data(), nullptr};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), &io, nullptr, argv, environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            r.peak_mib = usage.ru_maxrss / 1024.0;
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&io);
    return r;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Launch to first paint: the game's time, the bare window's, and the median of the
// pair-by-pair ratios (goal: at most 2).
void BM_StartupToFirstPaint(benchmark::State& state) {
    std::vector<double> game, bare, ratio, game_peak, bare_peak;
    run_probe("first-paint"); // warm the disk cache and the font cache
    run_probe("bare");
    for (auto _ : state) {
        const Run g = run_probe("first-paint");
        const Run b = run_probe("bare");
        if (!g.ok || !b.ok) {
            state.SkipWithError("the probe did not reach its first paint");
            return;
        }
        game.push_back(g.seconds);
        bare.push_back(b.seconds);
        ratio.push_back(g.seconds / b.seconds);
        game_peak.push_back(g.peak_mib);
        bare_peak.push_back(b.peak_mib);
    }
    state.counters["game_ms"] = median(game) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["ratio"] = median(ratio);
    state.counters["game_MiB"] = median(game_peak);
    state.counters["bare_MiB"] = median(bare_peak);
}
// Enough pairs that one slow or lucky launch on a shared machine does not move the median.
BENCHMARK(BM_StartupToFirstPaint)->Iterations(31)->Unit(benchmark::kMillisecond);

// Peak memory from launch through the intro video to the hub, against the bare window
// (goal: at most 40 MiB above it).
void BM_PeakMemoryToHub(benchmark::State& state) {
    std::vector<double> hub, bare;
    for (auto _ : state) {
        const Run h = run_probe("to-hub");
        const Run b = run_probe("bare");
        if (!h.ok || !b.ok) {
            state.SkipWithError("the probe did not reach the hub");
            return;
        }
        hub.push_back(h.peak_mib);
        bare.push_back(b.peak_mib);
    }
    state.counters["hub_MiB"] = median(hub);
    state.counters["bare_MiB"] = median(bare);
    state.counters["above_bare_MiB"] = median(hub) - median(bare);
}
BENCHMARK(BM_PeakMemoryToHub)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
