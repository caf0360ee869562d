/*
 * Drives ExplorationEncounters with small hand-written monster, pool and rule tables and with
 * scripted random draws, so each outcome can be worked out by hand. The aura and scaling formulas
 * are called directly; the stateful paths go through a Fixture whose tables are filled first and
 * whose draws are queued in the order the code takes them. For a normal meeting that order is the
 * encounter roll, the pool pick, then whatever the level choice needs. The elite tests work on the
 * miss counter kept in the player record, and the hand-off test follows a found monster into the
 * battle record. The final test swaps the scripted setup for the shipped content and the game's
 * own random source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/core/scene_paths.h"
#include "game/exploration/exploration_encounters.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::ScriptedRandom;
using test::TestGame;

using Range = std::pair<std::int64_t, std::int64_t>;
// A braced pair cannot be an operand of EXPECT_EQ, since the macro splits its arguments at the
// comma. This helper gives the expected bounds the same pair type as the recorded draw ranges.
Range range(std::int64_t lo, std::int64_t hi) { return {lo, hi}; }

// hp 200, attack 20, defense 10, crit 5 / 50, one tier [1, 50] of 0.1 capped at 5.
json scaling_monster(const char* id = "m", const char* type = "野兽") {
    // With these numbers the multiplier at level L is 1.0 + 0.1 * (L - 1). Level 11 gives 2.0, and
    // level 41 is the first to reach the cap of 5.0. The aura tests lean on that point, so
    // changing the base level, factor or cap moves their expected values.
    return {{"id", id},
            {"name", std::string("怪") + id},
            {"type", type},
            {"level", 1},
            {"hp", 200},
            {"attack", 20},
            {"defense", 10},
            {"crit_rate", 5},
            {"crit_damage", 50},
            {"level_scaling",
             {{"enabled", true},
              {"base_level", 1},
              {"start_multiplier", 1.0},
              {"tiers", {{{"level_range", {1, 50}}, {"scaling_factor", 0.1}, {"max_multiplier", 5.0}}}}}}};
}

// Has no level_scaling block, which makes the monster keep its own level whatever aura is aimed
// for. Tests use it when the expected level must not depend on the hero's strength.
json fixed_monster(const char* id, std::int64_t level) {
    return {{"id", id}, {"name", id}, {"level", level}, {"hp", 50}, {"attack", 5}, {"defense", 2}};
}

// A started game with an empty content folder; the test fills the tables it needs.
struct Fixture {
    // Members are initialised in the order they are declared, and enc is built from g and rng, so
    // both must stay above it.
    TestGame g{test::Content::Empty};
    ScriptedRandom rng;
    // Built before the constructor body starts the game and before a test fills any table. The
    // tests therefore rely on enc looking the tables up when a method is called, not when it is
    // constructed.
    ExplorationEncounters enc{g.gm(), g.game().data_manager(), rng, g.log()};

    // start() has to come before new_game(). The zone is set last and is the one that pool()
    // fills, so a test that does not care about zones can match at once.
    Fixture() {
        g.start();
        g.gm().new_game();
        enc._current_zone = "玫瑰山";
    }
    DataManager& dm() { return g.game().data_manager(); }
    // Rows are keyed by their own id, so a second row with the same id replaces the first.
    void monsters(std::initializer_list<json> entries) {
        for (const json& e : entries)
            dm().monsters_data[get_text(e, "id")] = e;
    }
    // The outer key is the table and the inner key of the same name is a level inside it; both are
    // needed. The pool sits under rose_mountain, the id that zone 玫瑰山 resolves to. Each call
    // replaces all pools, so just one zone has one at a time.
    void pool(json pool) {
        dm().encounter_data["zone_pools"] = {{"zone_pools", {{"rose_mountain", std::move(pool)}}}};
    }
    // Replaces the whole rules table, so settings from an earlier call do not linger and whatever
    // is left out falls back to its default.
    void rules(json rules) { dm().encounter_data["rules"] = std::move(rules); }
};

// The two directions are checked against each other: level to aura, then aura back to the closest
// level. Levels 41 and 60 share aura 1276 because the multiplier is capped from 41 on, and level
// 60 lies past the only tier.
TEST(EncounterAura, MonsterAuraAndBestLevelFollowTheTierTable) {
    const json m = scaling_monster();
    const std::pair<std::int64_t, std::int64_t> auras[] = {
        {10, 484}, {11, 510}, {12, 536}, {41, 1276}, {60, 1276}};
    for (auto [level, aura] : auras)
        EXPECT_EQ(ExplorationEncounters::_calculate_monster_aura(m, level), aura) << level;

    // A target of 5000 is beyond reach, so every level from 41 up is equally close and the lowest
    // of them wins. The same tie rule settles 497, which lies 13 above 484 and 13 below 510.
    const std::pair<std::int64_t, std::int64_t> targets[] = {
        {510, 11}, {5000, 41}, {497, 10} /* 13 from both 10 and 11: the lower */, {0, 1}};
    for (auto [target, level] : targets)
        EXPECT_EQ(ExplorationEncounters::_find_best_level_by_aura(m, target), level) << target;

    // A monster that does not scale keeps its own level and aura at any level.
    const json still = fixed_monster("still", 7);
    // The huge target would pull a scaling monster to its cap, but this one stays at its own level
    // 7.
    EXPECT_EQ(ExplorationEncounters::_find_best_level_by_aura(still, 100000), 7);
    EXPECT_EQ(ExplorationEncounters::_calculate_monster_aura(still, 1),
              ExplorationEncounters::_calculate_monster_aura(still, 150));
    // A base level beyond the search is itself the answer.
    json high = m;
    // 250 lies above the levels the search tries, so there is no candidate to compare and the
    // target of 510 plays no part.
    high["level_scaling"]["base_level"] = 250;
    EXPECT_EQ(ExplorationEncounters::_find_best_level_by_aura(high, 510), 250);
}

// The multiplier is start + factor * (level - base), cut to the cap of the tier holding the level.
// Level 9 would be 2.0 + 0.5 * 6 = 5.0 and is cut to 3.0. Level 12 is 2.0 + 0.2 * 9 = 3.8, counted
// from base level 3 and not from the tier's start at 11.
TEST(EncounterAura, LevelScalingTable) {
    // The middle row has a range with one number and a factor and cap far larger than the others.
    // If it were used for level 12, the result would be nowhere near 3.8.
    const json tiers = {{{"level_range", {1, 10}}, {"scaling_factor", 0.5}, {"max_multiplier", 3.0}},
                        {{"level_range", {11}}, {"scaling_factor", 9.0}, {"max_multiplier", 99.0}},
                        {{"level_range", {11, 20}}, {"scaling_factor", 0.2}, {"max_multiplier", 8.0}}};
    const json scaling = {{"base_level", 3}, {"start_multiplier", 2.0}, {"tiers", tiers}};
    struct Case {
        std::int64_t level;
        double expected;
    } cases[] = {
        {2, 2.0},        // below the base level: the start multiplier
        {3, 2.0},        // the step counts from the base level
        {4, 2.5},        //
        {9, 3.0},        // capped inside its tier
        {12, 2.0 + 1.8}, // a one-number range is skipped; the step still counts from the base
        {25, 8.0},       // no tier holds it: the last tier's cap
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ExplorationEncounters::_calculate_level_scaling(c.level, scaling), c.expected)
            << c.level;
    // Without tiers there is nothing to scale by, and without start_multiplier the start is 1.0,
    // so level 5 stays at 1.0.
    EXPECT_DOUBLE_EQ(ExplorationEncounters::_calculate_level_scaling(5, {{"base_level", 1}}), 1.0);
}

// Checks the formula on fixed sheets first, then that the live value for a real hero equals the
// one the attribute calculation already reports.
TEST(EncounterAura, HeroAuraReadsTheSheet) {
    const json sheet = {{"final_life", 100},         {"final_attack", 10},        {"final_defense", 2.0},
                        {"final_crit_rate", 10.0},   {"final_crit_damage", 20.0}, {"final_damage_add", 10.0},
                        {"final_damage_reduce", 5.0}};
    EXPECT_EQ(ExplorationEncounters::aura_of_sheet(sheet), 125);
    // Defense counts with its fraction: 2.9 adds 1.35 more than 2.0 and lifts the sum past 126.
    json fractional = sheet;
    // If defense were cut to a whole number first, 2.9 would count as 2 and the aura would stay at
    // 125.
    fractional["final_defense"] = 2.9;
    EXPECT_EQ(ExplorationEncounters::aura_of_sheet(fractional), 126);
    // An empty sheet does not give 0: each absent key is replaced by a default, and together these
    // come to 130.
    EXPECT_EQ(ExplorationEncounters::aura_of_sheet(json::object()), 130) << "the defaults";

    Fixture f;
    const json real = f.g.gm().calc_player_attributes(1);
    EXPECT_EQ(f.enc._calculate_player_aura(), get_int(real, "气场值")) << "the sheet's own aura";
}

TEST(EncounterElite, ChanceGrowsWithMissesUpToItsCap) {
    struct Case {
        const char* difficulty;
        std::int64_t misses;
        double chance;
    } cases[] = {{"normal", 0, 0.05},  {"normal", 5, 0.15}, {"normal", 12, 0.29}, {"normal", 13, 0.30},
                 {"normal", 40, 0.30}, {"hard", 5, 0.17},   {"hard", 12, 0.30}};
    for (const auto& c : cases) {
        Fixture f;
        f.rules({{"elite_monster_settings", {{"difficulty_bonus", {{"hard", 0.02}}}}}});
        // Stored as a real number on purpose: the counter must come back as the same whole number
        // when the record holds 5.0 and not 5.
        f.g.player().set("elite_progress", {{"consecutive_misses", static_cast<double>(c.misses)}});
        // Set before loading, because the chance is read right after the load and has to include
        // this difficulty's bonus already.
        f.enc._current_difficulty = c.difficulty;
        f.enc._load_elite_progress();
        EXPECT_EQ(f.enc._elite_consecutive_misses, c.misses);
        EXPECT_NEAR(f.enc._elite_current_probability, c.chance, 1e-12) << c.difficulty << " " << c.misses;
    }
}

// Follows one counter through its life: 14 misses still need a lucky draw, the 15th makes the
// elite certain, and meeting it starts again from 0.
TEST(EncounterElite, FifteenMissesMakeTheEliteCertainAndEitherAnswerResets) {
    Fixture f;
    f.g.player().set("elite_progress", {{"consecutive_misses", 14}});
    f.enc._load_elite_progress();
    EXPECT_NEAR(f.enc._elite_current_probability, 0.30, 1e-12);
    // The two draws sit on either side of the chance. A draw must be strictly below 0.30 to
    // trigger, so 0.30 fails and 0.29 passes.
    f.rng.reals({0.30, 0.29});
    EXPECT_FALSE(f.enc._check_elite_trigger()) << "a draw at the chance misses";
    EXPECT_TRUE(f.enc._check_elite_trigger());

    // Adds one miss and writes the record at once, so the count survives a reload.
    f.enc._on_elite_missed();
    EXPECT_EQ(f.g.player()["elite_progress"], json({{"consecutive_misses", 15}}));
    // If the certain case did draw, 0.99 would make it miss. The count of draws below shows that
    // the script was not touched at all.
    f.rng.reals({0.99});
    const int draws = f.rng.real_draws;
    EXPECT_TRUE(f.enc._check_elite_trigger());
    EXPECT_EQ(f.rng.real_draws, draws) << "certain without a draw";

    // Fighting and fleeing both answer the popup the same way.
    f.enc._on_elite_encountered();
    EXPECT_EQ(f.g.player()["elite_progress"], json({{"consecutive_misses", 0}}));
    // The chance is worked out again together with the counter; otherwise the old certainty would
    // carry over into the next search.
    EXPECT_NEAR(f.enc._elite_current_probability, 0.05, 1e-12);
}

// Each case stops the search at a later step: the pool lookup, the encounter roll, the pick, then
// the lookup of the picked id. All of them return an empty object, so the log line is what tells
// them apart.
TEST(EncounterPool, EveryWayOfFindingNothing) {
    struct Case {
        const char* name;
        const char* zone;
        json pool; // null: no pools at all
        // The first number is the encounter roll, which finds nothing when it is at or below
        // no_encounter_probability. The second walks the weights: with 70 and 30, a draw of 71 is
        // the first to land on the empty entry. The zones without a pool queue nothing, and with a
        // total weight of 0 just the encounter roll is queued.
        std::vector<std::int64_t> draws;
        const char* log;
    } cases[] = {
        {"zone without a pool", "影心湖", json::object(), {}, "区域 影心湖 不在投放池中"},
        {"pool id without a pool", "路A", json::object(), {}, "区域 路A (ID: road_a) 不在投放池中"},
        {"never meets anything",
         "玫瑰山",
         {{"no_encounter_probability", 100}, {"monsters", {{{"monster_id", "m"}, {"probability", 10}}}}},
         {100},
         "探索结果：没有遇到怪物"},
        {"the empty entry",
         "玫瑰山",
         {{"monsters",
           {{{"monster_id", "m"}, {"probability", 70}}, {{"monster_id", "empty"}, {"probability", 30}}}}},
         {1, 71},
         "探索结果：什么也没发现"},
        {"a monster the table lacks",
         "玫瑰山",
         {{"monsters", {{{"monster_id", "ghost"}, {"probability", 5}}}}},
         {1, 1},
         "怪物 ghost 不在数据中"},
        {"weights of 0", "玫瑰山", {{"monsters", {{{"monster_id", "m"}, {"probability", 0}}}}}, {1}, nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        // Monster m exists in every case, so an empty result comes from the pool or the draw and
        // not from an empty monster table.
        f.monsters({scaling_monster()});
        f.pool(c.pool);
        f.enc._current_zone = c.zone;
        f.rng.ints(c.draws);
        EXPECT_TRUE(f.enc._match_monster_for_exploration().empty()) << c.name;
        // The case with weights of 0 promises no particular message, only an empty result.
        if (c.log) {
            EXPECT_TRUE(f.g.log().contains(c.log)) << c.name;
        }
    }
}

// The total weight is 0 + 10 + 5 = 15. Draws 1 to 10 belong to b and 11 to 15 to c. Entry a comes
// first with weight 0, so a walk that stopped too early at draw 1 would return it.
TEST(EncounterPool, DrawWalksTheWeightsAndSkipsWeightZero) {
    struct Case {
        std::int64_t draw;
        const char* id;
    } cases[] = {{1, "b"}, {10, "b"}, {11, "c"}, {15, "c"}};
    for (const auto& c : cases) {
        Fixture f;
        f.monsters({scaling_monster("a"), fixed_monster("b", 3), fixed_monster("c", 4)});
        f.pool({{"monsters",
                 {{{"monster_id", "a"}, {"probability", 0}},
                  {{"monster_id", "b"}, {"probability", 10}},
                  {{"monster_id", "c"}, {"probability", 5}}}}});
        f.rng.ints({50, c.draw});
        const json m = f.enc._match_monster_for_exploration();
        EXPECT_EQ(get_text(m, "id"), c.id) << c.draw;
        // Index 0 is the encounter roll and index 1 the pick. Its range must end at the sum of the
        // weights, or some draws would match no entry.
        EXPECT_EQ(f.rng.int_ranges[1], range(1, 15));
    }
}

// A row counts once per level it covers, times its weight: 10 * 3 + 16 * 1 = 46. Running through
// all 46 draws shows the exact share of each level with no statistics involved.
TEST(EncounterLevel, WeightedLevelCoversEachRowsLevelsEvenly) {
    Fixture f;
    const std::vector<LevelWeightRow> rows = {{1, 10, 3}, {5, 20, 1}};
    std::map<std::int64_t, int> hits;
    // One full pass, each draw used once. Levels 1 to 4 get 3 hits, 5 to 10 lie in both rows and
    // get 4, and 11 to 20 get 1, which adds up to 12 + 24 + 10 = 46.
    for (std::int64_t draw = 1; draw <= 46; ++draw) {
        f.rng.ints({draw});
        ++hits[f.enc._get_weighted_random_level(1, 100, rows)];
    }
    EXPECT_EQ(f.rng.int_ranges.back(), range(1, 46));
    for (std::int64_t level = 1; level <= 20; ++level)
        EXPECT_EQ(hits[level], level <= 4 ? 3 : level <= 10 ? 4 : 1) << level;
    EXPECT_EQ(hits.size(), 20u) << "nothing above 20";

    // No rows, or none inside the bounds: uniform over the bounds.
    f.enc._get_weighted_random_level(3, 9, {});
    EXPECT_EQ(f.rng.int_ranges.back(), range(3, 9));
    f.enc._get_weighted_random_level(3, 9, {{50, 60, 2}});
    EXPECT_EQ(f.rng.int_ranges.back(), range(3, 9));
    // A top below the bottom stands at the bottom.
    EXPECT_EQ(f.enc._get_weighted_random_level(12, 5, {}), 12);
}

// Runs the whole match per variance_type. The aura mode searches for the level nearest the target
// aura, the level mode adds a drawn offset to that, and the weighted mode draws from its rows
// without looking at the hero.
TEST(EncounterLevel, ChosenByTheDifficultysMode) {
    struct Case {
        const char* name;
        json difficulty; // the "normal" entry
        json monster;
        // Every case begins with 50 for the encounter roll and 1 for the pick. A third number is
        // the level offset, or the draw over the weighted rows: levels 20 to 25 at weight 2 make
        // 12 slots, and slot 5 is level 22.
        std::vector<std::int64_t> ints;
        std::vector<double> reals;
        // -1 marks a level that depends on the hero's aura and is worked out in the loop.
        std::int64_t level;
        double exp_bonus;
    } cases[] = {
        // Hero aura a; m = 1.0 exactly, so the target is a itself.
        {"aura mode", {{"aura_multiplier", {1.0, 1.0}}}, scaling_monster(), {50, 1}, {0.0}, -1, 1.0},
        {"aura mode ignores a fixed monster's strength",
         {{"aura_multiplier", {1.0, 1.0}}, {"reward_bonus", 1.5}},
         fixed_monster("m", 6),
         {50, 1},
         {0.0},
         6,
         1.5},
        {"level mode adds the offset",
         {{"variance_type", "level"}, {"aura_multiplier", {1.0, 1.0}}, {"level_variance", 2}},
         fixed_monster("m", 6),
         {50, 1, -2},
         {0.0},
         4,
         1.0},
        {"level mode never drops below the minimum",
         {{"variance_type", "level"}, {"aura_multiplier", {1.0, 1.0}}, {"level_variance", 9}},
         fixed_monster("m", 6),
         {50, 1, -9},
         {0.0},
         1,
         1.0},
        {"a boss takes the boss variance",
         {{"variance_type", "level"}, {"level_variance", 1}, {"boss_level_variance", 3}},
         [] {
             // Differs from the other fixed monsters by its type alone, so the wider offset of 3
             // must come from boss_level_variance.
             json b = fixed_monster("m", 6);
             b["type"] = "boss";
             return b;
         }(),
         {50, 1, 3},
         {0.0},
         9,
         1.0},
        {"weighted levels ignore the hero",
         {{"variance_type", "weighted_level"},
          {"max_level", 30},
          {"level_weights", {{{"range", {20, 25}}, {"weight", 2}}}}},
         scaling_monster(),
         {50, 1, 5},
         {},
         22,
         1.0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.monsters({c.monster});
        f.pool({{"monsters", {{{"monster_id", "m"}, {"probability", 1}}}}});
        f.rules({{"difficulty_settings", {{"normal", c.difficulty}}}});
        f.enc._current_difficulty = "hell"; // missing: the normal entry serves
        f.rng.ints(c.ints).reals(c.reals);
        const json m = f.enc._match_monster_for_exploration();
        // Calls the search with the plain hero aura, which is right because both multiplier bounds
        // are 1.0 in the case that uses it.
        const std::int64_t expected =
            c.level >= 0
                ? c.level
                : ExplorationEncounters::_find_best_level_by_aura(c.monster, f.enc._calculate_player_aura());
        EXPECT_EQ(get_int(m, "level"), expected) << c.name;
        EXPECT_EQ(get_real(m, "exp_bonus"), c.exp_bonus) << c.name;
        // The fallback is true, so a record without the key fails too: is_elite has to be present
        // and false.
        EXPECT_FALSE(get_bool(m, "is_elite", true)) << c.name;
        EXPECT_EQ(get_int(m, "aura"), ExplorationEncounters::_calculate_monster_aura(c.monster, expected))
            << c.name;
    }
}

// Reads the settings twice from the same object, first with no rules and then with malformed ones,
// so the values must be parsed afresh on each call.
TEST(EncounterLevel, DefaultsServeWithoutRulesAndABadRangeIsLogged) {
    Fixture f;
    DifficultySettings s = f.enc.difficulty_settings();
    EXPECT_EQ(s.aura_multiplier_low, 1.5);
    EXPECT_EQ(s.aura_multiplier_high, 2.0);
    EXPECT_EQ(s.variance_type, "aura");
    EXPECT_EQ(s.max_level, 100);
    const EliteSettings e = f.enc.elite_settings();
    EXPECT_EQ(e.guaranteed_after, 15);
    EXPECT_EQ(e.aura_multiplier_low, 10.0);
    EXPECT_EQ(e.reward_bonus, 3.0);

    // The multiplier list has one number instead of two, and the level range is text instead of a
    // pair. Both are the wrong shape but must not stop the rest from loading.
    f.rules({{"difficulty_settings",
              {{"normal",
                {{"aura_multiplier", {2.0}}, {"level_weights", {{{"range", "1-5"}, {"weight", 4}}}}}}}}});
    s = f.enc.difficulty_settings();
    // The lone 2.0 is not taken as the lower bound; the default stays.
    EXPECT_EQ(s.aura_multiplier_low, 1.5);
    ASSERT_EQ(s.level_weights.size(), 1u);
    EXPECT_EQ(s.level_weights[0].first, 1);
    // The unreadable range widens to every level from 1 to the default max_level of 100, while the
    // row's weight of 4 is kept.
    EXPECT_EQ(s.level_weights[0].last, 100);
    EXPECT_EQ(s.level_weights[0].weight, 4);
    EXPECT_TRUE(f.g.log().contains(LogLevel::Warning, "difficulty_settings.normal.aura_multiplier"));
    EXPECT_TRUE(f.g.log().contains(LogLevel::Warning, "level_weights.range"));
}

// An elite is picked straight from elite_pool, without an encounter roll, so the first draw is the
// pick and the second the level offset.
TEST(EncounterElite, RewardAndLevelOfTheElite) {
    struct Case {
        const char* id;
        const char* type;
        std::int64_t offset; // the scripted level offset
        // The default elite reward is 3.0. The id pigeon gets 1.0 instead, and since penguin is a
        // boss too and still gets 3.0, the exception hangs on the id and not on the type.
        double exp_bonus;
        bool draws_offset;
    } cases[] = {
        {"pigeon", "boss", 2, 1.0, true}, {"xi", "灵异", 0, 3.0, false}, {"penguin", "boss", -1, 3.0, true}};
    for (const auto& c : cases) {
        Fixture f;
        json m = fixed_monster(c.id, 10);
        m["type"] = c.type;
        f.monsters({m});
        f.pool({{"elite_pool", {{{"monster_id", c.id}, {"probability", 3}}}}});
        // The elite variance is 0; a boss takes the difficulty's boss variance instead.
        f.rules({{"difficulty_settings", {{"normal", {{"boss_level_variance", 2}}}}}});
        f.rng.ints({1, c.offset});
        const json e = f.enc._generate_elite_monster();
        EXPECT_TRUE(get_bool(e, "is_elite")) << c.id;
        EXPECT_EQ(get_real(e, "elite_bonus"), 1.0);
        EXPECT_EQ(get_real(e, "exp_bonus"), c.exp_bonus) << c.id;
        EXPECT_EQ(get_int(e, "level"), 10 + (c.draws_offset ? c.offset : 0)) << c.id;
        // With a variance of 0 no offset is drawn at all, so xi uses one draw and stays at level
        // 10. The bosses use two and end at 12 and 9.
        EXPECT_EQ(f.rng.int_ranges.size(), c.draws_offset ? 2u : 1u) << c.id;
    }

    Fixture none;
    none.monsters({scaling_monster()});
    // The ordinary pool is filled here to show that an elite is never taken from it when the elite
    // pool is empty.
    none.pool({{"monsters", {{{"monster_id", "m"}, {"probability", 1}}}}, {"elite_pool", json::array()}});
    EXPECT_TRUE(none.enc._generate_elite_monster().empty()) << "an empty elite pool yields no elite";
}

// Covers the step from a found monster to the battle scene: what is copied, what is stored beside
// it and which scene is opened.
TEST(EncounterHandOff, BattleReceivesTheWholeRecord) {
    Fixture f;
    json m = scaling_monster();
    m["introduction"] = "山中的猛兽。";
    f.monsters({m});
    f.pool({{"monsters", {{{"monster_id", "m"}, {"probability", 1}}}}});
    f.rng.ints({50, 1});
    // The battle starts from _found_monster, so it has to be set before _start_battle_with_monster
    // is called.
    f.enc._found_monster = f.enc._match_monster_for_exploration();
    f.enc._player_hp = 321.0;
    f.enc._player_shield = 12.0;
    f.enc._start_battle_with_monster();

    const json& rec = f.g.player();
    const json& bm = rec["battle_monster"];
    const char* fields[] = {"id",           "name",     "level",        "hp",          "attack",
                            "defense",      "shield",   "crit_rate",    "crit_damage", "damage_reduction",
                            "damage_bonus", "category", "introduction", "is_elite",    "elite_bonus",
                            "exp_bonus",    "aura"};
    // The equal size together with the loop below pins the exact set of keys: an extra key fails
    // here and an absent one fails there.
    EXPECT_EQ(bm.size(), std::size(fields));
    for (const char* k : fields)
        EXPECT_TRUE(bm.contains(k)) << k;
    EXPECT_EQ(bm["name"], "怪m");
    // The record carries the base health next to the chosen level, so scaling is left to whoever
    // reads it. Scaling here as well would apply the multiplier twice.
    EXPECT_EQ(bm["hp"], 200) << "unscaled";
    EXPECT_EQ(bm["category"], "其他");
    EXPECT_EQ(bm["introduction"], "山中的猛兽。");
    EXPECT_EQ(rec["battle_source"], "exploration");
    EXPECT_EQ(rec["exploration_battle_hp"], 321.0);
    EXPECT_EQ(rec["exploration_battle_shield"], 12.0);
    // The test-mode keys are written on every hand-off, so values left from an earlier test fight
    // cannot leak into this battle.
    EXPECT_EQ(rec["damage_test_mode"], false);
    EXPECT_EQ(rec["test_monster_name"], "");
    EXPECT_EQ(rec["test_monster_level"], 3);
    EXPECT_EQ(f.g.host().shown_scene_path(), scene_path_for("battle"));
}

// With the shipped pools every explorable zone meets monsters, and their level follows
// the hero: a new hero meets young monsters, a strong one far older ones.
TEST(EncounterContent, EveryExplorableZoneFindsFightsThatSuitTheHero) {
    for (const char* zone : {"玫瑰山", "落阳山", "落阳山路", "路A"}) {
        TestGame g;
        g.start();
        g.gm().new_game();
        ExplorationEncounters enc(g.gm(), g.game().data_manager(), g.rng(), g.log());
        enc._current_zone = zone;
        // Presses search a number of times and returns the levels of the monsters met, so the
        // length of the result also tells how many presses led to a fight.
        auto levels_met = [&](int presses) {
            std::vector<std::int64_t> levels;
            for (int i = 0; i < presses; ++i) {
                const json m = enc._match_monster_for_exploration();
                // Finding nothing is a normal outcome of a press and adds no level.
                if (m.empty()) continue;
                // EXPECT and not ASSERT, because this lambda returns a value and gtest's fatal
                // checks compile only in functions returning void.
                EXPECT_FALSE(g.game().monster_factory().monsters_by_name.find(get_text(m, "name")) ==
                             g.game().monster_factory().monsters_by_name.end())
                    << zone;
                levels.push_back(get_int(m, "level"));
            }
            return levels;
        };
        const auto young = levels_met(100);
        EXPECT_GT(young.size(), 60u) << zone;
        for (std::int64_t l : young)
            EXPECT_LE(l, 5) << zone << ": a new hero meets young monsters";
        // The same enc object serves both batches, so the hero's strength has to be read again on
        // each press for the second batch to differ.
        g.player().set("level", 30);
        const auto old = levels_met(100);
        // Fatal, since the minimum of an empty list below could not be dereferenced.
        ASSERT_FALSE(old.empty()) << zone;
        // The strictest comparison of the two batches: the weakest late monster must still outrank
        // the strongest early one.
        EXPECT_GT(*std::min_element(old.begin(), old.end()), *std::max_element(young.begin(), young.end()))
            << zone;

        for (const auto& d : DIFFICULTIES) {
            enc._current_difficulty = d.id;
            const json e = enc._generate_elite_monster();
            EXPECT_TRUE(get_bool(e, "is_elite")) << zone << " " << d.id;
        }
    }
}

} // namespace
} // namespace sy
