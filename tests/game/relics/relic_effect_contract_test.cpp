/*
 * Checks the rules beneath the relic effects without running a fight: scaling a tuning value by
 * level, judging whether a blow is deadly, and making an effect from an id. The scaling takes the
 * stored table, a default and the level, and answers json, so the kind of number is checked along
 * with its size. Level 1 gives the stored value as it is, and the relic's rule sets in from level
 * 2. The registry part uses a fake catalogue, which lets an id be known to the registry and still
 * lack an entry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/relics/effects/relic_effect_registry.h"
#include "game/relics/effects/relic_level_rules.h"
#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// Tuning values at levels 1 to 5, from the content file's numbers (reals) or the code's
// defaults, through the relic's own rules and the general ones.
TEST(RelicLevelRules, ValuesByLevel) {
    struct Case {
        const char* relic;
        const char* key;
        // The value as the content table holds it. The same key may appear twice with different
        // stored values to show how a fraction is treated.
        json stored;
        // Index 0 is level 1, hence the level - 1 in the loop below.
        std::array<double, 5> by_level;
    };
    // Most rows move by a fixed step, such as 180 - 5 x 2 = 170 for the phoenix cooldown at level
    // 3. Two rules first cut the stored value to a whole number once the level passes 1: 2.7
    // healed per combo becomes 2 + 1 = 3, and 6.9 dragon soul stacks become 6 - 1 = 5, which is
    // also the lowest that rule goes. Cherry blossom keeps its halves here.
    const Case cases[] = {
        {"phoenix", "cooldown", 180.0, {180, 175, 170, 165, 160}},
        {"phoenix", "revive_health_percent", 0.8, {0.80, 0.82, 0.84, 0.86, 0.88}},
        {"remove_armor", "cooldown", 10.0, {10, 8, 6, 4, 2}},
        {"remove_armor", "barrier_multiplier", 1.0, {1.0, 1.5, 2.0, 2.5, 3.0}},
        {"remove_armor", "barrier_hold_multiplier", 3.0, {3, 4, 5, 6, 7}},
        {"remove_armor", "hp_multiplier", 20.0, {20, 22, 24, 26, 28}},
        {"remove_armor", "shield_hold_multiplier", 12.0, {12, 13.2, 14.4, 15.6, 16.8}},
        {"cherry_blossom", "max_stacks", 5.0, {5, 5.5, 6.0, 6.5, 7.0}},
        {"cherry_blossom", "warrior_heal_percent", 60.0, {60, 62, 64, 66, 68}},
        {"dragon_soul", "max_stacks", 10.0, {10, 9, 8, 7, 6}},
        {"dragon_soul", "max_stacks", 6.9, {6.9, 5, 5, 5, 5}},
        {"dragon_soul", "base_duration", 10.0, {10, 11, 12, 13, 14}},
        {"iron_wall_berserk", "cooldown", 3.0, {3, 5, 5, 5, 5}},
        {"sword_heart", "duration", 15.0, {15, 16, 17, 18, 19}},
        {"sword_heart", "cooldown", 120.0, {120, 118, 116, 114, 112}},
        {"twin_dragon", "damage_reduction", 0.5, {0.50, 0.55, 0.60, 0.65, 0.70}},
        {"twin_dragon", "heal_per_combo", 2.0, {2, 3, 4, 5, 6}},
        {"twin_dragon", "heal_per_combo", 2.7, {2.7, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE(strf("%s.%s at %d", c.relic, c.key, level));
            // The table holds just the one key, and the default is null, so a rule that missed the
            // stored value would fail the number check below.
            const json mechanic = {{c.key, c.stored}};
            const json v = level_scaled_mechanic(c.relic, c.key, mechanic, nullptr, level);
            ASSERT_TRUE(v.is_number());
            EXPECT_NEAR(v.get<double>(), c.by_level[level - 1], 1e-9);
        }
    }
    // Whole-number rules answer whole numbers.
    EXPECT_TRUE(level_scaled_mechanic("twin_dragon", "heal_per_combo", {{"heal_per_combo", 2}}, nullptr, 3)
                    .is_number_integer());
    // The table is empty here, so the default of 10 goes through the rule and has to stay an
    // integer.
    EXPECT_TRUE(
        level_scaled_mechanic("dragon_soul", "max_stacks", json::object(), 10, 2).is_number_integer());
}

// Three ways past the scaling: level 0 or 1, a key that has no rule, and a value that is not a
// number. A missing key gives the default, which is null when none was given.
TEST(RelicLevelRules, StoredValuesPassUnchanged) {
    const json mechanic = {{"cooldown", 180.0},
                           {"button_name", "龙吟"},
                           {"sword_paths", {{{"damage", 2.0}}}},
                           {"left_button", {{"damage", 0.8}}},
                           {"flag", true}};
    for (const std::int64_t level : {0, 1}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(level_scaled_mechanic("phoenix", "cooldown", mechanic, nullptr, level), json(180.0));
        // A code default keeps its own kind.
        const json def = level_scaled_mechanic("cherry_blossom", "max_stacks", json::object(), 5, level);
        // The equality below cannot see the kind, since json compares 5 and 5.0 as equal. This
        // line is the one that notices a default turned into a real.
        EXPECT_TRUE(def.is_number_integer());
        EXPECT_EQ(def, json(5));
    }
    for (const char* key : {"button_name", "sword_paths", "left_button", "flag"})
        EXPECT_EQ(level_scaled_mechanic("twin_dragon", key, mechanic, nullptr, 4), mechanic[key]) << key;
    EXPECT_EQ(level_scaled_mechanic("twin_dragon", "missing", mechanic, nullptr, 4), json(nullptr));
    // A table that is not an object counts as one without the key.
    EXPECT_EQ(level_scaled_mechanic("twin_dragon", "missing", json("not an object"), 7, 1), json(7));
}

// The stance tables: a copy of the stored table, two values scaled, the rest kept; an
// absent table starts empty whatever the default.
TEST(RelicLevelRules, IronWallStanceTables) {
    // At level 4 the defense bonus is 0.3 + 3 x 0.02 = 0.36, and the penalty of 0.15 would fall to
    // 0.09 but is held at 0.1. The berserk table leaves out its defense penalty, so that one
    // starts from 0.5 and reaches 0.42 at level 5.
    const json mechanic = {
        {"iron_wall", {{"defense_bonus", 0.3}, {"attack_penalty", 0.15}, {"barrier_regen_on_hit", 0.01}}},
        {"berserk", {{"attack_bonus", 0.6}}}};
    const json wall = level_scaled_mechanic("iron_wall_berserk", "iron_wall", mechanic, nullptr, 4);
    EXPECT_NEAR(get_real(wall, "defense_bonus"), 0.36, 1e-9);
    EXPECT_NEAR(get_real(wall, "attack_penalty"), 0.1, 1e-9) << "never below 0.1";
    EXPECT_EQ(wall["barrier_regen_on_hit"], json(0.01));
    const json berserk = level_scaled_mechanic("iron_wall_berserk", "berserk", mechanic, nullptr, 5);
    EXPECT_NEAR(get_real(berserk, "attack_bonus"), 0.68, 1e-9);
    EXPECT_NEAR(get_real(berserk, "defense_penalty"), 0.42, 1e-9);
    const json absent = level_scaled_mechanic("iron_wall_berserk", "iron_wall", json::object(),
                                              {{"barrier_regen_on_hit", 0.02}}, 2);
    // Just the two scaled values are in the result. The regen entry offered as the default is not
    // taken over.
    EXPECT_EQ(absent.size(), 2u);
    EXPECT_EQ(level_scaled_mechanic("iron_wall_berserk", "iron_wall", mechanic, nullptr, 1),
              mechanic["iron_wall"]);
    // Another relic's table of that name is not a stance table.
    EXPECT_EQ(level_scaled_mechanic("sword_heart", "iron_wall", mechanic, nullptr, 3), mechanic["iron_wall"]);
}

// A blow is lethal when it uses up barrier, shield and the whole part of life: 10 + 20 + 30 = 60
// kills and 59 leaves one point. Life of 0.4 counts as 0, so even a blow of 0 is lethal there,
// although barrier and shield hold 100 each.
TEST(RelicLethalHit, AgainstBarrierShieldAndLife) {
    struct Case {
        const char* what;
        std::int64_t damage;
        double hp, barrier, shield;
        bool lethal;
    };
    const Case cases[] = {
        {"all three layers exactly", 60, 30.0, 10.0, 20.0, true},
        {"one short of all three", 59, 30.0, 10.0, 20.0, false},
        {"a blow below the barrier", 9, 1.0, 10.0, 0.0, false},
        {"a blow below the shield", 19, 1.0, 0.0, 20.0, false},
        {"the whole parts count", 10, 10.7, 0.0, 0.0, true},
        {"a fractional barrier must be reached whole", 10, 1.0, 10.5, 0.0, false},
        {"no life left", 0, 0.4, 100.0, 100.0, true},
        {"life alone", 99, 100.0, 0.0, 0.0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_lethal_hit(c.damage, c.hp, c.barrier, c.shield), c.lethal) << c.what;
}

// Ids are matched exactly: another case, a suffix or a path gives null. A known id without a
// catalogue entry still gets an effect, with a placeholder name and no profession.
TEST(RelicRegistry, MakesEffectsOnlyForKnownIds) {
    FakeRelics relics;
    relics.catalogue = {{"phoenix", {{"id", "phoenix"}, {"name", "不死鸟"}, {"rarity", 4}}}};
    const auto phoenix = create_relic_effect("phoenix", relics);
    ASSERT_NE(phoenix, nullptr);
    EXPECT_EQ(phoenix->relic_id, "phoenix");
    EXPECT_EQ(phoenix->get_name(), "不死鸟");
    EXPECT_EQ(phoenix->get_rarity(), 4);
    const auto cherry = create_relic_effect("cherry_blossom", relics);
    ASSERT_NE(cherry, nullptr);
    EXPECT_EQ(cherry->get_name(), "未知残响") << "a relic the catalogue lacks";
    EXPECT_EQ(cherry->get_profession(), "");
    for (const char* id : {"", "Phoenix", "phoenix_effect", "../phoenix", "dragon_soul_effect"})
        EXPECT_EQ(create_relic_effect(id, relics), nullptr) << id;
}

} // namespace
} // namespace sy::test
