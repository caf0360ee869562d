// The whole game in one process, stopped at a point worth measuring from outside (time,
// peak memory) or measuring a rate over real time. startup_bench runs it beside
// bare_window, a bare Qt window in a process of its own; by hand:
//
//   game_probe first-paint       the game; quits once its first frame is presented
//   game_probe fade-in           the game through the health notice's fade-in: the longest
//                                time between two presented frames
//   game_probe to-hub            the game through the intro video to the hub; quits there
//   game_probe hub-idle [s]      the hub left alone with the weather's pictures switched off
//                                (the season's own weather would move): frames a second and
//                                CPU, over s seconds
//   game_probe hub-snow [s]      the same in winter snow, with the snow video playing
//   game_probe intro [s]         the intro waiting for its tap: the same figures
//   game_probe hub-rain [s]      the hub in the rain, as the season's weather would show it;
//   game_probe hub-wind [s]      also in the wind, the sun and the clouds
//   game_probe hub-sunny [s]
//   game_probe hub-cloudy [s]
//   game_probe hub-fireflies [s] the hub on a summer night of fireflies
//   game_probe battle [s]        a running fight, its parries taken now and then: how long
//                                each frame kept the main thread busy
//
// A rate counts every frame the window presents (each paint of its view, whoever asked
// for it: the frame loop, a video's own timer, a label), the frame loop's own frames, and
// the times the main thread woke from its sleep (the event loop's turns, and the times the
// system switched it out and in again). The CPU is the whole process's, every thread; the
// threads Qt keeps in its pool for large fills are counted apart: their share of the CPU
// and the times they woke.
//
// Under startup_bench, first-paint and fade-in also report when each frame counted was
// presented (presented_frame_report.h).
//
// The game runs on a fresh data folder under the system's temporary folder, never the
// player's own.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/ambience/ambience.h"
#include "game/game.h"
#include "presented_frame_report.h"
#include "ui/game_app.h"
#include "ui/game_window.h"
#include "ui/kit/frame_loop.h"
#include "ui/kit/screen_host.h"
#include "ui/screens/battle/battle_screen.h"
#include "ui/screens/health_advice.h"

namespace {

std::filesystem::path data_folder;

void remove_data_folder() {
    std::error_code ec;
    std::filesystem::remove_all(data_folder, ec);
}

// Once the first frame of w is presented, reports it and ends the process at once (a
// measured start-up should not include the tear-down).
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            // Posted from the paint, it runs once the frame has been flushed to the screen.
            QTimer::singleShot(0, [] {
                report_presented_frame();
                remove_data_folder();
                std::fflush(nullptr);
                _exit(0);
            });
            watched->removeEventFilter(this);
        }
        return false;
    }
};

void run_events(int msec) {
    QEventLoop loop;
    QTimer::singleShot(msec, &loop, &QEventLoop::quit);
    loop.exec();
}

bool run_until(const std::function<bool()>& pred, int max_msec) {
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > max_msec) return false;
        run_events(20);
    }
    return true;
}

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One thread's use so far, read from /proc: CPU seconds and the times it was switched
// out (it slept, or waited on a lock) and taken off the processor unasked.
struct ThreadUse {
    std::string name;
    double cpu = 0.0;
    long slept = 0;
    long preempted = 0;
};

std::map<long, ThreadUse> thread_uses() {
    std::map<long, ThreadUse> out;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QStringList tasks = QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& tid : tasks) {
        ThreadUse u;
        QFile comm("/proc/self/task/" + tid + "/comm");
        if (comm.open(QIODevice::ReadOnly)) u.name = comm.readAll().trimmed().toStdString();
        QFile stat("/proc/self/task/" + tid + "/stat");
        if (stat.open(QIODevice::ReadOnly)) {
            // The name in parentheses may hold spaces: the fields count from its end.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (f.size() > 12) u.cpu = (f[11].toDouble() + f[12].toDouble()) / tick; // utime, stime
        }
        QFile status("/proc/self/task/" + tid + "/status");
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& l : status.readAll().split('\n')) {
                if (l.startsWith("voluntary_ctxt_switches:")) u.slept = l.mid(24).trimmed().toLong();
                if (l.startsWith("nonvoluntary_ctxt_switches:")) u.preempted = l.mid(27).trimmed().toLong();
            }
        }
        out[tid.toLong()] = u;
    }
    return out;
}

// The main thread's figures and the pooled threads' together, between two readings.
struct ThreadFigures {
    double main_cpu = 0.0, pool_cpu = 0.0;
    long main_slept = 0, pool_woke = 0;
    int pool_threads = 0;
};

ThreadFigures difference(const std::map<long, ThreadUse>& before, const std::map<long, ThreadUse>& after) {
    ThreadFigures f;
    const long main_tid = getpid();
    for (const auto& [tid, u] : after) {
        const auto was = before.find(tid);
        const ThreadUse start = was != before.end() ? was->second : ThreadUse{};
        if (tid == main_tid) {
            f.main_cpu = u.cpu - start.cpu;
            f.main_slept = u.slept - start.slept;
        } else if (u.name.find("pooled") != std::string::npos) {
            f.pool_cpu += u.cpu - start.cpu;
            const long woke = u.slept - start.slept;
            f.pool_woke += woke;
            if (woke > 0) ++f.pool_threads;
        }
    }
    return f;
}

void open_scene(sy::ui::GameApp& app, const char* name) {
    app.game().game_manager().change_scene_to(name);
    app.loop().wake();
    run_until([&] { return app.host().shown_scene_path().find(name) != std::string::npos; }, 5000);
}

// A hero as character creation leaves one, in slot 1, and the hub.
void open_hub(sy::ui::GameApp& app) {
    sy::Game& game = app.game();
    game.game_manager().get_player_data().set("save_slot", 1);
    game.game_manager().new_game();
    game.player().set("nickname", "沈孤雁");
    game.player().set("profession", "锦衣卫");
    game.story_manager().load_save_data({{"completed_chapters", sy::json::array({"chapter_01"})}});
    open_scene(app, "main_game");
}

// Counts the paints of the window's view: each is a frame presented.
class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
    long count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// The health notice from its first presented frame until the first frame at full opacity:
// when each frame was presented, as the first one is.
class PresentedFrames final : public QObject {
public:
    PresentedFrames(QWidget* w, std::function<bool()> at_full_opacity)
        : _at_full_opacity(std::move(at_full_opacity)) {
        w->installEventFilter(this);
    }
    std::vector<std::int64_t> times_ns;
    bool done = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !done && !_painting) {
            _painting = true;
            const bool last = _at_full_opacity();
            QTimer::singleShot(0, this, [this, last] {
                _painting = false;
                if (done) return;
                times_ns.push_back(monotonic_ns());
                report_presented_frame();
                done = last;
            });
        }
        return false;
    }

private:
    std::function<bool()> _at_full_opacity;
    bool _painting = false; // one frame may paint the view more than once
};

int measure_fade_in(sy::ui::GameApp& app) {
    PresentedFrames frames(app.window().viewport(), [&] {
        const auto* notice = dynamic_cast<const sy::ui::HealthAdviceScreen*>(app.host().shown_screen());
        return notice && notice->alpha() >= 1.0;
    });
    app.start();
    if (!run_until([&] { return frames.done; }, 10000)) {
        std::fprintf(stderr, "the health notice did not finish its fade-in\n");
        return 1;
    }
    double longest_ms = 0.0;
    int over = 0;
    for (std::size_t i = 1; i < frames.times_ns.size(); ++i) {
        const double ms = double(frames.times_ns[i] - frames.times_ns[i - 1]) / 1e6;
        longest_ms = std::max(longest_ms, ms);
        if (ms > 33.0) ++over;
    }
    const double first_ms =
        frames.times_ns.size() > 1 ? double(frames.times_ns[1] - frames.times_ns[0]) / 1e6 : 0.0;
    std::printf("fade-in: %zu frames presented over %.2f s; longest between two %.1f ms (first to second "
                "%.1f ms); %d over 33 ms\n",
                frames.times_ns.size(),
                frames.times_ns.empty() ? 0.0
                                        : double(frames.times_ns.back() - frames.times_ns.front()) / 1e9,
                longest_ms, first_ms, over);
    return 0;
}

// Frames presented, frames run, wake-ups and CPU used over a stretch of real time on the
// screen as it is.
int measure_rates(sy::ui::GameApp& app, const char* what, double seconds) {
    // Let what the screen's opening started settle: building the hub and changing the
    // weather hand work to Qt's pool for about a second.
    run_events(2000);
    PaintCount paints(app.window().viewport());
    long wakes = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { ++wakes; });
    const auto frames0 = app.loop().frames_run();
    const double cpu0 = cpu_seconds();
    const auto threads0 = thread_uses();
    QElapsedTimer wall;
    wall.start();
    run_events(int(seconds * 1000));
    const double s = wall.nsecsElapsed() / 1e9;
    const double cpu = cpu_seconds() - cpu0;
    const ThreadFigures t = difference(threads0, thread_uses());
    const double frames = double(app.loop().frames_run() - frames0);
    std::printf("%s: %.1f frames a second presented, %.1f frames run, %.1f wake-ups a second, "
                "%.2f %% of one core over %.1f s\n",
                what, double(paints.count) / s, frames / s, double(wakes) / s, 100.0 * cpu / s, s);
    std::printf("  main thread %.2f %% of one core, switched out %.1f times a second; "
                "pooled threads %.2f %% of one core, woken %.1f times a second (%d of them)\n",
                100.0 * t.main_cpu / s, double(t.main_slept) / s, 100.0 * t.pool_cpu / s,
                double(t.pool_woke) / s, t.pool_threads);
    return 0;
}

// The hub under the given weather, the snow video off (a season without snow would not
// play it).
int measure_weather(sy::ui::GameApp& app, const std::string& weather, double seconds) {
    open_hub(app);
    sy::GameManager& gm = app.game().game_manager();
    gm.ambience().set_snow_video_enabled(false);
    // Fireflies come out only in summer.
    if (weather == "firefly_night") gm.seasons().set_season("summer");
    gm.seasons().set_weather(weather);
    app.loop().wake();
    return measure_rates(app, ("hub in weather " + weather).c_str(), seconds);
}

// The time the main thread spends in each outermost event, added up per frame of the frame
// loop: a frame's cost is its step and whatever it painted before the next one began.
class TimingApp final : public QApplication {
public:
    using QApplication::QApplication;
    std::function<void(double)> on_busy;

    bool notify(QObject* receiver, QEvent* event) override {
        if (_depth > 0 || !on_busy) return QApplication::notify(receiver, event);
        ++_depth;
        QElapsedTimer t;
        t.start();
        const bool r = QApplication::notify(receiver, event);
        --_depth;
        on_busy(t.nsecsElapsed() / 1e6);
        return r;
    }

private:
    int _depth = 0;
};

// The season's weather and the snow video switched off: nothing moves but what is measured.
void weather_off(sy::GameManager& gm) {
    gm.ambience().set_snow_video_enabled(false);
    gm.ambience().set_rain_enabled(false);
    gm.ambience().set_wind_enabled(false);
    gm.ambience().set_sunny_enabled(false);
    gm.ambience().set_cloudy_enabled(false);
    gm.ambience().set_firefly_enabled(false);
}

// A fight that goes on for the whole stretch: both sides' life is topped up, and every
// other parry offered is taken, so cues, glows, flashes and bursts all play.
int measure_battle(sy::ui::GameApp& app, TimingApp& qt, double seconds) {
    open_hub(app);
    // The fight's own effects alone: the season's weather would draw over it.
    weather_off(app.game().game_manager());
    app.game().player().set("level", 20);
    app.game().player().set("battle_source", "exploration");
    app.game().player().set("battle_monster", sy::json{{"name", "山贼"}, {"level", 20}});
    open_scene(app, "battle");
    auto* screen = qobject_cast<sy::ui::BattleScreen*>(app.host().shown_screen());
    if (!screen) {
        std::fprintf(stderr, "the battle did not open\n");
        return 1;
    }
    std::vector<double> frames;
    double busy = 0.0;
    auto last = app.loop().frames_run();
    bool measuring = false;
    qt.on_busy = [&](double ms) {
        const auto now = app.loop().frames_run();
        if (now != last) {
            if (measuring) frames.push_back(busy);
            busy = 0.0;
            last = now;
        }
        busy += ms;
    };
    int parries = 0;
    bool was_open = false;
    QTimer keep_going;
    QObject::connect(&keep_going, &QTimer::timeout, [&] {
        sy::BattleState& s = screen->engine().state();
        s._player_hp = s._target_player_hp = s._player_max_hp;
        s._monster_hp = s._target_monster_hp = s._monster_max_hp;
        const bool open = screen->shown().parry.phase == sy::ParryPhase::Open;
        if (open && !was_open && ++parries % 2 == 0) screen->engine().parry_press(sy::ParryButton::Right);
        was_open = open;
    });
    keep_going.start(50);
    run_events(1000);
    measuring = true;
    const int code = measure_rates(app, "running fight", seconds);
    measuring = false;
    qt.on_busy = nullptr;
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return code;
    const auto at = [&](double q) {
        return frames[std::min(frames.size() - 1, std::size_t(q * frames.size()))];
    };
    const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 4.0; });
    std::printf("  %zu frames: median %.2f ms, 95th percentile %.2f ms, 99th %.2f ms, most %.2f ms; "
                "%.2f %% over 4 ms\n",
                frames.size(), at(0.5), at(0.95), at(0.99), frames.back(),
                100.0 * double(over) / frames.size());
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    data_folder = std::filesystem::temp_directory_path() / ("shuangyu-probe-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", data_folder.c_str(), 1);

    const std::map<std::string, std::string> weathers = {{"hub-rain", "rainy"},
                                                         {"hub-wind", "windy"},
                                                         {"hub-sunny", "sunny"},
                                                         {"hub-cloudy", "cloudy"},
                                                         {"hub-fireflies", "firefly_night"}};
    sy::ui::GameApp::prepare_platform();
    TimingApp qt(argc, argv);
    int code = 2;
    if (mode == "first-paint" || mode == "fade-in" || mode == "to-hub" || mode == "hub-idle" ||
        mode == "hub-snow" || mode == "intro" || mode == "battle" || weathers.contains(mode)) {
        sy::ui::GameApp app;
        if (mode == "first-paint") {
            FirstPaint quit(app.window().viewport());
            app.start();
            code = QApplication::exec();
        } else if (mode == "fade-in") {
            code = measure_fade_in(app);
            app.game().save_manager().finish_pending_saves();
        } else {
            app.start();
            if (mode == "hub-idle") {
                open_hub(app);
                weather_off(app.game().game_manager());
                code = measure_rates(app, "idle hub", seconds);
            } else if (mode == "hub-snow") {
                open_hub(app);
                app.game().game_manager().seasons().set_season("winter");
                app.game().game_manager().seasons().set_weather("snowy");
                app.loop().wake();
                code = measure_rates(app, "idle hub in winter snow", seconds);
            } else if (weathers.contains(mode)) {
                code = measure_weather(app, weathers.at(mode), seconds);
            } else if (mode == "battle") {
                code = measure_battle(app, qt, seconds);
            } else if (mode == "intro") {
                open_scene(app, "intro_video");
                code = measure_rates(app, "intro waiting for its tap", seconds);
            } else {
                open_scene(app, "intro_video");
                run_events(1500); // the video plays for a while
                if (QWidget* intro = app.host().shown_screen()) {
                    const QPointF at(270, 480);
                    QMouseEvent press(QEvent::MouseButtonPress, at, intro->mapToGlobal(at), Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    QApplication::sendEvent(intro, &press);
                }
                run_until(
                    [&] { return app.host().shown_scene_path().find("save_select") != std::string::npos; },
                    5000);
                open_hub(app);
                run_events(500);
                code = 0;
            }
            app.game().save_manager().finish_pending_saves();
        }
    } else {
        std::fprintf(stderr,
                     "usage: game_probe first-paint|fade-in|to-hub|intro [s]|hub-idle [s]|hub-snow [s]|"
                     "hub-rain [s]|hub-wind [s]|hub-sunny [s]|hub-cloudy [s]|hub-fireflies [s]|battle [s]\n");
    }
    remove_data_folder();
    return code;
}
