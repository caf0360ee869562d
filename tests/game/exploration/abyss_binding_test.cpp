/*
 * Checks what happens when the abyss state is bound to a player record with reload_from_save, and
 * how bounty and cave data behave without usable files. Binding compares the stored refresh time
 * with the latest Monday midnight. If the stored time is older, the week's progress is cleared and
 * unclaimed rewards go out by mail. The tests put abyss_system and abyss_progress into the record
 * first, fix the clock, bind, and then read the record, mailbox and log.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// 2026-01-07 is a Wednesday; its week began on Monday 2026-01-05 (UTC+8).
constexpr double kWednesdayNoon = 1767196800.0 + 6 * 86400 + 12 * 3600;
// The base second is midnight of 2026-01-01 in UTC+8, so four days more give Monday 2026-01-05,
// 00:00.
constexpr double kMondayMidnight = 1767196800.0 + 4 * 86400;

// A saved week with floors 1 and 2 open and floor 1 challenged. max_floor_ever is 9, above any
// floor completed in these tests, so a reset that recomputed it from the list would show.
json progress(json completed, json claimed) {
    return {{"unlocked_floors", {1, 2}},
            {"completed_floors", std::move(completed)},
            {"claimed_rewards", std::move(claimed)},
            {"challenged_today", {{"1", 1.0}}},
            {"max_floor_ever", 9}};
}

TEST(AbyssBinding, WeeklyResetMailsWhatWasNotClaimed) {
    struct Case {
        const char* name;
        // The last_refresh_time put into the record. A value equal to this week's Monday midnight
        // counts as current, and one second less already triggers the reset.
        double refresh;
        json completed, claimed;
        bool reset;
        json mail_rewards; // null: no mail
    } cases[] = {
        {"same week", kMondayMidnight, {1, 2, 3}, {2}, false, nullptr},
        {"last week, floor 2 claimed",
         kMondayMidnight - 7 * 86400,
         {1.0, 2.0, 3.0},
         {2.0},
         true,
         {{"silver", 40}}},
        {"five floors unclaimed",
         kMondayMidnight - 1,
         {1, 2, 3, 4, 5},
         json::array(),
         true,
         {{"silver", 150}, {"fame", 10}, {"fight_qi", 15}}},
        {"all claimed", kMondayMidnight - 1, {1, 2}, {1, 2}, true, nullptr},
    };
    for (const auto& c : cases) {
        TestGame g(test::Content::Empty, kWednesdayNoon);
        g.start();
        g.player().set("abyss_system", {{"last_refresh_time", c.refresh}});
        g.player().set("abyss_progress", progress(c.completed, c.claimed));
        // Binding reads both members from the record, so they have to be set before this call.
        g.game().abyss_system().reload_from_save();
        const json& p = g.player()["abyss_progress"];
        if (c.reset) {
            EXPECT_TRUE(g.log().contains("[AbyssSystem] 触发刷新！")) << c.name;
            // Floor 1 stays open after a reset, otherwise no floor could be entered in the new
            // week.
            EXPECT_EQ(p["unlocked_floors"], json::array({1})) << c.name;
            EXPECT_EQ(p["completed_floors"], json::array()) << c.name;
            EXPECT_EQ(p["challenged_today"], json::object()) << c.name;
            // The stored time becomes the Monday midnight just passed, not the moment of binding.
            // That is why a second bind in the same week finds nothing to do.
            EXPECT_EQ(get_int(g.player()["abyss_system"], "last_refresh_time"),
                      static_cast<std::int64_t>(kMondayMidnight));
        } else {
            EXPECT_TRUE(g.log().contains("[AbyssSystem] 不需要刷新")) << c.name;
            EXPECT_EQ(p["completed_floors"], json::array({1, 2, 3})) << c.name;
        }
        EXPECT_EQ(get_int(p, "max_floor_ever"), 9) << "never lowered: " << c.name;
        const json& mailbox = get_list(g.player(), "mailbox");
        // In the same-week row floors 1 and 3 are unclaimed as well, yet no mail is sent: only a
        // reset pays them out.
        if (c.mail_rewards.is_null()) {
            EXPECT_TRUE(mailbox.empty()) << c.name;
        } else {
            ASSERT_EQ(mailbox.size(), 1u) << c.name;
            EXPECT_EQ(mailbox[0]["title"], "层级战斗奖励");
            EXPECT_EQ(mailbox[0]["rewards"], c.mail_rewards) << c.name;
            EXPECT_TRUE(mailbox[0]["send_time"].is_number_integer());
            EXPECT_FALSE(mailbox[0].contains("timestamp"));
        }
        // Binding again in the same week finds nothing to reset and mails nothing more.
        const std::size_t mails = mailbox.size();
        g.log().clear();
        g.game().abyss_system().reload_from_save();
        EXPECT_TRUE(g.log().contains("[AbyssSystem] 不需要刷新")) << c.name;
        EXPECT_EQ(get_list(g.player(), "mailbox").size(), mails) << c.name;
    }
}

TEST(AbyssBinding, MailTextListsCurrenciesInRewardOrder) {
    TestGame g(test::Content::Empty, kWednesdayNoon);
    g.start();
    // A stored time of 0 lies before any Monday the clock can give, so this bind resets and mails.
    g.player().set("abyss_system", {{"last_refresh_time", 0}});
    g.player().set("abyss_progress", progress({1, 2, 3, 4, 5}, json::array()));
    g.game().abyss_system().reload_from_save();
    EXPECT_EQ(g.player()["mailbox"][0]["content"],
              "您有未领取的层级战斗奖励已通过邮件发送给您。\n奖励内容：银两×150、名望×10、斗气×15");
}

TEST(AbyssBinding, NewHeroWaitsForTheComingMondayAndFloorsUnlockInTurn) {
    TestGame g(test::Content::Empty, kMondayMidnight + 86400 + 3600); // a Tuesday
    g.start();
    g.gm().new_game();
    AbyssSystem& abyss = g.game().abyss_system();
    EXPECT_FALSE(abyss.is_bound());
    abyss.reload_from_save();
    // Without a stored time the coming Monday is taken, so a hero made on Tuesday is not reset in
    // the first week.
    EXPECT_EQ(abyss.last_refresh_time(), static_cast<std::int64_t>(kMondayMidnight + 7 * 86400));
    EXPECT_FALSE(g.player().contains("abyss_system")) << "nothing is written until a reset";
    abyss.complete_floor(1);
    // The repeated win must not enter the floor a second time.
    abyss.complete_floor(1);
    EXPECT_EQ(g.player()["abyss_progress"]["completed_floors"], json::array({1}));
    EXPECT_TRUE(abyss.is_floor_unlocked(2));
    // Floor 200 is the last one, so winning it opens nothing further. The call also shows that
    // complete_floor records a floor that was never unlocked.
    abyss.complete_floor(200);
    EXPECT_FALSE(abyss.is_floor_unlocked(201));
    EXPECT_EQ(get_int(g.player()["abyss_progress"], "max_floor_ever"), 200);

    // A slot load hands the saved refresh time back through the record.
    auto reload_as_a_load_does = [&] {
        g.player().set("abyss_system", {{"last_refresh_time", abyss.last_refresh_time()}});
        abyss.reload_from_save();
    };
    g.clock().set(kMondayMidnight + 8 * 86400); // the next Tuesday: same week as the stored refresh
    reload_as_a_load_does();
    EXPECT_TRUE(abyss.is_floor_completed(1));
    // The latest Monday is now 14 days after the first, while the stored refresh is at 7 days, so
    // the week is over and floor 1 is cleared.
    g.clock().set(kMondayMidnight + 14 * 86400 + 1);
    reload_as_a_load_does();
    EXPECT_FALSE(abyss.is_floor_completed(1));
}

// With no content files the three configs still answer with built-in numbers. The completed type
// is set by hand so that the reset has something to clear.
TEST(BountyState, NewHeroGetsAFreshStateAndFallbacksServeWithoutFiles) {
    TestGame g(test::Content::Empty);
    g.start();
    BountySystem& b = g.game().bounty_system();
    EXPECT_EQ(get_int(b.config(), "daily_limit"), 1);
    EXPECT_EQ(get_int(b.official_bounty_config(), "silver_reward"), 400);
    EXPECT_EQ(get_int(b.black_market_config(), "silver_reward"), 200);
    b.player_faction_data["today_completed_types"] = {"黑市"};
    b.reset_for_new_game();
    EXPECT_EQ(b.player_faction_data["today_completed_types"], json::array());
    // This is the same base second the Monday constants are built on, midnight of 2026-01-01 in
    // UTC+8.
    EXPECT_EQ(get_int(b.player_faction_data, "last_refresh_timestamp"), 1767196800);
    EXPECT_TRUE(g.log().contains("[BountySystem] reset_for_new_game: 悬赏数据已重置"));
}

// The cave's file is only kept: one that does not parse is said once and leaves the pool
// as a missing file does.
TEST(AbyssCaveFile, ABrokenFileIsLoggedOnceAndLeavesThePoolAsAMissingOne) {
    constexpr const char* kCave = "data/encounters/luoxia_cave_abyss.json";
    struct Case {
        const char* name;
        const char* text; // nullptr: no file
        json pool;
        int warnings;
    } cases[] = {
        {"missing", nullptr, json::object(), 0},
        {"cut off", "{\"guardians\": [", json::object(), 1},
        {"not JSON", "洞", json::object(), 1},
        {"whole", "{\"guardians\": [\"xi\"]}", {{"guardians", {"xi"}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TestGame g(test::Content::Empty);
        if (c.text) g.write_content(kCave, c.text);
        // load_data is called directly on a game that was not started, so the warnings counted
        // below are not mixed with those of a start-up run.
        g.game().abyss_system().load_data();
        EXPECT_EQ(g.game().abyss_system().monster_pool(), c.pool);
        int warnings = 0;
        for (const auto& e : g.log().entries())
            warnings += e.level != LogLevel::Info;
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(g.log().contains(LogLevel::Warning, kCave), c.warnings > 0);
    }
}

} // namespace
} // namespace sy
