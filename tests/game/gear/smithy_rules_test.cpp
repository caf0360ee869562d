/*
 * Covers the smithy's repairs and clothing upgrades: what they cost, which worn pieces are offered
 * and what is written when the player pays. _get_repair_items() builds entries from the worn
 * lists, the stored durability and the repair maximum, and _on_repair_item() takes such an entry,
 * charges its silver and restores the piece. Durability and sturdiness are separate maps in the
 * player record, both keyed by item name: a repair fills the first and uses up the second.
 * Clothing levels are keyed by name as well.
 */
#include <gtest/gtest.h>

#include "game/gear/gear_records.h"
#include "game/gear/smithy_rules.h"
#include "support/record_poke.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

struct SmithyRig {
    // 玄铁盾 is given 900 here although the smithy repairs it only up to 600, and 飞鱼锦绣袍 has no
    // sturdy_value. Tests below depend on both.
    SmithyRig() {
        g.gm().new_game();
        g.game().data_manager().equipment_data = {
            {"zhuwuqi",
             {{"main_weapons", {{{"name", "绣春刀"}, {"durability", 650}, {"sturdy_value", 200}}}}}},
            {"hudun",
             {{"shields",
               {{{"name", "木盾"}, {"durability", 50}, {"sturdy_value", 150}},
                {{"name", "玄铁盾"}, {"durability", 900}, {"sturdy_value", 1800}}}}}},
            {"fushi", {{"clothing", {{{"name", "飞鱼锦绣袍"}, {"durability", 500}}}}}},
        };
    }
    SmithyRules smithy() { return SmithyRules(g.gm(), g.game().data_manager(), g.log()); }
    // Replaces the whole worn list of a type directly. Unlike equipping through Loadout, it takes
    // nothing from the owned list and sets no durability.
    void wear(const char* type, json names) {
        g.player().edit("equipment", [&](json& member) { member["equipped"][type] = std::move(names); });
    }
    json& durability() { return test::poke(g.player(), "equipment_durability"); }
    json& sturdy() { return test::poke(g.player(), "equipment_sturdy"); }

    TestGame g;
};

// Cost is the truncated floating product, so a repair one short of a whole number costs
// one silver less than it reads, and a single point costs nothing.
TEST(SmithyRules, RepairCostTruncatesTheFloatingProduct) {
    // A point costs 0.8 for main weapons and clothing and 0.5 for shields and sub-weapons, so 650
    // points cost 520. The 50 points from 600 to 650 should make 40, but the product lands just
    // below and is cut to 39; likewise 40 to 50 on a shield gives 4 and not 5. A maximum of 0 must
    // give 0.
    struct Case {
        const char* type;
        std::int64_t current, maximum, cost;
    } cases[] = {
        {"主武器", 0, 650, 520}, {"服饰", 0, 500, 400},   {"护盾", 0, 50, 25},      {"护盾", 0, 100, 50},
        {"护盾", 0, 300, 150},   {"护盾", 0, 600, 300},   {"主武器", 600, 650, 39}, {"服饰", 450, 500, 39},
        {"护盾", 40, 50, 4},     {"主武器", 649, 650, 0}, {"服饰", 499, 500, 0},    {"护盾", 599, 600, 0},
        {"副武器", 0, 100, 50},  {"主武器", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.current) + "/" + std::to_string(c.maximum));
        EXPECT_EQ(SmithyRules::_calculate_repair_cost(c.type, c.current, c.maximum), c.cost);
    }
}

TEST(SmithyRules, MaximumComesFromTheHandWrittenRulesThenTheTable) {
    SmithyRig r;
    // Neither this sword nor 钢盾 and 阴阳星宿袍 below is in the rig's table, so their figures come from
    // the rules.
    EXPECT_EQ(r.smithy()._get_max_durability("主武器", "万象·归墟"), 650);
    EXPECT_EQ(r.smithy()._get_max_durability("护盾", "钢盾"), 300);
    EXPECT_EQ(r.smithy()._get_max_durability("服饰", "阴阳星宿袍"), 500);
    // Known to neither the rules nor the table, so the fallback of 100 applies.
    EXPECT_EQ(r.smithy()._get_max_durability("主武器", "无名刀"), 100);
    // Rules are read from the player record, and a rule found there beats the table's 650.
    r.g.player().set("durability_rules", {{"equipment_durability", {{"主武器", {{"绣春刀", 700}}}}}});
    EXPECT_EQ(r.smithy()._get_max_durability("主武器", "绣春刀"), 700);
    // With the shield type the new rule of 700 does not match. The table is then searched by name
    // alone and still finds the main weapon's 650.
    EXPECT_EQ(r.smithy()._get_max_durability("护盾", "绣春刀"), 650) << "the rule is per slot type";
}

TEST(SmithyRules, OnlyDamagedWornGearIsOfferedShieldsFirst) {
    SmithyRig r;
    r.wear("主武器", {"绣春刀"});
    r.wear("服饰", {"飞鱼锦绣袍"});
    r.wear("护盾", {"木盾"});
    // A worn sub-weapon at durability 0 is still not offered: the list below has only the shield
    // and the main weapon.
    r.wear("副武器", {"袖箭", "无", "无"});
    // An owned but unworn shield at 0, which must not be offered either.
    r.g.player().edit("equipment", [&](json& member) { member["unequipped"]["护盾"] = {"铁盾"}; });
    r.durability() = {{"绣春刀", 600}, {"木盾", 10}, {"袖箭", 0}, {"铁盾", 0}};
    r.sturdy() = {{"木盾", 40}};
    // 飞鱼锦绣袍 has no entry: it counts as undamaged.
    std::vector<RepairEntry> list = r.smithy()._get_repair_items();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "木盾");
    EXPECT_EQ(list[0].type, "护盾");
    EXPECT_EQ(list[0].max_durability, 50);
    // 40 missing points at 0.5 each.
    EXPECT_EQ(list[0].repair_cost, 20);
    EXPECT_EQ(list[0].current_sturdy, 40);
    EXPECT_EQ(list[1].name, "绣春刀");
    // No sturdiness is stored for this sword yet. The entry reports -1 and not the 200 in its
    // record.
    EXPECT_EQ(list[1].current_sturdy, -1);

    // A shield bought above the table's maximum waits until it falls below it.
    r.wear("主武器", {"无"});
    r.wear("护盾", {"玄铁盾"});
    // 900 is above the repair maximum of 600, so there is nothing to repair.
    r.durability()["玄铁盾"] = 900;
    EXPECT_TRUE(r.smithy()._get_repair_items().empty());
    r.durability()["玄铁盾"] = 590;
    list = r.smithy()._get_repair_items();
    ASSERT_EQ(list.size(), 1u);
    ASSERT_TRUE(r.smithy()._on_repair_item(list[0]));
    // Restored to the repair maximum of 600 and not to the 900 it was bought with.
    EXPECT_EQ(r.durability()["玄铁盾"], 600);

    r.wear("护盾", {"无"});
    r.wear("服饰", {"无"});
    EXPECT_TRUE(r.smithy()._get_repair_items().empty()) << "only an accessory is worn";
}

// The repair restores durability in full and spends sturdiness by the amount repaired.
TEST(SmithyRules, RepairSpendsSturdiness) {
    // The first row repairs 50 points, so 200 falls to 150. The second repairs 1 point, whose cost
    // is cut to 0, yet 100 falls to 99. The third repairs 100 points against 30 and stops at 0. In
    // the last row a missing durability entry means undamaged: 0 points are spent, but the
    // record's 200 is stored all the same.
    struct Case {
        const char* name;
        json durability; // null: no entry
        json sturdy;     // null: no entry
        std::int64_t maximum;
        json sturdy_after;
    } cases[] = {
        {"绣春刀", 600, nullptr, 650, 150},         // untracked: starts at the record's 200
        {"绣春刀", 649, 100, 650, 99},              // a free repair still spends a point
        {"木盾", 0, 30, 100, 0},                    // never below 0
        {"木盾", 0, 0, 50, 0},                      // a spent piece is still repaired
        {"飞鱼锦绣袍", 100, nullptr, 500, nullptr}, // its record has no sturdy_value
        {"无名刀", 1, 5, 100, 5},                   // no record at all
        {"绣春刀", nullptr, nullptr, 650, 200},     // nothing repaired
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.durability.dump()) + " " + c.sturdy.dump());
        SmithyRig r;
        if (!c.durability.is_null()) r.durability()[c.name] = c.durability;
        if (!c.sturdy.is_null()) r.sturdy()[c.name] = c.sturdy;
        // The caller decides the maximum: 木盾 is filled to 100 in one row and to 50 in the next,
        // whatever its record says.
        r.smithy()._repair_equipment(c.name, c.maximum);
        EXPECT_EQ(r.durability()[c.name], c.maximum);
        const json& s = r.g.player()["equipment_sturdy"];
        if (c.sturdy_after.is_null()) {
            // Without a starting figure no entry is created, so the piece stays untracked.
            EXPECT_FALSE(s.contains(c.name));
        } else {
            EXPECT_EQ(s.value(c.name, json()), c.sturdy_after);
        }
    }
}

TEST(SmithyRules, RepairIsRefusedWithoutTheSilver) {
    SmithyRig r;
    r.wear("主武器", {"绣春刀"});
    r.durability()["绣春刀"] = 600;
    // The repair from 600 to 650 costs 39, so 38 is one short.
    r.g.player().set("silver", 38);
    // The entry is kept for both attempts. It still fits the second one because the refused
    // attempt changed neither durability nor silver.
    const RepairEntry entry = r.smithy()._get_repair_items().at(0);
    EXPECT_FALSE(r.smithy()._on_repair_item(entry));
    EXPECT_EQ(r.durability()["绣春刀"], 600);
    EXPECT_EQ(r.g.player()["silver"], 38);
    r.g.player().set("silver", 39);
    EXPECT_TRUE(r.smithy()._on_repair_item(entry));
    EXPECT_EQ(r.g.player()["silver"], 0);
    // The sword had no sturdiness entry, so counting starts at the record's 200 and drops by the
    // 50 points repaired.
    EXPECT_TRUE(r.g.log().contains("修理装备 绣春刀: 坚固值从 200 减少到 150 (修理量: 50)"));
}

TEST(SmithyRules, ClothingUpgradesCostAThousandPerLevelPastTheFirst) {
    // Stops at 29, the last level that can be raised. Level 1 costs 0 and level 29 costs 28000.
    for (std::int64_t level = 1; level < 30; ++level)
        EXPECT_EQ(SmithyRules::clothing_upgrade_cost(level), 1000 * (level - 1));

    SmithyRig r;
    EXPECT_EQ(r.smithy()._get_equipped_clothing(), "无");
    // Three ways of wearing nothing must read alike: the state after a new game, a type without a
    // list and an empty list.
    r.g.player().edit("equipment", [&](json& member) { member["equipped"].erase("服饰"); });
    EXPECT_EQ(r.smithy()._get_equipped_clothing(), "无");
    r.wear("服饰", json::array());
    EXPECT_EQ(r.smithy()._get_equipped_clothing(), "无");

    r.wear("服饰", {"飞鱼锦绣袍"});
    r.g.player().set("silver", 0);
    // Works with no silver at all because the first upgrade is free. The next one costs 1000 and
    // is refused.
    EXPECT_TRUE(r.smithy()._on_upgrade_clothing("飞鱼锦绣袍", SmithyRules::clothing_upgrade_cost(1)));
    EXPECT_EQ(r.smithy()._get_clothing_level("飞鱼锦绣袍"), 2);
    EXPECT_FALSE(r.smithy()._on_upgrade_clothing("飞鱼锦绣袍", SmithyRules::clothing_upgrade_cost(2)));

    r.g.player().edit("clothing_levels", [&](json& member) { member["飞鱼锦绣袍"] = 29; });
    r.g.player().set("silver", 28000);
    EXPECT_TRUE(r.smithy()._on_upgrade_clothing("飞鱼锦绣袍", SmithyRules::clothing_upgrade_cost(29)));
    EXPECT_EQ(r.g.player()["silver"], 0);
    EXPECT_EQ(r.smithy()._get_clothing_level("飞鱼锦绣袍"), 30);
    // More than the 29000 passed below, so a lack of silver cannot be the reason for the refusal.
    r.g.player().set("silver", 100000);
    EXPECT_FALSE(r.smithy()._on_upgrade_clothing("飞鱼锦绣袍", 29000)) << "30 is the cap";
    EXPECT_EQ(r.smithy()._get_clothing_level("飞鱼锦绣袍"), 30);

    // The level stays with the name when the clothing is lost and bought again.
    GearRecords gear(r.g.player());
    gear.remove_lost("服饰", "飞鱼锦绣袍");
    gear.add_owned("服饰", "飞鱼锦绣袍");
    EXPECT_EQ(gear.clothing_level("飞鱼锦绣袍"), 30);
}

TEST(SmithyRules, ClothingLinesAtTheFirstAndLastLevel) {
    using Lines = std::vector<std::string>;
    // Each line grows at its own pace: over 29 upgrades life goes from 50 to 1500 (50 per level),
    // damage reduction from 5 to 34 (1 per level) and attack from 100 to 680 (20 per level).
    EXPECT_EQ(SmithyRules::_get_clothing_attributes("飞鱼锦绣袍", 1),
              (Lines{"生命值: +50", "伤害减免: +5%", "攻击力: +100"}));
    EXPECT_EQ(SmithyRules::_get_clothing_attributes("飞鱼锦绣袍", 30),
              (Lines{"生命值: +1500", "伤害减免: +34%", "攻击力: +680"}));
    EXPECT_EQ(SmithyRules::_get_clothing_attributes("剑豪阵羽织", 30),
              (Lines{"生命值: +3100", "防御力: +89"}));
    EXPECT_EQ(SmithyRules::_get_clothing_attributes("铁血禁卫铠", 30),
              (Lines{"防御力: +282", "暴击伤害: +165%"}));
    // This clothing has no bonus to list, and it still returns one line so the list is not empty.
    EXPECT_EQ(SmithyRules::_get_clothing_attributes("阴阳星宿袍", 12), (Lines{"属性: 无"}));
}

} // namespace
} // namespace sy
