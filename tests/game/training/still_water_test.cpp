/*
 * Checks the timed meditation reward, the grouping of monsters for a picker and the stepping of a
 * test level. The functions work on plain JSON values or a player record and are handed the time
 * as a number, so no game or clock has to run. Meditation goes from start through elapsed time to
 * either a claim, which adds the pay it is given, or an end, which adds nothing.
 */
#include <gtest/gtest.h>

#include "game/training/still_water.h"

namespace sy {
namespace {

// Pay drops the part of an hour that is not complete: 2 * 86400 + 3600 + 5 seconds is 49 hours and
// 5 seconds, so it pays 49. The clock text gets its day count only from a full day on.
TEST(Meditation, PaysOneFightQiPerFullHour) {
    const struct {
        std::int64_t elapsed;
        std::int64_t pay;
        const char* clock;
    } cases[] = {
        {0, 0, "00:00:00"},
        {59 * 60, 0, "00:59:00"},
        {3 * 3600 + 59 * 60, 3, "03:59:00"},
        {2 * 86400 + 3600 + 5, 49, "2天 01:00:05"},
        {86400, 24, "1天 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(meditation_pay(c.elapsed), c.pay);
        EXPECT_EQ(meditation_clock_text(c.elapsed), c.clock);
    }
}

TEST(Meditation, RunsOnTheRecordClaimsAndEnds) {
    PlayerRecord p(json{{"fight_qi", 5}});
    EXPECT_EQ(meditation_elapsed(p, 5000.0), 0) << "nothing runs yet";
    start_meditation(p, 1000.7);
    EXPECT_TRUE(get_bool(p, "is_afk_active"));
    // The exact difference is 14340.2 seconds, and the result is the whole number 14340, which is
    // 3 hours and 59 minutes.
    EXPECT_EQ(meditation_elapsed(p, 1000.0 + 3 * 3600 + 59 * 60 + 0.9), 3 * 3600 + 59 * 60);
    // A clock set back before the start shows nothing until it passes the start again.
    EXPECT_EQ(meditation_elapsed(p, 10.0), 0);

    end_meditation(p);
    EXPECT_FALSE(get_bool(p, "is_afk_active"));
    EXPECT_EQ(get_int(p, "fight_qi"), 5) << "结束挂机 pays nothing";

    start_meditation(p, 0.0);
    claim_meditation(p, 0);
    EXPECT_FALSE(get_bool(p, "is_afk_active")) << "a claim before the first hour still ends it";
    start_meditation(p, 0.0);
    // The pay is passed in by the caller and not worked out from the record. The earlier claim
    // added 0, so the total is 5 + 0 + 49 = 54.
    claim_meditation(p, 49);
    EXPECT_EQ(get_int(p, "fight_qi"), 54);
}

TEST(MonsterPicker, GroupsInTheFixedOrderAndSkipsHiddenEntries) {
    const json table = json::parse(R"([
        {"name": "幽魂", "type": "灵异"},
        {"name": "???", "type": "人类"},
        {"name": "山贼", "type": "人类"},
        {"name": "怪客", "type": "未知"},
        {"name": "狼", "type": "野兽"},
        {"name": "无名"},
        {"name": "刀客", "type": "人类"}
    ])");
    const std::vector<MonsterGroup> groups = group_monsters(table);
    ASSERT_EQ(groups.size(), 4u) << "boss holds nobody and is not listed";
    EXPECT_EQ(groups[0].name, "人类");
    EXPECT_EQ(groups[1].name, "野兽");
    EXPECT_EQ(groups[2].name, "灵异");
    EXPECT_EQ(groups[3].name, "其他");
    ASSERT_EQ(groups[0].monsters.size(), 2u);
    EXPECT_EQ(get_text(*groups[0].monsters[0], "name"), "山贼");
    EXPECT_EQ(get_text(*groups[0].monsters[1], "name"), "刀客");
    ASSERT_EQ(groups[3].monsters.size(), 2u);
    EXPECT_EQ(get_text(*groups[3].monsters[0], "name"), "怪客");
    EXPECT_EQ(get_text(*groups[3].monsters[1], "name"), "无名");
    EXPECT_TRUE(group_monsters(json::array()).empty());
    // A value that is no list gives no groups, just as an empty list does.
    EXPECT_TRUE(group_monsters(json("broken")).empty());
}

// The limits span all tiers, here 1 to 50. Steps of ten are clamped, so 45 goes to 50 and 5 goes
// to 1. From 0, below the range, Down stays put while Down10 and Up both arrive at 1.
TEST(LevelStepper, StaysWithinTheTiers) {
    const json m = json::parse(R"({"name": "狼", "level": 5.0, "level_scaling": {"enabled": true,
        "tiers": [{"level_range": [1, 20]}, {"level_range": [21, 50]}]}})");
    EXPECT_TRUE(monster_level_scaled(m));
    EXPECT_EQ(monster_table_level(m), 5);
    const struct {
        std::int64_t from;
        LevelStep step;
        std::int64_t to;
    } cases[] = {
        {45, LevelStep::Up10, 50}, {50, LevelStep::Up, 50}, {5, LevelStep::Down10, 1},
        {1, LevelStep::Down, 1},   {7, LevelStep::Max, 50}, {7, LevelStep::Min, 1},
        {7, LevelStep::Up, 8},     {7, LevelStep::Down, 6}, {0, LevelStep::Down, 0},
        {0, LevelStep::Down10, 1}, {0, LevelStep::Up, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(step_test_level(m, c.from, c.step), c.to);
    }
}

// Scaling may be enabled with an empty tier list; there is then no range to step in, and the level
// comes back unchanged, as it does for a monster without scaling.
TEST(LevelStepper, DoesNothingWithoutTiers) {
    const json none = json::parse(R"({"name": "a", "level": 3})");
    const json empty = json::parse(R"({"name": "b", "level_scaling": {"enabled": true, "tiers": []}})");
    const json open = json::parse(R"({"name": "c", "level_scaling": {"enabled": true, "tiers": [{}]}})");
    EXPECT_FALSE(monster_level_scaled(none));
    // An entry without a level counts as level 1.
    EXPECT_EQ(monster_table_level(json::object()), 1);
    EXPECT_EQ(step_test_level(none, 3, LevelStep::Max), 3);
    EXPECT_TRUE(monster_level_scaled(empty));
    EXPECT_EQ(step_test_level(empty, 3, LevelStep::Max), 3);
    EXPECT_EQ(step_test_level(open, 3, LevelStep::Max), 100) << "a tier without a range counts as [0, 100]";
    EXPECT_EQ(step_test_level(open, 3, LevelStep::Min), 0);
}

} // namespace
} // namespace sy
