/*
 * Starts the game: prepares the platform, creates the Qt application, locks the save folder and
 * hands over to GameApp::run, whose result is the exit status. A failed lock ends the start with
 * status 1 before any game object exists. The lock is declared before the game and so outlives it.
 */
#include <QApplication>
#include <QMessageBox>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/tap_script.h"
#include "platform/folder_lock.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "ui/game_app.h"

int main(int argc, char** argv) {
    sy::ui::GameApp::prepare_platform();
    QApplication app(argc, argv);
    QApplication::setApplicationName("shuangyu");

    const std::string user_root = sy::FileStorage::default_user_root();
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, so start-up goes on to the
    // lock, which has its own error message.
    std::filesystem::create_directories(user_root, ec);
    // Two games writing one data folder would tear each other's saves.
    sy::FolderLock data_lock;
    if (!data_lock.acquire(user_root)) {
        sy::StderrLog log;
        const bool busy = data_lock.error() == EWOULDBLOCK;
        log.error(busy ? "另一个霜雨江湖正在使用存档目录，本次启动退出: " + user_root
                       : sy::strf("无法锁定存档目录 %s: %s", user_root.c_str(),
                                  std::generic_category().message(data_lock.error()).c_str()));
        // A message box needs a live QApplication, which is why that is created before the lock is
        // tried.
        QMessageBox::warning(nullptr, "霜雨江湖",
                             busy ? "霜雨江湖已经在运行。\n请回到已打开的游戏窗口。"
                                  : "无法使用存档目录，游戏无法启动。");
        return 1;
    }
    sy::ui::GameApp game;
    // The tests' way to play the built game on a platform without input; players never set it.
    std::unique_ptr<sy::TapScript> script;
    // An unset or empty variable leaves script null. Declared after game, the script is destroyed
    // first, while its reference to the game still holds.
    if (const char* taps = std::getenv(sy::TapScript::VARIABLE); taps && *taps)
        script = std::make_unique<sy::TapScript>(game, QString::fromUtf8(taps));
    return game.run();
}
