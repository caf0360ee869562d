/*
 * Checks the reward for time spent away: how the span is computed from two stamps in the player
 * record, what it pays, and how it is recorded, claimed or mailed. idle_reward_for turns seconds
 * into silver and experience, and offline_seconds finds those seconds in the record. A reward is
 * first recorded as pending and then leaves either by a claim, which closes the span, or by
 * save-and-quit, which mails it. The last test follows that path on a manual clock through a real
 * save and load.
 */
#include <gtest/gtest.h>

#include "game/core/slot_roads.h"
#include "game/training/idle_rewards.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

TEST(IdleRewards, PaysPerWholeMinuteUpToTwelveHours) {
    // A whole minute pays 3 silver and 1 experience, up to 720 minutes. For 2 h 30 min 40 s that
    // is 9040 s, so 150 whole minutes give 450 and 150 and the last 40 s are lost. The cap limits
    // the pay and not the text, which goes on to show 30 or 1000 hours.
    const struct {
        std::int64_t offline;
        std::int64_t silver, experience;
        const char* shown;
    } cases[] = {
        {0, 0, 0, "离线时间: 00时:00分:00秒"},
        {59, 0, 0, "离线时间: 00时:00分:59秒"},
        {60, 3, 1, "离线时间: 00时:01分:00秒"},
        {119, 3, 1, "离线时间: 00时:01分:59秒"},
        {2 * 3600 + 30 * 60 + 40, 450, 150, "离线时间: 02时:30分:40秒"},
        {12 * 3600, 2160, 720, "离线时间: 12时:00分:00秒"},
        {30 * 3600, 2160, 720, "离线时间: 30时:00分:00秒"},
        {1000 * 3600 + 1, 2160, 720, "离线时间: 1000时:00分:01秒"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline);
        const IdleReward r = idle_reward_for(c.offline);
        EXPECT_EQ(r.silver, c.silver);
        EXPECT_EQ(r.experience, c.experience);
        EXPECT_EQ(offline_time_text(c.offline), c.shown);
    }
}

TEST(IdleRewards, TheSpanRunsFromTheSavedExitToTheLogin) {
    // Each stamp is cut to whole seconds before the subtraction: 1060 - 1000 = 60. Subtracting
    // first would give 59.5 and lose the minute. A stamp of 0 counts as missing, and a login
    // before the exit gives 0, not a negative span.
    const struct {
        json saved_exit, last_login;
        std::int64_t offline;
    } cases[] = {
        {1000, 1000 + 9040, 9040},
        {1000.7, 1060.2, 60}, // read as whole seconds
        {0, 5000, 0},         // a stamp missing pays nothing
        {5000, nullptr, 0},
        {5000, 1000, 0}, // a clock set back
    };
    for (const auto& c : cases) {
        json p = json::object();
        // A null in the table means that the key is left out of the record.
        if (!c.saved_exit.is_null()) p["saved_exit_time"] = c.saved_exit;
        if (!c.last_login.is_null()) p["last_login_time"] = c.last_login;
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(offline_seconds(p), c.offline);
    }
}

TEST(IdleRewards, RecordingReplacesThePendingRewardEveryTime) {
    PlayerRecord p(json{{"pending_idle_rewards", {{"silver", 9}, {"experience", 3}, {"timestamp", 1.0}}}});
    // 59 seconds pay nothing, and recording that empties the old entry. A reward from an earlier
    // span must not stay claimable.
    record_pending_idle_rewards(p, idle_reward_for(59), 100.0);
    EXPECT_EQ(p["pending_idle_rewards"], json::object());
    record_pending_idle_rewards(p, idle_reward_for(600), 200.5);
    EXPECT_EQ(p["pending_idle_rewards"], (json{{"silver", 30}, {"experience", 10}, {"timestamp", 200.5}}));
    // The same reward is recorded again with a new timestamp. It replaces the entry, so opening
    // the view repeatedly does not add up silver.
    record_pending_idle_rewards(p, idle_reward_for(600), 300.0);
    EXPECT_EQ(get_real(p["pending_idle_rewards"], "timestamp"), 300.0);
}

TEST(IdleRewards, AClaimPaysOnceAndClosesTheSpan) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("saved_exit_time", 1000);
    g.player().set("last_login_time", 1000 + 9040);
    // Read before the claim, because a new game may start with silver of its own.
    const std::int64_t silver = get_int(g.player(), "silver");
    const IdleReward r = idle_reward(g.player());
    record_pending_idle_rewards(g.player(), r, g.clock().unix_now());

    // The claim time is stored cut to 5000 in all three stamps. With exit and login equal the span
    // is 0, so the same time cannot be paid twice.
    ASSERT_TRUE(claim_idle_rewards(g.gm(), r, 5000.75));
    EXPECT_EQ(get_int(g.player(), "silver"), silver + 450);
    EXPECT_EQ(get_int(g.player(), "total_silver_earned"), 450);
    for (const char* key : {"last_exit_time", "saved_exit_time", "last_login_time"})
        EXPECT_EQ(g.player()[key], 5000) << key;
    EXPECT_EQ(g.player()["pending_idle_rewards"], json::object());
    EXPECT_EQ(offline_seconds(g.player()), 0);
    EXPECT_FALSE(idle_reward(g.player()).pays());

    // Nothing to pay changes nothing.
    const json before = g.player();
    // A refused claim must leave the whole record as it was, the stamps included, which is why the
    // complete record is compared.
    EXPECT_FALSE(claim_idle_rewards(g.gm(), idle_reward(g.player()), 9000.0));
    EXPECT_EQ(g.player().view(), before);
}

TEST(IdleRewards, AtTheLevelCapTheExperienceIsBanked) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.player().set("level", 30);
    // 3600 s are 60 minutes and so 60 experience. At level 30 it goes to stored_experience instead
    // of raising the level.
    ASSERT_TRUE(claim_idle_rewards(g.gm(), idle_reward_for(3600), 10.0));
    EXPECT_EQ(get_int(g.player(), "level"), 30);
    EXPECT_EQ(get_int(g.player(), "stored_experience"), 60);
}

// The whole road on a manual clock: the hero plays, saves and quits, the phone lies idle,
// the slot is loaded again and the offline span is what passed while the game was closed.
TEST(IdleRewards, ASpanAcrossAClosedGameIsPaidOrMailedOnce) {
    TestGame g;
    g.start();
    g.player().set("save_slot", 2);
    g.gm().new_game();
    g.clock().advance(600); // ten minutes of play count for nothing
    SaveManager& sm = g.game().save_manager();
    ASSERT_TRUE(sm.save_game_with_exit_time(2, g.player(), true));
    // Taken right after the save, while the manual clock stands still, so it equals the exit time
    // that was saved.
    const double closed_at = g.clock().unix_now();

    g.clock().advance(2 * 3600 + 30 * 60 + 40); // closed
    ASSERT_TRUE(continue_from_slot(g.game(), 2));
    PlayerRecord& p = g.player();
    EXPECT_EQ(get_int(p, "saved_exit_time"), static_cast<std::int64_t>(closed_at));
    EXPECT_EQ(offline_seconds(p), 9040);

    // Opened and left unclaimed: save-and-quit mails it; the auto-save before does not.
    const IdleReward r = idle_reward(p);
    record_pending_idle_rewards(p, r, g.clock().unix_now());
    // Mail is counted against this number, so letters a new game may bring do not matter.
    const std::size_t mails = get_list(p, "mailbox").size();
    ASSERT_TRUE(sm.save_game(2, g.player()));
    EXPECT_EQ(get_list(g.player(), "mailbox").size(), mails);
    ASSERT_TRUE(sm.save_game_with_exit_time(2, g.player(), true));
    const json& box = get_list(g.player(), "mailbox");
    ASSERT_EQ(box.size(), mails + 1);
    EXPECT_EQ(get_text(box.back(), "title"), "离线奖励");
    // The letter carries the reward for 9040 s, the same 150 minutes as in the table of the first
    // test.
    EXPECT_EQ(box.back()["rewards"], (json{{"silver", 450}, {"experience", 150}}));
    EXPECT_EQ(g.player()["pending_idle_rewards"], json::object());

    // The mailed reward is gone from the record, so a second quit mails nothing more.
    ASSERT_TRUE(sm.save_game_with_exit_time(2, g.player(), true));
    EXPECT_EQ(get_list(g.player(), "mailbox").size(), mails + 1);
}

} // namespace
} // namespace sy
