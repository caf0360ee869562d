/*
 * Pins the finished attribute sheet of whole heroes: the display texts with their units and
 * digits, and some of the raw numbers beside them. Each test sets up a player record, changes
 * gear, techniques or potentials in it and passes the hero's level to calc_player_attributes. The
 * sheet follows the record as it stands at the call, so an edit between two calls shows in the
 * second. The last test turns to calc_base_attributes, which covers level growth alone.
 */
#include <gtest/gtest.h>

#include "game/progression/attribute_sheet.h"
#include "hero_fixture.h"

namespace sy {
namespace {

using test::make_hero;
using test::TestGame;
using test::wear;

// Fixes the column order of the expected lists below; moving a key here means moving its value in
// each of them.
const char* const DISPLAY_KEYS[] = {
    "生命值", "攻击力", "防御力",   "伤害减免", "伤害加成", "暴击率",   "暴击伤害",     "速度",
    "闪避",   "命中",   "眩晕概率", "攻击速度", "战斗恢复", "攻击范围", "普攻冷却减少", "气场"};

void expect_display(const json& sheet, const std::vector<std::string>& want, const std::string& label) {
    // Guards the indexing of DISPLAY_KEYS. A failed ASSERT leaves only this helper, and the
    // calling test goes on.
    ASSERT_EQ(want.size(), std::size(DISPLAY_KEYS));
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(get_text(sheet, DISPLAY_KEYS[i]), want[i]) << label << " " << DISPLAY_KEYS[i];
    }
}

// A fresh hero wears only the starter bracelet; hit and evasion are all that part the
// professions at level 1, and the aura keeps its fraction until the very end (126.525).
TEST(AttributeSheet, LevelOneHeroWithTheBraceletPerProfession) {
    struct Case {
        const char* profession;
        const char* evasion;
        const char* hit;
    } cases[] = {
        {"锦衣卫", "15.00 %", "65.0 %"},  {"武士", "8.00 %", "70.0 %"}, {"特辖军", "3.00 %", "60.0 %"},
        {"符咒术士", "5.00 %", "80.0 %"}, {"", "15.00 %", "65.0 %"},
    };
    for (const auto& c : cases) {
        TestGame g;
        make_hero(g, c.profession);
        const json sheet = g.gm().calc_player_attributes(1);
        expect_display(sheet,
                       {"100 点", "10 点", "2.0 点", "10.0 %", "15.0 %", "10.0 %", "25.0 %", "100.0",
                        c.evasion, c.hit, "5.00 %", "1.000", "0.0 点", "1.0", "0.0 秒", "126"},
                       c.profession);
        // The aura appears twice, as text under 气场 and as a number under 气场值. 126.525 is cut to
        // 126, where rounding would give 127.
        EXPECT_EQ(sheet["气场值"], 126);
        EXPECT_EQ(sheet["等级"], 1);
        EXPECT_EQ(sheet["final_life"], 100);
        EXPECT_EQ(sheet["final_attack"], 10);
        // Kept in percentage points, 15.0 for the text 15.0 %, not as the fraction 0.15.
        EXPECT_DOUBLE_EQ(get_real(sheet, "final_damage_add"), 15.0);
        // A key added to or dropped from the sheet shows up here even when no other check reads
        // it.
        EXPECT_EQ(sheet.size(), 27u);
    }
}

TEST(AttributeSheet, AuraWithoutTheBraceletDropsToItsWholePart) {
    TestGame g;
    make_hero(g, "锦衣卫");
    // 无 in all three accessory slots takes off the bracelet that make_hero puts on. It was worth
    // 126.525 - 125.3 = 1.225 of aura.
    g.player().edit("equipment", [&](json& member) {
        member["equipped"]["饰品"] = json::array({"无", "无", "无"});
    });
    EXPECT_EQ(g.gm().calc_player_attributes(1)["气场值"], 125); // 125.3
}

// At level 30 the level bonuses come on top of the base growth; hit and evasion pass 100 %
// freely, and the empty profession grows by its own 0.5 a level.
TEST(AttributeSheet, LevelThirtyWithNothingWornPerProfession) {
    // has_key tells an absent profession from an empty one. The absent key grows like 锦衣卫; the
    // empty name starts from the same 15 and 65 but adds 29 x 0.5 = 14.5 to each, which gives
    // 29.50 % and 79.5 %.
    struct Case {
        const char* profession;
        bool has_key;
        const char* evasion;
        const char* hit;
    } cases[] = {
        {"锦衣卫", true, "78.80 %", "123.0 %"},   {"", false, "78.80 %", "123.0 %"},
        {"武士", true, "42.80 %", "116.4 %"},     {"特辖军", true, "26.20 %", "100.6 %"},
        {"符咒术士", true, "22.40 %", "109.0 %"}, {"", true, "29.50 %", "79.5 %"},
    };
    for (const auto& c : cases) {
        TestGame g;
        // Replaces the whole record, so it has no equipment key and no bracelet adds to the
        // figures.
        g.player() = json{{"level", 30}, {"profession", c.profession}};
        if (!c.has_key) g.player().erase("profession");
        const json sheet = g.gm().calc_player_attributes(30);
        // Two parts make up these values: 970 life is the 390 of base growth seen in the last test
        // plus 580 of level bonuses, and 155 attack is 68 plus 87.
        expect_display(sheet,
                       {"970 点", "155 点", "31.0 点", "48.5 %", "53.5 %", "24.5 %", "34.5 %", "245.0",
                        c.evasion, c.hit, "34.00 %", "1.000", "29.0 点", "1.0", "0.0 秒", "1528"},
                       std::string(c.profession) + (c.has_key ? "" : "(absent)"));
        EXPECT_EQ(sheet["气场值"], 1528);
    }
}

// Every source at once: level 30, all techniques at 5, the 锦衣卫 potentials at 10, an
// ultimate weapon, a shield, the profession's robe at clothing level 30 and the bracelet.
TEST(AttributeSheet, LevelThirtyInFullGear) {
    TestGame g;
    make_hero(g, "锦衣卫", 30);
    for (const auto& row : BODY_TECHNIQUES)
        g.player().edit("body_techniques", [&](json& member) { member[row.name] = 5; });
    for (const auto& row : PROFESSION_POTENTIALS) {
        if (std::string(row.profession) == "锦衣卫")
            g.player().edit("profession_potentials", [&](json& member) { member[row.name] = 10; });
    }
    wear(g, "主武器", "断月·云裳");
    wear(g, "护盾", "玄铁盾");
    wear(g, "服饰", "飞鱼锦绣袍");
    // Without this entry the robe would give only its starting bonuses, life 50 instead of 1500.
    g.player().set("clothing_levels", {{"飞鱼锦绣袍", 30}});

    const json sheet = g.gm().calc_player_attributes(30);
    // The sources simply add up. Life 4795 is 970 from level 30, 825 from techniques, 1500 from
    // potentials and 1500 from the robe; attack 1475 is 155 + 250 + 350, plus 40 from the weapon
    // and 680 from the robe.
    expect_display(sheet,
                   {"4795 点", "1475 点", "186.0 点", "197.5 %", "138.5 %", "104.5 %", "339.5 %", "245.0",
                    "83.80 %", "148.0 %", "49.00 %", "0.800", "64.0 点", "6.0", "0.2 秒", "15460"},
                   "full gear");
    EXPECT_EQ(sheet["气场值"], 15460);
    // Ten levels at 0.7 each, kept as a real and therefore compared within a tolerance.
    EXPECT_NEAR(get_real(sheet, "zhao_ling_limit_bonus"), 7.0, 1e-9);
    EXPECT_NEAR(get_real(sheet, "final_normal_attack_cd_reduce"), 0.2, 1e-12);
}

// The shipped gear files: a 特辖军 at level 30 in the ultimate axe, the black-iron shield and
// the guard's armour at clothing level 30.
TEST(AttributeSheet, ShippedGearOnALevelThirtyHero) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("profession", "特辖军");
    g.player().set("level", 30);
    wear(g, "主武器", "裁决·轻语");
    wear(g, "护盾", "玄铁盾");
    wear(g, "服饰", "铁血禁卫铠");
    g.player().set("clothing_levels", {{"铁血禁卫铠", 30}});
    const json sheet = g.gm().calc_player_attributes(30);
    // The 155 attack of a bare level 30 hero and the axe's 65 make the 220.
    expect_display(sheet,
                   {"970 点", "220 点", "403.0 点", "53.5 %", "58.5 %", "24.5 %", "204.5 %", "245.0",
                    "26.20 %", "100.6 %", "34.00 %", "1.000", "29.0 点", "1.0", "0.0 秒", "2758"},
                   "shipped gear");
}

// The cooldown reduction shortens the interval after its own rounding, down to 0.1.
TEST(AttributeSheet, NormalAttackCooldownAndTheAttackSpeedFloor) {
    // Each level of 幻影分身术 takes 0.04 off the interval and 飞鱼刃 another 0.4. At level 13 that is 13
    // x 0.04 + 0.4 = 0.92, which would leave 0.08, so the interval stops at 0.100.
    struct Case {
        std::int64_t phantom_level;
        const char* weapon;
        const char* attack_speed;
        const char* cd_text;
        double cd;
    } cases[] = {
        {1, "无", "0.960", "0.0 秒", 0.04},
        {5, "飞鱼刃", "0.400", "0.6 秒", 0.6},
        {10, "飞鱼刃", "0.200", "0.8 秒", 0.8},
        {13, "飞鱼刃", "0.100", "0.9 秒", 0.92},
    };
    for (const auto& c : cases) {
        TestGame g;
        make_hero(g, "锦衣卫");
        g.player().set("body_techniques", {{"幻影分身术", c.phantom_level}});
        wear(g, "主武器", c.weapon);
        const json sheet = g.gm().calc_player_attributes(1);
        EXPECT_EQ(sheet["攻击速度"], c.attack_speed) << c.phantom_level;
        // This text has one digit while the interval uses the finer value: at level 1 it reads 0.0
        // 秒, yet the interval falls to 0.960.
        EXPECT_EQ(sheet["普攻冷却减少"], c.cd_text) << c.phantom_level;
        EXPECT_NEAR(get_real(sheet, "final_normal_attack_cd_reduce"), c.cd, 1e-9) << c.phantom_level;
    }
}

TEST(AttributeSheet, WornOutGearLeavesTheNextSheet) {
    TestGame g;
    make_hero(g, "锦衣卫");
    wear(g, "主武器", "断月·云裳");
    // 10 from level 1 and 40 from the weapon, which counts as usable while it has no durability
    // entry.
    EXPECT_EQ(g.gm().calc_player_attributes(1)["final_attack"], 50);
    // The weapon stays in its slot; durability 0 alone removes its 40 attack from the next sheet.
    g.player().set("equipment_durability", {{"断月·云裳", 0}});
    EXPECT_EQ(g.gm().calc_player_attributes(1)["final_attack"], 10);
}

// Bad records read as empty: no crash, the default row and no bonuses.
TEST(AttributeSheet, WronglyTypedKeysCountAsEmpty) {
    TestGame g;
    // Each key holds a type its reader does not expect: a number as profession, text in place of
    // an object, a word as a level, and an accessory list that mixes an id with a number.
    g.player() = json{{"profession", 7},
                      {"body_techniques", "lots"},
                      {"profession_potentials", {{"锦衣内功", "ten"}}},
                      {"equipment", {{"equipped", {{"主武器", 3}, {"饰品", {"acc_1", 5}}}}}},
                      {"accessories", {{{"id", "acc_1"}, {"attributes", "none"}}}}};
    const json sheet = g.gm().calc_player_attributes(1);
    // The aura and hit of a level 1 锦衣卫 with nothing worn, so the bad accessory added nothing.
    EXPECT_EQ(sheet["气场值"], 125);
    EXPECT_EQ(sheet["命中"], "65.0 %");
}

TEST(AttributeSheet, BaseAttributesHoldOnlyTheLevelGrowth) {
    TestGame g;
    make_hero(g, "武士", 30);
    // These levels would add 825 life to the full sheet; the 390 expected below shows that
    // techniques stay out of the base.
    for (const auto& row : BODY_TECHNIQUES)
        g.player().edit("body_techniques", [&](json& member) { member[row.name] = 5; });
    const json base = g.gm().calc_base_attributes(30);
    // Evasion and hit keep their level 1 values of 8 and 70 here. Their growth to 42.80 % and
    // 116.4 % appears only in the full sheet.
    const json want = {{"生命值", "390 点"},   {"攻击力", "68 点"},     {"防御力", "16.5 点"},
                       {"伤害减免", "19.5 %"}, {"伤害加成", "24.5 %"},  {"暴击率", "15.8 %"},
                       {"暴击伤害", "25.8 %"}, {"速度", "158.0"},       {"闪避", "8.00 %"},
                       {"命中", "70.0 %"},     {"眩晕概率", "19.50 %"}, {"攻击速度", "1.000"},
                       {"战斗恢复", "29.0 点"}};
    // Compared as a whole object, so an extra key fails as well as a wrong value.
    EXPECT_EQ(base, want);
}

} // namespace
} // namespace sy
