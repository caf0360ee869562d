// The training hall and its mini-games played through the screens: the damage-test hand-off,
// meditation, each game won and lost, the reward popup and a stroll game paid back.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "game/battle/battle_handoff.h"
#include "game/game.h"
#include "ui/screens/mini_games.h"
#include "ui/screens/still_water_mind.h"
#include "ui/screens/stroll.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::MiniGamesScreen;
using ui::StillWaterMindScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// Shared by the hall and mini-game tests. Each opens a screen by name on a new game, and
// StrollGame and GuessNumber build on the same helpers.
struct TrainingHall : ::testing::Test {
    UiHarness h;
    // setup gets the record after the new game and the save slot are in place, so a test can plant
    // a requested game or a balance for the opening screen to find.
    void open(const char* screen, const std::function<void(PlayerRecord&)>& setup = {}) {
        h.open(screen, [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            if (setup) setup(h.player());
        });
        ASSERT_NE(h.screen(), nullptr) << screen;
    }
    bool tap(const char* t) { return h.tap_button(qs(t)); }
    bool shows(const char* t) { return h.has_text(qs(t)); }
    StillWaterMindScreen* hall() { return h.screen_as<StillWaterMindScreen>(); }
    MiniGamesScreen* games() { return h.screen_as<MiniGamesScreen>(); }
    // A tap may just request another screen. The first frames let the request arise, the pending
    // switch is then carried out, and the last frames run the new screen before it is examined.
    void settle() {
        h.frames(2);
        h.host().apply_pending_switch();
        h.frames(2);
    }
    // Enters a number through the on-screen keypad, one button per digit, so leading zeros are
    // typed as well.
    void type(const std::string& digits) {
        for (char c : digits)
            ASSERT_TRUE(h.tap_button(QString(QChar(c))));
    }
};

// ---- still-water mind ----------------------------------------------------------------------

TEST_F(TrainingHall, TheSwitchAndThePagesOfTheHall) {
    open("still_water_mind");
    EXPECT_EQ(hall()->current_page(), "main");
    EXPECT_TRUE(shows("【止水心境】"));
    EXPECT_TRUE(shows("关闭"));
    h.snapshot("still_water_main");
    // The caption names the present state, not the action: tapping 关闭 turns the switch on and the
    // caption becomes 开启.
    ASSERT_TRUE(tap("关闭"));
    EXPECT_TRUE(get_bool(h.player(), "monster_no_attack"));
    EXPECT_TRUE(shows("开启"));
    EXPECT_TRUE(h.log().contains("伤害测试怪物不攻击: true"));

    ASSERT_TRUE(tap("体术练习"));
    EXPECT_TRUE(shows("【体术练习】"));
    h.snapshot("still_water_body_training");
    ASSERT_TRUE(tap("实战演练"));
    // The change of screen is still pending after the tap; without this the old screen would be
    // examined.
    settle();
    EXPECT_EQ(h.screen_name(), "mini_games");
    EXPECT_TRUE(shows("【实战演练】")) << "the mini-games main page, no game requested";
}

TEST_F(TrainingHall, ADamageTestIsHandedToTheBattleAndComesBackToTheMainPage) {
    open("still_water_mind");
    ASSERT_TRUE(tap("伤害测试"));
    EXPECT_FALSE(shows("开始战斗")) << "nothing selected yet";
    h.snapshot("still_water_damage_test");
    ASSERT_TRUE(tap("选择怪物"));
    EXPECT_TRUE(shows("【选择怪物】"));
    // Open the first group and take its first monster.
    QAbstractButton* group = nullptr;
    // Groups start folded and their headers begin with ▶. No name is fixed here, so the test
    // survives changes to the monster table.
    for (QAbstractButton* b : h.buttons())
        if (b->text().startsWith(qs("▶ "))) {
            group = b;
            break;
        }
    ASSERT_NE(group, nullptr);
    h.tap(group);
    h.snapshot("still_water_picker");
    QAbstractButton* monster = nullptr;
    for (QAbstractButton* b : h.buttons())
        if (b->text().contains(qs("(等级"))) {
            monster = b;
            break;
        }
    ASSERT_NE(monster, nullptr);
    // The caption is the name, a space and the level in brackets. Cutting at the first " (" turns
    // a caption such as 野狼 (等级3) into 野狼, the form kept in the record and written to the log.
    const std::string name = monster->text().section(qs(" ("), 0, 0).toStdString();
    h.tap(monster);
    EXPECT_FALSE(hall()->picker_shown());
    EXPECT_EQ(hall()->selected_monster(), name);
    ASSERT_TRUE(tap("开始战斗"));
    EXPECT_TRUE(shows("【确认战斗】"));
    EXPECT_TRUE(shows("注意：此为伤害测试，不会获得任何奖励"));
    h.snapshot("still_water_confirm");
    ASSERT_TRUE(tap("确认进入"));
    // Confirming leaves two keys in the record for the battle: the mode and the monster's name.
    EXPECT_TRUE(get_bool(h.player(), "damage_test_mode"));
    EXPECT_EQ(get_text(h.player(), "test_monster_name"), name);
    EXPECT_TRUE(h.log().contains("开始伤害测试战斗: " + name));

    // The battle resets the keys and comes back here.
    h.player().set("monster_no_attack", true);
    // Does what the end of a battle does to the record, without playing one. The switch was set to
    // true just before, to show that the reset leaves it alone.
    reset_training_keys(h.player());
    h.gm().change_scene_to(source_screen("damage_test"));
    settle();
    ASSERT_NE(hall(), nullptr);
    // The return starts a fresh visit: main page, no monster selected. What must outlive it, such
    // as the switch, lives in the player record.
    EXPECT_EQ(hall()->current_page(), "main");
    EXPECT_EQ(hall()->selected_monster(), "");
    EXPECT_FALSE(get_bool(h.player(), "damage_test_mode"));
    EXPECT_TRUE(shows("开启")) << "the switch keeps its value";
}

TEST_F(TrainingHall, TheBackButtonLeavesForTheHubWhileThePickerIsOpen) {
    open("still_water_mind");
    ASSERT_TRUE(tap("伤害测试"));
    ASSERT_TRUE(tap("选择怪物"));
    // The picker must not swallow this tap; it leaves the hall altogether instead of just closing
    // the picker.
    ASSERT_TRUE(tap("返回主界面"));
    settle();
    EXPECT_EQ(h.screen_name(), "main_game");
}

TEST_F(TrainingHall, MeditationRunsOnTheClockAndPaysWholeHours) {
    open("still_water_mind", [](PlayerRecord& p) { p.set("fight_qi", 2); });
    ASSERT_TRUE(tap("体术练习"));
    ASSERT_TRUE(tap("静心修炼"));
    EXPECT_TRUE(shows("斗气: 2"));
    EXPECT_TRUE(shows("每挂机1小时可获得1斗气"));
    h.snapshot("still_water_meditation_idle");
    ASSERT_TRUE(tap("开始挂机"));
    // Three hours and 59 minutes are 14340 seconds. Only whole hours pay, so 3 fight qi are due
    // and the 59 minutes add nothing.
    h.tg().clock().advance(3 * 3600 + 59 * 60);
    h.frames(70);
    // The frames run after the clock was moved may carry the display one second further, so both
    // readings are accepted.
    EXPECT_TRUE(shows("挂机时间: 03:59:00") || shows("挂机时间: 03:59:01"));
    EXPECT_TRUE(shows("待领取斗气: 3"));
    h.snapshot("still_water_meditation_running");
    ASSERT_TRUE(tap("领取收益"));
    // 2 held at the start plus 3 claimed. The claim also ends the meditation, which is why it has
    // to be started again below.
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 5);
    EXPECT_FALSE(get_bool(h.player(), "is_afk_active"));
    EXPECT_TRUE(h.log().contains("领取挂机收益: 3 斗气"));

    ASSERT_TRUE(tap("开始挂机"));
    // Two hours would have been worth 2 more; ending instead of claiming must leave 5, not 7.
    h.tg().clock().advance(7200);
    h.frames(70);
    ASSERT_TRUE(tap("结束挂机"));
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 5) << "结束挂机 pays nothing";
}

// ---- mini-games ----------------------------------------------------------------------------

struct GuessNumber : TrainingHall, ::testing::WithParamInterface<bool> {};

// Runs once as a win and once as a loss. Both go through the same popup and the same way back;
// they differ in the texts and the pay.
TEST_P(GuessNumber, APracticeGameWonOrLostGoesBackToTheHall) {
    const bool win = GetParam();
    // The requested id is guess_number_game while the screen calls the running game guess_number:
    // the request is translated on opening.
    open("mini_games", [](PlayerRecord& p) { p.set("current_mini_game", "guess_number_game"); });
    ASSERT_NE(games(), nullptr);
    EXPECT_EQ(games()->current_game(), "guess_number");
    // Read from the running game, so the winning guess is known whatever number was drawn.
    const int target = games()->guess_game()->target();
    if (win) {
        type("05");
        h.snapshot("mini_guess_number");
        // Empties the field first, so the 05 typed for the picture does not become part of the
        // real guess.
        ASSERT_TRUE(tap("清除"));
        type(std::to_string(target));
        ASSERT_TRUE(tap("确定"));
    } else {
        // A guess that is sure to miss: 100, unless the target is 100 itself, and then 99. Ten
        // misses use up the tries.
        const std::string miss = target == 100 ? "99" : "100";
        for (int i = 0; i < 10; ++i) {
            type(miss);
            ASSERT_TRUE(tap("确定"));
        }
    }
    ASSERT_TRUE(games()->reward_popup_shown());
    EXPECT_TRUE(shows(win ? "游戏通关！" : "游戏结束"));
    EXPECT_TRUE(shows(win ? "获得: 10 斗气（待领取）" : "未达到通关要求，无收益"));
    if (win) h.snapshot("mini_reward_popup");
    // A lost game counts towards the day's games as well; the pending reward grows on a win alone.
    EXPECT_EQ(get_int(h.player(), "mini_games_played_today"), 1);
    EXPECT_EQ(get_int(h.player(), "combat_pending_rewards"), win ? 10 : 0);
    // The request is emptied once the game is settled, so a later visit does not start the same
    // game again.
    EXPECT_EQ(get_text(h.player(), "current_mini_game"), "");
    ASSERT_TRUE(tap("确定"));
    settle();
    EXPECT_EQ(h.screen_name(), "still_water_mind");
}
INSTANTIATE_TEST_SUITE_P(WonAndLost, GuessNumber, ::testing::Bool());

TEST_F(TrainingHall, BoxPushingIsWonOnScreen) {
    open("mini_games");
    h.snapshot("mini_games_main");
    ASSERT_TRUE(tap("推箱子"));
    ASSERT_EQ(games()->current_game(), "box_pushing");
    games()->load_box_level(3);
    h.snapshot("mini_box_pushing");
    // Loading a level replaces the one on the board. Level 3 was there for the picture; level 0 is
    // solved by the four moves below.
    games()->load_box_level(0);
    for (const char* arrow : {"→", "↑", "→", "↓"})
        ASSERT_TRUE(tap(arrow));
    ASSERT_TRUE(games()->reward_popup_shown());
    EXPECT_TRUE(shows("游戏通关！"));
    EXPECT_EQ(get_int(h.player(), "combat_pending_rewards"), 10);
}

TEST_F(TrainingHall, AMemoryGameWithNoRightAnswerIsLost) {
    open("mini_games", [](PlayerRecord& p) { p.set("current_mini_game", "memory_card"); });
    ASSERT_NE(games()->memory_game(), nullptr);
    EXPECT_TRUE(shows("第1轮：记住这些字母！"));
    h.snapshot("mini_memory_showing");
    for (int round = 0; round < 5; ++round) {
        // The letters are shown for a while before the question comes. Answering has to wait for
        // that phase, here for at most three seconds.
        ASSERT_TRUE(h.run_until([&] { return games()->memory_game()->asking(); }, 3.0));
        if (round == 0) h.snapshot("mini_memory_asking");
        const MemoryGame& g = *games()->memory_game();
        const char right = g.letters()[static_cast<std::size_t>(g.asked_card())];
        // Picks a letter that is certainly wrong: B when the right one is A, otherwise A.
        ASSERT_TRUE(h.tap_button(QString(QChar(right == 'A' ? 'B' : 'A'))));
        // After an answer either the next round shows its letters or, after the fifth, the popup
        // appears. Waiting for either keeps the loop in step with the game.
        ASSERT_TRUE(h.run_until(
            [&] { return games()->reward_popup_shown() || games()->memory_game()->showing(); }, 2.0));
    }
    ASSERT_TRUE(games()->reward_popup_shown());
    EXPECT_TRUE(shows("未达到通关要求，无收益"));
}

TEST_F(TrainingHall, ARhythmGameIsSettledOnceHoweverLongThePopupStays) {
    open("mini_games", [](PlayerRecord& p) { p.set("current_mini_game", "rhythm_game"); });
    ASSERT_NE(games()->rhythm_game(), nullptr);
    // Twelve right answers, then let the rest run out.
    for (int i = 0; i < 12; ++i) {
        // Asked again on each pass because every right answer brings a new action. Twelve right
        // answers are enough to pass although the remaining ones are missed.
        const RhythmAction a = games()->rhythm_game()->current();
        ASSERT_TRUE(h.tap_button(qs(rhythm_action_button(a))));
        if (i == 0) h.snapshot("mini_rhythm");
    }
    ASSERT_TRUE(h.run_until([&] { return games()->reward_popup_shown(); }, 20.0));
    EXPECT_TRUE(shows("游戏通关！"));
    // 3600 frames of a sixtieth of a second keep the popup open for a minute. If each frame
    // settled the finished game again, the count would leave 1 and the reward would leave 10.
    h.frames(60 * 60, 1.0 / 60.0);
    EXPECT_EQ(get_int(h.player(), "mini_games_played_today"), 1);
    EXPECT_EQ(get_int(h.player(), "combat_pending_rewards"), 10);
}

TEST_F(TrainingHall, ClaimingThePendingFightQi) {
    open("mini_games", [](PlayerRecord& p) {
        p.set("combat_pending_rewards", 30);
        p.set("fight_qi", 1);
    });
    EXPECT_TRUE(shows("当前收益: 30斗气"));
    ASSERT_TRUE(tap("领取收益"));
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 31);
    EXPECT_TRUE(shows("当前收益: 0斗气"));
    // The first claim moved 30 over and left 0 pending, so 1 + 30 = 31 must stay 31 after a second
    // one.
    ASSERT_TRUE(tap("领取收益"));
    EXPECT_EQ(get_int(h.player(), "fight_qi"), 31);
}

// ---- stroll games --------------------------------------------------------------------------

struct StrollGame : TrainingHall {
    // Walks the whole hand-off: stroll, event choice, start, mini-game screen. The event table
    // offers a single choice, so the given game and rewards are sure to come up.
    void start_from_firework_village(const char* game, const json& rewards) {
        // Starts at 5 practice games played, so a test can tell that a stroll game leaves this
        // count untouched.
        open("stroll", [](PlayerRecord& p) { p.set("mini_games_played_today", 5); });
        h.game().data_manager().stroll_data = {
            {"firework_village",
             {{"locations",
               {{{"id", "yard"},
                 {"name", "院子"},
                 {"events",
                  {{{"name", "小游戏"},
                    {"choices",
                     {{{"text", "来一局"}, {"trigger_mini_game", game}, {"rewards", rewards}}}}}}}}}}}}};
        ASSERT_TRUE(tap("随便逛逛"));
        ASSERT_TRUE(tap("来一局"));
        ASSERT_TRUE(tap("开始游戏"));
        settle();
        ASSERT_NE(games(), nullptr);
    }
};

TEST_F(StrollGame, ABoxGameFromTheVillageIsPaidBackToTheStroll) {
    start_from_firework_village("box_pushing", {{"silver", 40}});
    // Read after the game has started: the 40 silver must arrive through the win, not through the
    // hand-off.
    const std::int64_t silver = get_int(h.player(), "silver");
    games()->load_box_level(0);
    for (const char* arrow : {"→", "↑", "→", "↓"})
        ASSERT_TRUE(tap(arrow));
    EXPECT_FALSE(games()->reward_popup_shown()) << "a stroll game opens no reward popup";
    // No button is pressed here. A settled stroll game goes back by itself, within two seconds.
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "stroll"; }, 2.0));
    h.frames(30);
    EXPECT_TRUE(shows("小游戏完成！"));
    EXPECT_TRUE(shows("银两 +40"));
    h.snapshot("stroll_paid_back");
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 40);
    EXPECT_EQ(get_int(h.player(), "mini_games_played_today"), 5) << "not counted";
    // The hand-off is emptied on settling. Since it takes precedence over a requested game, a
    // leftover one would take over the next visit to the mini-games.
    EXPECT_EQ(h.player()["stroll_mini_game"], json::object());
}

TEST_F(StrollGame, QuittingAStrollGameSettlesItAsLost) {
    start_from_firework_village("guess_number", json::object());
    ASSERT_TRUE(tap("退出游戏"));
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "stroll"; }, 2.0));
    EXPECT_EQ(h.player()["stroll_mini_game"], json::object());
    // A lost game leaves an empty list, so the stroll has nothing to announce and opens without
    // the popup.
    EXPECT_EQ(h.player()["stroll_pending_rewards"], json::array());
    h.frames(30);
    EXPECT_FALSE(shows("小游戏完成！"));
}

TEST_F(TrainingHall, AStrollHandOffNamingNoGameGoesBackToTheStroll) {
    open("mini_games", [](PlayerRecord& p) {
        // The hand-off decides even when its id names no game: the screen starts nothing, empties
        // both stroll keys and returns.
        p.set("stroll_mini_game", {{"game_id", "chess"}});
        p.set("current_mini_game", "rhythm");
    });
    EXPECT_EQ(games()->current_game(), "") << "the hand-off wins over the request";
    ASSERT_TRUE(h.run_until([&] { return h.screen_name() == "stroll"; }, 2.0));
    EXPECT_EQ(h.player()["stroll_mini_game"], json::object());
    EXPECT_EQ(h.player()["stroll_pending_rewards"], json::array());
}

TEST_F(TrainingHall, AStrollHandOffWinsOverARequest) {
    open("mini_games", [](PlayerRecord& p) {
        p.set("stroll_mini_game", {{"game_id", "memory_card"}});
        p.set("current_mini_game", "rhythm_game");
    });
    EXPECT_EQ(games()->current_game(), "memory_card");
    // A second harness without a hand-off. Here an unknown id stays on the main page, whereas an
    // unknown id in a hand-off goes back to the stroll.
    UiHarness other;
    other.open("mini_games", [&] {
        other.gm().new_game();
        other.player().set("current_mini_game", "chess");
    });
    EXPECT_TRUE(other.has_text(qs("【实战演练】"))) << "an id naming no game shows the main page";
}

} // namespace
} // namespace sy::test
