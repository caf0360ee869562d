#include <gtest/gtest.h>

#include <functional>

#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// A fight whose numbers each case sets by hand: no crits, no reductions, clock at 10 s.
struct DamageFight : BattleFixture {
    DamageFight() {
        in_reach();
        start();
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

enum class Formula { Key, Multiplier, IgnoreDefense };

TEST(PlayerDamage, FormulaTable) {
    struct Case {
        const char* what;
        Formula formula;
        std::string key; // for Key
        double multiplier;
        std::function<void(BattleFixture&)> set;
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
             f.s()._player_attack = 10;
             f.s()._monster_defense = 50;
         },
         0.5, 1, false},
        {"a base of 0 still deals 1", Formula::Multiplier, "", 3.0,
         [](BattleFixture& f) {
             f.s()._player_attack = 5;
             f.s()._monster_defense = 50;
         },
         0.5, 1, false},
        {"true damage skips defense and reduction", Formula::Multiplier, "", 2.0,
         [](BattleFixture& f) {
             f.s()._true_damage_end_time = 11.0;
             f.s()._monster_damage_reduction = 25.0;
         },
         0.5, 200, false},
        {"the reduction divides", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._monster_damage_reduction = 50.0; }, 0.5, 60, false},
        {"the charged draw still divides in true damage", Formula::IgnoreDefense, "", 2.0,
         [](BattleFixture& f) {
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
             f.s()._sub_weapon_crit_buff = 15.0;
             f.s()._sub_weapon_crit_buff_end_time = 12.0;
         },
         0.14, 135, true},
        {"an expired crit buff counts nothing", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             f.s()._sub_weapon_crit_buff = 15.0;
             f.s()._sub_weapon_crit_buff_end_time = 10.0;
         },
         0.14, 90, false},
        {"恐惧领域 adds 80 crit damage", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) {
             f.s()._player_crit_rate = 100.0;
             f.s()._player_crit_damage = 70.0;
             f.s()._fear_realm_end_time = 20.0;
         },
         0.5, 225, true},
        {"sleeve arrows add 25 a stack", Formula::Multiplier, "", 1.0,
         [](BattleFixture& f) { f.s()._sleeve_arrow_damage_stacks = 2; }, 0.5, 135, false},
        {"blood rage counts in the first formula", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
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
             f.record["profession"] = "武士";
             f.s()._player_crit_rate = 100.0;
             f.s().skills._special_resource_current = 1.0;
         },
         0.5, 180, true},
        {"气 does not count in the charged draw", Formula::IgnoreDefense, "", 1.0,
         [](BattleFixture& f) {
             f.record["profession"] = "武士";
             f.s()._player_crit_rate = 100.0;
             f.s().skills._special_resource_current = 1.0;
         },
         0.5, 150, true},
        {"the reward buff against 鸠鸠 only in the first formula", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) {
             f.s()._monster->name = "鸠鸠";
             f.s()._pigeon_reward_end_time = 20.0;
         },
         0.5, 103, false},
        {"no reward buff against another monster", Formula::Key, "normal_attack", 0,
         [](BattleFixture& f) { f.s()._pigeon_reward_end_time = 20.0; }, 0.5, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamageFight f;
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
    f.s()._sleeve_arrow_damage_stacks = 1;
    f.s()._chain_lock_skill_damage_stacks = 1;
    f.rng.push({0.5, 0.5, 0.5});
    EXPECT_EQ(f.engine->_calculate_player_damage("normal_attack").damage, 112); // 90 × 1.25
    EXPECT_EQ(f.s()._sleeve_arrow_damage_stacks, 0);
    EXPECT_EQ(f.s()._chain_lock_skill_damage_stacks, 1);
    EXPECT_EQ(f.engine->_calculate_player_damage("skill1").damage, 175); // 90 × 1.5 × 1.3
    EXPECT_EQ(f.s()._chain_lock_skill_damage_stacks, 0);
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
             f.s()._monster_attack = 7;
             f.s()._player_defense = 30;
         },
         0.5, 1, false},
        {"anger counts only while angry", 1.0,
         [](BattleFixture& f) { f.s()._monster_angry_attack_bonus = 50; }, 0.5, 100, false},
        {"恐惧领域 weakens the attack and hardens the defense", 1.0,
         [](BattleFixture& f) {
             f.s()._player_defense = 40;
             f.s()._fear_realm_end_time = 11.0;
         },
         0.5, 20, false},
        {"the curse and 缴械 each cut the attack", 1.0,
         [](BattleFixture& f) {
             f.s()._curse_end_time = 11.0;
             f.s()._monster_attack_debuff = 0.2;
             f.s()._monster_attack_debuff_end_time = 11.0;
         },
         0.5, 64, false},
        {"a crit below the rate", 1.0, [](BattleFixture& f) { f.s()._monster_crit_rate = 10.0; }, 0.05, 150,
         true},
        {"the plague mark strengthens 疫鬼", 1.0,
         [](BattleFixture& f) {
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

} // namespace
} // namespace sy::test
