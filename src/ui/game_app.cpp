#include "ui/game_app.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <filesystem>

#include "game/ambience/ambience.h"
#include "game/game.h"
#include "platform/platform.h"
#include "ui/audio/qt_audio_backend.h"
#include "ui/audio/qt_media_backend.h"
#include "ui/game_window.h"
#include "ui/kit/frame_loop.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/screen.h"
#include "ui/kit/screen_host.h"
#include "ui/screens/all_screens.h"
#include "ui/weather_overlay.h"

namespace sy::ui {

namespace {

// Runs its step once, just after the first paint of a widget: start-up leaves to it what
// the first screen does not show.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* painted, std::function<void()> step) : _step(std::move(step)) {
        painted->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { _step(); });
        }
        return false;
    }

private:
    std::function<void()> _step;
};

} // namespace

struct GameApp::Parts {
    SystemClock clock;
    SeededRandom rng{static_cast<std::uint64_t>(clock.unix_now() * 1000.0)};
    StderrLog log;
    DesktopVibrator vibrator{log};
    FileStorage storage{SHUANGYU_CONTENT_DIR, FileStorage::default_user_root()};
    QtAudioBackend audio;
    Game game{Platform{clock, rng, storage, log, vibrator}};
    QtMediaBackend media;
    ScreenHost host{game, media};
    QtFontProbe font_probe;
    GameWindow window{host};
    // The first screen shows no weather and fades in: its frames are drawn straight into the
    // window. The weather, whose textures take milliseconds to make, and the kept picture of
    // the canvas it is laid over come once that screen has stood still for a while (the
    // notice's fade-in is done) or has given way to another.
    std::unique_ptr<WeatherOverlay> weather;
    QTimer weather_wait;
    QPointer<Screen> first_screen;
    int calm_checks = 0;
    FrameLoop loop{host};
    AfterFirstPaint after_first_paint{window.viewport(), [this] {
                                          first_screen = host.shown_screen();
                                          weather_wait.start();
                                      }};

    Parts() {
        window.keep_canvas_picture(false);
        weather_wait.setInterval(WEATHER_WAIT_MS);
        weather_wait.setTimerType(Qt::CoarseTimer);
        QObject::connect(&weather_wait, &QTimer::timeout, [this] {
            const bool first_still_shown = first_screen && host.shown_screen() == first_screen;
            calm_checks = host.frame_demand().is_every_frame() ? 0 : calm_checks + 1;
            if (first_still_shown && calm_checks < CALM_CHECKS) return;
            weather_wait.stop();
            window.keep_canvas_picture(true);
            weather = std::make_unique<WeatherOverlay>(host, game);
            loop.wake();
        });
    }
    static constexpr int WEATHER_WAIT_MS = 100;
    static constexpr int CALM_CHECKS = 2;
};

void GameApp::prepare_platform() {
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    QtFontProbe::start_reading_system_config();
}

GameApp::GameApp() {
    std::error_code ec;
    std::filesystem::create_directories(FileStorage::default_user_root(), ec);
    _parts = std::make_unique<Parts>();
    _parts->font_probe.fill_font_database_in_background();
    // The content tables and the story files are read while the window and the fonts are set up.
    _parts->game.data_manager().read_ahead();
    _parts->game.story_manager().read_ahead();
    _parts->game.use_audio(_parts->audio);
    GameManager* gm = &_parts->game.game_manager();
    _click_filter =
        std::make_unique<ClickSoundFilter>(_parts->host, [gm] { gm->ambience().play_click_sound(); });
    qApp->installEventFilter(_click_filter.get());
    register_all_screens(_parts->host);
    _parts->game.font_manager().set_probe(&_parts->font_probe);
    _parts->game.game_manager().set_scene_host(&_parts->host);
    // A background save that ends is reported in a frame of its own.
    FrameLoop* loop = &_parts->loop;
    _parts->game.save_manager().set_on_background_write_done([loop] { loop->wake(); });
}

GameApp::~GameApp() {
    qApp->removeEventFilter(_click_filter.get());
    // The loop may not be woken from the writer thread once it is gone.
    _parts->game.save_manager().finish_pending_saves();
    _parts->game.save_manager().set_on_background_write_done({});
}

void GameApp::start() {
    Parts& p = *_parts;
    p.window.show();
    p.game.start();
    p.host.apply_pending_switch();
    p.loop.start();
}

int GameApp::run() {
    start();
    const int code = QApplication::exec();
    // Quitting waits for the auto-save on its way, and reports it.
    _parts->game.save_manager().finish_pending_saves();
    return code;
}

Game& GameApp::game() { return _parts->game; }
ScreenHost& GameApp::host() { return _parts->host; }
GameWindow& GameApp::window() { return _parts->window; }
FrameLoop& GameApp::loop() { return _parts->loop; }

} // namespace sy::ui
