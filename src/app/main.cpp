#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <filesystem>

#include "game/game.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("shuangyu");

    sy::SystemClock clock;
    sy::SeededRandom rng(static_cast<std::uint64_t>(clock.unix_now() * 1000.0));
    sy::StderrLog log;
    sy::DesktopVibrator vibrator(log);
    sy::FileStorage storage(SHUANGYU_CONTENT_DIR, sy::FileStorage::default_user_root());
    std::filesystem::create_directories(storage.user_root());
    sy::Game game(sy::Platform{clock, rng, storage, log, vibrator});

    QWidget window;
    window.setWindowTitle(QString::fromUtf8("霜雨江湖"));
    window.resize(540, 960);
    window.setStyleSheet("background: black;");
    window.show();

    game.start();
    QTimer frame;
    QObject::connect(&frame, &QTimer::timeout, [&] {
        game.game_manager().process(1.0 / 60.0);
        if (game.game_manager().quit_requested()) app.quit();
    });
    frame.start(16);
    return app.exec();
}
