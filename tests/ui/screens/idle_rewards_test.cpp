/*
 * Checks the idle rewards screen from the offline span it reads to the reward it pays. Each test
 * builds a hero whose exit and login times lie a chosen number of seconds apart, and the screen
 * turns that span into a displayed time and a pending reward in the player record. A claim moves
 * the pending reward into the hero's balances and empties it, while leaving without a claim keeps
 * it. The record is therefore the state shared between visits, and the tests read it alongside the
 * visible texts.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "game/core/scene_paths.h"
#include "ui/screens/idle_rewards.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;
using ui::IdleRewardsScreen;

QString qs(const char* s) { return QString::fromUtf8(s); }

// A hero whose slot was loaded after an offline span of that many seconds, and the screen.
IdleRewardsScreen* open_after(UiHarness& h, std::int64_t offline, std::int64_t level = 1) {
    // The times are written after new_game and before the screen opens, since the screen works out
    // the span from them. Both come from one reading of the harness clock, so login minus exit is
    // exactly offline, whatever the clock shows.
    h.open("save_select", [&] {
        h.player().set("save_slot", 1);
        h.gm().new_game();
        h.player().set("level", level);
        const std::int64_t now = static_cast<std::int64_t>(h.tg().clock().unix_now());
        h.player().set("saved_exit_time", now - offline);
        h.player().set("last_login_time", now);
    });
    h.gm().change_scene_to(IdleRewardsScreen::NAME);
    h.host().apply_pending_switch();
    return h.screen_as<IdleRewardsScreen>();
}

TEST(IdleRewardsScreen, ShowsTheSpanAndRecordsItsReward) {
    // Only full minutes pay, at 3 silver and 1 experience each: 59 seconds give nothing, 60 give
    // one minute, and 9040 give 150 minutes, so 450 and 150. The last row shows the cap: 30 hours
    // are displayed in full, but 12 hours or 720 minutes are paid, so 2160 and 720.
    const struct {
        std::int64_t offline;
        const char* time;
        const char* silver;
        const char* exp;
        std::int64_t recorded_silver;
    } cases[] = {
        {59, "离线时间: 00时:00分:59秒", "银两: 0", "经验: 0", 0},
        {60, "离线时间: 00时:01分:00秒", "银两: 3", "经验: 1", 3},
        {9040, "离线时间: 02时:30分:40秒", "银两: 450", "经验: 150", 450},
        {30 * 3600, "离线时间: 30时:00分:00秒", "银两: 2160", "经验: 720", 2160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offline);
        UiHarness h;
        ASSERT_NE(open_after(h, c.offline), nullptr);
        EXPECT_TRUE(h.has_text(qs("【挂机奖励】")));
        EXPECT_TRUE(h.has_text(qs(c.time)));
        EXPECT_TRUE(h.has_text(qs("(最多计算12小时)")));
        EXPECT_TRUE(h.has_text(qs("可领取奖励")));
        EXPECT_TRUE(h.has_text(qs(c.silver)));
        EXPECT_TRUE(h.has_text(qs(c.exp)));
        EXPECT_TRUE(h.has_text(qs("每分钟可获得: 3银两, 1经验")));
        const json& pending = h.player()["pending_idle_rewards"];
        // A span without a full minute leaves an empty object in the record, not a reward of zero
        // with a timestamp.
        if (c.offline < 60) {
            EXPECT_EQ(pending, json::object());
        } else {
            EXPECT_EQ(get_int(pending, "silver"), c.recorded_silver);
            EXPECT_EQ(get_real(pending, "timestamp"), h.tg().clock().unix_now());
        }
        if (c.offline == 9040) h.snapshot("idle_rewards_main");
    }
}

TEST(IdleRewardsScreen, AClaimPaysOnceThenNothingIsLeft) {
    UiHarness h;
    IdleRewardsScreen* s = open_after(h, 9040);
    const std::int64_t silver = get_int(h.player(), "silver");
    QAbstractButton* claim = h.button(qs("领取奖励"));
    ASSERT_NE(claim, nullptr);
    // The position is worked out before the first tap, because the popup covers the button
    // afterwards. The second tap then goes to the same point and hits whatever lies there, as a
    // real double tap would.
    const QPoint at = claim->mapTo(h.screen(), claim->rect().center());
    h.tap_at(at);
    h.tap_at(at); // a double tap lands on the popup's veil
    ASSERT_TRUE(s->claim_popup_shown());
    EXPECT_TRUE(h.has_text(qs("领取成功")));
    EXPECT_TRUE(h.has_text(qs("获得银两: 450 | 经验: 150")));
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 450);
    EXPECT_EQ(get_int(h.player(), "total_silver_earned"), 450);
    // The pending reward is emptied by the claim itself, while the popup is still open, so the
    // amount can't be paid a second time.
    EXPECT_EQ(h.player()["pending_idle_rewards"], json::object());
    h.snapshot("idle_rewards_claimed");

    ASSERT_TRUE(h.tap_button(qs("确定")));
    EXPECT_TRUE(h.player().contains("last_idle_claim"));
    EXPECT_TRUE(h.has_text(qs("离线时间: 00时:00分:00秒")));
    EXPECT_TRUE(h.has_text(qs("银两: 0")));

    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    ASSERT_TRUE(s->no_rewards_popup_shown());
    EXPECT_TRUE(h.has_text(qs("请稍后再来领取")));
    EXPECT_EQ(get_int(h.player(), "silver"), silver + 450);
    h.snapshot("idle_rewards_nothing");
    ASSERT_TRUE(h.tap_button(qs("确定")));
    EXPECT_FALSE(s->no_rewards_popup_shown());

    // Opening again before the next load shows the closed span and records nothing.
    ASSERT_TRUE(h.tap_button(qs("退出")));
    EXPECT_EQ(h.gm().current_scene, scene_path_for("main_game"));
    h.gm().change_scene_to(IdleRewardsScreen::NAME);
    h.host().apply_pending_switch();
    EXPECT_TRUE(h.has_text(qs("离线时间: 00时:00分:00秒")));
    EXPECT_EQ(h.player()["pending_idle_rewards"], json::object());
}

TEST(IdleRewardsScreen, LeavingKeepsTheRecordAndReopeningRecordsItAgain) {
    UiHarness h;
    open_after(h, 600);
    const double first = get_real(h.player()["pending_idle_rewards"], "timestamp");
    ASSERT_TRUE(h.tap_button(qs("退出")));
    h.host().apply_pending_switch();
    EXPECT_EQ(get_int(h.player()["pending_idle_rewards"], "silver"), 30);
    // Time must pass for the second timestamp to be later than the first. The reward stays at 30,
    // ten minutes at 3 silver, because it depends on the stored exit and login times and not on
    // how long the game has been running.
    h.frames(120);
    h.gm().change_scene_to(IdleRewardsScreen::NAME);
    h.host().apply_pending_switch();
    EXPECT_TRUE(h.has_text(qs("银两: 30")));
    EXPECT_GT(get_real(h.player()["pending_idle_rewards"], "timestamp"), first);
}

TEST(IdleRewardsScreen, AtTheLevelCapTheClaimBanksTheExperience) {
    UiHarness h;
    // One hour is 60 minutes and so 60 experience. At level 30 it goes to stored_experience and
    // the level stays as it is.
    open_after(h, 3600, 30);
    ASSERT_TRUE(h.tap_button(qs("领取奖励")));
    EXPECT_EQ(get_int(h.player(), "level"), 30);
    EXPECT_EQ(get_int(h.player(), "stored_experience"), 60);
}

} // namespace
} // namespace sy
