/*
 * Pins down the numbers of battle damage in both directions. A reckoning draws for a crit, turns
 * attack, defense and buffs into a DamageResult and spends stacks; an apply call then takes that
 * amount through invincibility, relic hooks, shields and life. The fixtures build on one another:
 * DamageFight fixes the figures, BlowFight adds a weapon and a monster of 500 life, HitFight a
 * hero of 1000. Blows change the target values, the shown values follow separately, and the death
 * check reads the shown ones. Random draws are pushed ahead of the call that uses them.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight whose numbers each case sets by hand: no crits, no reductions, clock at 10 s.
struct DamageFight : BattleFixture {
    // With a factory, its effect is the equipped relic's.
    explicit DamageFight(BattleEngine::RelicFactory relic = {}) {
        // Has to happen before start, and the name equals the one the relics below pass to
        // RelicEffectBase.
        if (relic) relics.equipped = "test";
        in_reach();
        // The factory is moved from here, so it must not be read after this line.
        start(std::move(relic));
        // The figures are written after start so that they replace whatever it put in the state.
        // Attack 100 against defense 10 gives the base of 90 behind many expected results, and a
        // crit damage of 50 turns that into 135.
        BattleState& st = s();
        st._battle_timer = 10.0;
        st._player_attack = 100;
        st._player_crit_rate = 0.0;
        st._player_crit_damage = 50.0;
        st._player_damage_add = 0.0;
        st._player_defense = 0;
        st._player_damage_reduction = 0.0;
        st._monster_defense = 10;
        st._monster_damage_reduction = 0.0;
        st._monster_attack = 100;
        st._monster_crit_rate = 0.0;
        st._monster_crit_damage = 50.0;
        st._monster_damage_bonus = 0.0;
    }
};

// The three ways the engine reckons a hero's blow: by attack key, by a given multiplier, and by a
// multiplier with defense left out. They do not count the same bonuses, so a rule is checked per
// formula.
enum class Formula { Key, Multiplier, IgnoreDefense };

TEST(PlayerDamage, FormulaTable) {
    struct Case {
        const char* what;
        Formula formula;
        std::string key; // for Key
        double multiplier;
        std::function<void(BattleFixture&)> set;
        // Compared with the crit rate as a fraction: at a rate of 10, a draw of 0.09 is a crit and
        // 0.10 is not.
        double draw; // the crit draw
        std::int64_t damage;
        bool crit;
    };
    const Case cases[] = {
        {"defense comes off", Formula::Key, "normal_attack", 0, {}, 0.5, 90, false},
        {"skill keys carry their multiplier", Formula::Key, "skill3", 0, {}, 0.5, 315, false},
        {"an unknown key is 1", Formula::Key, "skill9", 0, {}, 0.5, 90, false},
        {"the 10 % floor", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             // 10 − 50 is negative, so a tenth of the attack, 1, serves as the base.
             f.s()._player_attack = 10;
             f.s()._monster_defense = 50;
         },
         0.5, 1, false},
        {"a base of 0 still deals 1", Formula::Multiplier, "", 3.0,
         [](BattleFixture& f) {
             // A tenth of 5 is 0.5, cut to a base of 0. Three times 0 is still 0, and a last floor
             // lifts the result to 1.
             f.s()._player_attack = 5;
             f.s()._monster_defense = 50;
         },
         0.5, 1, false},
        {"true damage skips defense and reduction", Formula::Multiplier, "", 2.0,
         [](BattleFixture& f) {
             // The end lies after the clock of 10.0, so true damage runs: 100 × 2 = 200, with
             // neither the defense of 10 nor the reduction of 25 taken off.
             f.s()._true_damage_end_time = 11.0;
             f.s()._monster_damage_reduction = 25.0;
         },
         0.5, 200, false},
        {"the reduction divides", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._monster_damage_reduction = 50.0; }, 0.5, 60, false},
        {"the charged draw still divides in true damage", Formula::IgnoreDefense, "", 2.0,
         [](BattleFixture& f) {
             // The defense of 500 plays no part in this formula, but the reduction does, even
             // while true damage runs: 100 × 2 / 1.25 = 160.
             f.s()._true_damage_end_time = 11.0;
             f.s()._monster_damage_reduction = 25.0;
             f.s()._monster_defense = 500;
         },
         0.5, 160, false},
        {"the charged draw can deal 0", Formula::IgnoreDefense, "", 2.0,
         [](BattleFixture& f) { f.s()._player_attack = 0; }, 0.5, 0, false},
        {"a crit below the rate", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._player_crit_rate = 10.0; }, 0.09, 135, true},
        {"the rate is a strict bound", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._player_crit_rate = 10.0; }, 0.10, 90, false},
        {"破军 forces the crit of the first formula", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._player_pojun_buff = true; }, 0.99, 135, true},
        {"破军 leaves skills alone", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) { f.s()._player_pojun_buff = true; }, 0.99, 90, false},
        {"the sub-weapon crit buff while it lasts", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             // Adds 15 points to a rate of 0, so a draw of 0.14 falls below 0.15.
             f.s()._sub_weapon_crit_buff = 15.0;
             f.s()._sub_weapon_crit_buff_end_time = 12.0;
         },
         0.14, 135, true},
        {"an expired crit buff counts nothing", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             f.s()._sub_weapon_crit_buff = 15.0;
             // The end equals the clock, which already counts as over: the buff runs while the
             // clock is below its end.
             f.s()._sub_weapon_crit_buff_end_time = 10.0;
         },
         0.14, 90, false},
        {"恐惧领域 adds 80 crit damage", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) {
             // The 80 is added to the crit damage rather than multiplied in: 70 + 80 = 150, so 90
             // × 2.5 = 225.
             f.s()._player_crit_rate = 100.0;
             f.s()._player_crit_damage = 70.0;
             f.s()._fear_realm_end_time = 20.0;
         },
         0.5, 225, true},
        {"sleeve arrows add 25 a stack", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) { f.s()._sleeve_arrow_damage_stacks = 2; }, 0.5, 135, false},
        {"blood rage counts in the first formula", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             // With a sure crit, two stacks lift 135 to 162. The next case puts the same state
             // through the other formula and stays at 135.
             f.s()._player_crit_rate = 100.0;
             f.s()._blood_rage_stacks = 2;
         },
         0.5, 162, true},
        {"blood rage does not count in skills", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) {
             f.s()._player_crit_rate = 100.0;
             f.s()._blood_rage_stacks = 2;
         },
         0.5, 135, true},
        {"气 counts for 武士 in skills", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) {
             // With this profession and some of the resource left, the crit deals 90 × 2 = 180 in
             // place of 135.
             f.record.set("profession", "武士");
             f.s()._player_crit_rate = 100.0;
             f.s().skills._special_resource_current = 1.0;
         },
         0.5, 180, true},
        {"气 does not count in the charged draw", Formula::IgnoreDefense, "", 1.0,
         [](BattleFixture& f) {
             // The same state as in the case before, yet the plain crit factor applies: 100 × 1.5
             // = 150, with no defense taken off.
             f.record.set("profession", "武士");
             f.s()._player_crit_rate = 100.0;
             f.s().skills._special_resource_current = 1.0;
         },
         0.5, 150, true},
        {"the reward buff against 鸠鸠 only in the first formula", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             // The bonus hangs on the monster's name as well as on the running reward: 90 × 1.15 =
             // 103.5, cut to 103. The next case leaves the name alone and gets 90.
             f.s()._monster->name = "鸠鸠";
             f.s()._pigeon_reward_end_time = 20.0;
         },
         0.5, 103, false},
        {"no reward buff against another monster", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._pigeon_reward_end_time = 20.0; }, 0.5, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fight per case, because cases rewrite the state and a reckoning spends stacks.
        DamageFight f;
        // Empty braces in the table make an empty std::function, and calling one throws.
        if (c.set) c.set(f);
        f.rng.push(c.draw);
        DamageResult r;
        switch (c.formula) {
        case Formula::Key:
            r = f.engine->_calculate_player_damage(c.key);
            break;
        case Formula::Multiplier:
            r = f.engine->_calculate_player_damage_with_multiplier(c.multiplier);
            break;
        case Formula::IgnoreDefense:
            r = f.engine->_calculate_player_damage_ignore_defense(c.multiplier);
            break;
        }
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.is_crit, c.crit);
    }
}

// The stacks go with the first reckoning; the normal attack keeps the chain-lock stacks.
TEST(PlayerDamage, StacksAreSpentByTheReckoning) {
    DamageFight f;
    // Sleeve arrows add 25 % and go with whichever reckoning comes first; the chain lock adds 30 %
    // and waits for a skill.
    f.s()._sleeve_arrow_damage_stacks = 1;
    f.s()._chain_lock_skill_damage_stacks = 1;
    // One draw for each of the three reckonings. At a crit rate of 0 none of them makes a crit.
    f.rng.push({0.5, 0.5, 0.5});
    EXPECT_EQ(f.engine->_calculate_player_damage("normal_attack").damage, 112); // 90 × 1.25
    EXPECT_EQ(f.s()._sleeve_arrow_damage_stacks, 0);
    EXPECT_EQ(f.s()._chain_lock_skill_damage_stacks, 1);
    // The 1.5 is the multiplier of skill1, and 175.5 is cut to 175. The arrows no longer count,
    // having gone with the blow before.
    EXPECT_EQ(f.engine->_calculate_player_damage("skill1").damage, 175); // 90 × 1.5 × 1.3
    EXPECT_EQ(f.s()._chain_lock_skill_damage_stacks, 0);
    // The same key with nothing left to spend: 90 × 1.5 = 135.
    EXPECT_EQ(f.engine->_calculate_player_damage("skill1").damage, 135);
}

TEST(MonsterDamage, FormulaTable) {
    struct Case {
        const char* what;
        double multiplier;
        std::function<void(BattleFixture&)> set;
        double draw;
        std::int64_t damage;
        bool crit;
    };
    const Case cases[] = {
        {"anger, bonus and reduction", 3.0,
         [](BattleFixture& f) {
             // Traced: 50 + 10 for anger − 20 defense = 40, × 3 = 120, × 1.1 = 132, / 1.32 = 100.
             // Anger joins the attack before the defense comes off, so the multiplier works on it
             // too.
             f.s()._monster_attack = 50;
             f.s()._monster_angry = true;
             f.s()._monster_angry_attack_bonus = 10;
             f.s()._player_defense = 20;
             f.s()._monster_damage_bonus = 10.0;
             f.s()._player_damage_reduction = 32.0;
         },
         0.5, 100, false},
        {"the tenth of the attack", 1.0, [](BattleFixture& f) { f.s()._player_defense = 95; }, 0.5, 10,
         false},
        {"never below 1", 1.0,
         [](BattleFixture& f) {
             // A tenth of 7 is 0.7, which would be cut to 0, so the result is lifted to 1.
             f.s()._monster_attack = 7;
             f.s()._player_defense = 30;
         },
         0.5, 1, false},
        {"anger counts only while angry", 1.0,
         [](BattleFixture& f) { f.s()._monster_angry_attack_bonus = 50; }, 0.5, 100, false},
        {"恐惧领域 weakens the attack and hardens the defense", 1.0,
         [](BattleFixture& f) {
             // Without the realm, 100 against 40 would give 60; the weaker attack and the harder
             // defense together bring it down to 20.
             f.s()._player_defense = 40;
             f.s()._fear_realm_end_time = 11.0;
         },
         0.5, 20, false},
        {"the curse and 缴械 each cut the attack", 1.0,
         [](BattleFixture& f) {
             // The cuts multiply instead of adding up: 100 × 0.8 for the curse × 0.8 for 缴械 = 64,
             // not 60.
             f.s()._curse_end_time = 11.0;
             f.s()._monster_attack_debuff = 0.2;
             f.s()._monster_attack_debuff_end_time = 11.0;
         },
         0.5, 64, false},
        {"a crit below the rate", 1.0, [](BattleFixture& f) { f.s()._monster_crit_rate = 10.0; }, 0.05, 150,
         true},
        {"the plague mark strengthens 疫鬼", 1.0,
         [](BattleFixture& f) {
             // The mark sits on the hero, but its 30 % depends on the monster's name, so the
             // monster is renamed. Under its own name, in the next case, it deals the plain 100.
             f.s()._monster->name = "疫鬼";
             f.s()._player_plague_end_time = 11.0;
         },
         0.5, 130, false},
        {"the plague mark means nothing to others", 1.0,
         [](BattleFixture& f) { f.s()._player_plague_end_time = 11.0; }, 0.5, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFight f;
        if (c.set) c.set(f);
        f.rng.push(c.draw);
        const DamageResult r = f.engine->_calculate_monster_damage(c.multiplier);
        EXPECT_EQ(r.damage, c.damage);
        EXPECT_EQ(r.is_crit, c.crit);
    }
}

// A relic that doubles every hit and counts the hooks it saw.
struct DoublingRelic final : RelicEffectBase {
    // Tells whether the hook ran at all, which the monster's life cannot show for a blow that was
    // stopped.
    int attacks = 0;
    explicit DoublingRelic(const RelicLookup& r) : RelicEffectBase("test", r) {}
    // The returned value replaces the blow, so 100 comes off the monster as 200.
    std::int64_t on_player_attack(BattleEngine&, std::int64_t damage, bool) override {
        ++attacks;
        return damage * 2;
    }
};

// A bounty fight (wear on every event) with a sword worn and the monster at 500 life.
struct BlowFight : DamageFight {
    // The relic has to go through DamageFight, whose constructor starts the fight. Equipment and
    // durability are written into the record after that, and the blows still find them there.
    explicit BlowFight(const char* weapon = "铁剑", BattleEngine::RelicFactory relic = {})
        : DamageFight(std::move(relic)) {
        record.set("equipment", {{"equipped", {{"主武器", {weapon}}}}, {"unequipped", json::object()}});
        record.set("equipment_durability", {{weapon, 100}});
        BattleState& st = s();
        st._battle_source = "bounty";
        // Maximum, shown and target life start equal. A blow lowers the target, and as the clock
        // does not step in these tests, the shown life stays at 500 unless the blow kills.
        st._monster_max_hp = st._monster_hp = st._target_monster_hp = 500.0;
        st._monster_max_shield = st._monster_shield = st._target_monster_shield = 0.0;
    }
    std::int64_t weapon_left(const char* name = "铁剑") {
        // A weapon without a durability entry gives −1, which cannot be mistaken for one worn down
        // to 0.
        return get_int(get_object(record, "equipment_durability"), name, -1);
    }
};

// Where one blow of 100 goes.
TEST(ApplyToMonster, ShieldLifeAndGhosts) {
    struct Case {
        const char* what;
        std::function<void(BlowFight&)> set;
        // The ghost values are compared just in the case that has two summons; in the other rows
        // they are fillers.
        double life, shield, ghost_hp, ghost_shield;
        std::int64_t wear; // main-weapon durability lost
    };
    const Case cases[] = {
        {"plain blow", {}, 400, 0, 0, 0, 1},
        {"a shield equal to the blow takes it whole",
         [](BlowFight& f) { f.s()._target_monster_shield = 100.0; }, 500, 0, 0, 0, 1},
        {"a smaller shield passes the whole part on",
         [](BlowFight& f) { f.s()._target_monster_shield = 30.6; }, 430, 0, 0, 0, 1},
        {"a larger shield keeps the rest", [](BlowFight& f) { f.s()._target_monster_shield = 150.0; }, 500,
         50, 0, 0, 1},
        {"true damage passes the shield",
         [](BlowFight& f) {
             f.s()._target_monster_shield = 150.0;
             f.s()._true_damage_end_time = 11.0;
         },
         400, 150, 0, 0, 1},
        {"a living ghost takes the blow: no shield, no life, no wear",
         [](BlowFight& f) {
             f.s()._target_monster_shield = 50.0;
             // The first ghost has no life and is passed over. The second meets the blow with a
             // shield of 30, so 70 of its 120 life go and 50 stay, while the monster's own shield
             // of 50 is not touched.
             f.s().monster_ai._summons = {{"", 0.0, 80.0, 0.0, {}}, {"厉鬼", 120.0, 120.0, 30.0, {}}};
         },
         500, 50, 50, 0, 0},
        {"an invincible monster takes nothing and wears nothing",
         [](BlowFight& f) { f.s()._monster_invincible_until = 12.0; }, 500, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlowFight f;
        if (c.set) c.set(f);
        f.engine->_apply_damage_to_monster(100);
        EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, c.life);
        EXPECT_DOUBLE_EQ(f.s()._target_monster_shield, c.shield);
        if (f.s().monster_ai._summons.size() == 2) {
            EXPECT_DOUBLE_EQ(f.s().monster_ai._summons[1].hp, c.ghost_hp);
            EXPECT_DOUBLE_EQ(f.s().monster_ai._summons[1].shield, c.ghost_shield);
        }
        // The weapon wears by 1 for a blow that reaches the monster, even if the shield takes it
        // whole, and by 0 when a ghost or invincibility stops it.
        EXPECT_EQ(f.weapon_left(), 100 - c.wear);
    }
}

TEST(ApplyToMonster, GhostLinesShowTheBlowBeforeItsShield) {
    BlowFight f;
    // An empty name is logged as 野鬼. The shield leaves 80 of the blow, more than the 60 life,
    // which ends at 0 and not at −20.
    f.s().monster_ai._summons = {{"", 60.0, 60.0, 20.0, {}}};
    // Reading the log here drops the lines of the start, so the next read holds just what the blow
    // wrote.
    f.log_events();
    f.engine->_apply_damage_to_monster(100, true);
    const auto lines = f.log_events();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "你对野鬼造成了[color=gold]100[/color][color=red]暴击[/color]伤害！");
    EXPECT_EQ(lines[1], "野鬼已被击败！");
    EXPECT_DOUBLE_EQ(f.s().monster_ai._summons[0].hp, 0.0);
}

// Invincibility comes before the relic hook; the stacks were spent in the reckoning anyway.
TEST(ApplyToMonster, InvincibilityBeforeTheRelicHook) {
    BlowFight f("铁剑",
                [](const std::string&, const RelicLookup& r) { return std::make_unique<DoublingRelic>(r); });
    // A cast to a reference throws when the type does not fit, so a relic that was not installed
    // fails the test here.
    auto& relic = dynamic_cast<DoublingRelic&>(*f.engine->relic_effect());
    f.s()._monster_invincible_until = 12.0;
    f.s()._sleeve_arrow_damage_stacks = 2;
    f.rng.push(0.5);
    // Spends both arrow stacks although the blow will be stopped: the reckoning takes no account
    // of the monster's invincibility.
    const DamageResult r = f.engine->_calculate_player_damage("normal_attack");
    f.log_events();
    f.engine->_apply_damage_to_monster(r.damage, r.is_crit);
    EXPECT_EQ(relic.attacks, 0);
    EXPECT_EQ(f.s()._sleeve_arrow_damage_stacks, 0);
    EXPECT_EQ(f.log_events(), std::vector<std::string>{"[color=yellow]山贼[/color]处于无敌状态，免疫伤害！"});
    f.s()._monster_invincible_until = 0.0;
    // Now the hook is reached and doubles 100 to 200, which takes 500 down to 300.
    f.engine->_apply_damage_to_monster(100);
    EXPECT_EQ(relic.attacks, 1);
    EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, 300.0);
}

TEST(ApplyToMonster, AKillEndsTheFightInTheSameAction) {
    BlowFight f;
    // Exactly the monster's life. A kill sets the shown life to 0 at once, so the death check sees
    // it without a step of the clock.
    f.engine->_apply_damage_to_monster(500);
    EXPECT_DOUBLE_EQ(f.s()._monster_hp, 0.0);
    // This apply call does not end the fight by itself; whoever calls it has to run the death
    // check afterwards.
    EXPECT_TRUE(f.s()._battle_active);
    f.engine->_check_monster_death_and_counter();
    EXPECT_FALSE(f.s()._battle_active);
    EXPECT_TRUE(f.s().popups._show_victory_popup);
    // The check does nothing once the fight has stopped.
    f.s().popups._show_victory_popup = false;
    f.engine->_check_monster_death_and_counter();
    EXPECT_FALSE(f.s().popups._show_victory_popup);
}

TEST(ApplyToMonster, LifestealOfTheFearRealmNormalAttack) {
    struct Case {
        const char* profession;
        std::int64_t damage;
        bool normal;
        double healed;
    };
    // A fifth of the blow is healed: 100 gives 20, while 4 gives 0.8, which is cut to 0 and not
    // logged. The last two rows take away the normal-attack flag and the profession in turn.
    const Case cases[] = {{"特辖军", 100, true, 20},
                          {"特辖军", 4, true, 0},
                          {"特辖军", 100, false, 0},
                          {"锦衣卫", 100, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profession) + std::to_string(c.damage));
        BlowFight f;
        f.record.set("profession", c.profession);
        f.s()._fear_realm_end_time = 11.0;
        // Lowered so that there is room for the 20 to be healed.
        f.s()._target_player_hp = 500.0;
        f.log_events();
        f.engine->_apply_damage_to_monster(c.damage, false, c.normal);
        EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 500.0 + c.healed);
        EXPECT_EQ(f.log_events().size(), c.healed > 0 ? 1u : 0u);
    }
}

TEST(ApplyToMonster, TheExtraHitOfJudgementWhisper) {
    struct Case {
        const char* what;
        std::int64_t damage;
        double draw;
        double life;
        bool logged;
    };
    // The extra strike repeats the damage: 500 − 100 − 100 = 300. Two strikes of 300 would end at
    // −100, so life is held at 0. A first blow that kills leaves no second one and no line, even
    // with the low draw.
    const Case cases[] = {
        {"a low draw strikes again", 100, 0.1, 300, true},
        {"a high draw does not", 100, 0.5, 400, false},
        {"after a killing blow there is nothing to strike", 500, 0.1, 0, false},
        {"the second strike clamps at 0", 300, 0.1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlowFight f("裁决·轻语");
        // This draw decides the extra strike. The damage is passed in ready-made, so no crit is
        // drawn before it.
        f.rng.push(c.draw);
        f.log_events();
        f.engine->_apply_damage_to_monster(c.damage);
        EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, c.life);
        // The shown life drops to 0 with a kill, also when the second strike is the one that
        // kills; otherwise it has not moved yet.
        EXPECT_DOUBLE_EQ(f.s()._monster_hp, c.life > 0 ? 500.0 : 0.0);
        EXPECT_EQ(f.log_events().size(), c.logged ? 1u : 0u);
    }
}

TEST(ApplyToMonster, AngerRaisesAttackAndLife) {
    BlowFight f;
    // A fifth of 47 is 9.4, cut to 9, and three tenths of the 500 life give 150.
    f.s()._monster_attack = 47;
    f.log_events();
    f.engine->_trigger_monster_anger();
    EXPECT_TRUE(f.s()._monster_angry);
    EXPECT_EQ(f.s()._monster_angry_attack_bonus, 9);
    EXPECT_EQ(f.s()._monster_angry_hp_bonus, 150);
    EXPECT_DOUBLE_EQ(f.s()._monster_max_hp, 650.0);
    // Target and maximum rise by the same 150, so a monster at full life stays at full life.
    EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, 650.0);
    EXPECT_EQ(f.log_events(), (std::vector<std::string>{"[color=red]糟了！山贼很愤怒！[/color]",
                                                        "[color=red]攻击力+9，生命值+150！[/color]"}));
}

// 鸠鸠 at 35 %: a killing blow is its end, and the victory follows the confirmation once.
TEST(ApplyToMonster, PigeonEndBeforeVictory) {
    BlowFight f;
    f.s()._monster->name = "鸠鸠";
    // 175 of 500 is 35 %. Target and shown life are lowered together so that they agree before the
    // blow.
    f.s()._target_monster_hp = f.s()._monster_hp = 175.0;
    // Unlike an ordinary kill, this one stops the fight inside the apply call. The death check
    // that follows must not raise a victory next to the open popup; the confirmation does that.
    f.engine->_apply_damage_to_monster(500);
    EXPECT_TRUE(f.s().monster_ai._pigeon_end_triggered);
    EXPECT_FALSE(f.s()._battle_active);
    EXPECT_TRUE(f.s().popups._show_pigeon_end_popup);
    f.engine->_check_monster_death_and_counter();
    EXPECT_FALSE(f.s().popups._show_victory_popup);
    f.engine->popup_button(PopupButton::PigeonEndConfirm);
    EXPECT_FALSE(f.s().popups._show_pigeon_end_popup);
    EXPECT_TRUE(f.s().popups._show_victory_popup);
}

// The death check reads the shown lives: a low shown hero life ends a 鸠鸠 fight too.
TEST(ApplyToMonster, PigeonEndOnTheShownHeroLife) {
    BlowFight f;
    f.s()._monster->name = "鸠鸠";
    f.s()._player_max_hp = 1000.0;
    // 150 of 1000 is 15 %. No blow is applied and the target life is left alone, so the popup can
    // come from the check alone.
    f.s()._player_hp = 150.0;
    f.engine->_check_monster_death_and_counter();
    EXPECT_TRUE(f.s().popups._show_pigeon_end_popup);
}

TEST(ApplyToMonster, PoxieGivesBackResourceOnACrit) {
    BlowFight f("断月·云裳");
    SkillState& k = f.s().skills;
    k._special_resource_max = 15.0;
    // Just 0.2 below the maximum, so the gain of a crit is cut off at 15.0 instead of passing it.
    k._special_resource_current = 14.8;
    f.engine->_apply_duanyue_poxie_crit_bonus(false);
    EXPECT_DOUBLE_EQ(k._special_resource_current, 14.8);
    f.engine->_apply_duanyue_poxie_crit_bonus(true);
    EXPECT_DOUBLE_EQ(k._special_resource_current, 15.0);
}

// A relic that records the hero-side hooks and can take blows over.
struct GuardRelic final : RelicEffectBase {
    std::vector<std::string> calls;
    // When true, the engine drops the blow as dealt with; when false, the blow goes on to
    // on_player_damage.
    bool take_over = false;
    explicit GuardRelic(const RelicLookup& r) : RelicEffectBase("test", r) {}
    // The engine also asks about blows that would not kill, such as 100 against 1000 life below,
    // so an effect has to work out for itself whether a blow is fatal.
    std::optional<bool> check_fatal_damage(BattleEngine&, std::int64_t) override {
        calls.push_back("fatal");
        return take_over;
    }
    std::int64_t on_player_damage(BattleEngine&, std::int64_t damage) override {
        calls.push_back("damage");
        return damage;
    }
};

// The hero at 1000 life with a barrier and a shield, in a bounty fight.
struct HitFight : BlowFight {
    explicit HitFight(const char* weapon = "铁剑", BattleEngine::RelicFactory relic = {})
        : BlowFight(weapon, std::move(relic)) {
        BattleState& st = s();
        // Shown and target life start equal, as for the monster. Barrier and shield get a maximum
        // of 500 but start empty, and the cases fill the target values the blow draws on.
        st._player_max_hp = st._player_hp = st._target_player_hp = 1000.0;
        st._player_max_barrier = 500.0;
        st._player_max_shield = 500.0;
        st._target_player_barrier = st._target_player_shield = 0.0;
    }
};

// Where one blow on the hero goes: barrier, then shield, then life.
TEST(ApplyToHero, BarrierShieldLife) {
    struct Case {
        const char* what;
        double barrier, shield;
        std::int64_t damage;
        double barrier_left, shield_left, life;
    };
    // Each layer takes its whole part and hands on the rest: a barrier of 10.7 takes 10 of 15, so
    // 5 reach life. With 30 and 50 in front, a blow of 100 still costs 20 life and leaves 980.
    const Case cases[] = {
        {"life alone", 0, 0, 150, 0, 0, 850},
        {"a barrier of 10.7 passes on 5 of 15", 10.7, 0, 15, 0, 0, 995},
        {"a shield equal to the blow takes it whole", 0, 100, 100, 0, 0, 1000},
        {"barrier then shield then life", 30, 50, 100, 0, 0, 980},
        {"a larger barrier keeps the rest", 200, 50, 100, 100, 50, 1000},
        {"a blow of 0 changes nothing", 0, 0, 0, 0, 0, 1000},
        {"life never goes below 0", 0, 0, 5000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitFight f;
        f.s()._target_player_barrier = c.barrier;
        f.s()._target_player_shield = c.shield;
        f.engine->_apply_damage_to_player(c.damage);
        EXPECT_NEAR(f.s()._target_player_barrier, c.barrier_left, 1e-9);
        EXPECT_NEAR(f.s()._target_player_shield, c.shield_left, 1e-9);
        EXPECT_DOUBLE_EQ(f.s()._target_player_hp, c.life);
    }
}

// Invincibility stops a blow before the relic sees it; a blow the relic takes over leaves
// no trace at all.
TEST(ApplyToHero, InvincibilityThenTheRelic) {
    auto guard = [](const std::string&, const RelicLookup& r) { return std::make_unique<GuardRelic>(r); };
    HitFight f("裁决·轻语", guard);
    auto& relic = dynamic_cast<GuardRelic&>(*f.engine->relic_effect());
    f.s()._player_invincible = true;
    f.s()._player_invincible_end_time = 12.0;
    f.log_events();
    f.engine->_apply_damage_to_player(100);
    EXPECT_TRUE(relic.calls.empty());
    EXPECT_EQ(f.log_events(), std::vector<std::string>{"无敌状态，免疫伤害！"});

    f.s()._player_invincible = false;
    relic.take_over = true;
    // Landing, it would leave 50 of 1000 life, low enough for the warning. As the relic takes it
    // over, there is no vibration, no line and no reflection by the weapon.
    f.engine->_apply_damage_to_player(950);
    EXPECT_EQ(relic.calls, std::vector<std::string>{"fatal"});
    EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 1000.0);
    EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, 500.0); // no reflection either
    EXPECT_TRUE(f.log_events().empty());
    EXPECT_TRUE(f.vibrator.calls().empty());

    relic.take_over = false;
    f.engine->_apply_damage_to_player(100);
    // The first entry is from the blow before. For this one the relic is asked about a fatal blow
    // first and gets to change the amount second.
    EXPECT_EQ(relic.calls, (std::vector<std::string>{"fatal", "fatal", "damage"}));
    EXPECT_DOUBLE_EQ(f.s()._target_player_hp, 900.0);
}

TEST(ApplyToHero, BloodRageOfTheIronGuardArmour) {
    struct Case {
        const char* what;
        std::int64_t level;
        double lost; // barrier lost in the blow
        std::int64_t before, after;
    };
    // The share is measured against the maximum barrier of 500, so 120 is 24 %. Starting from 995,
    // the loss of the whole barrier is cut at 999.
    const Case cases[] = {
        {"24 % of the barrier gives 4", 30, 120, 0, 4},
        {"4 % gives none", 30, 20, 0, 0},
        {"below level 30 nothing", 29, 120, 0, 0},
        {"the cap stops at 999", 30, 500, 995, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitFight f;
        f.record.set("profession", "特辖军");
        f.record.set("level", c.level);
        // Adds the armour beside the weapon BlowFight put on, rather than replacing the equipped
        // set.
        f.record.edit("equipment", [&](json& member) { member["equipped"]["服饰"] = {"铁血禁卫铠"}; });
        f.s()._target_player_barrier = 500.0;
        f.s()._blood_rage_stacks = c.before;
        // Each stack has its own end time, so the count and the length of this vector must agree.
        // The starting stacks need their times too, or the size check after the blow would fail.
        f.s()._blood_rage_end_times.assign(static_cast<std::size_t>(c.before), 20.0);
        f.log_events();
        // The barrier of 500 covers each of these blows, so the damage passed in is also the
        // barrier lost.
        f.engine->_apply_damage_to_player(static_cast<std::int64_t>(c.lost));
        EXPECT_EQ(f.s()._blood_rage_stacks, c.after);
        EXPECT_EQ(f.s()._blood_rage_end_times.size(), static_cast<std::size_t>(c.after));
        const bool logged = f.lines_containing("铁血禁卫铠血怒！") > 0;
        EXPECT_EQ(logged, c.after > c.before || (c.lost == 500 && c.level >= 30));
    }
}

// The reflection works on the blow taken, before barrier and shield.
TEST(ApplyToHero, ReflectionOfJudgementWhisper) {
    struct Case {
        std::int64_t damage;
        double barrier;
        double monster_life;
    };
    // A twentieth comes back, cut to a whole number: 19 gives 0.95 and so 0, 20 gives 1, 400 gives
    // 20. In the third row the barrier takes the whole blow, and the 1 is reflected all the same.
    const Case cases[] = {{19, 0, 500}, {20, 0, 499}, {20, 100, 499}, {400, 0, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        HitFight f("裁决·轻语");
        f.s()._target_player_barrier = c.barrier;
        f.s()._monster_invincible_until = 12.0; // does not stop a reflection
        f.engine->_apply_damage_to_player(c.damage);
        EXPECT_DOUBLE_EQ(f.s()._target_monster_hp, c.monster_life);
    }
}

// A reflection that kills wins at once; when the same blow fells the hero the victory
// still shows first and no defeat is ever counted.
TEST(ApplyToHero, VictoryAndDefeatInOneBlow) {
    HitFight f("裁决·轻语");
    f.record.set("bounty_type", "山寨");
    // A blow of 100 reflects 5, enough for the 3 life left here, and is itself more than the 50
    // life of the hero.
    f.s()._target_monster_hp = 3.0;
    f.s()._target_player_hp = 50.0;
    f.engine->_apply_damage_to_player(100);
    EXPECT_DOUBLE_EQ(f.s()._monster_hp, 0.0);
    EXPECT_TRUE(f.s().popups._show_victory_popup);
    EXPECT_TRUE(f.s().popups._show_defeat_popup);
    // Both popup flags are up at this point; the snapshot shows one popup and puts the victory
    // first.
    EXPECT_EQ(f.engine->snapshot().popup, BattlePopup::Victory);
    f.engine->popup_button(PopupButton::VictoryConfirm);
    // Pressed after the victory has already chosen the way out: it adds no report, counts no
    // defeat and leaves the destination at bounty.
    f.engine->popup_button(PopupButton::DefeatConfirm);
    EXPECT_EQ(f.bounty.reports, std::vector<std::string>{"defeated:山寨"});
    EXPECT_EQ(get_int(f.record, "total_defeats", 0), 0);
    EXPECT_EQ(f.engine->snapshot().leaving_to, "bounty");
}

TEST(ApplyToHero, OneLowLifeWarningInFiveSeconds) {
    HitFight f;
    // One draw per warning picks its line, 1.0 for the first and 2.0 for the second. These are not
    // chances, so they may reach above 1.
    f.rng.push({1.0, 2.0});
    f.engine->_apply_damage_to_player(850); // 15 %
    // Life falls to 140 and is still low, but the clock has not moved since the first warning, so
    // this blow stays silent.
    f.engine->_apply_damage_to_player(10);
    EXPECT_EQ(f.lines_containing("[color=red]快不行了！[/color]"), 1);
    EXPECT_EQ(f.vibrator.calls(), std::vector<int>{200});
    EXPECT_EQ(f.s()._screen_shake_intensity, 10);
    EXPECT_DOUBLE_EQ(f.s()._screen_shake_end_time, 10.3);
    // Exactly five seconds after the first warning, which is already enough for the next one.
    f.s()._battle_timer = 15.0;
    f.engine->_apply_damage_to_player(10);
    EXPECT_EQ(f.lines_containing("[color=red]要死了要死了！[/color]"), 1);
    // A blow to exactly 0 warns nothing and fells the hero.
    f.s()._battle_timer = 30.0;
    // The 130 is what 1000 − 850 − 10 − 10 leaves. The count below stays at the two vibrations of
    // the warnings.
    f.engine->_apply_damage_to_player(130);
    EXPECT_EQ(f.vibrator.calls().size(), 2u);
    EXPECT_TRUE(f.s().popups._show_defeat_popup);
    EXPECT_FALSE(f.s()._battle_active);
}

// Against 鸠鸠 a blow that leaves the hero under a fifth ends the fight in its end popup;
// its confirmation is a victory, with no defeat counted and no whip offered.
TEST(ApplyToHero, PigeonEndsTheFightInsteadOfFelling) {
    // 850 leaves 150 of 1000, which is 15 %, and 5000 fells the hero outright. Both have to take
    // the same way through the popups.
    for (const std::int64_t blow : {850, 5000}) {
        SCOPED_TRACE(blow);
        HitFight f;
        f.s()._battle_source = "exploration";
        f.s()._monster->name = "鸠鸠";
        f.engine->_apply_damage_to_player(blow);
        EXPECT_TRUE(f.s().monster_ai._pigeon_end_triggered);
        BattleSnapshot snap = f.engine->snapshot();
        ASSERT_EQ(snap.popup, BattlePopup::PigeonEnd);
        ASSERT_EQ(snap.popup_buttons.size(), 1u);
        EXPECT_EQ(snap.popup_buttons[0].text, "确定");
        f.engine->popup_button(PopupButton::PigeonEndConfirm);
        snap = f.engine->snapshot();
        EXPECT_EQ(snap.popup, BattlePopup::NoDrop);
        ASSERT_EQ(snap.popup_buttons.size(), 1u); // no 鞭尸 against 鸠鸠
        // Sends a button that the popup does not offer: the engine has to ignore it and open no
        // whip confirmation.
        f.engine->popup_button(PopupButton::WhipBody);
        EXPECT_FALSE(f.s().popups._show_whip_confirm_popup);
        // A fall in the same blow raised the defeat beneath; the victory flow leaves first.
        f.engine->popup_button(PopupButton::NoDropConfirm);
        // NoDrop comes first and Victory after it, so the confirmations have to be pressed in this
        // order.
        EXPECT_EQ(f.engine->snapshot().popup, BattlePopup::Victory);
        f.engine->popup_button(PopupButton::VictoryConfirm);
        // The victory confirmation has already set where to go, so this press must neither change
        // the destination nor count a defeat.
        f.engine->popup_button(PopupButton::DefeatConfirm);
        EXPECT_EQ(f.engine->snapshot().leaving_to, "exploration");
        EXPECT_EQ(get_int(f.record, "total_defeats", 0), 0);
    }
}

} // namespace
} // namespace sy::test
