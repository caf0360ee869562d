// What the game's sound streams cost while they play: runs a command (the game, or
// game_probe stopped on a screen) with ALSA's null device as its default output, a device
// that takes every sample at once, and after a settling second watches each thread named
// "sound output" for s seconds, then waits for the command to end (30 s at most):
//
//   sound_probe [--own-device] s command [args...]
//   sound_probe 10 build/bench/game_probe hub-idle 13
//
// It prints each stream's share of one core, its wake-ups a second (voluntary context
// switches) and the command's whole share. --own-device leaves the machine's own output in
// place (a sound server, a card) instead of the null device.
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sample {
    std::string name;
    double cpu_s = 0.0;
    long voluntary = 0;
};

std::string read_all(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// CPU seconds (user and system) from a stat file.
double stat_cpu(const std::string& stat) {
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) utime = std::atof(field.c_str());
        if (i == 15) {
            stime = std::atof(field.c_str());
            break;
        }
    }
    return (utime + stime) / double(sysconf(_SC_CLK_TCK));
}

long status_field(const std::string& status, const std::string& key) {
    const auto at = status.find(key + ":");
    return at == std::string::npos ? 0 : std::atol(status.c_str() + at + key.size() + 1);
}

std::map<std::string, Sample> sample_threads(pid_t pid) {
    std::map<std::string, Sample> out;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator(fs::path("/proc") / std::to_string(pid) / "task", ec)) {
        Sample s;
        s.name = read_all(task.path() / "comm");
        if (!s.name.empty() && s.name.back() == '\n') s.name.pop_back();
        s.cpu_s = stat_cpu(read_all(task.path() / "stat"));
        s.voluntary = status_field(read_all(task.path() / "status"), "voluntary_ctxt_switches");
        out[task.path().filename().string()] = s;
    }
    return out;
}

double process_cpu(pid_t pid) { return stat_cpu(read_all(fs::path("/proc") / std::to_string(pid) / "stat")); }

} // namespace

int main(int argc, char** argv) {
    int arg = 1;
    bool own_device = false;
    if (arg < argc && std::string(argv[arg]) == "--own-device") {
        own_device = true;
        ++arg;
    }
    if (argc - arg < 2) {
        std::fprintf(stderr, "usage: sound_probe [--own-device] s command [args...]\n");
        return 2;
    }
    const double seconds = std::atof(argv[arg++]);
    fs::path home;
    if (!own_device) {
        home = fs::temp_directory_path() / ("shuangyu-null-sound-" + std::to_string(getpid()));
        fs::create_directories(home);
        std::ofstream(home / ".asoundrc") << "pcm.!default { type null }\n";
    }
    const pid_t child = fork();
    if (child == 0) {
        if (!own_device) setenv("HOME", home.c_str(), 1);
        execvp(argv[arg], argv + arg);
        std::perror("sound_probe: exec");
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(2)); // start-up, then the screen settles
    const auto before = sample_threads(child);
    const double cpu_before = process_cpu(child);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const auto after = sample_threads(child);
    const double cpu_after = process_cpu(child);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int streams = 0;
    for (const auto& [tid, now] : after) {
        if (now.name != "sound output") continue;
        const auto was = before.find(tid);
        if (was == before.end()) continue;
        ++streams;
        std::printf("sound output %s: %.2f %% of one core, %.1f wake-ups a second\n", tid.c_str(),
                    100.0 * (now.cpu_s - was->second.cpu_s) / s,
                    double(now.voluntary - was->second.voluntary) / s);
    }
    std::printf("%d sound streams; the whole process %.2f %% of one core over %.1f s\n", streams,
                100.0 * (cpu_after - cpu_before) / s, s);
    // A command that ends by itself (game_probe after its own seconds) tidies up after itself.
    int status = 0;
    for (int i = 0; i < 300 && waitpid(child, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
    }
    if (!own_device) fs::remove_all(home);
    return 0;
}
