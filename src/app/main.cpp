#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "game/game.h"
#include "platform/folder_lock.h"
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
    // Two games writing one data folder would tear each other's saves.
    sy::FolderLock data_lock;
    if (!data_lock.acquire(storage.user_root())) {
        const bool busy = data_lock.error() == EWOULDBLOCK;
        log.error(busy ? "另一个霜雨江湖正在使用存档目录，本次启动退出: " + storage.user_root()
                       : sy::strf("无法锁定存档目录 %s: %s", storage.user_root().c_str(),
                                  std::generic_category().message(data_lock.error()).c_str()));
        QMessageBox::warning(nullptr, "霜雨江湖",
                             busy ? "霜雨江湖已经在运行。\n请回到已打开的游戏窗口。"
                                  : "无法使用存档目录，游戏无法启动。");
        return 1;
    }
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
