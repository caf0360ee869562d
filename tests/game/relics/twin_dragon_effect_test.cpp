// Twin dragon in a headless fight: the mode, the slashes, the reduction and the end.
#include <gtest/gtest.h>

#include <cmath>

#include "game/relics/effects/twin_dragon_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

// The hit points are raised in the constructor, before begin(), so the monster is a million strong
// from the first frame and outlasts the few slashes a test strikes.
struct DragonFight : RelicFight {
    explicit DragonFight(std::int64_t level = 1, const char* profession = "锦衣卫")
        : RelicFight("twin_dragon", level, profession) {
        monsters.table["山贼"]["hp"] = 1000000;
    }
    TwinDragonEffect& fx() { return effect<TwinDragonEffect>(); }
    void press(const char* button) { engine->relic_button(button); }
};

// Each level past the first adds 0.05 to the reduction, 1 s to the mode and 1 to the heal, and
// takes 2 s off the cooldown. Level 5 is four steps up: 0.5 + 4 * 0.05 = 0.7, 10 + 4 = 14 s, 120 -
// 4 * 2 = 112 s and 2 + 4 = 6.
TEST(TwinDragonEffect, TuningByLevel) {
    struct Case {
        std::int64_t level;
        double reduction, duration, cooldown;
        std::int64_t heal;
    };
    for (const Case c : {Case{1, 0.5, 10, 120, 2}, Case{2, 0.55, 11, 118, 3}, Case{5, 0.7, 14, 112, 6}}) {
        DragonFight f(c.level);
        f.begin();
        EXPECT_NEAR(f.fx().damage_reduction(), c.reduction, 1e-9) << c.level;
        EXPECT_DOUBLE_EQ(f.fx().duration(), c.duration);
        EXPECT_DOUBLE_EQ(f.fx().cooldown(), c.cooldown);
        EXPECT_EQ(f.fx().heal_per_combo(), c.heal);
    }
}

// At level 2 a blow of 100 becomes 44 and the line names 55 %; a poison tick of 1 becomes 0.
TEST(TwinDragonEffect, ReductionInTheMode) {
    DragonFight f(2);
    f.begin();
    BattleState& s = f.s();
    f.hit(10);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 990.0) << "no mode, no cut";
    f.press(TwinDragonEffect::BUTTON_MAIN);
    ASSERT_TRUE(f.fx().is_mode_active());
    // Exact arithmetic gives 100 * 0.45 = 45, but in doubles 1 - 0.55 lies just under 0.45, and
    // the expected 44 is that product with its fraction dropped. From 990 that leaves 946.
    f.hit(100);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 946.0);
    EXPECT_EQ(f.logged("双龙护体！伤害减免55% (100 → 44)"), 1);
    EXPECT_NEAR(*f.fx().get_damage_reduction_modifier(), 0.55, 1e-9);
    // The 0.05 s run brings three ticks of 1 point (60 per second), and the poison's end lies
    // beyond that run. Each tick is cut to 0.45 and then to 0, so the health stays at 946 while
    // the line is still logged three times.
    s._player_poison_damage_per_second = 60;
    s._player_poison_end_time = s._battle_timer + 0.1;
    f.seconds(0.05);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 946.0);
    EXPECT_EQ(f.logged("(1 → 0)"), 3);
}

// Slashes: their own cooldowns, the out-of-reach line, combos; the end heals per combo,
// refills 诏狱令 and opens the 10-s free window with 传诏.
TEST(TwinDragonEffect, SlashesComboAndTheEnd) {
    DragonFight f;
    f.begin();
    BattleState& s = f.s();
    f.press(TwinDragonEffect::BUTTON_LEFT);
    EXPECT_EQ(f.logged("快斩"), 0) << "no slash outside the mode";
    f.press(TwinDragonEffect::BUTTON_MAIN);
    EXPECT_EQ(f.logged("阴山出笼，龙吟神隐！"), 1);
    EXPECT_TRUE(s.skills._skill_buttons_hidden);
    // The second press comes with no time passed, so it is refused and adds no combo. The right
    // blade has a cooldown of its own and strikes at once, which makes two combos from three
    // presses.
    f.press(TwinDragonEffect::BUTTON_LEFT);
    f.press(TwinDragonEffect::BUTTON_LEFT);
    f.press(TwinDragonEffect::BUTTON_RIGHT);
    EXPECT_EQ(f.fx().combo_count(), 2);
    EXPECT_EQ(f.logged("连击×2"), 1);
    json ui = f.fx().get_ui_elements();
    EXPECT_FALSE(ui["left_btn"]["enabled"].get<bool>());
    EXPECT_EQ(ui["left_btn"]["text"], "0.4s");
    f.seconds(0.5);
    f.press(TwinDragonEffect::BUTTON_LEFT);
    EXPECT_EQ(f.fx().combo_count(), 3);
    f.seconds(0.5);
    s._enemy_attracted = false;
    s._enemy_distance = 50.0;
    // The refused slash adds no combo and starts no cooldown: the same button strikes two steps
    // later without any time passing in between.
    f.press(TwinDragonEffect::BUTTON_RIGHT);
    EXPECT_EQ(f.logged("敌人不在攻击范围内！"), 1);
    EXPECT_EQ(f.fx().combo_count(), 3);
    s._enemy_attracted = true;
    f.press(TwinDragonEffect::BUTTON_RIGHT);
    EXPECT_EQ(f.fx().combo_count(), 4) << "attracted: distance does not matter";
    ui = f.fx().get_ui_elements();
    // Two waits of 0.5 s have passed since the mode began, so 9.0 of its 10 s remain.
    EXPECT_EQ(ui["status_label"]["text"], "连击数：4    状态：双刀斩 9.0s");
    EXPECT_NEAR(ui["golden_border"]["alpha"].get<double>(), 0.36, 1e-6);

    // Health is set well below the maximum so that the heal shows in full: 4 combos * 2 = 8, from
    // 500 to 508. The 9.1 s wait then runs just past the 9.0 s left.
    s._player_hp = s._target_player_hp = 500.0;
    s.skills._special_resource_current = 0.0;
    f.seconds(9.1);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_DOUBLE_EQ(s._target_player_hp, 508.0);
    EXPECT_DOUBLE_EQ(s._player_hp, 508.0);
    EXPECT_EQ(f.logged("双刀归鞘，恢复8生命值！"), 1);
    EXPECT_EQ(f.logged("诏狱令已恢复！"), 1);
    EXPECT_DOUBLE_EQ(s.skills._special_resource_current, s.skills._special_resource_max);
    EXPECT_NE(s._player_buffs.find("传诏"), nullptr);
    EXPECT_TRUE(*f.fx().is_skill_free());
    EXPECT_FALSE(s.skills._skill_buttons_hidden);
    // The free window opened when the mode ended, about 0.1 s before the previous wait was over,
    // so 10 s more lands just beyond it. Some 20 s have then passed since the press, far short of
    // the 120 s cooldown.
    f.seconds(10.0);
    EXPECT_FALSE(*f.fx().is_skill_free());
    f.press(TwinDragonEffect::BUTTON_MAIN);
    EXPECT_FALSE(f.fx().is_mode_active()) << "120 s from the press";
    EXPECT_EQ(f.fx().get_ui_elements()["main_btn"]["cooldown_visible"], true);
}

// Another profession: the whole mode, but no refill and no 诏狱令 line; a rebuild during
// the mode keeps it and its time, and logs the profession line again.
TEST(TwinDragonEffect, OtherProfessionAndRebuildDuringTheMode) {
    DragonFight f(1, "武士");
    f.begin();
    BattleState& s = f.s();
    EXPECT_EQ(f.logged("双龙戏珠为锦衣卫专属残响"), 1);
    f.press(TwinDragonEffect::BUTTON_MAIN);
    f.seconds(3.0);
    f.rebuild();
    EXPECT_EQ(f.logged("双龙戏珠为锦衣卫专属残响"), 2);
    f.seconds(0.1);
    EXPECT_TRUE(f.fx().get_ui_elements()["left_btn"]["visible"].get<bool>());
    // An open popup hides the slash button and the status line, but the mode's time runs on
    // beneath it.
    s.popups._show_relic_detail_popup_flag = true;
    f.seconds(0.1);
    const json ui = f.fx().get_ui_elements();
    EXPECT_FALSE(ui["left_btn"]["visible"].get<bool>());
    EXPECT_FALSE(ui["status_label"]["visible"].get<bool>());
    s.popups._show_relic_detail_popup_flag = false;
    s.skills._special_resource_current = 0.0;
    // This brings the total to 3.0 + 0.1 + 0.1 + 7.0 = 10.2 s, past the 10 s mode. Had the rebuild
    // restarted the clock, only 7.2 s would count and the mode would still be on. No slash was
    // struck, so the heal is 0.
    f.seconds(7.0);
    EXPECT_FALSE(f.fx().is_mode_active());
    EXPECT_EQ(f.logged("双刀归鞘，恢复0生命值！"), 1);
    EXPECT_EQ(f.logged("诏狱令已恢复！"), 0);
    EXPECT_NE(s._player_buffs.find("传诏"), nullptr);
}

// Bad content: a whole reduction never heals, a mode of 0 s draws no overlay.
TEST(TwinDragonEffect, BadContentIsHeld) {
    DragonFight f;
    f.relics.catalogue["twin_dragon"] = {{"id", "twin_dragon"},
                                         {"mechanic", {{"damage_reduction", 1.5}, {"duration", 0}}}};
    f.begin();
    // With the raw 1.5 a blow of 100 would become 100 * (1 - 1.5) = -50 and give health back; a
    // value below 1 keeps the damage from turning negative.
    EXPECT_LT(f.fx().damage_reduction(), 1.0);
    f.press(TwinDragonEffect::BUTTON_MAIN);
    const double hp = f.s()._target_player_hp;
    f.hit(100);
    EXPECT_LE(f.s()._target_player_hp, hp);
    // The overlay is read before any time passes, while the mode of 0 s is still on; a share of
    // time left over total time would be 0 / 0 here. The next frames end the mode.
    const double alpha = f.fx().get_ui_elements()["golden_border"]["alpha"].get<double>();
    EXPECT_FALSE(std::isnan(alpha));
    EXPECT_DOUBLE_EQ(alpha, 0.0);
    f.seconds(0.05);
    EXPECT_FALSE(f.fx().is_mode_active());
}

} // namespace
} // namespace sy::test
