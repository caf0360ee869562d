/*
 * Checks the tables of bonuses for body techniques, profession potentials and worn gear, together
 * with the two parsers that turn effect texts into amounts and the lookups that find gear records
 * by name. The table tests edit the record that make_hero sets up, so that call comes first, and
 * most of them compare the whole result through expect_table, where a stray bonus in another key
 * fails too. The parser tests pass a text and a level straight to the method and look at which key
 * grew and by how much.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/progression/bonus_tables.h"
#include "hero_fixture.h"
#include "platform/text.h"
#include "support/record_poke.h"

namespace sy {
namespace {

using test::make_hero;
using test::TestGame;
using test::wear;

// Every key of the table present; the listed ones at their value, all others at 0.
void expect_table(const json& table, std::size_t key_count, const json& nonzero, const std::string& label) {
    // The size catches a key that is missing or was added at 0 without being listed; the loops
    // below cannot see either.
    EXPECT_EQ(table.size(), key_count) << label;
    for (auto it = table.begin(); it != table.end(); ++it) {
        // The values must be stored as reals: an integer 250 fails here although it would compare
        // equal.
        ASSERT_TRUE(it.value().is_number_float()) << label << " " << it.key();
        const double want = get_real(nonzero, it.key(), 0.0);
        EXPECT_NEAR(it.value().get<double>(), want, 1e-9) << label << " " << it.key();
    }
    // The loop above walks the table only, so a listed key that the table lacks would go unnoticed
    // without this one.
    for (auto it = nonzero.begin(); it != nonzero.end(); ++it) {
        EXPECT_TRUE(table.contains(it.key())) << label << " lacks " << it.key();
    }
}

TEST(BonusTables, AllTechniquesAtTheirCap) {
    TestGame g;
    make_hero(g, "武士");
    for (const auto& row : BODY_TECHNIQUES)
        g.player().edit("body_techniques", [&](json& member) { member[row.name] = 5; });
    // The amounts are totals over all rows at level 5; the cooldown reduction of 0.2, for
    // instance, is 幻影分身术 with 5 x 0.04.
    expect_table(g.gm().calc_body_technique_bonuses(), 20,
                 {{"attack_fixed", 250},
                  {"crit_rate", 60},
                  {"hit", 25},
                  {"stun_chance", 10},
                  {"attack_range_fixed", 2.0},
                  {"evasion", 5},
                  {"normal_attack_cooldown_reduce", 0.2},
                  {"damage_reduce", 110},
                  {"life_fixed", 825},
                  {"defense_fixed", 45},
                  {"crit_damage", 160},
                  {"battle_recovery_fixed", 35}},
                 "techniques");
}

// A profession's five potentials at 10; the hero's own profession plays no part.
TEST(BonusTables, EachProfessionsPotentialsAtTheirCap) {
    struct Case {
        const char* profession;
        json totals;
    } cases[] = {
        {"锦衣卫",
         {{"attack_fixed", 350},
          {"life_fixed", 1500},
          {"defense_fixed", 80},
          {"crit_damage", 90},
          {"damage_add", 80},
          {"stun_chance", 5},
          {"attack_range_fixed", 3},
          {"zhao_ling_limit", 7}}},
        {"武士",
         {{"attack_fixed", 200},
          {"life_fixed", 3100},
          {"defense_fixed", 60},
          {"damage_reduce", 20},
          {"crit_damage", 130},
          {"stun_chance", 5},
          {"damage_add", 50},
          {"battle_recovery_fixed", 10},
          {"crit_rate", 8},
          {"skill1_charge_time_reduce", 3}}},
        {"特辖军",
         {{"life_fixed", 500},
          {"attack_fixed", 210},
          {"defense_fixed", 300},
          {"crit_rate", 10},
          {"crit_damage", 110},
          {"damage_add", 140},
          {"damage_reduce", 10},
          {"skill1_cooldown_reduce", 5},
          {"skill2_cooldown_reduce", 3}}},
        {"符咒术士", {{"crit_rate", 25}, {"crit_damage", 140}}},
    };
    for (const auto& c : cases) {
        TestGame g;
        make_hero(g, "锦衣卫");
        // A reference into the player's record, so the loop below writes the levels straight into
        // it.
        json& levels = test::poke(g.player(), "profession_potentials");
        // Rows of the other professions are written as 0 rather than left out, which also shows
        // that a level of 0 adds nothing.
        for (const auto& row : PROFESSION_POTENTIALS)
            levels[row.name] = row.profession == std::string(c.profession) ? 10 : 0;
        expect_table(g.gm().calc_profession_potential_bonuses(), 24, c.totals, c.profession);
    }
}

TEST(BonusTables, LevelsAtZeroUnknownNamesAndRealLevels) {
    TestGame g;
    make_hero(g, "武士");
    // Levels of 0 and -2 add nothing, and names without a row are ignored. A real level is cut to
    // its whole part: 铁布衫 at 2.9 counts as 2 and gives 2 x 30 life and 2 x 4 defence.
    g.player().set("profession_potentials",
                   {{"锦衣卫魂", 3.0}, {"锦衣内功", 0}, {"不存在的潜能", 5}, {"剑道心法", -2}});
    g.player().set("body_techniques", {{"金钢拳", 0}, {"无名拳", 5}, {"铁布衫", 2.9}});
    const json pot = g.gm().calc_profession_potential_bonuses();
    EXPECT_NEAR(get_real(pot, "zhao_ling_limit"), 2.1, 1e-12); // 0.7 x 3, kept as a real
    expect_table(pot, 24, {{"attack_fixed", 45}, {"damage_add", 18}, {"zhao_ling_limit", 2.1}}, "potentials");
    expect_table(g.gm().calc_body_technique_bonuses(), 20, {{"life_fixed", 60}, {"defense_fixed", 8}},
                 "techniques");
}

// The first phrase found decides, so longer phrases that hold shorter ones come first.
TEST(BonusTables, TechniqueParserPhraseOrder) {
    // The percent sign usually parts the keys: 生命值+3% goes to life and 生命+40 to life_fixed. 防御力 is
    // the exception and goes to defense_fixed with the sign as well. 攻击速度 must be tried before 速度,
    // which it contains.
    struct Case {
        const char* text;
        std::int64_t level;
        const char* key; // nullptr: the text adds nothing
        // Whether a fraction survives depends on the key. 战斗恢复+2.5 is cut to 2 before the level is
        // applied, so level 2 gives 4 and not 5, while 攻击力+2.5% keeps its fraction and gives 5.
        double amount;
    } cases[] = {
        {"攻击速度+10%", 2, "attack_speed", 20},
        {"速度+5", 1, "speed", 5},
        {"生命+40", 2, "life_fixed", 80},
        {"生命值+3%", 1, "life", 3},
        {"防御力+4%", 1, "defense_fixed", 4},
        {"防御+5%", 3, "defense", 15},
        {"攻击+7.9", 1, "attack_fixed", 7},
        {"攻击力+2.5%", 2, "attack", 5},
        {"战斗恢复+2.5", 2, "battle_recovery_fixed", 4},
        {"战斗恢复+2%", 2, "battle_recovery", 4},
        {"攻击范围+0.2", 3, "attack_range_fixed", 0.6},
        {"攻击范围+5%", 1, "attack_range", 5},
        {"普攻冷却减少0.04秒", 3, "normal_attack_cooldown_reduce", 0.12},
        {"暴击伤害+14%", 1, "crit_damage", 14},
        {"内力+5", 1, nullptr, 0},
    };
    TestGame g;
    for (const auto& c : cases) {
        // speed starts at 1.0 to show that the parser adds to a value already there: 速度+5 has to
        // leave 6, not 5.
        json bonuses = {{"speed", 1.0}};
        g.gm()._parse_body_technique_effect(c.text, c.level, bonuses);
        if (!c.key) {
            // The whole object is compared because an unknown text must not even add a key at 0.
            EXPECT_EQ(bonuses, (json{{"speed", 1.0}})) << c.text;
            continue;
        }
        const double before = std::string(c.key) == "speed" ? 1.0 : 0.0;
        EXPECT_NEAR(get_real(bonuses, c.key) - before, c.amount, 1e-9) << c.text;
    }
}

TEST(BonusTables, PotentialParserReadsTheFullLevelValue) {
    // The amount is the figure after the arrow, divided by max_level and multiplied by the level:
    // 攻击力+20→+200 at level 3 of 10 gives 200 / 10 x 3 = 60. The 战斗恢复 row shows that the figure per
    // level is not used, as 10 / 5 x 2 = 4 where 1 x 2 would be 2.
    struct Case {
        const char* text;
        std::int64_t level;
        // A max_level of 0 adds nothing, as the last row shows, since there is no share per level
        // to work out.
        std::int64_t max_level;
        // The text about charge time also contains 防御 and must still land in
        // skill1_charge_time_reduce, so that longer phrase has to be tried first.
        const char* key;
        double amount;
    } cases[] = {
        {"攻击力+20→+200（每级+20）", 3, 10, "attack_fixed", 60},
        {"攻击力+5%→+50%（每级+5%）", 2, 10, "attack", 10},
        {"生命+10→+100（每级+10）", 1, 10, "life_fixed", 10},
        {"防御+1%→+10%（每级+1%）", 4, 10, "defense", 4},
        {"速度+1%→+10%（每级+1%）", 4, 10, "speed", 4},
        {"技能三冷却减少0.2秒→2秒（每级-0.2秒）", 5, 10, "skill3_cooldown_reduce", 1.0},
        {"技能一蓄力达到无视防御的蓄力时间减少0.3秒→3秒（每级-0.3秒）", 10, 10, "skill1_charge_time_reduce",
         3},
        {"战斗恢复+1→+10（每级+1）", 2, 5, "battle_recovery_fixed", 4},
        {"技能冷却-2%→-20%（每级-2%）", 10, 10, nullptr, 0},
        {"全属性+2%→+20%（每级+2%）", 10, 10, nullptr, 0},
        {"召唤物伤害+15%→+150%（每级+15%）", 10, 10, nullptr, 0},
        {"攻击力+20→+200（每级+20）", 3, 0, nullptr, 0},
    };
    TestGame g;
    for (const auto& c : cases) {
        json bonuses = json::object();
        g.gm()._parse_profession_potential_effect(c.text, c.level, c.max_level, bonuses);
        if (!c.key) {
            EXPECT_EQ(bonuses, json::object()) << c.text;
            continue;
        }
        EXPECT_NEAR(get_real(bonuses, c.key), c.amount, 1e-9) << c.text;
    }
}

TEST(BonusTables, TheScreensCopiesAgreeWithTheirTotals) {
    // Fight qi from 0 to 5 and fame from 0 to 10 sum to the screens' figures.
    std::int64_t qi = 0;
    // Five steps cost five times the base, and the scale counts 0 + 1 + 2 + 3 + 4 = 10 times.
    for (const auto& row : BODY_TECHNIQUES)
        qi += 5 * row.cost_base + 10 * row.cost_scale;
    EXPECT_EQ(qi, 8850);
    const ProfessionPotentialRow* p = find_profession_potential("审讯拷问");
    // Stops the test on a missing row, since p is dereferenced in the loop below.
    ASSERT_NE(p, nullptr);
    std::int64_t fame = 0;
    // The product is halved in whole numbers, so an odd product loses its half. The total of 1460
    // belongs to a base cost of 45, where the second step costs 45 + 22 = 67.
    for (int l = 0; l < 10; ++l)
        fame += p->base_cost + (l * p->base_cost) / 2;
    EXPECT_EQ(fame, 1460);
    std::set<std::string> names;
    for (const auto& row : PROFESSION_POTENTIALS) {
        names.insert(row.name);
        // Counted in code points because a Chinese character takes several bytes in UTF-8, and a
        // byte count would break the limits.
        const std::size_t n = code_point_count(row.description);
        EXPECT_TRUE(n >= 6 && n <= 18) << row.name;
    }
    // The set drops duplicates, so this asks for 20 different names. Levels are stored by name,
    // and two rows with one name would share a level.
    EXPECT_EQ(names.size(), 20u);
}

// Gear counts only above durability 0; a piece without an entry uses its record's maximum,
// or 650 for a main weapon whose record names none.
TEST(GearBonuses, DurabilityGateOnAnUltimateWeapon) {
    // The text "worn" is no number and counts like a missing entry. 打刀 shows the record's maximum
    // at work: without an entry it gives nothing, while a durability of 5 lets its 15 attack
    // count.
    struct Case {
        const char* weapon;
        json durability; // null: no entry
        double attack;
        double crit_rate;
    } cases[] = {
        {"断月·云裳", nullptr, 40, 20}, {"断月·云裳", 0, 0, 0},    {"断月·云裳", -3, 0, 0},
        {"断月·云裳", 0.0, 0, 0},       {"断月·云裳", 1, 40, 20},  {"断月·云裳", "worn", 40, 20},
        {"裁决·轻语", nullptr, 65, 0},  {"打刀", nullptr, 0, 0},   {"打刀", 5, 15, 0},
        {"无", nullptr, 0, 0},          {"无名剑", nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        TestGame g;
        make_hero(g, "锦衣卫");
        wear(g, "主武器", c.weapon);
        if (!c.durability.is_null()) g.player().set("equipment_durability", {{c.weapon, c.durability}});
        const json gear = g.gm().calc_equipment_bonuses();
        const std::string label = std::string(c.weapon) + " " + c.durability.dump();
        EXPECT_DOUBLE_EQ(get_real(gear, "attack"), c.attack) << label;
        EXPECT_DOUBLE_EQ(get_real(gear, "crit_rate"), c.crit_rate) << label;
        // The bracelet from make_hero gives 5 in each case. Among these weapons only 断月·云裳 has a
        // crit rate, so a rate above 0 marks the cases where its own 50 crit damage is added.
        EXPECT_DOUBLE_EQ(get_real(gear, "crit_damage"), c.crit_rate > 0 ? 55.0 : 5.0) << label; // + bracelet
    }
}

TEST(GearBonuses, NamedClothingGrowsWithItsLevel) {
    // Without a level entry 飞鱼锦绣袍 gives attack 100 and damage reduction 5; at level 30 it gives
    // 680 and 34, which is 29 x 20 and 29 x 1 more. A level stored as the real 30.0 works like the
    // integer.
    struct Case {
        const char* clothing;
        json level; // null: no entry
        json nonzero;
    } cases[] = {
        {"飞鱼锦绣袍", nullptr, {{"life", 50}, {"damage_reduce", 5}, {"attack", 100}}},
        {"飞鱼锦绣袍", 30, {{"life", 1500}, {"damage_reduce", 34}, {"attack", 680}}},
        {"剑豪阵羽织", 30.0, {{"life", 3100}, {"defense", 89}}},
        {"铁血禁卫铠", 30, {{"defense", 282}, {"crit_damage", 165}}},
        {"阴阳星宿袍", 30, {{"life", 35}, {"damage_add", 3}}}, // other clothing: its attrs, no growth
    };
    for (const auto& c : cases) {
        TestGame g;
        make_hero(g, "锦衣卫");
        // The bracelet comes off so that its own bonuses do not mix with those of the clothing in
        // the expected table.
        g.player().edit("equipment", [&](json& member) {
            member["equipped"]["饰品"] = json::array({"无", "无", "无"});
        });
        wear(g, "服饰", c.clothing);
        if (!c.level.is_null()) g.player().set("clothing_levels", {{c.clothing, c.level}});
        expect_table(g.gm().calc_equipment_bonuses(), 13, c.nonzero, c.clothing);
    }
}

TEST(GearBonuses, ShieldsClothingGateAndAccessories) {
    TestGame g;
    make_hero(g, "锦衣卫");
    wear(g, "护盾", "木盾"); // no durability in its record: 500
    wear(g, "服饰", "铁血禁卫铠");
    // With durability 0 the armour is worn but gives nothing, which leaves the 5 defence to the
    // shield alone.
    g.player().set("equipment_durability", {{"铁血禁卫铠", 0}});
    // hp_max is booked under life, and the values may be reals or integers. The cooldown and mana
    // attributes leave no trace in the expected table.
    g.player().edit("accessories", [&](json& member) {
        member.push_back({{"id", "acc_10001"},
                          {"attributes",
                           {{{"id", "hp_max"}, {"value", 120.0}},
                            {{"id", "speed"}, {"value", 4}},
                            {{"id", "normal_attack_cooldown_reduce"}, {"value", 1}},
                            {{"id", "mana"}, {"value", 9}}}}});
    });
    // A second record with the same id. The first one found is used, so this attack of 999 must
    // not appear.
    g.player().edit("accessories", [&](json& member) {
        member.push_back({{"id", "acc_10001"}, {"attributes", {{{"id", "attack"}, {"value", 999}}}}});
    });
    // acc_10000 brings the 5 each in crit_damage, damage_add and damage_reduce; acc_missing has no
    // record and is passed over.
    g.player().edit("equipment", [&](json& member) {
        member["equipped"]["饰品"] = json::array({"acc_10000", "acc_10001", "acc_missing"});
    });
    expect_table(g.gm().calc_equipment_bonuses(), 13,
                 {{"defense", 5},
                  {"life", 120},
                  {"speed", 4},
                  {"crit_damage", 5},
                  {"damage_add", 5},
                  {"damage_reduce", 5}},
                 "mixed");
}

TEST(GearBonuses, LookupsFindTheFirstRecordOfAName) {
    TestGame g;
    make_hero(g, "锦衣卫");
    // Appended behind the existing 绣春刀, so the lookup has to stop at the first match to return 12
    // and not 99.
    g.game().data_manager().equipment_data["zhuwuqi"]["main_weapons"].push_back(
        {{"name", "绣春刀"}, {"atk", 99}});
    EXPECT_EQ(g.gm()._get_main_weapon_data("绣春刀")["atk"], 12);
    EXPECT_EQ(g.gm()._get_shield_data("玄铁盾")["def"], 30);
    // Each lookup keeps to its own kind of gear: a weapon's name finds no clothing, and a failed
    // search yields an empty value.
    EXPECT_TRUE(g.gm()._get_clothing_data("绣春刀").empty());
    EXPECT_TRUE(g.gm()._get_main_weapon_data("无").empty());
}

} // namespace
} // namespace sy
