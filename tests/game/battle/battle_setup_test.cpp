/*
 * Starts battles from hand-made hero records and checks the state, log lines and events that
 * set-up leaves behind. Each test fills a BattleFixture first (record keys, monster table, the
 * abyss's answer, queued random draws) and then calls start(), because set-up reads all of these
 * during that call. Random draws are consumed in the order pushed, so the queue must match the
 * order in which set-up asks for them. The table-driven tests build a new fixture per case, so no
 * keys or draws carry over from one case to the next. The last test needs no battle and calls the
 * engine's attribute parser directly.
 */
#include <gtest/gtest.h>

#include "game/battle/battle_handoff.h"
#include "support/battle_fixture.h"

namespace sy::test {
namespace {

// Which monster each source makes, at which level, and what it asks of the abyss.
TEST(BattleSetup, EachSourceMakesItsMonster) {
    // The keys are merged over the fixture's record, while floor_record is what the abyss answers;
    // an empty object stands for a floor without a guard. A requested level of 0 is expected to
    // reach the factory as -1, which the case names call unscaled.
    struct Case {
        const char* what;
        json keys;
        json floor_record;
        std::vector<double> draws; // before the distance draws
        std::string source, monster;
        std::int64_t level; // the level asked of the factory
        bool asks_abyss;
    };
    const Case cases[] = {
        {"training overrides a floor source",
         {{"damage_test_mode", true},
          {"battle_source", "floor"},
          {"test_monster_name", "山贼"},
          {"test_monster_level", 7}},
         json::object(),
         {},
         "damage_test",
         "山贼",
         7,
         false},
        {"training at level 0 is unscaled",
         {{"damage_test_mode", true}, {"test_monster_name", "山贼"}, {"test_monster_level", 0}},
         json::object(),
         {},
         "damage_test",
         "山贼",
         -1,
         false},
        {"bounty",
         {{"battle_source", "bounty"}, {"battle_monster_name", "山贼"}, {"battle_monster_level", 9}},
         json::object(),
         {},
         "bounty",
         "山贼",
         9,
         false},
        {"bounty at level 0 is unscaled",
         {{"battle_source", "bounty"}, {"battle_monster_name", "山贼"}, {"battle_monster_level", 0}},
         json::object(),
         {},
         "bounty",
         "山贼",
         -1,
         false},
        {"floor from the abyss",
         {{"battle_source", "floor"}, {"battle_floor", 12}},
         {{"name", "山贼"}, {"level", 14}},
         {},
         "floor",
         "山贼",
         14,
         true},
        {"floor record without a level takes the floor",
         {{"battle_source", "floor"}, {"battle_floor", 12}},
         {{"name", "山贼"}},
         {},
         "floor",
         "山贼",
         12,
         true},
        {"empty floor: draw 1 is 希",
         {{"battle_source", "floor"}, {"battle_floor", 33}},
         json::object(),
         {1},
         "floor",
         "希",
         33,
         true},
        {"empty floor: draw 51 is 凑企鹅",
         {{"battle_source", "floor"}, {"battle_floor", 33}},
         json::object(),
         {51},
         "floor",
         "凑企鹅",
         33,
         true},
        {"empty floor: draw 101 is 反叛军",
         {{"battle_source", "floor"}, {"battle_floor", 33}},
         json::object(),
         {101},
         "floor",
         "反叛军",
         33,
         true},
        {"exploration",
         {{"battle_monster", {{"name", "山贼"}, {"level", 5}}}},
         json::object(),
         {},
         "exploration",
         "山贼",
         5,
         false},
        {"an unknown source is exploration",
         {{"battle_source", "arena"}, {"battle_monster", {{"name", "山贼"}, {"level", 0}}}},
         json::object(),
         {},
         "exploration",
         "山贼",
         -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BattleFixture f;
        for (const char* n : {"希", "凑企鹅", "反叛军"})
            f.monsters.table[n] = {{"name", n}, {"hp", 300}};
        // The fixture's own source and monster go first, so that a case which leaves a key out
        // really tests its absence: the "exploration" case sets no battle_source and must still
        // end up as exploration.
        f.record.erase("battle_source");
        f.record.erase("battle_monster");
        f.record.update(c.keys);
        f.abyss.floor_record = c.floor_record;
        // These go into the queue ahead of in_reach(), which supplies the distance draws; in the
        // other order the monster pick would consume a distance draw.
        for (double d : c.draws)
            f.rng.push(d);
        f.in_reach();
        f.start();
        EXPECT_EQ(f.s()._battle_source, c.source);
        ASSERT_TRUE(f.s()._monster.has_value());
        EXPECT_EQ(f.s()._monster->name, c.monster);
        // Exactly one monster may be made per set-up. The check is fatal because the next line
        // indexes the first entry.
        ASSERT_EQ(f.monsters.made.size(), 1u);
        EXPECT_EQ(f.monsters.made[0].second, c.level);
        // Bounty, training and exploration must leave the abyss alone; a floor battle asks it even
        // when the answer turns out empty.
        EXPECT_EQ(!f.abyss.asked.empty(), c.asks_abyss);
        EXPECT_TRUE(f.s()._battle_active);
        EXPECT_EQ(f.s()._battle_timer, 0.0);
    }
}

TEST(BattleSetup, FloorLookupUsesTheHeroesAura) {
    BattleFixture f;
    f.record.set("battle_source", "floor");
    f.record.set("battle_floor", 4);
    f.abyss.floor_record = {{"name", "山贼"}, {"level", 4}};
    f.in_reach();
    f.start();
    ASSERT_EQ(f.abyss.asked.size(), 1u);
    // The pair is floor and aura. The sum is 1267.5 and is itself cut to 1267; with the uncut
    // defense of 45.5 it would be 1268.25 and give 1268, so this number pins the order of the
    // cuts.
    EXPECT_EQ(f.abyss.asked[0], (std::pair<std::int64_t, std::int64_t>{4, 1267}))
        << "1000 + 2 × 100 + 1.5 × 45 (the defense cut to 45 first)";
    EXPECT_TRUE(f.console.contains("层级战斗：创建怪物 山贼 (等级 4)"));
}

// 1.0 is the boundary: the monster keeps its base numbers and no bonus line is logged, yet the
// creation line still carries the elite tag. At 1.5 health goes from 500 to 750, attack from 40 to
// 60, defense from 10 to 15 and shield from 20 to 30, and the log shows the part above one, 50%.
TEST(BattleSetup, EliteBonusAboveOneScalesTheMonster) {
    for (double bonus : {1.5, 1.0}) {
        SCOPED_TRACE(bonus);
        BattleFixture f;
        // Gives the monster a shield before start(), so that there is a shield number for the
        // bonus to scale.
        f.monsters.table["山贼"]["shield"] = 20;
        f.record.set("battle_monster",
                     {{"name", "山贼"}, {"level", 5}, {"is_elite", true}, {"elite_bonus", bonus}});
        f.in_reach();
        f.start();
        const bool scaled = bonus > 1.0;
        EXPECT_EQ(f.s()._monster_max_hp, scaled ? 750.0 : 500.0);
        EXPECT_EQ(f.s()._target_monster_hp, f.s()._monster_max_hp);
        EXPECT_EQ(f.s()._monster_attack, scaled ? 60 : 40);
        EXPECT_EQ(f.s()._monster_defense, scaled ? 15 : 10);
        EXPECT_EQ(f.s()._monster_max_shield, scaled ? 30.0 : 20.0);
        EXPECT_EQ(f.console.contains("应用精英加成: 50%"), scaled);
        EXPECT_TRUE(f.console.contains("探索战斗：创建怪物 山贼 (等级 5) [精英]"));
    }
}

TEST(BattleSetup, MonsterNumbersComeFromTheObjectAndTheEntry) {
    BattleFixture f;
    f.monsters.table["山贼"].update({{"crit_rate", 12.0},
                                     {"crit_damage", 30.0},
                                     {"evasion", 4.0},
                                     {"damage_bonus", 6.0},
                                     {"damage_reduction", 8.0}});
    f.in_reach();
    f.start();
    const BattleState& s = f.s();
    EXPECT_EQ(s._monster_crit_rate, 12.0);
    EXPECT_EQ(s._monster_crit_damage, 30.0);
    // The hit rate is not among the keys added above, so 80 must hold without the test setting it.
    EXPECT_EQ(s._monster_hit, 80.0);
    EXPECT_EQ(s._monster_evasion, 4.0);
    EXPECT_EQ(s._monster_damage_bonus, 6.0);
    EXPECT_EQ(s._monster_damage_reduction, 8.0);
    EXPECT_EQ(s._player_attack, 100);
    EXPECT_EQ(s._player_defense, 45) << "the sheet's 45.5 cut to a whole number";
}

// The hero's life and shield by the carried keys.
TEST(BattleSetup, CarryOverDecidesLifeAndShield) {
    // The saved values are health, maximum health, shield and maximum shield, in that order; the
    // barrier is not among them. The expected numbers follow for the hero as the battle opens.
    struct Case {
        const char* what;
        const char* profession;
        bool shield_worn;
        CarryOver saved;
        double hp, max_hp, shield, max_shield, barrier;
    };
    // A saved health of -1 means no carry-over, so health and shield both start full from the
    // sheet. Otherwise the saved values are taken as they are, even 1500 health over a maximum of
    // 900. A saved maximum of 0 falls back to today's sheet: 1000 health, or 100 shield if one is
    // worn. Such a newly worn shield starts at 0 and not at 100.
    const Case cases[] = {
        {"-1 starts full", "锦衣卫", true, {-1, -1, -1, -1}, 1000, 1000, 100, 100, 0},
        {"120 with a saved maximum of 0", "锦衣卫", false, {120, 0, 0, 0}, 120, 1000, 0, 0, 0},
        {"a saved shield maximum with no shield worn now",
         "锦衣卫",
         false,
         {300, 900, 40, 100},
         300,
         900,
         40,
         100,
         0},
        {"a saved shield maximum of 0 with a shield worn",
         "锦衣卫",
         true,
         {300, 900, 0, 0},
         300,
         900,
         0,
         100,
         0},
        {"values are not clamped", "锦衣卫", false, {1500, 900, 0, 0}, 1500, 900, 0, 0, 0},
        {"特辖军's barrier comes from today's sheet", "特辖军", false, {600, 800, 0, 0}, 600, 800, 0, 0, 500},
        {"an absent shield key reads as nothing", "锦衣卫", true, {300, 900, -1, -1}, 300, 900, 0, 100, 0},
    };
    // Each source keeps its carry-over under keys of its own prefix, so the whole table runs once
    // per source to show that the rules are the same. The body fills in what a bounty and a floor
    // need whatever the source is, which lets one set-up serve all three.
    for (const char* source : {"exploration", "floor", "bounty"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source) + ": " + c.what);
            BattleFixture f;
            f.record.set("profession", c.profession);
            f.record.set("battle_source", source);
            f.record.set("battle_monster_name", "山贼");
            f.abyss.floor_record = {{"name", "山贼"}};
            if (c.shield_worn) f.record.set("equipment", {{"equipped", {{"护盾", {"木盾"}}}}});
            write_carry_over(f.record, source, c.saved);
            // Removes the key after the write, so that set-up meets a missing shield value and not
            // a stored -1.
            if (c.saved.shield < 0) f.record.erase(std::string(source) + "_battle_shield");
            f.in_reach();
            f.start();
            const BattleState& s = f.s();
            EXPECT_EQ(s._player_hp, c.hp);
            EXPECT_EQ(s._target_player_hp, c.hp);
            EXPECT_EQ(s._player_max_hp, c.max_hp);
            EXPECT_EQ(s._player_shield, c.shield);
            EXPECT_EQ(s._target_player_shield, c.shield);
            EXPECT_EQ(s._player_max_shield, c.max_shield);
            EXPECT_EQ(s._player_barrier, c.barrier);
            EXPECT_EQ(s._player_max_barrier, c.barrier);
        }
    }
}

TEST(BattleSetup, TrainingStartsFullAndReadsNoCarryOver) {
    BattleFixture f;
    f.record.update({{"damage_test_mode", true}, {"test_monster_name", "山贼"}, {"monster_no_attack", true}});
    // A decoy: had training read the exploration keys, the hero would start at 10 health and not
    // at the sheet's 1000.
    write_carry_over(f.record, "exploration", {10, 20, 0, 0});
    f.in_reach();
    f.start();
    EXPECT_EQ(f.s()._player_hp, 1000.0);
    EXPECT_TRUE(f.s()._monster_no_attack);
    EXPECT_FALSE(f.console.contains("探索战斗："));
}

// The name is not in the monster table, so set-up fails and the engine must leave for the source's
// screen by itself. The saved health of 77 has to survive, since writing back from a battle that
// never began would overwrite it.
TEST(BattleSetup, NoMonsterLeavesAtOnceAndWritesNothingBack) {
    for (const char* source : {"exploration", "bounty"}) {
        SCOPED_TRACE(source);
        BattleFixture f;
        f.record.update({{"battle_source", source},
                         {"battle_monster_name", "无名"},
                         {"battle_monster", {{"name", "无名"}}},
                         {"test_monster_level", 8}});
        write_carry_over(f.record, source, {77, 88, 5, 6});
        BattleEngine& e = f.start();
        EXPECT_TRUE(f.console.contains(LogLevel::Error, "错误：无法创建怪物实例"));
        EXPECT_FALSE(f.s()._battle_active);
        const auto events = e.drain_events();
        // The loop below would pass on an empty event list, so this flag proves that a scene
        // change was really sent.
        bool left = false;
        for (const BattleEvent& ev : events) {
            EXPECT_FALSE(std::holds_alternative<LogLineEvent>(ev)) << "no log line";
            if (const auto* sc = std::get_if<SceneChangeEvent>(&ev)) {
                EXPECT_EQ(sc->screen, source);
                left = true;
            }
        }
        EXPECT_TRUE(left);
        EXPECT_EQ(read_carry_over(f.record, source).hp, 77.0);
        EXPECT_EQ(get_int(f.record, "test_monster_level"), 3) << "the training keys are reset";
        // A step after the failed set-up must do nothing: the clock stays at 0 although a full
        // second is passed in.
        e.step(1.0);
        EXPECT_EQ(f.s()._battle_timer, 0.0);
    }
}

// The distance: drawn in [1, 7], then with even chance again within reach.
TEST(BattleSetup, DistanceAndTheOpeningLines) {
    struct Case {
        std::vector<double> draws;
        double distance;
        bool warning;
    };
    // The first draw maps to 1 + 6 × draw, so 0.25 gives 2.5 and 0.5 gives 4.0. The second is the
    // even chance: 0.7 and 0.9 keep the distance, 0.2 draws again. That third draw maps to 1 + 1.5
    // × draw, so 0.5 gives 1.75, inside the reach of 2.5.
    const Case cases[] = {
        {{0.25, 0.9}, 2.5, false}, // exactly the reach counts as in reach
        {{0.5, 0.7}, 4.0, true},
        {{0.5, 0.2, 0.5}, 1.75, false}, // the second draw, within reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        BattleFixture f;
        for (double d : c.draws)
            f.rng.push(d);
        BattleEngine& e = f.start();
        EXPECT_DOUBLE_EQ(f.s()._enemy_distance, c.distance);
        EXPECT_EQ(f.s()._enemy_attracted, !c.warning);
        EXPECT_EQ(f.s()._show_attract_button, c.warning);
        // The whole list is compared, so order and count matter too: an extra line or a warning
        // shown within reach fails the test.
        std::vector<std::string> expected = {"[color=gold]战斗开始！[/color]",
                                             strf("山贼距离：[color=gold]%.1f米[/color]", c.distance),
                                             "攻击范围：[color=gold]2.5米[/color]"};
        if (c.warning) expected.push_back("[color=red]坏事了，不在攻击范围内！[/color]");
        EXPECT_EQ(f.log_events(), expected) << "appended before the view, shown together at its build";
        EXPECT_TRUE(e.snapshot().view_built);
    }
}

TEST(BattleSetup, ParseAttrValueReadsTheSheetsTexts) {
    // A number followed by a unit yields the number, a plain number passes through, and text
    // without a number, empty text and null all yield 0.
    const std::pair<json, double> cases[] = {
        {"1200 点", 1200.0}, {"45.5 点", 45.5}, {"12.5 %", 12.5}, {"2.5 米", 2.5}, {"0.4 秒", 0.4},
        {"-3", -3.0},        {"无", 0.0},       {"", 0.0},        {7, 7.0},        {json(), 0.0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_DOUBLE_EQ(BattleEngine::_parse_attr_value(value), expected) << value.dump();
}

} // namespace
} // namespace sy::test
