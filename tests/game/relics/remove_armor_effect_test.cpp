// Remove armor in a headless fight: the mode, taps and holds through the press square,
// 家, and the cooldown from entry.
#include <gtest/gtest.h>

#include "game/relics/effects/remove_armor_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

struct ArmorFight : RelicFight {
    explicit ArmorFight(std::int64_t level = 1, const char* profession = "特辖军")
        : RelicFight("remove_armor", level, profession) {
        monsters.table["山贼"]["hp"] = 1000000;
        monsters.table["山贼"]["defense"] = 0;
    }
    RemoveArmorEffect& fx() { return effect<RemoveArmorEffect>(); }
    // Layers as given (a maximum of 0 means the hero has none of that layer).
    void layers(double barrier, double max_barrier, double shield, double max_shield, double hp) {
        BattleState& st = s();
        st._target_player_barrier = barrier;
        st._player_max_barrier = max_barrier;
        st._target_player_shield = shield;
        st._player_max_shield = max_shield;
        st._target_player_hp = hp;
        st._player_max_hp = std::max(hp, 100.0);
    }
    double monster_lost() const { return 1000000.0 - engine->state()._target_monster_hp; }
    PointerEvent at(PointerEvent::Kind kind, double dx = 0.0, double dy = 0.0) {
        return {kind, RemoveArmorEffect::square_centre_x() + dx,
                RemoveArmorEffect::square_centre_y(engine->layout()) + dy, true};
    }
    bool press(double dx = 0.0, double dy = 0.0) {
        return engine->pointer(at(PointerEvent::Kind::Press, dx, dy));
    }
    bool release(double dx = 0.0, double dy = 0.0) {
        return engine->pointer(at(PointerEvent::Kind::Release, dx, dy));
    }
    void enter() { engine->relic_button(RemoveArmorEffect::BUTTON_MAIN); }
};

TEST(RemoveArmorEffect, CooldownByLevelCountsFromEntry) {
    for (const auto& [level, cooldown] : {std::pair{1, 10.0}, {2, 8.0}, {5, 2.0}}) {
        ArmorFight f(level);
        f.begin();
        EXPECT_DOUBLE_EQ(f.fx().cooldown(), cooldown);
    }
    ArmorFight f(5);
    f.begin();
    f.layers(0, 0, 0, 0, 100);
    f.enter();
    ASSERT_TRUE(f.fx().is_mode_active());
    EXPECT_TRUE(f.s().skills._skill_buttons_hidden);
    EXPECT_EQ(f.logged("卸甲归乡！"), 1);
    f.seconds(3.0);
    f.engine->relic_button(RemoveArmorEffect::BUTTON_EXIT);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_FALSE(f.s().skills._skill_buttons_hidden);
    f.enter();
    EXPECT_TRUE(f.fx().is_mode_active()) << "a mode longer than the cooldown: ready at once";
}

// Taps spend 10 % of the layer in force at its tap multiplier; life never below 1.
TEST(RemoveArmorEffect, TapsOnEachLayer) {
    struct Case {
        double barrier, max_barrier, shield, max_shield, hp;
        double left_on_layer;
        double damage;
    };
    const Case cases[] = {
        {50, 100, 0, 0, 100, 45, 5},    // barrier: takes 5, deals 5
        {0, 100, 80, 100, 100, 72, 80}, // shield: takes 8, deals 80
        {0, 0, 0, 0, 100, 90, 200},     // life: takes 10, deals 200
        {0, 0, 0, 0, 1.1, 1.0, 2},      // life 1.1: takes 0.1, deals 2
    };
    for (const Case& c : cases) {
        ArmorFight f;
        f.begin();
        f.layers(c.barrier, c.max_barrier, c.shield, c.max_shield, c.hp);
        f.enter();
        ASSERT_TRUE(f.press());
        f.seconds(0.05);
        ASSERT_TRUE(f.release());
        const BattleState& s = f.s();
        const double layer = c.barrier > 0  ? s._target_player_barrier
                             : c.shield > 0 ? s._target_player_shield
                                            : s._target_player_hp;
        EXPECT_NEAR(layer, c.left_on_layer, 1e-9) << c.damage;
        EXPECT_DOUBLE_EQ(f.monster_lost(), c.damage);
        EXPECT_EQ(f.logged("点按！"), 1);
    }
    ArmorFight f;
    f.begin();
    f.layers(0, 0, 0, 0, 1.0);
    f.enter();
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_EQ(f.logged("生命值不足！"), 1) << "no entry with nothing to spend";
}

// A hold on a full barrier of 100: 2 a tick, 6 gathered, ticks 0.1 s apart; then the shield
// at 0.15 s, then life down to 1, and one tick later the release, 家 and the mode's end.
TEST(RemoveArmorEffect, HoldDrainsEveryLayerThenHome) {
    ArmorFight f;
    f.begin();
    f.layers(100, 100, 10, 100, 11);
    f.enter();
    ASSERT_TRUE(f.press());
    f.seconds(0.35);
    EXPECT_DOUBLE_EQ(f.s()._target_player_barrier, 94.0);
    EXPECT_EQ(f.fx().accumulated_damage(), 18);
    EXPECT_NEAR(*f.fx().get_damage_bonus_modifier(), 1.03, 1e-9);
    f.seconds(4.7);
    EXPECT_DOUBLE_EQ(f.s()._target_player_barrier, 0.0);
    EXPECT_EQ(f.fx().accumulated_damage(), 300);
    f.seconds(5 * 0.15 + 0.02);
    EXPECT_DOUBLE_EQ(f.s()._target_player_shield, 0.0);
    f.seconds(5 * 0.2);
    EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 1.0);
    EXPECT_TRUE(f.fx().is_mode_active());
    EXPECT_DOUBLE_EQ(f.monster_lost(), 0.0);
    f.visuals();
    f.seconds(0.25);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_DOUBLE_EQ(f.monster_lost(), 300.0 + 10 * 12.0 + 10 * 25.0);
    EXPECT_EQ(f.logged("消耗100屏障、10护盾、10生命，造成[color=gold]670[/color]伤害！"), 1);
    EXPECT_TRUE(f.s()._home_buff_active);
    EXPECT_TRUE(f.s()._player_invincible);
    EXPECT_EQ(f.logged("「家」[/color]获得5秒无敌！"), 1);
    const auto v = f.visuals();
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v[0].kind, "remove_armor_burst");
    EXPECT_EQ(get_text(v[0].data, "layer"), "hp");
}

// A press of 0.15 s on the barrier: one drain tick, then the tap on what is left, and only
// the tap deals damage.
TEST(RemoveArmorEffect, ShortPressIsATickThenATap) {
    ArmorFight f;
    f.begin();
    f.layers(100, 100, 0, 0, 100);
    f.enter();
    f.press();
    f.seconds(0.15);
    f.release();
    EXPECT_NEAR(f.s()._target_player_barrier, 98.0 - 9.8, 1e-9);
    EXPECT_DOUBLE_EQ(f.monster_lost(), 9.0);
    EXPECT_EQ(f.logged("卸甲爆发"), 0);
}

// The square is 150 x 150 around its centre; a press outside is left to the controls, and a
// release anywhere ends a running hold (a finger slid off never keeps burning life).
TEST(RemoveArmorEffect, PressSquareAndAnyReleaseEndsTheHold) {
    ArmorFight f;
    f.begin();
    f.layers(100, 100, 0, 0, 100);
    EXPECT_FALSE(f.press()) << "no mode, no square";
    f.enter();
    EXPECT_FALSE(f.press(76, 0));
    EXPECT_FALSE(f.fx().is_holding());
    EXPECT_TRUE(f.press(75, -75));
    EXPECT_TRUE(f.fx().is_holding());
    f.seconds(1.0);
    EXPECT_FALSE(f.release(200, 200)) << "the release outside still reaches the controls";
    EXPECT_FALSE(f.fx().is_holding());
    EXPECT_DOUBLE_EQ(f.monster_lost(), 60.0) << "ten ticks of 6";
    const double barrier = f.s()._target_player_barrier;
    f.seconds(1.0);
    EXPECT_DOUBLE_EQ(f.s()._target_player_barrier, barrier);
    f.s().popups._show_monster_attr_popup = true;
    EXPECT_FALSE(f.press()) << "ignored under a popup";
    f.seconds(0.02);
    EXPECT_FALSE(f.fx().get_ui_elements()["action_container"]["visible"].get<bool>());
}

// A lethal blow in the mode: barrier and shield give their whole parts, life becomes 1, 家
// runs 5 s and the mode ends; what a hold gathered is let go first.
TEST(RemoveArmorEffect, LethalBlowGivesHome) {
    ArmorFight f;
    f.begin();
    f.layers(20.5, 100, 10, 100, 50);
    f.enter();
    f.press();
    f.seconds(0.12);
    f.hit(200);
    BattleState& s = f.s();
    EXPECT_NEAR(s._target_player_barrier, 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 0.0);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_EQ(f.logged("卸甲爆发"), 1);
    EXPECT_DOUBLE_EQ(s._home_buff_end_time, s._battle_timer + 5.0);
    f.seconds(1.0);
    f.hit(200);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_GE(f.logged("无敌状态，免疫伤害！"), 1);
}

// A rebuild in the mode keeps it and its cooldown, drops a running hold and logs the
// profession line again; the next frame refreshes from the true values.
TEST(RemoveArmorEffect, RebuildDuringTheModeThenUpdate) {
    ArmorFight f(1, "锦衣卫");
    f.begin();
    f.layers(100, 100, 0, 0, 100);
    f.enter();
    f.press();
    f.seconds(0.5);
    f.rebuild();
    f.seconds(0.5);
    EXPECT_TRUE(f.fx().is_mode_active());
    EXPECT_FALSE(f.fx().is_holding());
    EXPECT_EQ(f.logged("卸甲归乡为特辖军专属残响"), 2);
    const json ui = f.fx().get_ui_elements();
    EXPECT_TRUE(ui["action_container"]["visible"].get<bool>());
    EXPECT_EQ(ui["action_container"]["bar"]["text"], "屏障: 90/100");
    EXPECT_FALSE(ui["main_btn"]["visible"].get<bool>());
}

// The square takes the parry buttons' place: a window that opens in the mode shows no
// button and takes no press; the buttons come back with the mode's end.
TEST(RemoveArmorEffect, TheModeTakesTheParryButtonsAway) {
    ArmorFight f;
    f.begin();
    f.layers(100, 100, 0, 0, 100);
    f.enter();
    f.s().parry._parry_last_trigger_time = -10.0;
    f.engine->_trigger_parry("skill1", 1.0, 1.0, 10, false);
    f.seconds(0.85); // the cue comes first, then the window
    ASSERT_TRUE(f.s().parry._parry_button_shown);
    EXPECT_FALSE(f.engine->snapshot().parry.right.shown);
    f.engine->parry_press(ParryButton::Right);
    f.engine->parry_press(ParryButton::Left);
    EXPECT_TRUE(f.s().parry._parry_active) << "no press reached the window";
    f.engine->relic_button(RemoveArmorEffect::BUTTON_EXIT);
    EXPECT_TRUE(f.engine->snapshot().parry.right.shown);
}

} // namespace
} // namespace sy::test
