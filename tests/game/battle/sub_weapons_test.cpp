/*
 * Tests throwing sub-weapons from the battle panel: damage, effect, stock, cooldown and the
 * reasons for refusing a throw. ThrowFight writes the worn names into the record, starts a battle
 * against a stunned monster with 1000 life and unfolds the panel. A test then changes the battle
 * state, throws by slot and reads the result from the state and the log at once, with no time
 * stepped in between. A cooldown is stored as the moment of the last throw, so the tests move
 * either the clock or that moment to make a weapon ready.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight with the given sub-weapons worn (slot order, "无" for empty) and the panel open;
// the monster stands still and the clock is at 10 s.
struct ThrowFight : BattleFixture {
    // The record gets the monster and the worn list before start(); the battle state is adjusted
    // after it. The default list leaves the middle slot empty.
    explicit ThrowFight(json worn = json::array({"柳叶飞刀袋", "无", "三魂粉"})) {
        monsters.table["土匪"] = {{"name", "土匪"}, {"hp", 1000}, {"attack", 49}, {"defense", 10}};
        record.set("battle_monster", {{"name", "土匪"}, {"level", 5}});
        record.set("equipment", {{"equipped", {{"副武器", worn}}}, {"unequipped", json::object()}});
        in_reach();
        start();
        // A stun that ends far beyond the times used here keeps the monster from acting, so
        // changes of life come from the throw.
        s()._monster_stunned_until = 1e9;
        // Effects count from this moment: one of 10 s ends at 20.0, one of 2 s at 12.0.
        s()._battle_timer = 10.0;
        // The panel starts folded, and a folded panel throws nothing, so this call has to come
        // before the first throw. A second call folds it again.
        engine->toggle_sub_weapons();
    }
    void throw_slot(std::size_t slot) { engine->use_sub_weapon(slot); }
    // Throws a catalogue name from slot 0.
    void throw_name(const std::string& name) {
        // Changes what is worn after the battle has begun, so the slot has to be looked up in the
        // record at the time of the throw. The new name has stock because a battle starts with the
        // stock of the whole catalogue, worn or not.
        record.edit("equipment", [&](json& member) {
            member["equipped"]["副武器"] = json::array({name, "无", "无"});
        });
        throw_slot(0);
    }
};

TEST(SubWeapons, EachThrowDealsItsDamageAndStartsItsEffect) {
    struct Case {
        const char* name;
        double monster_life;
        const char* effect_line;
        std::function<void(const BattleState&)> check;
    };
    // monster_life is what one throw leaves of 1000, so 980 means 20 damage. The poison and bleed
    // rows show just the hit, 15 and 18, as no time passes before the check. Their rates are
    // stored as fractions: 0.05 for the 5 % of the message.
    const Case cases[] = {
        {"柳叶飞刀袋", 980, "[color=green]暴击率+15%，持续10秒![/color]",
         [](const BattleState& s) {
             EXPECT_EQ(s._sub_weapon_crit_buff, 15.0);
             EXPECT_EQ(s._sub_weapon_crit_buff_end_time, 20.0);
         }},
        {"铁蒺藜", 985, "[color=green]敌人中毒，每秒受到5%最大生命值伤害，持续5秒![/color]",
         [](const BattleState& s) {
             EXPECT_EQ(s._monster_poison_damage_percent, 0.05);
             EXPECT_EQ(s._monster_poison_end_time, 15.0);
         }},
        {"袖箭", 975, "[color=green]袖箭伤叠加，当前层数: 1[/color]",
         [](const BattleState& s) { EXPECT_EQ(s._sleeve_arrow_damage_stacks, 1); }},
        {"飞蝗石", 985, "[color=green]恢复300点生命值![/color]",
         [](const BattleState& s) { EXPECT_EQ(s._target_player_hp, 800.0); }},
        {"追魂钉", 982, "[color=green]敌人流血，每秒受到9%最大生命值伤害，持续5秒![/color]",
         [](const BattleState& s) {
             EXPECT_EQ(s._monster_bleed_damage_percent, 0.09);
             EXPECT_EQ(s._monster_bleed_end_time, 15.0);
         }},
        {"连环扣", 976, "[color=green]连环扣叠加，当前层数: 1[/color]",
         [](const BattleState& s) { EXPECT_EQ(s._chain_lock_skill_damage_stacks, 1); }},
        {"三魂粉", 1000, "[color=gold]获得2秒无敌状态![/color]",
         [](const BattleState& s) {
             EXPECT_TRUE(s._player_invincible);
             EXPECT_EQ(s._player_invincible_end_time, 12.0);
         }},
        {"透骨钉", 970, "[color=green]暴击伤害+100%，持续2秒![/color]",
         [](const BattleState& s) {
             EXPECT_EQ(s._sub_weapon_bone_nail_crit_damage_buff, 100.0);
             EXPECT_EQ(s._sub_weapon_bone_nail_crit_damage_buff_end_time, 12.0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ThrowFight f;
        // Half life leaves room for the heal of 飞蝗石, 500 + 300 = 800; at full life it would not
        // show.
        f.s()._target_player_hp = 500.0;
        f.throw_name(c.name);
        EXPECT_EQ(f.s()._target_monster_hp, c.monster_life);
        // The damage in the text is worked out from the row: 1000 − 976 = 24 for 连环扣. For 三魂粉 it
        // is 0, and the hit line is still expected.
        const std::string hit =
            strf("[color=cyan]使用 %s 造成 %.0f 伤害![/color]", c.name, 1000.0 - c.monster_life);
        EXPECT_EQ(f.lines_containing(hit), 1) << hit;
        EXPECT_EQ(f.lines_containing(c.effect_line), 1);
        c.check(f.s());
        const SubWeaponData* d = find_sub_weapon(c.name);
        EXPECT_EQ(f.s().sub_weapons._sub_weapon_quantities[c.name], d->max_quantity - 1);
        // The clock at the throw, not the time left to wait.
        EXPECT_EQ(f.s().sub_weapons._sub_weapon_cooldowns[c.name], 10.0);
    }
}

TEST(SubWeapons, RefusedThrowsSayWhyAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(ThrowFight&)> set;
        const char* line;
    };
    // Each row sets one obstacle for the 柳叶飞刀袋 in slot 0 and names the message it must give. These
    // knives cool for 5 s, so a last throw at 8.5 leaves 8.5 + 5 − 10 = 3.5 s.
    const Case cases[] = {
        {"stock spent", [](ThrowFight& f) { f.s().sub_weapons._sub_weapon_quantities["柳叶飞刀袋"] = 0; },
         "[color=red]副武器 柳叶飞刀袋 已用尽![/color]"},
        {"cooling", [](ThrowFight& f) { f.s().sub_weapons._sub_weapon_cooldowns["柳叶飞刀袋"] = 8.5; },
         "[color=yellow]副武器 柳叶飞刀袋 冷却中 (3.5s)[/color]"},
        {"monster dead", [](ThrowFight& f) { f.s()._monster_hp = 0.0; },
         "[color=red]怪物已经死亡，无法使用副武器![/color]"},
        {"hero stunned",
         [](ThrowFight& f) {
             f.s()._player_stunned = true;
             // Half a second ahead of the clock at 10, so the stun is still running at the throw.
             f.s()._player_stun_end_time = 10.5;
         },
         "[color=red]玩家被眩晕，无法使用副武器![/color]"},
        {"out of reach",
         [](ThrowFight& f) {
             f.s()._enemy_distance = 9.0;
             f.s()._enemy_attracted = false;
         },
         "[color=yellow]我们的暗器打不到...[/color]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThrowFight f;
        c.set(f);
        // Read after the row's own change, so the row with spent stock compares 0 with 0 and not
        // with the full 15.
        const std::int64_t stock = f.s().sub_weapons._sub_weapon_quantities["柳叶飞刀袋"];
        const double hp = f.s()._target_monster_hp;
        f.throw_slot(0);
        EXPECT_EQ(f.lines_containing(c.line), 1);
        EXPECT_EQ(f.s().sub_weapons._sub_weapon_quantities["柳叶飞刀袋"], stock);
        EXPECT_EQ(f.s()._target_monster_hp, hp);
        // The refusal has to come before the effect starts; a throw that went through would leave
        // 15 here.
        EXPECT_EQ(f.s()._sub_weapon_crit_buff, 0.0);
    }
}

// 袖箭 has two throws and a cooldown of 15 s. Thrown at 10, it is refused at 24.9 and ready at
// exactly 25.0. The refused try costs no stock, or the throw at 25.0 would find none.
TEST(SubWeapons, TheStockRunsOutAndCooldownsStartFromTheThrow) {
    ThrowFight f(json::array({"袖箭", "无", "无"}));
    f.throw_slot(0); // ready at once: sub-weapons start a battle ready
    f.s()._battle_timer = 24.9;
    f.throw_slot(0);
    EXPECT_EQ(f.lines_containing("冷却中 (0.1s)"), 1);
    f.s()._battle_timer = 25.0;
    f.throw_slot(0);
    EXPECT_EQ(f.s()._sleeve_arrow_damage_stacks, 2);
    // The cooldown from 25 is long over, so the empty stock is what refuses this throw.
    f.s()._battle_timer = 100.0;
    f.throw_slot(0);
    EXPECT_EQ(f.lines_containing("副武器 袖箭 已用尽!"), 1);
}

// The shield takes its part first: of 25 damage, 10 empty the shield and 15 reach the life,
// leaving 985. The log then gives the shield's 10, and the usual line for damage to life must not
// appear.
TEST(SubWeapons, AThrowSplitBetweenShieldAndLifeLogsTheShieldsPart) {
    ThrowFight f(json::array({"袖箭", "无", "无"}));
    f.s()._target_monster_shield = 10.0;
    f.throw_slot(0);
    EXPECT_EQ(f.s()._target_monster_shield, 0.0);
    EXPECT_EQ(f.s()._target_monster_hp, 985.0);
    EXPECT_EQ(f.lines_containing("[color=cyan]使用 袖箭 对护盾造成 10 伤害![/color]"), 1);
    EXPECT_EQ(f.lines_containing("[color=cyan]使用 袖箭 造成"), 0);
}

// Invincible until 99 s and with ghosts out, the monster still loses the full 30. The first ghost
// stays at full life, so it does not take the hit in the monster's place.
TEST(SubWeapons, AThrowPassesInvincibilityAndGhosts) {
    ThrowFight f(json::array({"透骨钉", "无", "无"}));
    f.s()._monster_invincible_until = 99.0;
    f.engine->_xi_summon_ghosts();
    f.throw_slot(0);
    EXPECT_EQ(f.s()._target_monster_hp, 970.0);
    EXPECT_EQ(f.s().monster_ai._summons[0].hp, f.s().monster_ai._summons[0].max_hp);
}

TEST(SubWeapons, AnEmptyingThrowEndsTheFight) {
    ThrowFight f(json::array({"透骨钉", "无", "无"}));
    // Less than the 30 damage of 透骨钉, so the excess has to be cut off at 0. The current and the
    // target life are set together to keep them equal before the throw.
    f.s()._target_monster_hp = f.s()._monster_hp = 25.0;
    f.throw_slot(0);
    EXPECT_EQ(f.s()._monster_hp, 0.0);
    // The win is settled inside the throw itself, before any step. Either popup counts, with or
    // without a drop.
    EXPECT_FALSE(f.s()._battle_active);
    EXPECT_TRUE(f.s().popups._show_no_drop_popup || f.s().popups._show_drop_reward_popup) << "won";
}

// The end is set to 10 + 2 = 12 without regard to the 15 already there, so the powder can shorten
// a protection as well as give one.
TEST(SubWeapons, SanHunPowderCutsALongerInvincibility) {
    ThrowFight f(json::array({"三魂粉", "无", "无"}));
    f.s()._player_invincible = true;
    f.s()._player_invincible_end_time = 15.0;
    f.throw_slot(0);
    EXPECT_EQ(f.s()._player_invincible_end_time, 12.0);
    EXPECT_EQ(f.lines_containing("[color=cyan]使用 三魂粉 造成 0 伤害![/color]"), 1);
}

// Life stays at its maximum of 1000, while the message names the full 300 and not the amount
// really healed.
TEST(SubWeapons, TheHealAtFullLifeChangesNothing) {
    ThrowFight f(json::array({"飞蝗石", "无", "无"}));
    f.throw_slot(0);
    EXPECT_EQ(f.s()._target_player_hp, 1000.0);
    EXPECT_EQ(f.lines_containing("[color=green]恢复300点生命值![/color]"), 1);
}

TEST(SubWeapons, ThePanelListsTheWornOnesInTheirSlots) {
    // 飞镖 is worn but has no stock in this battle, so it gets a row reading 0/0 that can't be used.
    ThrowFight f(json::array({"柳叶飞刀袋", "无", "飞镖"}));
    f.s()._player_stunned = true;
    f.s()._player_stun_end_time = 11.0;
    f.s().sub_weapons._sub_weapon_cooldowns["柳叶飞刀袋"] = 8.0;
    const SubWeaponPanelView v = f.engine->snapshot().sub_weapons;
    EXPECT_EQ(v.toggle_text, "副武器 [展开]");
    ASSERT_EQ(v.rows.size(), 2u);
    EXPECT_EQ(v.rows[0].slot, 0u);
    EXPECT_EQ(v.rows[0].label, "柳叶飞刀袋 (15/15)");
    // The last throw at 8.0 plus the 5 s cooldown, less the clock at 10.
    EXPECT_EQ(v.rows[0].cooldown_text, "3.0s");
    EXPECT_FALSE(v.rows[0].enabled);
    EXPECT_TRUE(v.rows[0].stun_stroke);
    EXPECT_EQ(v.rows[1].slot, 2u) << "an empty slot leaves its place blank";
    EXPECT_EQ(v.rows[1].label, "飞镖 (0/0)");
    EXPECT_FALSE(v.rows[1].enabled);

    // The hero is still stunned until 11 s, yet the message is about the stock: that check comes
    // before the one for the stun.
    f.throw_slot(2);
    EXPECT_EQ(f.lines_containing("[color=red]副武器 飞镖 已用尽![/color]"), 1);

    // Folded: no rows, and nothing can be thrown.
    f.engine->toggle_sub_weapons();
    EXPECT_EQ(f.engine->snapshot().sub_weapons.toggle_text, "副武器 [折叠]");
    EXPECT_TRUE(f.engine->snapshot().sub_weapons.rows.empty());
    // Stun and cooldown are lifted first, so the folded panel is what stops the throw and keeps
    // the stock at 15.
    f.s()._player_stunned = false;
    f.s().sub_weapons._sub_weapon_cooldowns["柳叶飞刀袋"] = -999.0;
    f.throw_slot(0);
    EXPECT_EQ(f.s().sub_weapons._sub_weapon_quantities["柳叶飞刀袋"], 15);
}

TEST(SubWeapons, EveryBattleStartsWithTheWholeStock) {
    ThrowFight f(json::array({"无", "无", "无"}));
    // Walks the whole catalogue with nothing worn, so stock can't depend on the equipped slots.
    // throw_name relies on this.
    for (const SubWeaponData& d : SUB_WEAPON_DATA)
        EXPECT_EQ(f.s().sub_weapons._sub_weapon_quantities[std::string(d.name)], d.max_quantity) << d.name;
}

// The 20 damage go through with the parry flag raised, so a running cue is not among the reasons
// for refusal.
TEST(SubWeapons, AThrowIsNotRefusedWhileAParryCuePlays) {
    ThrowFight f(json::array({"柳叶飞刀袋", "无", "无"}));
    f.s().parry._parry_active = true;
    f.throw_slot(0);
    EXPECT_EQ(f.s()._target_monster_hp, 980.0);
}

} // namespace
} // namespace sy::test
