/*
 * Drives powder use and the daily reset through the game manager on a player record, then checks
 * the record, the log and the mini-game limit. A successful use takes one powder and adds one to
 * both soul_powder_used_today and soul_powder_bonus, and that bonus is added to the base limit of
 * 5. A day allows two uses. The reset compares the stored date strings with the test clock, which
 * starts on 2026-1-1, and zeroes the powder and mini-game counters.
 */
#include <gtest/gtest.h>

#include "hero_fixture.h"

namespace sy {
namespace {

using test::TestGame;

// The quantity is json rather than an int so that a case can store a real number such as 4.0.
json powder(json quantity) { return {{"name", "聚魂散"}, {"quantity", quantity}}; }

TEST(SoulPowder, TwoUsesADayRaiseTheMiniGameLimitToSeven) {
    TestGame g;
    g.gm().new_game();
    g.player().set("inventory", json::array({powder(3)}));
    EXPECT_EQ(g.gm().get_max_mini_games_per_day(), 5);
    EXPECT_TRUE(g.gm().use_soul_powder());
    EXPECT_EQ(g.player()["inventory"], (json::array({powder(2)})));
    EXPECT_TRUE(g.gm().use_soul_powder());
    EXPECT_TRUE(g.log().contains("使用聚魂散成功，今日使用: 2/2，奖励次数: +2"));
    EXPECT_EQ(g.gm().get_max_mini_games_per_day(), 7);

    // The third is refused and the powder stays.
    EXPECT_FALSE(g.gm().can_use_soul_powder());
    // One powder is still left, so this refusal comes from the daily count of 2 and not from an
    // empty inventory.
    EXPECT_FALSE(g.gm().use_soul_powder());
    EXPECT_EQ(g.player()["inventory"], (json::array({powder(1)})));
    EXPECT_EQ(g.gm().get_soul_powder_status(), (json{{"used_today", 2}, {"bonus", 2}, {"can_use", false}}));
}

// Which entry one use takes: the first usable one. A stack of one or a bare name leaves the
// inventory; an empty stack counts as no powder at all.
TEST(SoulPowder, OneUseTakesFromTheFirstUsableEntry) {
    struct Case {
        const char* label;
        json inventory;
        bool used;
        // The inventory after a single use; a refused use must leave it as it was.
        json after;
    } cases[] = {
        {"stack of one", {powder(1), "木盾"}, true, {"木盾"}},
        {"bare name", {"铁盾", "聚魂散", "聚魂散"}, true, {"铁盾", "聚魂散"}},
        {"no quantity", {{{"name", "聚魂散"}}}, true, json::array()},
        {"real quantity", json::array({powder(4.0)}), true, json::array({powder(3)})},
        {"empty stack", json::array({powder(0)}), false, json::array({powder(0)})},
        {"negative then good", {powder(-2), powder(2)}, true, {powder(-2), powder(1)}},
        {"none", {{{"name", "回春丹"}, {"quantity", 3}}}, false, {{{"name", "回春丹"}, {"quantity", 3}}}},
        {"not a list", "聚魂散", false, "聚魂散"},
    };
    for (const auto& c : cases) {
        TestGame g;
        g.gm().new_game();
        g.player().set("inventory", c.inventory);
        // Asked before the use, because the use can take the last powder and so change the answer,
        // as with the stack of one.
        EXPECT_EQ(g.gm().can_use_soul_powder(), c.used) << c.label;
        EXPECT_EQ(g.gm().use_soul_powder(), c.used) << c.label;
        // Json numbers compare by value, so 4.0 less one matches the integer 3 whether the result
        // is stored as real or integer.
        EXPECT_EQ(g.player()["inventory"], c.after) << c.label;
        EXPECT_EQ(get_int(g.player(), "soul_powder_bonus"), c.used ? 1 : 0) << c.label;
    }
}

// The counters start anew only when the stored date differs from today.
TEST(DailyCounters, ResetOnANewDateOnly) {
    TestGame g;
    g.gm().new_game();
    g.player().set("inventory", json::array({powder(5)}));
    g.gm().use_soul_powder();
    g.player().set("mini_games_played_today", 4);

    // Cleared so that the missing 重置 below speaks for this one check and not for lines logged
    // earlier.
    g.log().clear();
    g.gm()._check_daily_reset(); // same day: nothing changes
    EXPECT_EQ(get_int(g.player(), "soul_powder_used_today"), 1);
    EXPECT_EQ(get_int(g.player(), "mini_games_played_today"), 4);
    EXPECT_EQ(g.gm().get_max_mini_games_per_day(), 6);
    EXPECT_FALSE(g.log().contains("重置"));

    // One day in seconds, which moves the date to 2026-1-2; month and day carry no leading zero.
    g.clock().advance(86400.0);
    g.gm()._check_daily_reset();
    EXPECT_EQ(get_int(g.player(), "soul_powder_used_today"), 0);
    EXPECT_EQ(get_int(g.player(), "soul_powder_bonus"), 0);
    EXPECT_EQ(get_int(g.player(), "mini_games_played_today"), 0);
    EXPECT_EQ(g.player()["soul_powder_last_reset"], "2026-1-2");
    EXPECT_EQ(g.player()["mini_games_last_reset"], "2026-1-2");
    EXPECT_EQ(g.gm().get_max_mini_games_per_day(), 5);
    EXPECT_TRUE(g.log().contains("聚魂散数据已重置，新日期: 2026-1-2"));
    EXPECT_TRUE(g.log().contains("实战演练数据已重置，新日期: 2026-1-2"));
}

// The stored powder date lies a day ahead of the clock and the mini-game date is absent. Both
// count as different from today, so the reset tests for inequality and not for a later day.
TEST(DailyCounters, AClockSetBackOrMissingDatesStartAnew) {
    TestGame g;
    g.player() = json{{"soul_powder_used_today", 2.0},
                      {"soul_powder_bonus", 2.0},
                      {"soul_powder_last_reset", "2026-1-2"},
                      {"mini_games_played_today", 3}};
    g.gm()._check_daily_reset(); // today is 2026-1-1
    // The count is back to 0, yet can_use stays false because this record holds no inventory.
    EXPECT_EQ(g.gm().get_soul_powder_status(), (json{{"used_today", 0}, {"bonus", 0}, {"can_use", false}}));
    EXPECT_EQ(get_int(g.player(), "mini_games_played_today"), 0);
    EXPECT_EQ(g.player()["mini_games_last_reset"], "2026-1-1");
}

} // namespace
} // namespace sy
