// The cave, the abyss floors and the bounty board played with taps: a floor climbed from
// the cave and its reward claimed, the page bar, the countdown, and a bounty accepted,
// won and claimed. The fight itself belongs to the battle screen; here its end is played
// as the battle reports it (the service call and the fade back).
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "game/core/scene_paths.h"
#include "ui/screens/challenges/abyss.h"
#include "ui/screens/challenges/bounty.h"
#include "ui/screens/challenges/luoxia_cave.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::AbyssScreen;
using ui::BountyScreen;
using ui::LuoxiaCaveScreen;

QString u(const char* s) { return QString::fromUtf8(s); }
QString u(const std::string& s) { return QString::fromStdString(s); }

struct Challenges : ::testing::Test {
    UiHarness h;
    std::vector<std::string> scenes;
    Connection watch;

    void open(const char* screen, const std::function<void()>& extra = {}) {
        h.open(screen, [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("nickname", "沈青");
            h.player().set("profession", "锦衣卫");
            h.game().reload_slot_services();
            if (extra) extra();
        });
        watch =
            connect_scoped(h.gm().scene_changed, [this](const std::string& path) { scenes.push_back(path); });
    }
    bool tap(const char* text) { return h.tap_button(u(text)); }
    bool has(const char* text) { return h.has_text(u(text)); }
    bool has(const std::string& text) { return h.has_text(u(text)); }
    QAbstractButton* button(const char* text) { return h.button(u(text)); }
    // Runs a fade through to its end.
    void settle() { h.frames(60); }
    // The battle was asked for (it is shown when the battle screen is there).
    bool battle_requested() const {
        return std::find(scenes.begin(), scenes.end(), scene_path_for("battle")) != scenes.end();
    }
    // The battle's way back to a screen after a fight.
    void battle_returns_to(const char* screen) {
        h.gm().change_scene_to_with_fade(screen);
        settle();
        ASSERT_EQ(h.screen_name(), screen);
    }
};

// ---- the cave and the floors ---------------------------------------------------------

TEST_F(Challenges, FloorOneFromTheCaveToVictoryAndItsReward) {
    open("exploration", [&] { h.player().set("current_zone", "落霞洞"); });
    ASSERT_TRUE(tap("进入落霞洞"));
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "luoxia_cave");
    EXPECT_TRUE(has("落霞洞"));
    EXPECT_FALSE(has("层级战斗里，主武器，副武器，服饰，护盾耐久消耗降低80%"));
    h.snapshot("luoxia_cave_main");
    ASSERT_TRUE(tap("洞穴探索"));
    EXPECT_TRUE(has("层级战斗里，主武器，副武器，服饰，护盾耐久消耗降低80%"));
    h.snapshot("luoxia_cave_exploration");
    ASSERT_TRUE(tap("层级选择"));
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "abyss");
    auto* abyss = h.screen_as<AbyssScreen>();
    ASSERT_NE(abyss, nullptr);
    EXPECT_EQ(abyss->page_mode(), AbyssPageMode::Selection);
    EXPECT_TRUE(h.log().contains("层级页面播放BGM"));
    EXPECT_TRUE(has("当前层级：1层"));
    EXPECT_TRUE(has("第2层 [未解锁]"));
    h.snapshot("abyss_level_page");

    // Only the floor next in line opens the confirmation.
    ASSERT_TRUE(tap("第2层 [未解锁]"));
    EXPECT_FALSE(abyss->confirm_shown());
    ASSERT_TRUE(tap("第1层"));
    ASSERT_TRUE(abyss->confirm_shown());
    EXPECT_TRUE(has("是否挑战第 1 层？"));
    EXPECT_TRUE(has("奖励: 10银两"));
    h.snapshot("abyss_confirm");
    ASSERT_TRUE(tap("开始挑战"));
    PlayerRecord& p = h.player();
    EXPECT_EQ(p["abyss_progress"]["challenged_today"]["1"], true);
    EXPECT_EQ(p["battle_source"], "floor");
    EXPECT_EQ(p["battle_floor"], 1);
    for (const char* k :
         {"floor_battle_hp", "floor_battle_max_hp", "floor_battle_shield", "floor_battle_max_shield"})
        EXPECT_DOUBLE_EQ(get_real(p, k), -1.0) << k;
    EXPECT_TRUE(h.log().contains("层级页面停止BGM"));
    EXPECT_TRUE(h.gm().fade_blocks_input());
    settle();
    EXPECT_TRUE(battle_requested());

    // The battle reports the win and, on "退出", comes back with full health.
    h.game().abyss_system().complete_floor(1);
    battle_returns_to("abyss");
    abyss = h.screen_as<AbyssScreen>();
    EXPECT_EQ(abyss->page_mode(), AbyssPageMode::Selection);
    EXPECT_TRUE(has("当前层级：2层"));
    EXPECT_TRUE(has("第1层 [已通关]"));
    EXPECT_TRUE(has("第2层"));

    // Back through the cave to the rewards page.
    ASSERT_TRUE(tap("返回"));
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "luoxia_cave");
    EXPECT_EQ(h.screen_as<LuoxiaCaveScreen>()->page(), LuoxiaCaveScreen::Page::Main);
    ASSERT_TRUE(tap("洞穴探索"));
    ASSERT_TRUE(tap("层级奖励"));
    h.frames(1);
    ASSERT_EQ(h.screen_name(), "abyss");
    EXPECT_EQ(h.screen_as<AbyssScreen>()->page_mode(), AbyssPageMode::Rewards);
    EXPECT_FALSE(p.contains("abyss_page_mode"));
    EXPECT_TRUE(has("银两: 100  |  斗气: 0  |  名望: 0"));
    EXPECT_TRUE(has("第5层奖励"));
    EXPECT_TRUE(has("银两:50 名望:10 斗气:15"));
    h.snapshot("abyss_rewards_page");
    ASSERT_TRUE(tap("领取"));
    EXPECT_EQ(get_int(p, "silver"), 110);
    EXPECT_TRUE(has("银两: 110  |  斗气: 0  |  名望: 0"));
    EXPECT_TRUE(has("已领取"));
    EXPECT_EQ(button("领取"), nullptr);
    h.snapshot("abyss_rewards_claimed");

    // The request was used up: the next visit opens the level page.
    ASSERT_TRUE(tap("返回"));
    h.frames(1);
    ASSERT_TRUE(tap("洞穴探索"));
    ASSERT_TRUE(tap("层级选择"));
    h.frames(1);
    EXPECT_EQ(h.screen_as<AbyssScreen>()->page_mode(), AbyssPageMode::Selection);
}

TEST_F(Challenges, PageBarPagesAreKeptApartAndAcrossVisits) {
    open("abyss", [&] {
        json completed = json::array();
        for (int n = 1; n <= 12; ++n)
            completed.push_back(n);
        h.player().edit("abyss_progress", [&](json& member) { member["completed_floors"] = completed; });
    });
    auto* abyss = h.screen_as<AbyssScreen>();
    ASSERT_NE(abyss, nullptr);
    EXPECT_TRUE(has("当前层级：13层"));
    ASSERT_TRUE(tap("+"));
    EXPECT_EQ(abyss->shown_page(), 2);
    EXPECT_TRUE(has("第12层 [已通关]"));
    EXPECT_TRUE(has("第13层"));
    EXPECT_TRUE(has("第14层 [未解锁]"));
    h.snapshot("abyss_level_page_2");
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(tap("+5"));
    EXPECT_EQ(abyss->shown_page(), 20);
    EXPECT_TRUE(has("第200层 [未解锁]"));
    EXPECT_EQ(get_int(h.player(), "abyss_level_page"), 20);

    // The rewards page keeps its own number; both come back on the next visit.
    h.player().set("abyss_page_mode", "rewards");
    h.gm().change_scene_to("abyss");
    h.frames(1);
    abyss = h.screen_as<AbyssScreen>();
    EXPECT_EQ(abyss->shown_page(), 1);
    ASSERT_TRUE(tap("+5"));
    ASSERT_TRUE(tap("-"));
    EXPECT_EQ(abyss->shown_page(), 5);
    EXPECT_TRUE(has("第50层奖励"));
    h.gm().change_scene_to("abyss");
    h.frames(1);
    EXPECT_EQ(h.screen_as<AbyssScreen>()->shown_page(), 20);
    EXPECT_EQ(get_int(h.player(), "abyss_rewards_page"), 5);
}

// The countdown moves once a second, and stands still while the confirmation is up.
TEST_F(Challenges, CountdownTicksUnlessTheConfirmationIsOpen) {
    open("abyss");
    const auto countdown = [&] {
        for (const QString& t : h.texts())
            if (t.startsWith(u("刷新时间："))) return t;
        return QString();
    };
    const QString first = countdown();
    ASSERT_FALSE(first.isEmpty());
    h.frames(62);
    const QString second = countdown();
    EXPECT_NE(second, first);
    ASSERT_TRUE(tap("第1层"));
    h.frames(130);
    ASSERT_TRUE(tap("取消"));
    EXPECT_NE(countdown(), second); // redrawn on closing, with the time now
    EXPECT_FALSE(h.screen_as<AbyssScreen>()->confirm_shown());
    EXPECT_FALSE(h.player()["abyss_progress"]["challenged_today"].contains("1"));
}

TEST_F(Challenges, EscapeClosesTheConfirmationThenLeavesForTheCave) {
    open("abyss", [&] {
        h.player().edit("settings_data", [&](json& member) { member["floor_battle_bgm_enabled"] = false; });
    });
    EXPECT_FALSE(h.log().contains("层级页面播放BGM"));
    ASSERT_TRUE(tap("第1层"));
    h.host().back_request();
    EXPECT_FALSE(h.screen_as<AbyssScreen>()->confirm_shown());
    h.host().back_request();
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "luoxia_cave");
    h.host().back_request();
    h.frames(1);
    EXPECT_EQ(h.screen_name(), "main_game");
}

// Two quick taps start one challenge, and the back button waits for the fade.
TEST_F(Challenges, DoubleTapAndBackDuringTheFadeStartOneFight) {
    open("abyss");
    ASSERT_TRUE(tap("第1层"));
    QAbstractButton* start = button("开始挑战");
    ASSERT_NE(start, nullptr);
    h.double_tap(start);
    h.host().back_request();
    settle();
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), scene_path_for("battle")), 1);
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), scene_path_for("luoxia_cave")), 0);
    EXPECT_FALSE(h.gm().fade_blocks_input());
}

// ---- the bounty board ----------------------------------------------------------------

TEST_F(Challenges, ABountyAcceptedWonAndClaimed) {
    open("exploration", [&] { h.player().set("current_zone", "霜雨城"); });
    ASSERT_TRUE(tap("江湖悬赏"));
    settle();
    ASSERT_EQ(h.screen_name(), "bounty");
    auto* board = h.screen_as<BountyScreen>();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(has("【江湖悬赏】"));
    EXPECT_TRUE(has("名望: 0  |  银两: 100"));
    EXPECT_TRUE(has("奖励: 200银两、100经验、10名望"));
    EXPECT_TRUE(has("奖励: 400银两、200经验、20名望"));
    EXPECT_TRUE(has("奖励概率: 50%"));
    EXPECT_EQ(h.texts().count(u("状态: 可接取")), 2);
    h.snapshot("bounty_fresh_day");

    // 取消 leaves the board as it was.
    ASSERT_TRUE(tap("可接取"));
    ASSERT_TRUE(board->confirm_shown());
    EXPECT_EQ(board->pending_type(), "black_market");
    EXPECT_TRUE(has("是否接取此悬赏？"));
    EXPECT_TRUE(has("每日只可接取一种悬赏！"));
    h.snapshot("bounty_confirm");
    ASSERT_TRUE(tap("取消"));
    EXPECT_FALSE(board->confirm_shown());
    EXPECT_TRUE(get_object(h.game().bounty_system().player_faction_data, "bounty_status").empty());

    ASSERT_TRUE(tap("可接取"));
    ASSERT_TRUE(tap("确认"));
    const json entry = h.game().bounty_system().player_faction_data["bounty_status"]["black_market"];
    EXPECT_EQ(entry["status"], "accepted");
    PlayerRecord& p = h.player();
    EXPECT_EQ(p["battle_source"], "bounty");
    EXPECT_EQ(p["battle_monster_name"], entry["monster_name"]);
    EXPECT_EQ(p["battle_monster_level"], entry["monster_level"]);
    EXPECT_EQ(p["bounty_type"], "black_market");
    for (const char* k :
         {"bounty_battle_hp", "bounty_battle_max_hp", "bounty_battle_shield", "bounty_battle_max_shield"})
        EXPECT_DOUBLE_EQ(get_real(p, k), -1.0) << k;
    settle();
    EXPECT_TRUE(battle_requested());

    // The battle reports the win and fades back to the board.
    h.game().bounty_system().set_bounty_defeated("black_market");
    battle_returns_to("bounty");
    board = h.screen_as<BountyScreen>();
    EXPECT_TRUE(has("状态: 领取"));
    EXPECT_TRUE(has("状态: 达上限"));
    EXPECT_TRUE(has("目标: " + get_text(entry, "monster_name") + " Lv." +
                    std::to_string(get_int(entry, "monster_level"))));
    QAbstractButton* limit = button("达上限");
    ASSERT_NE(limit, nullptr);
    EXPECT_FALSE(limit->isEnabled());
    h.snapshot("bounty_won");

    // The popup shows the reward; it reaches the record on 确定.
    ASSERT_TRUE(tap("领取"));
    ASSERT_TRUE(board->claim_shown());
    EXPECT_TRUE(has("银两: 200 | 经验: 100 | 名望: 10"));
    EXPECT_EQ(get_int(p, "silver"), 100);
    h.snapshot("bounty_claim");
    ASSERT_TRUE(tap("确定"));
    EXPECT_FALSE(board->claim_shown());
    EXPECT_EQ(get_int(p, "silver"), 300);
    EXPECT_EQ(get_int(p, "fame"), 10);
    EXPECT_TRUE(has("状态: 已领取"));
    EXPECT_TRUE(has("名望: 10  |  银两: 300"));
    h.snapshot("bounty_claimed");

    ASSERT_TRUE(tap("返回"));
    settle();
    EXPECT_EQ(h.screen_name(), "exploration");
}

// A fled fight leaves the bounty in progress and the other box open; a lost one shows red.
TEST_F(Challenges, FledAndLostBounties) {
    open("bounty");
    ASSERT_TRUE(tap("可接取"));
    ASSERT_TRUE(tap("确认"));
    settle();
    battle_returns_to("bounty"); // fled: nothing reported
    EXPECT_TRUE(has("状态: 进行中"));
    EXPECT_TRUE(has("状态: 可接取"));
    h.snapshot("bounty_in_progress");
    h.player().set("battle_source", "exploration");
    ASSERT_TRUE(tap("前往挑战"));
    EXPECT_EQ(h.player()["battle_source"], "bounty");
    settle();
    EXPECT_TRUE(battle_requested());
    h.game().bounty_system().set_bounty_failed("black_market");
    battle_returns_to("bounty");
    EXPECT_TRUE(has("状态: 战败"));
    EXPECT_TRUE(has("状态: 达上限"));
    QAbstractButton* lost = button("战败");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->isEnabled());
    h.snapshot("bounty_lost");

    // A win whose roll paid nothing.
    json& s = h.game().bounty_system().player_faction_data;
    s["bounty_status"]["official"] = {
        {"status", "defeated"}, {"monster_name", "鸟嘴医生"}, {"monster_level", 40}, {"no_reward", true}};
    h.frames(62);
    EXPECT_TRUE(has("状态: 未触发"));
    EXPECT_TRUE(has("目标: 鸟嘴医生 Lv.40"));
    h.snapshot("bounty_no_reward");
}

} // namespace
} // namespace sy::test
