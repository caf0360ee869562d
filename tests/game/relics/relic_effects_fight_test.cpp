// Phoenix and cherry blossom in a headless fight, through the battle's own roads of damage.
#include <gtest/gtest.h>

#include "game/relics/effects/cherry_blossom_effect.h"
#include "game/relics/effects/phoenix_effect.h"
#include "game/relics/relic_fight.h"

namespace sy::test {
namespace {

// ---- phoenix ------------------------------------------------------------------------------

TEST(PhoenixEffect, RebirthAtTheLevelsShareLeavesBarrierAndShield) {
    // Level 2 raises the share from 0.80 to 0.82. 1234 x 0.82 is 1011.88, and the fraction is
    // dropped, both in the life given and in the log line.
    RelicFight f("phoenix", 2, "特辖军");
    f.hero.sheet["生命值"] = "1234 点";
    f.begin();
    auto* phoenix = dynamic_cast<PhoenixEffect*>(f.engine->relic_effect());
    ASSERT_NE(phoenix, nullptr);
    BattleState& s = f.s();
    s._target_player_hp = 40.0;
    s._target_player_barrier = 30.0;
    s._target_player_shield = 20.0;
    // Empties the collected events, so the single one expected further down belongs to the blows
    // that follow. The ordinary blow must therefore add none.
    f.visuals();

    f.hit(89); // one short of all three layers: an ordinary blow
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    // The first blow used up both layers and nearly all the life, so the three are set again to
    // make 90 exactly lethal.
    s._target_player_hp = 40.0;
    s._target_player_barrier = 30.0;
    s._target_player_shield = 20.0;
    f.hit(90);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1011.0) << "1234 x 0.82";
    EXPECT_DOUBLE_EQ(s._player_hp, 1011.0) << "no easing into a rebirth";
    EXPECT_DOUBLE_EQ(s._target_player_barrier, 30.0);
    EXPECT_DOUBLE_EQ(s._target_player_shield, 20.0);
    EXPECT_EQ(f.lines_containing("「不死鸟！浴火重生！」"), 1);
    EXPECT_EQ(f.lines_containing("回复1011生命值！"), 1);
    const auto v = f.visuals();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].kind, "phoenix_fire");
    EXPECT_EQ(get_int(v[0].data, "amount"), 100);
    EXPECT_TRUE(get_bool(phoenix->get_ui_elements()["flash"], "visible"));
    EXPECT_TRUE(phoenix->is_on_cooldown());
    EXPECT_TRUE(s._battle_active);
}

// Poison takes 600 / 60 = 10 in one step, more than the 5 life left, so the first tick is lethal
// and brings the hero back at 80% of 1000.
TEST(PhoenixEffect, OncePerBattleEvenThroughDamageOverTime) {
    RelicFight f("phoenix");
    f.begin();
    BattleState& s = f.s();
    f.seconds(0.5);
    s._target_player_hp = 5.0;
    s._player_poison_damage_per_second = 600; // 10 a step
    s._player_poison_end_time = 30.0;
    f.engine->step(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 800.0) << "a poison tick is a blow";
    EXPECT_EQ(f.lines_containing("浴火重生"), 1);

    // The flash fades on the battle clock: 0.6 at the start, half that 0.4 s later.
    auto* phoenix = f.engine->relic_effect();
    // The poison goes on ticking during these waits. 0.9 seconds at 600 a second take 540 of the
    // 800 life, so no second lethal blow comes before the flash is gone.
    f.seconds(0.4);
    EXPECT_NEAR(get_real(phoenix->get_ui_elements()["flash"], "alpha"), 0.3, 0.02);
    f.seconds(0.5);
    EXPECT_FALSE(get_bool(phoenix->get_ui_elements()["flash"], "visible"));

    // However late, a second lethal blow is a defeat.
    s._player_poison_damage_per_second = 0;
    // 200 seconds outlast the 180 second cooldown of level 1, so it is the limit of one rebirth
    // per battle that lets the next blow through. The poison is set to 0 first, as it would
    // otherwise kill the hero during the wait.
    f.seconds(200.0);
    f.hit(5000);
    EXPECT_TRUE(s.popups._show_defeat_popup);
    EXPECT_FALSE(s._battle_active);
}

// Two orders are fixed here. Invincibility is asked before the relic, so a refused blow does not
// use up the one rebirth. The defeat handler asks the relic before it ends the battle, which
// covers life that reached 0 outside the damage call.
TEST(PhoenixEffect, InvincibilityComesFirstAndTheDefeatHandlerAsks) {
    RelicFight f("phoenix");
    f.begin();
    BattleState& s = f.s();
    s._player_invincible = true;
    s._player_invincible_end_time = 5.0;
    s._target_player_hp = 1.0;
    f.hit(9999);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1.0);
    EXPECT_EQ(f.lines_containing("浴火重生"), 0) << "the invincible blow never reached it";

    // A fall from some other road: the defeat handler's own question revives the hero.
    s._player_invincible = false;
    s._target_player_hp = 0.0;
    f.engine->_on_player_defeated();
    EXPECT_DOUBLE_EQ(s._target_player_hp, 800.0);
    EXPECT_FALSE(s.popups._show_defeat_popup);
    EXPECT_TRUE(s._battle_active);
}

// The entry has no cooldown, so the default of 180 is scaled to 170 at level 3. The stored share
// of 1.5 is more than the whole life, and the rebirth is held at the maximum of 1000.
TEST(PhoenixEffect, MissingCatalogueUsesDefaultsAndBadShareIsHeld) {
    RelicFight f("phoenix", 3);
    f.relics.catalogue = {{"phoenix", {{"mechanic", {{"revive_health_percent", 1.5}}}}}};
    f.begin();
    auto* phoenix = dynamic_cast<PhoenixEffect*>(f.engine->relic_effect());
    ASSERT_NE(phoenix, nullptr);
    EXPECT_DOUBLE_EQ(phoenix->get_mechanic("cooldown", 180.0).get<double>(), 170.0);
    f.s()._target_player_hp = 3.0;
    f.hit(3);
    EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 1000.0) << "never above the maximum";
}

// ---- cherry blossom -----------------------------------------------------------------------

TEST(CherryBlossomEffect, StacksFromThirdSkillsUpToTheLevelsMaximum) {
    // The rule answers 5, 5.5, 6, 6.5 and 7, and the effect uses the whole part, so levels 2 and 4
    // add no stack.
    const std::int64_t max_by_level[] = {5, 5, 6, 6, 7};
    for (std::int64_t level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        RelicFight f("cherry_blossom", level);
        BattleEngine& e = f.begin();
        auto* cherry = dynamic_cast<CherryBlossomEffect*>(e.relic_effect());
        ASSERT_NE(cherry, nullptr);
        EXPECT_EQ(cherry->get_max_stacks(), max_by_level[level - 1]);
        // Only RELIC_SKILL3_ID counts. Even "skill3", the name the battle's own button goes by,
        // adds nothing when it is handed to the effect directly.
        for (const char* other : {"skill3", "skill_1", "normal_attack"})
            cherry->on_skill_use(e, other, 1.0);
        EXPECT_EQ(cherry->get_sakura_stacks(), 0);
        EXPECT_EQ(f.s()._player_buffs.find("樱花"), nullptr);
        // Nine uses are more than the highest maximum of 7, so every level runs into its limit.
        for (int i = 0; i < 9; ++i)
            cherry->on_skill_use(e, RELIC_SKILL3_ID, 3.5);
        EXPECT_EQ(cherry->get_sakura_stacks(), max_by_level[level - 1]);
        // One line is logged per stack gained, so the number of lines equals the maximum and not
        // the nine uses.
        EXPECT_EQ(f.lines_containing("[color=pink]樱花+1（"), max_by_level[level - 1])
            << "nothing logged at the top";
        EXPECT_EQ(
            f.lines_containing(strf("樱花+1（1/%lld）", static_cast<long long>(max_by_level[level - 1]))), 1);
        const BuffRecord* buff = f.s()._player_buffs.find("樱花");
        ASSERT_NE(buff, nullptr);
        EXPECT_TRUE(buff->has_stacks);
        EXPECT_EQ(buff->stacks, max_by_level[level - 1]);
        EXPECT_EQ(player_buff_entries(f.s()).front().text,
                  strf("樱花(%lld)", static_cast<long long>(buff->stacks)));
    }
}

// The battle's own third skill hands the stack over; other skills do not.
TEST(CherryBlossomEffect, TheBattlesThirdSkillAddsAStack) {
    RelicFight f("cherry_blossom", 1, "特辖军");
    BattleEngine& e = f.begin();
    f.seconds(0.1);
    e.skill_tap("skill2");
    EXPECT_EQ(f.s()._player_buffs.find("樱花"), nullptr);
    // Pressing and releasing together make one use of the skill, and so one stack.
    e.skill_down("skill3");
    e.skill_up("skill3");
    ASSERT_NE(f.s()._player_buffs.find("樱花"), nullptr);
    EXPECT_EQ(f.s()._player_buffs.find("樱花")->stacks, 1);
}

// The blow is compared with life alone, unlike the phoenix, which also counts barrier and shield.
// That is why 5 damage against 5 life costs a stack although the barrier of 500 would have held
// it.
TEST(CherryBlossomEffect, SavesFromBlowsOfAtLeastTheLife) {
    struct Case {
        const char* what;
        double hp, barrier;
        std::int64_t blow;
        bool saved;
    };
    const Case cases[] = {
        {"a blow equal to the life", 50.0, 0.0, 50, true},
        {"one smaller passes", 50.0, 0.0, 49, false},
        {"the life's whole part counts", 10.7, 0.0, 10, true},
        {"a barrier that would hold it still costs a stack", 5.0, 500.0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RelicFight f("cherry_blossom");
        BattleEngine& e = f.begin();
        e.relic_effect()->on_skill_use(e, RELIC_SKILL3_ID, 3.5);
        BattleState& s = f.s();
        s._target_player_hp = c.hp;
        s._target_player_barrier = c.barrier;
        // Life this low would set off the warning, and the exact checks on vibration and shake
        // below would then see more than the relic's own.
        s._low_hp_warning_cooldown = 999.0; // the low-life cry vibrates and shakes too
        f.hit(c.blow);
        auto* cherry = dynamic_cast<CherryBlossomEffect*>(e.relic_effect());
        EXPECT_EQ(cherry->get_sakura_stacks(), c.saved ? 0 : 1);
        if (c.saved) {
            EXPECT_DOUBLE_EQ(s._target_player_hp, c.hp) << "no heal for a 锦衣卫";
            EXPECT_DOUBLE_EQ(s._target_player_barrier, c.barrier);
            EXPECT_EQ(f.lines_containing("「樱花散落！抵挡致命一击！」"), 1);
            EXPECT_EQ(f.lines_containing("武士专属"), 0);
            EXPECT_EQ(s._player_buffs.find("樱花"), nullptr) << "the entry goes with the last stack";
            EXPECT_EQ(f.vibrator.calls(), std::vector<int>{200});
            EXPECT_EQ(s._screen_shake_intensity, 20);
            EXPECT_TRUE(get_bool(cherry->get_ui_elements()["flash"], "visible"));
        } else {
            EXPECT_TRUE(f.vibrator.calls().empty());
        }
        EXPECT_TRUE(s._battle_active);
    }
}

// Level 3 heals 64% of 1000, so 640 a blow. The first lifts 20 to 660, the second would reach 1300
// and is held at 1000, yet the log names the full 640 both times.
TEST(CherryBlossomEffect, WarriorHealsAndTwoBlowsSpendTwoStacks) {
    RelicFight f("cherry_blossom", 3, "武士");
    BattleEngine& e = f.begin();
    for (int i = 0; i < 3; ++i)
        e.relic_effect()->on_skill_use(e, RELIC_SKILL3_ID, 3.5);
    BattleState& s = f.s();
    s._target_player_hp = 20.0;
    f.hit(5000);
    f.hit(5000);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 1000.0) << "20 + 640 + 640, held at the maximum";
    EXPECT_EQ(f.lines_containing("[color=pink]武士专属：生命值恢复64%（+640）[/color]"), 2);
    EXPECT_EQ(s._player_buffs.find("樱花")->stacks, 1);

    // A poison tick is a blow too; without stacks the blow goes through.
    s._target_player_hp = 5.0;
    s._player_poison_damage_per_second = 600;
    s._player_poison_end_time = 30.0;
    f.engine->step(1.0 / 60.0);
    EXPECT_DOUBLE_EQ(s._target_player_hp, 645.0);
    EXPECT_EQ(s._player_buffs.find("樱花"), nullptr);
    // The same tick against the same life, now without a stack, ends in defeat.
    s._target_player_hp = 5.0;
    f.engine->step(1.0 / 60.0);
    EXPECT_TRUE(s.popups._show_defeat_popup);
}

TEST(CherryBlossomEffect, ARebuildKeepsTheStacksAndTheirEntry) {
    RelicFight f("cherry_blossom");
    BattleEngine& e = f.begin();
    e.relic_effect()->on_skill_use(e, RELIC_SKILL3_ID, 3.5);
    e.relic_effect()->on_skill_use(e, RELIC_SKILL3_ID, 3.5);
    e.escape_pressed();
    // The entry is removed while the popup is open, so the one found afterwards can only have been
    // written again from the stacks the effect itself kept.
    f.s()._player_buffs.clear();
    e.popup_button(PopupButton::CancelEscape); // the view is built again
    EXPECT_EQ(dynamic_cast<CherryBlossomEffect*>(e.relic_effect())->get_sakura_stacks(), 2);
    ASSERT_NE(f.s()._player_buffs.find("樱花"), nullptr);
    EXPECT_EQ(f.s()._player_buffs.find("樱花")->stacks, 2);
}

} // namespace
} // namespace sy::test
