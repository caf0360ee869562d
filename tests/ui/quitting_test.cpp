// Leaving the game: a quit the rules ask for ends the application's event loop with status
// 0, also from the hub on, where the window refuses every close request.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>

#include "data_folder_at.h"
#include "game/ambience/settings_menu.h"
#include "game/game.h"
#include "support/test_game.h"
#include "ui/game_app.h"
#include "ui/game_window.h"
#include "ui/kit/screen_host.h"

namespace sy {
namespace {

constexpr int HUNG = 7;

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Runs the whole game's event loop, as main() does, with `then` asked for once it runs;
// the loop's exit status, or HUNG when it had not ended after a few seconds.
int run_game_then(ui::GameApp& app, const std::function<void()>& then) {
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(HUNG); });
    guard.start(6000);
    QTimer::singleShot(0, [&app, then] {
        GameManager& gm = app.game().game_manager();
        gm.new_game();
        gm.get_player_data().set("save_slot", 1);
        gm.get_player_data().set("nickname", "沈青");
        gm.set_game_state("main_game");
        // As on the hub: the window's close requests no longer end the program.
        app.host().set_quit_on_close_request(false);
        // The auto-save is due in the very next frame.
        gm.process(9.99);
        then();
    });
    return app.run();
}

// The settings menu's 退出游戏 saves and ends the program, also when the save fails;
// GameManager::quit_game ends it at once, without a save of its own, even with the auto-save
// due.
TEST(Quitting, AQuitTheRulesAskForEndsTheEventLoop) {
    struct Case {
        const char* name;
        std::function<void(Game&)> quit;
        bool saves_folder_blocked;
        bool slot_written;
    } cases[] = {
        {"save and quit",
         [](Game& g) { EXPECT_TRUE(save_and_quit(g.game_manager(), g.save_manager(), g.log())); }, false,
         true},
        {"save and quit, the save failing",
         [](Game& g) { EXPECT_FALSE(save_and_quit(g.game_manager(), g.save_manager(), g.log())); }, true,
         false},
        {"quit_game", [](Game& g) { g.game_manager().quit_game(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data("sy-quit");
        test::DataFolderAt at(data.path());
        // A file where the saves folder should be: no slot can be written.
        if (c.saves_folder_blocked) data.write("shuangyu/saves", "");
        const double before = static_cast<double>(std::time(nullptr));
        {
            ui::GameApp app;
            EXPECT_EQ(run_game_then(app, [&app, &c] { c.quit(app.game()); }), 0);
        }
        const auto slot = data.path() / "shuangyu" / "saves" / "save_slot_1.dat";
        EXPECT_EQ(std::filesystem::is_regular_file(slot), c.slot_written);
        if (c.slot_written) {
            // The slot loads, stamped with the moment of quitting.
            test::TestGame tg;
            tg.write_user(SaveManager::slot_file(1), read_text(slot));
            tg.game().save_manager().load_game(1);
            EXPECT_EQ(get_text(tg.player(), "nickname"), "沈青");
            EXPECT_GE(get_real(tg.player(), "last_exit_time"), before);
        }
    }
}

// A close request from the hub on is still refused: the window stays and the game runs on.
TEST(Quitting, ACloseRequestFromTheHubOnIsRefused) {
    test::TempDir data("sy-quit");
    test::DataFolderAt at(data.path());
    ui::GameApp app;
    bool was_visible_after = false;
    const int code = run_game_then(app, [&app, &was_visible_after] {
        EXPECT_FALSE(app.window().close());
        QTimer::singleShot(200, [&app, &was_visible_after] {
            was_visible_after = app.window().isVisible();
            app.game().game_manager().quit_game();
        });
    });
    EXPECT_TRUE(was_visible_after);
    EXPECT_EQ(code, 0);
}

} // namespace
} // namespace sy
