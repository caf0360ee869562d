/*
 * Checks the abyss from its clock and floor table up to whole challenges, saves and battles. A
 * floor's row gives the monster types, an optional fixed guard and a multiplier; the hero's aura
 * times that multiplier is the target, and the monster level whose aura comes nearest is chosen.
 * Winning a floor opens the next and makes its reward claimable once. The early tests use static
 * functions or a small monster table with scripted draws, and the last one uses the shipped
 * monsters. Progress lives in the player record, so reload_from_save has to run after the record
 * is replaced by hand.
 */
#include <gtest/gtest.h>

#include "game/progression/character_creation_rules.h"
#include "support/scripted_random.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::ScriptedRandom;
using test::TestGame;

// 2026-01-05 is a Monday (UTC+8).
constexpr double kMondayMidnight = 1767196800.0 + 4 * 86400;

// The outer braces make an array holding one tier object. With a factor of 0.1 the multiplier is
// 1.0 at level 1 and 2.0 at level 11.
json tiers_1_50() { return {{{"level_range", {1, 50}}, {"scaling_factor", 0.1}, {"max_multiplier", 5.0}}}; }

// hp 200, attack 20, defense 10, crit 5 / 50: floor aura 484, 510, 536 at levels 10, 11, 12.
json scaling(const char* id, const char* name, const char* type, json tiers) {
    // At level 11 the numbers double, and the aura of 510 is 400 + 2 × 40 + 1.5 × 20. Passing an
    // empty tiers array gives a monster with no level to search.
    return {{"id", id},
            {"name", name},
            {"type", type},
            {"hp", 200},
            {"attack", 20},
            {"defense", 10},
            {"crit_rate", 5},
            {"crit_damage", 50},
            {"level_scaling", {{"enabled", true}, {"tiers", std::move(tiers)}}}};
}

// Midnight on Monday already belongs to the new week: the last Monday is that very second and the
// countdown shows seven full days, not zero. On Wednesday noon 2.5 of 7 days are gone, which
// leaves 4 days and 12 hours.
TEST(AbyssClock, MondayMidnightsAndTheCountdown) {
    struct Case {
        const char* name;
        double now;
        double last, next;
        const char* countdown;
    } cases[] = {
        {"Monday 00:00:00", kMondayMidnight, kMondayMidnight, kMondayMidnight + 7 * 86400,
         "7天：0小时：0分：0秒"},
        {"Wednesday noon", kMondayMidnight + 2.5 * 86400, kMondayMidnight, kMondayMidnight + 7 * 86400,
         "4天：12小时：0分：0秒"},
        {"Sunday 23:59:59", kMondayMidnight + 7 * 86400 - 1, kMondayMidnight, kMondayMidnight + 7 * 86400,
         "0天：0小时：0分：1秒"},
    };
    for (const auto& c : cases) {
        TestGame g(test::Content::Empty, c.now);
        AbyssSystem& a = g.game().abyss_system();
        EXPECT_EQ(a._get_last_monday_timestamp(), c.last) << c.name;
        EXPECT_EQ(a._get_next_monday_timestamp(), c.next) << c.name;
        EXPECT_EQ(a.get_refresh_time_string(), c.countdown) << c.name;
    }
}

TEST(AbyssFloors, FloorTableRows) {
    // In these rows the floors divisible by ten hold bosses and the others draw from three
    // ordinary types. A tenth floor shares its multiplier with the floors just below it: 9 and 10
    // both have 0.3, 199 and 200 both have 60. A boss floor with an empty fixed name takes any
    // boss.
    struct Case {
        std::int64_t floor;
        double multiplier;
        bool boss;
        const char* fixed;
    } cases[] = {{1, 0.3, false, ""},       {9, 0.3, false, ""},   {10, 0.3, true, "鸠鸠"},
                 {40, 1.5, true, ""},       {55, 2.5, false, ""},  {60, 2.5, true, "鸠鸠"},
                 {120, 12.0, true, "鸠鸠"}, {190, 50.0, true, ""}, {199, 60.0, false, ""},
                 {200, 60.0, true, ""}};
    for (const auto& c : cases) {
        const FloorConfig row = AbyssSystem::get_floor_config(c.floor);
        EXPECT_EQ(row.aura_multiplier, c.multiplier) << c.floor;
        EXPECT_EQ(row.fixed_name, c.fixed) << c.floor;
        EXPECT_EQ(row.excluded_name, "") << c.floor;
        const std::vector<std::string> boss = {"boss"}, ordinary = {"人类", "野兽", "灵异"};
        EXPECT_EQ(row.monster_types, c.boss ? boss : ordinary) << c.floor;
    }
    // Floors outside 1 to 200 get a row without monster types and a neutral multiplier, so callers
    // can tell them by the empty type list.
    for (std::int64_t outside : {0, 201, -5}) {
        const FloorConfig row = AbyssSystem::get_floor_config(outside);
        EXPECT_TRUE(row.monster_types.empty());
        EXPECT_EQ(row.aura_multiplier, 1.0);
    }
}

TEST(AbyssFloors, LevelScalingOfTheFloors) {
    const json scaling_data = {
        {"base_level", 2},
        {"start_multiplier", 1.5},
        {"tiers",
         {{{"level_range", {1, 10}}, {"scaling_factor", 0.5}, {"max_multiplier", 4.0}},
          {{"level_range", {11, 20}}, {"scaling_factor", 0.1}, {"max_multiplier", 6.0}}}}};
    // Up to base_level 2 the start value 1.5 holds. Level 5 gives 1.5 + 3 × 0.5 = 3.0, and level 8
    // would give 4.5 but is capped at 4.0. Level 15 uses the second tier's factor for the whole
    // distance, 1.5 + 13 × 0.1 = 2.8, so the multiplier can drop between tiers. Level 30 is past
    // the tiers and takes the last cap, 6.0.
    const std::pair<std::int64_t, double> cases[] = {{1, 1.5}, {2, 1.5},  {5, 3.0},
                                                     {8, 4.0}, {15, 2.8}, {30, 6.0}};
    for (auto [level, k] : cases)
        EXPECT_DOUBLE_EQ(AbyssSystem::_calculate_level_scaling(level, scaling_data), k) << level;
    // Data without any scaling members leaves the monster's numbers unchanged.
    EXPECT_DOUBLE_EQ(AbyssSystem::_calculate_level_scaling(7, json::object()), 1.0);
}

TEST(AbyssFloors, BestLevelSearchesTheTiersOnly) {
    // The floors search only the levels the tiers span, so a weak target still meets level 5.
    const json m = scaling("m", "甲", "boss",
                           {{{"level_range", {5, 8}}, {"scaling_factor", 0.1}, {"max_multiplier", 5.0}}});
    EXPECT_EQ(get_int(AbyssSystem::_find_best_level_for_monster(m, 0), "level"), 5);
    const json full = scaling("m", "甲", "boss", tiers_1_50());
    EXPECT_EQ(get_int(AbyssSystem::_find_best_level_for_monster(full, 510), "level"), 11);
    // 497 lies 13 above the 484 of level 10 and 13 below the 510 of level 11.
    EXPECT_EQ(get_int(AbyssSystem::_find_best_level_for_monster(full, 497), "level"), 10)
        << "equal distance: lower";
    const json made = AbyssSystem::_create_monster_with_level(full, 11);
    EXPECT_EQ(made["hp"], 400.0);
    EXPECT_EQ(AbyssSystem::calculate_monster_aura_for_monster(made), 510);

    // Scaling that is enabled but has no tiers gives no level to try, so the result is empty. A
    // monster with no level_scaling at all is different: it is returned at its own level, however
    // far off the target is.
    json no_tiers = full;
    no_tiers["level_scaling"]["tiers"] = json::array();
    EXPECT_TRUE(AbyssSystem::_find_best_level_for_monster(no_tiers, 510).empty());
    const json still = {{"name", "定"}, {"level", 9}};
    const json own = AbyssSystem::_find_best_level_for_monster(still, 99999);
    EXPECT_EQ(own["level"], 9);
    EXPECT_EQ(own["hp"], 100.0) << "the defaults of an entry without numbers";
}

// Holds a game with a given monster table and builds abyss systems whose draws a test can script.
// The systems work on g and rng of this fixture, so it must outlive them.
struct FloorFixture {
    TestGame g{test::Content::Empty};
    ScriptedRandom rng;
    FloorFixture(const json& monsters) {
        // The table has to be written before start, since start-up is what loads the data files.
        g.write_content("data/monsters.json", json({{"monsters", monsters}}).dump());
        g.start();
    }
    // Separate from the game's own abyss system, which does not draw from this rng.
    AbyssSystem abyss() {
        return AbyssSystem(g.gm(), g.game().data_manager(), g.storage(), g.clock(), rng, g.log());
    }
};

TEST(AbyssFloors, FloorMonsterMatchesTheTarget) {
    FloorFixture f({scaling("a", "甲", "boss", tiers_1_50()),
                    scaling("pigeon", "鸠鸠", "boss", tiers_1_50()),
                    scaling("n", "空", "boss", json::array()),
                    {{"id", "h"}, {"name", "人"}, {"type", "人类"}, {"level", 9}, {"hp", 60}}});
    AbyssSystem a = f.abyss();
    // Floor 10: always 鸠鸠; the target is 0.3 of the hero's aura.
    json m = a.get_monster_for_floor(10, 1700);
    EXPECT_EQ(m["name"], "鸠鸠");
    EXPECT_EQ(m["level"], 11);
    // Floor 40 draws from every boss; 甲 and 鸠鸠 tie and 甲 comes first in the table.
    m = a.get_monster_for_floor(40, 340);
    EXPECT_EQ(m["name"], "甲");
    EXPECT_EQ(m["level"], 11);
    // An ordinary floor of type 人类 (the first of its three) meets a monster without scaling at its own
    // level.
    f.rng.ints({0});
    m = a.get_monster_for_floor(3, 100000);
    EXPECT_EQ(m["name"], "人");
    EXPECT_EQ(m["level"], 9);
    f.rng.ints({2});
    EXPECT_TRUE(a.get_monster_for_floor(3, 1000).empty()) << "no monster of type 灵异";
    EXPECT_TRUE(a.get_monster_for_floor(0, 1000).empty());
    EXPECT_TRUE(a.get_monster_for_floor(201, 1000).empty());

    // Listing by type does not search for a level, so 空 is included here and the count is three.
    // The entries come scaled to the level asked for: 甲 has 400 hp at level 11.
    const json bosses = a.get_monsters_by_type("boss", 11);
    ASSERT_EQ(bosses.size(), 3u);
    EXPECT_EQ(bosses[0]["hp"], 400.0);
}

// A boss is in the table, and floor 40 would accept it, but a floor with a fixed guard does not
// fall back on another monster.
TEST(AbyssFloors, FixedGuardMissingFromTheTableGivesNothing) {
    FloorFixture f({scaling("a", "甲", "boss", tiers_1_50())});
    EXPECT_TRUE(f.abyss().get_monster_for_floor(20, 1000).empty());
}

TEST(AbyssProgress, ChallengeWinAndClaim) {
    TestGame g(test::Content::Empty, kMondayMidnight + 3600);
    g.start();
    g.gm().new_game();
    // The saved floors are reals and are put in before binding. The new record has no stored
    // refresh time, so binding does not reset the week and the floors stay.
    g.player().edit("abyss_progress", [&](json& member) { member["completed_floors"] = {7.0}; });
    g.player().edit("abyss_progress", [&](json& member) { member["unlocked_floors"] = {1.0, 8.0}; });
    AbyssSystem& a = g.game().abyss_system();
    a.reload_from_save();
    EXPECT_TRUE(a.is_floor_completed(7)) << "saved reals read as floors";
    // JSON numbers compare by value, so 7.0 would equal 7; only the type shows that binding turned
    // the list into integers.
    EXPECT_EQ(g.player()["abyss_progress"]["completed_floors"][0].type(), json::value_t::number_integer);

    EXPECT_FALSE(a.can_challenge_floor(2)) << "locked";
    EXPECT_TRUE(a.can_challenge_floor(8));
    a.challenge_floor(8);
    EXPECT_EQ(get_real(g.player()["abyss_progress"]["challenged_today"], "8"), kMondayMidnight + 3600);
    // The floor is still unlocked; it is the mark from the challenge that refuses a second try.
    EXPECT_FALSE(a.can_challenge_floor(8));
    EXPECT_FALSE(a.claim_reward(8)) << "not won yet";

    // Moving the clock makes the time of the win differ from that of the challenge, 3660 against
    // 3600 seconds past midnight.
    g.clock().advance(60);
    a.complete_floor(8);
    EXPECT_EQ(get_real(g.player()["abyss_progress"]["challenged_today"], "8"), kMondayMidnight + 3660)
        << "the win's time replaces the challenge mark";
    EXPECT_TRUE(a.claim_reward(8));
    EXPECT_FALSE(a.claim_reward(8)) << "once";
    EXPECT_TRUE(a.is_reward_claimed(8));
    EXPECT_EQ(a.get_completed_floors(), json::array({7, 8}));
    EXPECT_EQ(a.get_highest_completed_floor(), 8);
    // Silver is ten times the floor. Floor 15 also pays 2 × 15 fame and 3 × 15 fight_qi, while
    // floor 7 pays silver alone.
    EXPECT_EQ(AbyssSystem::get_floor_reward(15), json({{"silver", 150}, {"fame", 30}, {"fight_qi", 45}}));
    EXPECT_EQ(AbyssSystem::get_floor_reward(7), json({{"silver", 70}}));
}

TEST(AbyssProgress, ClaimSurvivesSaveAndLoad) {
    TestGame g(test::Content::Shipped, kMondayMidnight + 3600);
    g.start();
    g.gm().new_game();
    AbyssSystem& a = g.game().abyss_system();
    a.reload_from_save();
    a.complete_floor(1);
    a.complete_floor(2);
    ASSERT_TRUE(a.claim_reward(2));
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));

    // The new hero wipes the claim from the live game, so finding it after the load proves that it
    // came from the file. load_game binds the abyss itself; no reload_from_save follows it.
    g.gm().new_game();
    a.reload_from_save();
    EXPECT_FALSE(a.is_reward_claimed(2));
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
    EXPECT_TRUE(a.is_reward_claimed(2));
    EXPECT_FALSE(a.claim_reward(2)) << "never paid twice";
    EXPECT_TRUE(a.is_floor_unlocked(3));
}

TEST(AbyssProgress, NewHeroInAnotherSlotStartsAtTheFirstFloor) {
    TestGame g(test::Content::Shipped, kMondayMidnight + 3600);
    g.start();
    AbyssSystem& a = g.game().abyss_system();
    const CreationChoice hero{"秋水", "武士", "warrior", "自由"};
    // complete_creation saves into the slot named in the record, so save_slot has to be set before
    // each call.
    g.player().set("save_slot", 1);
    ASSERT_TRUE(complete_creation(g.gm(), g.game().abyss_system(), g.game().save_manager(), g.log(), hero));
    for (int floor = 1; floor <= 12; ++floor)
        a.complete_floor(floor);
    ASSERT_TRUE(g.game().save_manager().save_game(1, g.player()));

    g.player().set("save_slot", 2);
    ASSERT_TRUE(complete_creation(g.gm(), g.game().abyss_system(), g.game().save_manager(), g.log(), hero));
    // The same abyss system has just served the hero with twelve floors, so anything left over
    // from that one would show here and in the file of slot 2.
    EXPECT_FALSE(a.is_floor_completed(12));
    EXPECT_FALSE(a.is_floor_unlocked(2));
    EXPECT_EQ(get_int(g.player()["abyss_progress"], "max_floor_ever"), 0);
    const auto slot2 = parse_json(*g.storage().read("saves/save_slot_2.dat"));
    ASSERT_TRUE(slot2);
    EXPECT_EQ((*slot2)["abyss_data"]["player_progress"]["unlocked_floors"], json::array({1}));

    // Loading slot 1 brings its twelve floors back, which shows that saving the second hero did
    // not touch them.
    ASSERT_FALSE(g.game().save_manager().load_game(1).empty());
    EXPECT_TRUE(a.is_floor_completed(12));
    EXPECT_EQ(get_int(g.player()["abyss_progress"], "max_floor_ever"), 12);
}

} // namespace
} // namespace sy

namespace sy {
namespace {

// With the shipped monsters every kind of floor finds a guard the battle can build, and a
// won floor opens the next.
TEST(AbyssRoad, ShippedFloorsFindGuardsTheBattleCanBuild) {
    test::TestGame g;
    g.start();
    g.gm().new_game();
    AbyssSystem& a = g.game().abyss_system();
    a.reload_from_save();
    const json sheet = g.gm().calc_player_attributes(1);
    // The hero's aura is life plus twice the attack plus 1.5 times the defense, with the last part
    // cut to a whole number: a defense of 15 adds 22, not 22.5.
    const std::int64_t aura =
        get_int(sheet, "final_life") + 2 * get_int(sheet, "final_attack") +
        static_cast<std::int64_t>(1.5 * static_cast<double>(get_int(sheet, "final_defense")));
    for (std::int64_t floor : {1, 9, 10, 40, 95, 100, 150, 200}) {
        const json m = a.get_monster_for_floor(floor, aura);
        ASSERT_FALSE(m.empty()) << floor;
        const std::string fixed = AbyssSystem::get_floor_config(floor).fixed_name;
        if (!fixed.empty()) {
            EXPECT_EQ(m["name"], fixed) << floor;
        }
        // The id is left empty, so the factory has to find the monster by name. A guard whose name
        // it does not know would leave the floor without a battle.
        auto built = g.game().monster_factory().create_monster("", get_text(m, "name"), get_int(m, "level"));
        ASSERT_TRUE(built) << floor;
        EXPECT_EQ(built->level, get_int(m, "level")) << floor;
    }
    a.complete_floor(1);
    EXPECT_TRUE(a.is_floor_unlocked(2));
}

} // namespace
} // namespace sy
