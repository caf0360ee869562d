/*
 * Checks the player's currencies, the daily stroll counter with its cooldown, and the easter egg
 * flags. Tests place raw json in the player record, call the manager, then look at both the answer
 * and the json left behind, since absent, misshapen and outdated records have to work too. Time
 * comes from a clock the tests set, starting on 2026-1-1: its date decides when daily records
 * start afresh, its seconds drive the cooldown.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/test_game.h"

namespace sy {
namespace {

using test::Content;
using test::TestGame;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr double kDaySeconds = 86400.0;

// The saved value is first made a whole number: 10.7 becomes 10, text becomes 0 and 1e30 is held
// at kMax. The sum stops at the ends of the range, so kMax - 1 plus 5 gives kMax; a plain signed
// overflow would be undefined.
TEST(Currencies, AddHasNoBoundButSaturates) {
    struct Case {
        json before; // value under "silver", null when absent
        std::int64_t amount;
        std::int64_t after;
    } cases[] = {
        {30, -50, -20},       {nullptr, 5, 5},
        {100, 0, 100},        {10.7, 1, 11}, // a saved real loses its fraction
        {"lots", 7, 7},       {kMax - 1, 5, kMax},
        {kMin + 1, -5, kMin}, {1e30, 1, kMax},
    };
    for (const auto& c : cases) {
        TestGame g(Content::Empty);
        if (!c.before.is_null()) g.player().set("silver", c.before);
        g.gm().add_currency("silver", c.amount);
        EXPECT_EQ(g.gm().get_currency("silver"), c.after) << c.before.dump() << " + " << c.amount;
        EXPECT_TRUE(g.player()["silver"].is_number_integer());
    }
}

TEST(Currencies, AddLogsTheChangeAndAbsentReadsZero) {
    TestGame g(Content::Empty);
    EXPECT_EQ(g.gm().get_currency("rift_particles"), 0);
    g.player().set("fame", 30);
    g.gm().add_currency("fame", -50);
    // The log puts a plus sign before the signed amount, so a loss of 50 reads +-50.
    EXPECT_TRUE(g.log().contains("货币变更: fame +-50 (当前: -20)"));
}

// A spend takes the whole price or nothing; a price it cannot cover, or a negative one,
// leaves the balance exactly as it was (also when it was absent or not a number).
TEST(Currencies, SpendTakesAllOrNothing) {
    // A successful spend writes the key, so a price of 0 with no balance stores 0. A balance of -5
    // can't cover even a price of 0, and 9.9 counts as 9, so paying 9 leaves 0.
    struct Case {
        json before; // value under "fame", null when absent
        std::int64_t price;
        bool paid;
        json after; // null when the key stays absent
    } cases[] = {
        {50, 20, true, 30},
        {50, 50, true, 0},
        {50, 51, false, 50},
        {nullptr, 0, true, 0},
        {nullptr, 1, false, nullptr},
        {"lots", 1, false, "lots"},
        {50, -10, false, 50},
        {-5, 0, false, -5},
        {9.9, 9, true, 0},
        {kMax, kMax, true, 0},
    };
    for (const auto& c : cases) {
        TestGame g(Content::Empty);
        if (!c.before.is_null()) g.player().set("fame", c.before);
        EXPECT_EQ(g.gm().spend_currency("fame", c.price), c.paid) << c.before.dump() << " - " << c.price;
        if (c.after.is_null()) {
            EXPECT_FALSE(has_key(g.player(), "fame"));
        } else {
            EXPECT_EQ(g.player()["fame"], c.after) << c.before.dump() << " - " << c.price;
        }
    }
}

struct Strolls : ::testing::Test {
    TestGame g{Content::Empty};
    GameManager& gm() { return g.gm(); }
    const json& data() { return g.player()["stroll_data"]; }
};

// The order matters: get_stroll_data() stores nothing, while get_stroll_times_today() writes the
// record. Its dates have no leading zeros, and a last_stroll_time of 0.0 is so long ago that no
// cooldown remains.
TEST_F(Strolls, AFirstReadCreatesTheCounterRecord) {
    EXPECT_EQ(gm().strolls().get_stroll_data(), json::object());
    EXPECT_FALSE(has_key(g.player(), "stroll_data")); // reading it stores nothing
    EXPECT_EQ(gm().strolls().get_stroll_times_today(), 0);
    EXPECT_EQ(data(), (json{{"times_today", 0}, {"last_reset", "2026-1-1"}, {"last_stroll_time", 0.0}}));
    EXPECT_TRUE(gm().strolls().can_stroll());
    EXPECT_EQ(gm().strolls().get_stroll_cooldown_remaining(), 0.0);
    EXPECT_TRUE(g.log().contains("get_stroll_times_today: 0"));
}

TEST_F(Strolls, InitKeepsFieldsThatArePresent) {
    g.player().set("stroll_data", {{"times_today", 3}});
    gm().strolls().init_stroll_data();
    EXPECT_EQ(data()["times_today"], 3);
    EXPECT_EQ(data()["last_reset"], "2026-1-1");
    EXPECT_EQ(data()["last_stroll_time"], 0.0);
}

// The remaining time is 10 minus the seconds since the last stroll, held at 0: after 9.75 s it is
// 0.25, and at exactly 10 s strolling is allowed again.
TEST_F(Strolls, TheCooldownEndsAtExactlyTenSeconds) {
    const double t0 = g.clock().unix_now();
    gm().strolls().increment_stroll_times();
    EXPECT_EQ(gm().strolls().get_stroll_times_today(), 1);
    EXPECT_DOUBLE_EQ(data()["last_stroll_time"].get<double>(), t0);
    struct Step {
        double after;
        bool can;
        double remaining;
    } steps[] = {
        {0.0, false, 10.0}, {2.5, false, 7.5}, {9.75, false, 0.25}, {10.0, true, 0.0}, {15.0, true, 0.0}};
    for (const auto& s : steps) {
        g.clock().set(t0 + s.after);
        EXPECT_EQ(gm().strolls().can_stroll(), s.can) << s.after;
        EXPECT_DOUBLE_EQ(gm().strolls().get_stroll_cooldown_remaining(), s.remaining) << s.after;
    }
}

// last_reset must match the clock's date, or the count would be reset before it is checked. A
// count of 9 gives 0 remaining, not -1.
TEST_F(Strolls, EightStrollsADayAtMost) {
    struct Case {
        std::int64_t count;
        bool limit;
        std::int64_t remaining;
    } cases[] = {{0, false, 8}, {7, false, 1}, {8, true, 0}, {9, true, 0}};
    for (const auto& c : cases) {
        g.player().set("stroll_data",
                       {{"times_today", c.count}, {"last_reset", "2026-1-1"}, {"last_stroll_time", 0.0}});
        EXPECT_EQ(gm().strolls().is_stroll_limit_reached(), c.limit) << c.count;
        EXPECT_EQ(gm().strolls().get_stroll_remaining_times(), c.remaining) << c.count;
        EXPECT_EQ(gm().strolls().can_stroll(), !c.limit) << c.count; // the cooldown is long over
    }
    EXPECT_EQ(gm().strolls().get_stroll_daily_limit(), 8);
}

// The values fit 1 - 0.2 * n with a floor of 0.2 and are compared exactly. In doubles 3 * 0.2 is
// slightly above 0.6, hence 0.3999999999999999; subtracting 0.2 step by step would end in other
// digits.
TEST_F(Strolls, TheRewardMultiplierFallsByAFifthPerStroll) {
    const double expected[] = {1.0, 0.8, 0.6, 0.3999999999999999, 0.2, 0.2, 0.2};
    for (std::int64_t n = 0; n < 7; ++n) {
        g.player().set("stroll_data",
                       {{"times_today", n}, {"last_reset", "2026-1-1"}, {"last_stroll_time", 0.0}});
        EXPECT_EQ(gm().strolls().get_stroll_reward_multiplier(), expected[n]) << n;
    }
    // a reward of 100 scaled after three strolls and cut to a whole number
    g.player().edit("stroll_data", [&](json& member) { member["times_today"] = 3; });
    // The product is just under 40, and the cast drops the fraction instead of rounding.
    EXPECT_EQ(static_cast<std::int64_t>(100 * gm().strolls().get_stroll_reward_multiplier()), 39);
}

TEST_F(Strolls, ANewDayResetsTheCountButNotTheCooldown) {
    // 23:59:55 local time, then the clock crosses midnight
    const double before_midnight = 1767196800.0 + kDaySeconds - 5.0;
    g.clock().set(before_midnight);
    for (int i = 0; i < 3; ++i)
        gm().strolls().increment_stroll_times();
    // One second past midnight. Reading the count performs the reset, so it comes before the
    // checks on the record. The stroll time survives: 6 of the 10 seconds have passed, so 4 are
    // left.
    g.clock().set(before_midnight + 6.0);
    EXPECT_EQ(gm().strolls().get_stroll_times_today(), 0);
    EXPECT_EQ(data()["last_reset"], "2026-1-2");
    EXPECT_TRUE(g.log().contains("闲逛数据已重置，新日期: 2026-1-2"));
    EXPECT_DOUBLE_EQ(data()["last_stroll_time"].get<double>(), before_midnight);
    EXPECT_FALSE(gm().strolls().can_stroll());
    EXPECT_DOUBLE_EQ(gm().strolls().get_stroll_cooldown_remaining(), 4.0);
    EXPECT_EQ(gm().strolls().get_stroll_reward_multiplier(), 1.0);
}

// A stored date that merely differs from today's triggers the reset; it needn't be earlier, as
// March shows here.
TEST_F(Strolls, AnEarlierDateAlsoResets) {
    g.player().set("stroll_data",
                   {{"times_today", 5}, {"last_reset", "2026-3-1"}, {"last_stroll_time", 0.0}});
    EXPECT_EQ(gm().strolls().get_stroll_times_today(), 0);
    EXPECT_EQ(data()["last_reset"], "2026-1-1");
}

// At 20 s before the stroll the elapsed time is -20, so 10 + 20 = 30 s remain, more than a full
// cooldown. The wait still ends at t0 + 10.
TEST_F(Strolls, AClockSetBackKeepsTheCooldownRunning) {
    const double t0 = g.clock().unix_now();
    gm().strolls().increment_stroll_times();
    g.clock().set(t0 - 20.0);
    EXPECT_DOUBLE_EQ(gm().strolls().get_stroll_cooldown_remaining(), 30.0);
    EXPECT_FALSE(gm().strolls().can_stroll());
    g.clock().set(t0 + 10.0);
    EXPECT_TRUE(gm().strolls().can_stroll());
}

TEST(EasterEggs, PermanentFlagsStaySet) {
    TestGame g(Content::Empty);
    EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered("old_well"));
    g.gm().strolls().set_easter_egg_triggered("old_well");
    EXPECT_TRUE(g.gm().strolls().is_easter_egg_triggered("old_well"));
    EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered("red_lantern"));
    EXPECT_EQ(g.player()["easter_eggs"], (json{{"old_well", true}}));
    g.clock().advance(400 * 86400.0);
    EXPECT_TRUE(g.gm().strolls().is_easter_egg_triggered("old_well"));
}

// Under an old date the list counts as empty although both names are in it. The first flag set
// today replaces date and list together, dropping old_well, and setting it twice stores it once.
TEST(EasterEggs, DailyFlagsBelongToOneDate) {
    TestGame g(Content::Empty);
    g.player().set("daily_easter_eggs", {{"date", "2025-12-31"}, {"triggered", {"old_well", "red_lantern"}}});
    EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered_today("old_well"));

    g.gm().strolls().set_easter_egg_triggered_today("red_lantern");
    g.gm().strolls().set_easter_egg_triggered_today("red_lantern");
    EXPECT_EQ(g.player()["daily_easter_eggs"], (json{{"date", "2026-1-1"}, {"triggered", {"red_lantern"}}}));
    EXPECT_TRUE(g.gm().strolls().is_easter_egg_triggered_today("red_lantern"));
    EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered_today("old_well"));

    g.clock().advance(86400.0);
    EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered_today("red_lantern"));
}

TEST(EasterEggs, AbsentOrMisshapenDailyRecordsReadAsNothing) {
    // Null stands for no record at all; the others lack the list or hold a number in its place.
    // Setting a flag must work from each of them.
    for (const json& daily :
         {json(nullptr), json{{"date", "2026-1-1"}}, json{{"date", "2026-1-1"}, {"triggered", 5}}}) {
        TestGame g(Content::Empty);
        if (!daily.is_null()) g.player().set("daily_easter_eggs", daily);
        EXPECT_FALSE(g.gm().strolls().is_easter_egg_triggered_today("old_well")) << daily.dump();
        g.gm().strolls().set_easter_egg_triggered_today("old_well");
        EXPECT_TRUE(g.gm().strolls().is_easter_egg_triggered_today("old_well")) << daily.dump();
    }
}

} // namespace
} // namespace sy
