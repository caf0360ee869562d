/*
 * Checks the functions behind the hub screen: the idle-silver estimate and its highlight, the mail
 * highlight, the experience bar, and the menu's rows and routes. They take small JSON records,
 * numbers or labels, so no game is started and a case is one row of a table. The idle highlight
 * has to agree with the estimate, and each menu label has to lead to a route, so a change on one
 * side alone fails here.
 */
#include <gtest/gtest.h>

#include "game/core/hub_markers.h"
#include "game/core/hub_menu.h"
#include "game/training/idle_rewards.h"

namespace sy {
namespace {

// The estimate pays 3 silver for each whole minute between the stamps: 119 s is one minute, so 3,
// and 12 hours are 720 minutes, so 2160, where it stops growing. The reals 1000.9 and 1060.2 lose
// their fractions before the subtraction; the raw difference of 59.3 s would pay 0.
TEST(HubMarkers, IdleRewardHighlightFollowsTheOfflineReckoning) {
    struct Case {
        json saved_exit;
        json last_login;
        std::int64_t silver;
    } cases[] = {
        {1000, 1059, 0},       // 59 s
        {1000, 1060, 3},       // 60 s: one minute
        {1000, 1000 + 119, 3}, // whole minutes only
        {0, 5000, 0},          // a stamp unset
        {5000, 0, 0},
        {nullptr, 5000, 0},             // absent reads 0
        {5000, 1000, 0},                // exit after login
        {1000, 1000 + 12 * 3600, 2160}, // 12 hours
        {1000, 1000 + 40 * 3600, 2160}, // capped at 12 hours
        {1000.9, 1060.2, 3},            // reals lose their fraction
        {-9.0e18, 9.0e18, 2160},        // no overflow
        {"1000", 1060, 0},              // wrong type reads 0
    };
    for (const auto& c : cases) {
        json p = json::object();
        // A null in the table leaves the key out, so that row tests a missing stamp and not a
        // stored null.
        if (!c.saved_exit.is_null()) p["saved_exit_time"] = c.saved_exit;
        if (!c.last_login.is_null()) p["last_login_time"] = c.last_login;
        SCOPED_TRACE(p.dump());
        EXPECT_EQ(estimate_idle_silver(p), c.silver);
        EXPECT_EQ(has_pending_idle_rewards(p), c.silver > 0);
    }
}

// What lights the mark is that a rewards entry exists, not what it holds: an empty object and even
// a null count. Elements that are not objects are passed over.
TEST(HubMarkers, MailHighlightNeedsARewardsEntryNotYetClaimed) {
    struct Case {
        json mailbox;
        bool lit;
    } cases[] = {
        {json::array(), false},
        {json::array({{{"title", "a"}, {"rewards", json::object()}, {"is_claimed", false}}}), true},
        {json::array({{{"title", "a"}, {"rewards", {{"silver", 5}}}}}), true}, // is_claimed absent
        {json::array({{{"title", "a"}, {"rewards", {{"silver", 5}}}, {"is_claimed", true}}}), false},
        {json::array({{{"title", "a"}, {"is_claimed", false}}}), false}, // no rewards entry
        {json::array({"junk", 3, {{"rewards", nullptr}, {"is_claimed", false}}}), true},
        {json::array({{{"rewards", {{"silver", 1}}}, {"is_claimed", true}}, {{"title", "b"}}}), false},
        {json::object({{"rewards", 1}}), false}, // not a list
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mailbox.dump());
        EXPECT_EQ(has_unclaimed_mail_rewards({{"mailbox", c.mailbox}}), c.lit);
    }
    EXPECT_FALSE(has_unclaimed_mail_rewards(json::object()));
}

// A need of zero or less gives a full bar instead of dividing by it. The text is not clamped with
// the fill, so 150 of 100 fills to 1.0 and still reads 150/100.
TEST(HubMarkers, ExperienceBarClampsTheFillAndShowsRawNumbers) {
    struct Case {
        std::int64_t exp, need;
        double fill;
        const char* text;
    } cases[] = {
        {0, 100, 0.0, "0/100"},     {50, 200, 0.25, "50/200"}, {150, 100, 1.0, "150/100"},
        {0, 24420, 0.0, "0/24420"}, {10, 0, 1.0, "10/0"},      {10, -5, 1.0, "10/-5"},
        {-30, 100, 0.0, "-30/100"},
    };
    for (const auto& c : cases) {
        const ExperienceBar bar = experience_bar(c.exp, c.need);
        EXPECT_DOUBLE_EQ(bar.fill, c.fill) << c.text;
        EXPECT_EQ(bar.text, c.text);
    }
}

TEST(HubMenu, FiveRowsAndATalismanRowForTheTalismanMaster) {
    const auto rows = hub_menu_rows("锦衣卫");
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"侠客档案"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"兑换码", "离线奖励"}));
    const auto talisman = hub_menu_rows("符咒术士");
    ASSERT_EQ(talisman.size(), 6u);
    EXPECT_EQ(talisman[5], (std::vector<std::string>{"我的符咒"}));
    // An empty profession, which a new hero has, gets the common five rows.
    EXPECT_EQ(hub_menu_rows("").size(), 5u);
}

TEST(HubMenu, EveryButtonRoutesToItsScreen) {
    const std::pair<const char*, const char*> screens[] = {
        {"侠客档案", "hero_archive"},
        {"装备", "equipment"},
        {"安全屋", "safe_house"},
        {"背包", "inventory"},
        {"职业潜能", "profession_potential"},
        {"体术", "body_technique"},
        {"止水心境", "still_water_mind"},
        {"图鉴", "illustrated_guide"},
        {"剧情", "story_page"},
        {"地图", "map"},
        {"兑换码", "redeem_code"},
        {"离线奖励", "idle_rewards"},
        {"遗刻残响", "gacha_shop"},
        {"邮箱", "mailbox"},
        {"设置", "settings"},
        {"公告", "announcement"},
    };
    for (const auto& [label, screen] : screens) {
        const HubRoute r = hub_route(label);
        EXPECT_EQ(r.kind, HubRoute::Kind::OpenScreen) << label;
        EXPECT_EQ(r.screen, screen) << label;
    }
    // Labels that open no screen still differ in kind; None is kept for a label with no route,
    // which the loop below must not meet.
    EXPECT_EQ(hub_route("网络").kind, HubRoute::Kind::ShowUnavailable);
    EXPECT_EQ(hub_route("我的符咒").kind, HubRoute::Kind::LogOnly);
    EXPECT_EQ(hub_route("我的符咒").screen, "");
    EXPECT_EQ(hub_route("商城").kind, HubRoute::Kind::None);
    // Every menu label has a route.
    for (const auto& row : hub_menu_rows("符咒术士")) {
        for (const auto& label : row)
            EXPECT_NE(hub_route(label).kind, HubRoute::Kind::None) << label;
    }
}

} // namespace
} // namespace sy
