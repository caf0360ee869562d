// The settings menu's table and its save-and-quit.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ambience/settings_menu.h"
#include "game/core/save_text.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

TEST(SettingsMenu, EntriesInTheirOrderWithTheirActions) {
    std::vector<std::string> labels;
    for (const SettingsOption& o : SETTINGS_OPTIONS)
        labels.push_back(o.label);
    // One comparison of the whole list fixes the number of entries, their wording and their order;
    // adding or moving an option means changing it here.
    EXPECT_EQ(labels, (std::vector<std::string>{"教程", "删除存档", "主页面BGM", "层级战斗BGM", "音乐鉴赏",
                                                "天气音乐/白噪声", "点击音效管理", "振刀设置", "背景图设置",
                                                "隐私政策和用户协议", "联系开发者", "开发信息", "退出游戏"}));
    for (const char* music : {"主页面BGM", "层级战斗BGM", "音乐鉴赏"})
        EXPECT_EQ(settings_option(music)->action, SettingsAction::ShowUnavailable) << music;
    EXPECT_EQ(settings_option("退出游戏")->action, SettingsAction::SaveAndQuit);
    EXPECT_STREQ(settings_option("删除存档")->screen, "delete_save");
    EXPECT_EQ(settings_option("设置"), nullptr);
}

TEST(SaveAndQuit, StampsTheExitMailsPendingRewardsAndEnds) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 2);
    g.gm().new_game();
    // The timestamp belongs to the pending record alone: the mail checked below carries silver and
    // experience without it.
    g.player().set("pending_idle_rewards", {{"silver", 90}, {"experience", 12}, {"timestamp", 1.0}});
    g.clock().advance(3600.25);
    EXPECT_TRUE(save_and_quit(g.gm(), g.game().save_manager(), g.log()));
    EXPECT_TRUE(g.gm().quit_requested());
    EXPECT_TRUE(g.log().contains("存档成功，退出游戏"));

    // The slot file is read back from disk instead of the record in memory, so the test also
    // proves that the stamp and the mail were set before the save was written.
    const json slot = *parse_save_text(g.read_user("saves/save_slot_2.dat"));
    const json& rec = slot["player_data"];
    EXPECT_DOUBLE_EQ(rec["last_exit_time"].get<double>(), g.clock().unix_now());
    const json& last_mail = rec["mailbox"].back();
    EXPECT_EQ(last_mail["title"], "离线奖励");
    EXPECT_EQ(last_mail["rewards"], (json{{"silver", 90}, {"experience", 12}}));
    // The pending entry is emptied rather than removed, so the reward is not held both in the
    // mailbox and as still pending.
    EXPECT_EQ(rec["pending_idle_rewards"], json::object());
}

// The game ends also when the slot cannot be written; the log says so.
TEST(SaveAndQuit, EndsEvenWhenTheSaveFails) {
    const struct {
        const char* what;
        json slot;
    } cases[] = {{"no such slot", 9}, {"a slot that is no number", "一"}, {"a folder in the way", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        g.start();
        g.player().set("save_slot", 1);
        g.gm().new_game();
        // The bad slot is set after new_game has run with slot 1, so the failure comes from the
        // save at quitting and not from starting the hero.
        g.player().set("save_slot", c.slot);
        // A folder bearing the slot file's own name, with another folder inside it, cannot be
        // opened as a file or replaced like an empty one.
        if (c.slot == 1)
            std::filesystem::create_directories(g.user_root() / "saves" / "save_slot_1.dat" / "x");
        EXPECT_FALSE(save_and_quit(g.gm(), g.game().save_manager(), g.log()));
        EXPECT_TRUE(g.gm().quit_requested());
        EXPECT_TRUE(g.log().contains(LogLevel::Error, "存档失败，但仍退出游戏"));
    }
}

// A record without a slot is the slot-1 hero.
TEST(SaveAndQuit, ARecordWithoutASlotSavesSlotOne) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 1);
    g.gm().new_game();
    // Erased after new_game, so a complete hero is saved and just the slot number is absent.
    g.player().erase("save_slot");
    EXPECT_TRUE(save_and_quit(g.gm(), g.game().save_manager(), g.log()));
    EXPECT_TRUE(g.storage().exists("saves/save_slot_1.dat"));
}

} // namespace
} // namespace sy
