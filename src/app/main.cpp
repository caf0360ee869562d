#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>

#include "game/game.h"
#include "platform/platform.h"
#include "ui/audio/qt_media_backend.h"
#include "ui/game_window.h"
#include "ui/kit/qt_font_probe.h"
#include "ui/kit/screen_host.h"
#include "ui/screens/all_screens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("shuangyu");

    sy::SystemClock clock;
    sy::SeededRandom rng(static_cast<std::uint64_t>(clock.unix_now() * 1000.0));
    sy::StderrLog log;
    sy::DesktopVibrator vibrator(log);
    sy::FileStorage storage(SHUANGYU_CONTENT_DIR, sy::FileStorage::default_user_root());
    std::error_code ec;
    std::filesystem::create_directories(storage.user_root(), ec);
    sy::Game game(sy::Platform{clock, rng, storage, log, vibrator});

    sy::ui::QtMediaBackend media;
    sy::ui::ScreenHost host(game, media);
    sy::ui::register_all_screens(host);
    sy::ui::QtFontProbe font_probe;
    game.font_manager().set_probe(&font_probe);
    game.game_manager().set_scene_host(&host);

    sy::ui::GameWindow window(host);
    window.show();

    game.start();
    host.apply_pending_switch();

    // The frame clock: 60 frames a second, each told the time since the last one.
    QElapsedTimer since_last;
    since_last.start();
    QTimer frame;
    frame.setTimerType(Qt::PreciseTimer);
    QObject::connect(&frame, &QTimer::timeout, [&] {
        const double dt = since_last.nsecsElapsed() / 1e9;
        since_last.restart();
        host.frame(dt);
        if (host.should_quit()) app.quit();
    });
    frame.start(1000 / 60);
    return app.exec();
}
