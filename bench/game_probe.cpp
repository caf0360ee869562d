// The whole game in one process, stopped at a point worth measuring from outside (time,
// peak memory) or measuring a rate over real time. startup_bench runs it beside
// bare_window, a bare Qt window in a process of its own; by hand:
//
//   game_probe first-paint       the game; quits at the window's first paint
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
//
// A rate counts every frame the window presents (each paint of its view, whoever asked
// for it: the frame loop, a video's own timer, a label), the frame loop's own frames, and
// the times the main thread woke from its sleep.
//
// The game runs on a fresh data folder under the system's temporary folder, never the
// player's own.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "game/game.h"
#include "ui/game_app.h"
#include "ui/game_window.h"
#include "ui/kit/frame_loop.h"
#include "ui/kit/screen_host.h"

namespace {

std::filesystem::path data_folder;

void remove_data_folder() {
    std::error_code ec;
    std::filesystem::remove_all(data_folder, ec);
}

// At the first paint of w, ends the process at once (a measured start-up
// should not include the tear-down).
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(QWidget* w) { w->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            QTimer::singleShot(0, [] {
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

void open_scene(sy::ui::GameApp& app, const char* name) {
    app.game().game_manager().change_scene_to(name);
    app.loop().wake();
    run_until([&] { return app.host().shown_scene_path().find(name) != std::string::npos; }, 5000);
}

// A hero as character creation leaves one, in slot 1, and the hub.
void open_hub(sy::ui::GameApp& app) {
    sy::Game& game = app.game();
    game.game_manager().player_data.set("save_slot", 1);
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

// Frames presented, frames run, wake-ups and CPU used over a stretch of real time on the
// screen as it is.
int measure_rates(sy::ui::GameApp& app, const char* what, double seconds) {
    run_events(500); // let what the screen's opening started settle
    PaintCount paints(app.window().viewport());
    long wakes = 0;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [&] { ++wakes; });
    const auto frames0 = app.loop().frames_run();
    const double cpu0 = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    run_events(int(seconds * 1000));
    const double s = wall.nsecsElapsed() / 1e9;
    const double cpu = cpu_seconds() - cpu0;
    const double frames = double(app.loop().frames_run() - frames0);
    std::printf("%s: %.1f frames a second presented, %.1f frames run, %.1f wake-ups a second, "
                "%.2f %% of one core over %.1f s\n",
                what, double(paints.count) / s, frames / s, double(wakes) / s, 100.0 * cpu / s, s);
    return 0;
}

// The hub under the given weather, the snow video off (a season without snow would not
// play it).
int measure_weather(sy::ui::GameApp& app, const std::string& weather, double seconds) {
    open_hub(app);
    sy::GameManager& gm = app.game().game_manager();
    gm.set_snow_video_enabled(false);
    gm.seasons().set_weather(weather);
    app.loop().wake();
    return measure_rates(app, ("hub in weather " + weather).c_str(), seconds);
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    data_folder = std::filesystem::temp_directory_path() / ("shuangyu-probe-" + std::to_string(getpid()));
    setenv("XDG_DATA_HOME", data_folder.c_str(), 1);

    const std::map<std::string, std::string> weathers = {
        {"hub-rain", "rainy"}, {"hub-wind", "windy"}, {"hub-sunny", "sunny"}, {"hub-cloudy", "cloudy"}};
    sy::ui::GameApp::prepare_platform();
    QApplication qt(argc, argv);
    int code = 2;
    if (mode == "first-paint" || mode == "to-hub" || mode == "hub-idle" || mode == "hub-snow" ||
        mode == "intro" || weathers.contains(mode)) {
        sy::ui::GameApp app;
        if (mode == "first-paint") {
            FirstPaint quit(app.window().viewport());
            app.start();
            code = QApplication::exec();
        } else {
            app.start();
            if (mode == "hub-idle") {
                open_hub(app);
                sy::GameManager& gm = app.game().game_manager();
                gm.set_snow_video_enabled(false);
                gm.set_rain_enabled(false);
                gm.set_wind_enabled(false);
                gm.set_sunny_enabled(false);
                gm.set_cloudy_enabled(false);
                gm.set_firefly_enabled(false);
                code = measure_rates(app, "idle hub", seconds);
            } else if (mode == "hub-snow") {
                open_hub(app);
                app.game().game_manager().seasons().set_season("winter");
                app.game().game_manager().seasons().set_weather("snowy");
                app.loop().wake();
                code = measure_rates(app, "idle hub in winter snow", seconds);
            } else if (weathers.contains(mode)) {
                code = measure_weather(app, weathers.at(mode), seconds);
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
        std::fprintf(stderr, "usage: game_probe first-paint|to-hub|intro [s]|hub-idle [s]|hub-snow [s]|"
                             "hub-rain [s]|hub-wind [s]|hub-sunny [s]|hub-cloudy [s]\n");
    }
    remove_data_folder();
    return code;
}
