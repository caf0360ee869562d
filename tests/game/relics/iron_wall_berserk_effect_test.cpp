// Iron wall and berserk in a headless fight: the stances, their costs and mending, the
// shared switch cooldown.
#include <gtest/gtest.h>

#include "game/relics/effects/iron_wall_berserk_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

using Stance = IronWallBerserkEffect::Stance;

TEST(IronWallBerserkEffect, TuningByLevelKeepsTheFixedTexts) {
    struct Case {
        std::int64_t level;
        double cooldown, wall_atk, wall_def, berserk_atk, berserk_def;
    };
    // Each multiplier gains 0.02 per level above the first, so wall defense at level 5 is 1.3 + 4
    // x 0.02 = 1.38. The cooldown does not grow that way: it goes from 3 to 5 seconds at level 2
    // and is still 5 at level 5.
    for (const Case c : {Case{1, 3.0, 0.6, 1.3, 1.6, 0.5}, Case{2, 5.0, 0.62, 1.32, 1.62, 0.52},
                         Case{5, 5.0, 0.68, 1.38, 1.68, 0.58}}) {
        RelicFight f("iron_wall_berserk", c.level, "特辖军");
        f.begin();
        auto& e = f.effect<IronWallBerserkEffect>();
        EXPECT_DOUBLE_EQ(e.cooldown(), c.cooldown) << c.level;
        // Without a stance the modifier still holds a value, a neutral 1.0, so it can be
        // dereferenced before the first press.
        EXPECT_DOUBLE_EQ(*e.get_attack_modifier(), 1.0);
        f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
        EXPECT_NEAR(*e.get_attack_modifier(), c.wall_atk, 1e-9) << c.level;
        EXPECT_NEAR(*e.get_defense_modifier(), c.wall_def, 1e-9) << c.level;
        EXPECT_EQ(f.logged("防御力+30%，攻击力-40%"), 1);
        EXPECT_EQ(e.get_ui_elements()["main_btn"]["cooldown_text"], strf("(%.1fs)", c.cooldown));
        // The extra tenth carries the clock past the end of the cooldown. Pressed earlier, the
        // button would be refused and the fight would still be in iron wall below.
        f.seconds(c.cooldown + 0.1);
        f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
        EXPECT_NEAR(*e.get_attack_modifier(), c.berserk_atk, 1e-9) << c.level;
        EXPECT_NEAR(*e.get_defense_modifier(), c.berserk_def, 1e-9) << c.level;
        EXPECT_EQ(e.get_ui_elements()["stance_label"]["text"], "当前姿态：狂战    攻击+60% 防御-50%");
    }
}

// The cooldown refuses both buttons with its line; the exit leads back to none and the
// stance and cooldown outlive a rebuild.
TEST(IronWallBerserkEffect, SwitchExitCooldownAndRebuild) {
    // A 武士 carries the relic here: the line about its profession is logged at each build of the
    // view, yet the stances work for him all the same.
    RelicFight f("iron_wall_berserk", 1, "武士");
    f.begin();
    auto& e = f.effect<IronWallBerserkEffect>();
    EXPECT_EQ(f.logged("铁壁·狂战为特辖军专属残响"), 1);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_EXIT);
    EXPECT_EQ(f.logged("姿态"), 0) << "no exit without a stance";
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    EXPECT_EQ(e.stance(), Stance::IRON_WALL);
    EXPECT_EQ(f.vibrator.calls().back(), 50);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    EXPECT_EQ(f.logged("姿态切换冷却中..."), 1);
    json ui = e.get_ui_elements();
    EXPECT_FALSE(ui["main_btn"]["enabled"].get<bool>());
    EXPECT_TRUE(ui["exit_btn"]["visible"].get<bool>());
    EXPECT_EQ(ui["tint"]["color"], json({0.2, 0.5, 0.8}));
    // One of the three cooldown seconds passes before the rebuild, so the refusal after it shows
    // that the remaining two were kept.
    f.seconds(1.0);
    f.rebuild();
    EXPECT_EQ(f.logged("铁壁·狂战为特辖军专属残响"), 2);
    EXPECT_EQ(e.stance(), Stance::IRON_WALL);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_EXIT);
    EXPECT_EQ(f.logged("姿态切换冷却中..."), 2);
    // 1.0 + 2.1 seconds is just past the 3 second cooldown counted from the switch. This fails if
    // the rebuild or a refused press starts the cooldown again.
    f.seconds(2.1);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_EXIT);
    EXPECT_EQ(e.stance(), Stance::NONE);
    EXPECT_EQ(f.logged("退出铁壁姿态，恢复正常状态"), 1);
    ui = e.get_ui_elements();
    EXPECT_EQ(ui["main_btn"]["text"], "姿态切换");
    EXPECT_FALSE(ui["exit_btn"]["visible"].get<bool>());
    EXPECT_FALSE(ui["stance_label"]["visible"].get<bool>());
    // Leaving a stance starts the shared cooldown too, so the switch button is disabled right
    // after the exit.
    EXPECT_FALSE(ui["main_btn"]["enabled"].get<bool>());
    f.s()._battle_active = false;
    f.seconds(3.1);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    EXPECT_EQ(e.stance(), Stance::NONE) << "a stopped battle takes no switch";
}

// Berserk pays from the first layer that has something; iron wall mends the first one
// below its maximum and logs the amount before the cap.
TEST(IronWallBerserkEffect, BerserkCostAndIronWallRegen) {
    RelicFight f("iron_wall_berserk", 1, "特辖军");
    f.begin();
    auto& e = f.effect<IronWallBerserkEffect>();
    BattleState& s = f.s();
    s._player_max_barrier = 100.0;
    s._target_player_barrier = 3.0;
    s._player_max_shield = 80.0;
    s._target_player_shield = 80.0;
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    f.seconds(3.1);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    ASSERT_EQ(e.stance(), Stance::BERSERK);
    // The barrier holds only 3, less than the cost. It pays those 3 and the hit is settled; the
    // full shield behind it is not asked for the rest.
    f.engine->_apply_damage_to_monster(10);
    EXPECT_DOUBLE_EQ(s._target_player_barrier, 0.0);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 80.0) << "no shortfall carried";
    EXPECT_EQ(f.logged("狂战消耗屏障：-3"), 1);
    // The barrier is empty by now, so a cost for this hit would have to show on the shield.
    s._monster_invincible_until = s._battle_timer + 10.0;
    f.engine->_apply_damage_to_monster(10);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 80.0) << "a refused hit costs nothing";
    s._monster_invincible_until = 0.0;

    // With barrier and shield both empty, life is the next layer to pay. It stops at 1: the first
    // hit takes 2 of the 3 points, the second finds nothing it may take.
    s._player_max_shield = 0.0;
    s._target_player_shield = 0.0;
    s._player_max_hp = 100.0;
    s._target_player_hp = 3.0;
    f.engine->_apply_damage_to_monster(10);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    f.engine->_apply_damage_to_monster(10);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_EQ(f.logged("狂战消耗生命"), 1) << "nothing paid, nothing logged";

    f.seconds(3.1);
    f.engine->relic_button(IronWallBerserkEffect::BUTTON_STANCE);
    ASSERT_EQ(e.stance(), Stance::IRON_WALL);
    // One percent of the 100 point barrier is 1, but only 0.5 fits below the maximum. The barrier
    // ends at 100 and the log still says +1. A blow of 0 is enough to trigger the mending and
    // takes nothing itself, so the sums stay exact.
    s._target_player_barrier = 99.5;
    s._target_player_hp = 100.0;
    f.hit(0);
    EXPECT_DOUBLE_EQ(s._target_player_barrier, 100.0);
    EXPECT_EQ(f.logged("铁壁回复屏障：+1"), 1);
    // The barrier is full now, so the mending moves on to the shield: 40 + 1% of 80 = 40.8.
    s._player_max_shield = 80.0;
    s._target_player_shield = 40.0;
    f.hit(0);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 40.8);
    s._player_invincible = true;
    s._player_invincible_end_time = s._battle_timer + 5.0;
    f.hit(10);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 40.8) << "an invincible hero is never asked";
}

} // namespace
} // namespace sy::test
