// Start-up as the player waits for it, in whole processes: the game against two baselines
// in processes of their own, each linking only Qt Widgets: a bare Qt window of the canvas
// size (bare_window) and one that draws the health notice's five lines in the theme's font
// (bare_text_window). They run in turn, so a drift of the machine hits all alike. Each is
// timed from just before it is started to its first presented frame, which it reports
// through a pipe (presented_frame_report.h), the clock being the system's monotonic one.
// The health notice's fade-in is timed frame by frame the same way.
// Peak memory is the process's own high-water mark (the kernel's account at exit).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "presented_frame_report.h"

extern char** environ;

namespace {

struct Run {
    double seconds = 0.0;                // start to exit
    double first_frame_seconds = 0.0;    // start to the first frame reported
    std::vector<std::int64_t> frames_ns; // each frame reported, on the monotonic clock
    double peak_mib = 0.0;
    bool ok = false;
};

// A probe program with its arguments; its frames come back on a pipe.
Run run_program(const std::string& path, std::vector<std::string> args) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    constexpr int FRAME_FD = 3;
    setenv(FRAME_FD_VARIABLE, std::to_string(FRAME_FD).c_str(), 1);
    int frames_pipe[2];
    Run r;
    if (pipe2(frames_pipe, O_CLOEXEC) != 0) return r;
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&io, frames_pipe[1], FRAME_FD);
    const std::int64_t t0 = monotonic_ns();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, path.c_str(), &io, nullptr, argv.data(), environ) == 0;
    close(frames_pipe[1]);
    if (started) {
        // Read to the end before reaping: the pipe closes when the probe ends.
        std::int64_t t = 0;
        while (read(frames_pipe[0], &t, sizeof t) == sizeof t)
            r.frames_ns.push_back(t);
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.seconds = double(monotonic_ns() - t0) / 1e9;
            r.peak_mib = usage.ru_maxrss / 1024.0;
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (!r.frames_ns.empty()) r.first_frame_seconds = double(r.frames_ns.front() - t0) / 1e9;
    }
    posix_spawn_file_actions_destroy(&io);
    close(frames_pipe[0]);
    return r;
}

Run run_game(const char* mode) { return run_program(GAME_PROBE_PATH, {mode}); }
Run run_bare() { return run_program(BARE_WINDOW_PATH, {}); }
Run run_bare_text() { return run_program(BARE_TEXT_WINDOW_PATH, {}); }

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double load_now() {
    double load[1] = {0.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}

// Start to the first presented frame: the game's time and each baseline's, and the medians
// of the run-by-run ratios (goal: the game at most 1.8x the bare window). text_vs_bare is
// what the notice's lines alone cost a window.
void BM_StartupToFirstFrame(benchmark::State& state) {
    std::vector<double> game, bare, text, ratio, text_ratio, text_vs_bare, game_peak, bare_peak, load;
    run_game("first-paint"); // warm the disk cache and the font cache
    run_bare();
    run_bare_text();
    int turn = 0;
    for (auto _ : state) {
        load.push_back(load_now());
        // Each goes first in turn, so where a launch falls in the round weighs on none of them.
        Run g, b, t;
        for (int i = 0; i < 3; ++i) {
            switch ((turn + i) % 3) {
            case 0:
                g = run_game("first-paint");
                break;
            case 1:
                b = run_bare();
                break;
            default:
                t = run_bare_text();
                break;
            }
        }
        ++turn;
        if (!g.ok || !b.ok || !t.ok || g.frames_ns.empty() || b.frames_ns.empty() || t.frames_ns.empty()) {
            state.SkipWithError("a probe did not present its first frame");
            return;
        }
        game.push_back(g.first_frame_seconds);
        bare.push_back(b.first_frame_seconds);
        text.push_back(t.first_frame_seconds);
        ratio.push_back(g.first_frame_seconds / b.first_frame_seconds);
        text_ratio.push_back(g.first_frame_seconds / t.first_frame_seconds);
        text_vs_bare.push_back(t.first_frame_seconds / b.first_frame_seconds);
        game_peak.push_back(g.peak_mib);
        bare_peak.push_back(b.peak_mib);
    }
    state.counters["game_ms"] = median(game) * 1e3;
    state.counters["bare_ms"] = median(bare) * 1e3;
    state.counters["text_ms"] = median(text) * 1e3;
    state.counters["ratio"] = median(ratio);
    state.counters["ratio_to_text"] = median(text_ratio);
    state.counters["text_vs_bare"] = median(text_vs_bare);
    state.counters["game_MiB"] = median(game_peak);
    state.counters["bare_MiB"] = median(bare_peak);
    state.counters["load1"] = median(load);
}
// Enough runs that one slow or lucky launch on a shared machine does not move the median.
BENCHMARK(BM_StartupToFirstFrame)->Iterations(31)->Unit(benchmark::kMillisecond);

// The health notice's fade-in, from its first presented frame to the first at full
// opacity: the longest time between two presented frames, in the median run and the worst
// one (goal: none over 33 ms), and the first of them, which follows start-up's own end.
void BM_FadeInFrames(benchmark::State& state) {
    std::vector<double> longest, first, over;
    for (auto _ : state) {
        const Run g = run_game("fade-in");
        if (!g.ok || g.frames_ns.size() < 2) {
            state.SkipWithError("the probe did not present the fade-in");
            return;
        }
        double run_longest = 0.0;
        int run_over = 0;
        for (std::size_t i = 1; i < g.frames_ns.size(); ++i) {
            const double ms = double(g.frames_ns[i] - g.frames_ns[i - 1]) / 1e6;
            run_longest = std::max(run_longest, ms);
            if (ms > 33.0) ++run_over;
        }
        longest.push_back(run_longest);
        first.push_back(double(g.frames_ns[1] - g.frames_ns[0]) / 1e6);
        over.push_back(run_over);
    }
    state.counters["longest_ms"] = median(longest);
    state.counters["worst_longest_ms"] = *std::max_element(longest.begin(), longest.end());
    state.counters["first_gap_ms"] = median(first);
    state.counters["frames_over_33ms"] = median(over);
}
BENCHMARK(BM_FadeInFrames)->Iterations(9)->Unit(benchmark::kMillisecond);

// Peak memory from launch through the intro video to the hub, against the bare window
// (goal: at most 40 MiB above it).
void BM_PeakMemoryToHub(benchmark::State& state) {
    std::vector<double> hub, bare;
    for (auto _ : state) {
        const Run h = run_game("to-hub");
        const Run b = run_bare();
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
