// The stroll screen played through a day: events, payouts, the cooldown, the day's limit,
// the mini-game hand-off and the collectibles panel.
#include <QAbstractButton>

#include <gtest/gtest.h>

#include "ui/screens/stroll.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

using ui::StrollScreen;

// Gives each test its own harness and a saved new game, so no count or cooldown carries over from
// one test to another.
struct StrollFixture : ::testing::Test {
    UiHarness h;
    // The extra callback runs after new_game and the two defaults, so what it sets wins. A failed
    // ASSERT here returns from open() alone; the calling test carries on.
    void open(const std::function<void()>& extra = {}) {
        h.open("stroll", [&] {
            h.gm().new_game();
            h.player().set("save_slot", 1);
            h.player().set("nickname", "阿青");
            if (extra) extra();
        });
        ASSERT_NE(screen(), nullptr);
    }
    StrollScreen* screen() { return h.screen_as<StrollScreen>(); }
    bool tap(const char* t) { return h.tap_button(QString::fromUtf8(t)); }
    // Reads the count from the player record rather than from the screen. A record without the
    // field counts as 0 strolls.
    std::int64_t times() { return get_int(get_object(h.player(), "stroll_data"), "times_today", 0); }
};

TEST_F(StrollFixture, FirstVisitOfTheDayShowsFreshCounters) {
    open();
    EXPECT_TRUE(h.has_text(QString::fromUtf8("今日闲逛: 0/8 (剩余8次)")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("奖励倍率: 100%")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("可以闲逛")));
    h.snapshot("stroll_main");
}

// Nine strolls in one day: each counted one moves the count by one and pays at the
// multiplier shown; the ninth is refused with the day's limit.
TEST_F(StrollFixture, ADayOfNineStrolls) {
    open();
    bool saw_event = false, saw_result = false;
    // The index stands for strolls already counted, not for taps. A pass that counts nothing takes
    // one off again below, so index 8 means eight strolls were paid and the next must be refused.
    for (int stroll = 0; stroll < 9; ++stroll) {
        const std::int64_t before = times();
        ASSERT_TRUE(tap("随便逛逛"));
        if (stroll == 8) {
            EXPECT_TRUE(h.has_text(QString::fromUtf8("【今日已达上限】")));
            h.snapshot("stroll_limit");
            ASSERT_TRUE(tap("确定"));
            break;
        }
        // Walk the event until it ends: always take the first choice, give up mini-games.
        for (int step = 0; step < 6 && screen()->event_popup_shown(); ++step) {
            saw_event = true;
            if (stroll == 0 && step == 0) h.snapshot("stroll_event");
            QAbstractButton* first = nullptr;
            // Takes the first button that is not 离开, so the walk goes deeper into the event
            // instead of leaving it at once.
            for (QAbstractButton* b : h.buttons())
                if (b->text() != QString::fromUtf8("离开")) {
                    first = b;
                    break;
                }
            // When 离开 is the sole button left, the event has no further choice: leave it, and let
            // the count decide whether this pass is repeated.
            if (!first) {
                tap("离开");
                break;
            }
            h.tap(first);
            // A choice may lead to a mini-game instead of a result. Giving it up counts nothing,
            // so the pass falls through to the retry below.
            if (screen()->mini_game_popup_shown()) {
                h.snapshot("stroll_mini_game");
                ASSERT_TRUE(tap("放弃"));
            }
        }
        if (screen()->result_popup_shown()) {
            saw_result = true;
            EXPECT_EQ(times(), before + 1);
            // A result may come without rewards; the picture is taken just when there are some to
            // show.
            if (!screen()->result_rewards().empty()) h.snapshot("stroll_result");
            ASSERT_TRUE(tap("确定"));
            // A stroll at once is refused by the cooldown (or, after the eighth, by the limit).
            ASSERT_TRUE(tap("随便逛逛"));
            // times() is read after the payout. After the first stroll it is 1, so the cooldown
            // notice is expected; after the eighth it is 8, and the limit notice takes precedence
            // although the cooldown is running too.
            EXPECT_TRUE(h.has_text(QString::fromUtf8(times() < 8 ? "【冷却中】" : "【今日已达上限】")));
            ASSERT_TRUE(tap("确定"));
        } else if (times() == before) {
            --stroll; // left or given up: nothing was counted, try again
        }
        h.frames(31, 0.5); // past the cooldown, through the half-second ticks
        // Compares two yes/no values: the cooldown stamp must be set exactly when something was
        // counted. An event left or a game given up must not stamp the time.
        EXPECT_EQ(get_real(get_object(h.player(), "stroll_data"), "last_stroll_time", 0) > 0, times() > 0);
    }
    EXPECT_TRUE(saw_event);
    EXPECT_TRUE(saw_result);
    EXPECT_EQ(times(), 8);
    EXPECT_TRUE(h.has_text(QString::fromUtf8("今日闲逛: 8/8 (剩余0次)")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("奖励倍率: 20%")));
}

TEST_F(StrollFixture, PendingMiniGameRewardsShowOnOpeningAndAreCleared) {
    open([&] { h.player().set("stroll_pending_rewards", {{{"name", "银两"}, {"amount", 65}}}); });
    EXPECT_TRUE(h.has_text(QString::fromUtf8("小游戏完成！")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("银两 +65")));
    // The list is emptied as the popup opens, before 确定 is tapped, so the same rewards are not
    // announced again on a later visit.
    EXPECT_EQ(h.player()["stroll_pending_rewards"], json::array());
    h.snapshot("stroll_pending");
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("随便逛逛")));
}

TEST_F(StrollFixture, MiniGameChoiceCountsOnlyWhenStarted) {
    open();
    // Replaces the event table after the screen is open; the next tap reads it. With one location,
    // one event and one choice, the stroll can lead nowhere else.
    h.game().data_manager().stroll_data = {{"firework_village",
                                            {{"locations",
                                              {{{"id", "yard"},
                                                {"name", "院子"},
                                                {"events",
                                                 {{{"name", "推箱子"},
                                                   {"choices",
                                                    {{{"text", "来一局"},
                                                      {"trigger_mini_game", "box_pushing"},
                                                      {"rewards", {{"silver", 40}}}}}}}}}}}}}}};
    ASSERT_TRUE(tap("随便逛逛"));
    ASSERT_TRUE(tap("来一局"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("即将开始: 推箱子")));
    ASSERT_TRUE(tap("放弃"));
    EXPECT_EQ(times(), 0);
    EXPECT_FALSE(h.player().contains("stroll_mini_game"));
    // No time passes between the two strolls. If giving up had started the cooldown, this tap
    // would bring its notice and 来一局 would not be found.
    ASSERT_TRUE(tap("随便逛逛"));
    ASSERT_TRUE(tap("来一局"));
    ASSERT_TRUE(tap("开始游戏"));
    EXPECT_EQ(times(), 1);
    // Compares the whole object: the choice's rewards travel along as rewards_config, and a stray
    // extra key would fail the test.
    EXPECT_EQ(h.player()["stroll_mini_game"],
              json({{"game_id", "box_pushing"}, {"rewards_config", {{"silver", 40}}}}));
    EXPECT_NE(h.gm().current_scene.find("mini_games"), std::string::npos);
}

TEST_F(StrollFixture, CollectiblesPanelAndBack) {
    open([&] { h.player().set("collectibles", {{"nature_curios", {"curio_frost_lotus"}}}); });
    ASSERT_TRUE(tap("收集图鉴"));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("【收集图鉴】")));
    EXPECT_TRUE(h.has_text(QString::fromUtf8("○ ???")));
    // One and a half seconds of half-second ticks: the main page's refresh must not close the
    // panel.
    h.frames(3, 0.5);
    EXPECT_TRUE(screen()->collectibles_shown());
    h.snapshot("stroll_collectibles");
    // The first 返回 closes the panel and stays on the screen; the second one leaves for the
    // exploration scene.
    ASSERT_TRUE(tap("返回"));
    EXPECT_FALSE(screen()->collectibles_shown());
    ASSERT_TRUE(tap("返回"));
    h.frames(60);
    EXPECT_NE(h.gm().current_scene.find("exploration"), std::string::npos);
}

} // namespace
} // namespace sy::test
