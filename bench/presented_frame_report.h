#pragma once
// How a start-up probe tells startup_bench when a frame was presented: the bench hands it a
// pipe's write end and names it in STARTUP_BENCH_FRAME_FD; the probe writes the monotonic
// clock's reading there for each frame it counts, in nanoseconds. Run by hand, nothing is
// written.
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

inline constexpr const char* FRAME_FD_VARIABLE = "STARTUP_BENCH_FRAME_FD";

inline std::int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

inline void report_presented_frame() {
    const std::int64_t now = monotonic_ns();
    const char* fd_text = std::getenv(FRAME_FD_VARIABLE);
    if (!fd_text || !*fd_text) return;
    const int fd = std::atoi(fd_text);
    if (fd <= 2) return;
    [[maybe_unused]] const ssize_t written = write(fd, &now, sizeof now);
}
