// The built game, started as a player starts it (on the offscreen platform, played through
// its test tap script): leaving from the settings menu ends the program.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/save_manager.h"
#include "game/game.h"
#include "support/test_game.h"

namespace sy {
namespace {

std::string read_text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// From the boot screens through save selection to the hub (whose first visit unlocks a
// title, confirmed), then 设置 → 退出游戏 at the foot of the menu's list: the program ends by
// itself with status 0, and the slot it wrote loads, stamped with the moment of leaving.
TEST(BuiltGame, SettingsExitEndsTheProgramWithTheSlotSaved) {
    test::TempDir data("sy-built");
    const std::filesystem::path saves = data.path() / "shuangyu" / "saves";
    {
        // A hero in slot 1, saved as the game saves one.
        test::TestGame tg;
        tg.gm().new_game();
        tg.player().set("save_slot", 1);
        tg.player().set("nickname", "沈青");
        ASSERT_TRUE(tg.game().save_manager().save_game(1, tg.player()));
        std::filesystem::create_directories(saves);
        std::filesystem::copy_file(tg.user_root() / SaveManager::slot_file(1), saves / "save_slot_1.dat");
    }
    const double before = static_cast<double>(std::time(nullptr));

    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", QString::fromStdString(data.path().string()));
    env.insert("SHUANGYU_TAP_SCRIPT",
               QString::fromUtf8("点击开始游戏|存档 1 - 沈青 (Lv.1)|确认|设置|退出游戏"));
    game.setProcessEnvironment(env);
    game.setProcessChannelMode(QProcess::MergedChannels);
    game.start(QString::fromUtf8(SHUANGYU_GAME_EXE), {});
    ASSERT_TRUE(game.waitForStarted(10000));
    const bool ended = game.waitForFinished(45000);
    const QString output = QString::fromUtf8(game.readAll());
    if (!ended) {
        game.kill();
        game.waitForFinished(5000);
    }
    ASSERT_TRUE(ended) << "the game kept running after 退出游戏:\n" << output.toStdString();
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8("存档成功，退出游戏"))) << output.toStdString();

    test::TestGame check;
    check.write_user(SaveManager::slot_file(1), read_text(saves / "save_slot_1.dat"));
    check.game().save_manager().load_game(1);
    EXPECT_EQ(get_text(check.player(), "nickname"), "沈青");
    EXPECT_GE(get_real(check.player(), "last_exit_time"), before);
}

} // namespace
} // namespace sy
