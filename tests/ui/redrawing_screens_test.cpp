// The once-a-second refresh of the screens that redraw on their own: a second in which
// nothing changed leaves every control in place and paints nothing, and what did change
// is on screen within the second, a countdown by its own label and the rest by a redraw.
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/exploration/abyss_system.h"
#include "game/exploration/bounty_board.h"
#include "game/farming/farm_view.h"
#include "game/game.h"
#include "game/training/still_water.h"
#include "paint_watch.h"
#include "support/record_poke.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

QString u(const std::string& s) { return QString::fromStdString(s); }

std::set<QWidget*> controls_of(QWidget* screen) {
    const auto all = screen->findChildren<QWidget*>();
    return {all.begin(), all.end()};
}

// The manual clock's "now", for records made before the screen opens.
double now(UiHarness& h) { return h.game().clock().unix_now(); }

json growing_plot(int index, double planted_at, double grow_time) {
    return {{"index", index},          {"status", "growing"},      {"crop_id", "radish"},
            {"crop_season", "winter"}, {"plant_time", planted_at}, {"grow_time", grow_time}};
}

// A farm on a cloudy spring day (no weather speeds the crops) with one radish growing.
json farm_with(UiHarness& h, double seconds_grown, double grow_time) {
    h.gm().seasons()._current_season_name = "春季";
    h.gm().seasons()._current_weather_id = "cloudy";
    json plots = json::array();
    for (int i = 0; i < 25; ++i)
        plots.push_back({{"index", i}, {"status", "empty"}});
    plots[0] = growing_plot(0, now(h) - seconds_grown, grow_time);
    return {{"plots", plots}};
}

struct Case {
    const char* what;
    const char* screen;
    // The record before the screen opens (the hero is new, in 霜雨城, with silver).
    std::function<void(UiHarness&)> setup;
    // Taps from the opened page to the one looked at.
    std::vector<const char*> taps;
    // Something that must show, made before a second of the clock goes by.
    std::function<void(UiHarness&)> change;
    // The text that shows it, read after that second.
    std::function<std::string(UiHarness&)> shown;
    // The change is a countdown's label alone: the rest of the page stays.
    bool in_place;
};

const Case CASES[] = {
    {"the cave's page", "luoxia_cave", {}, {"洞穴探索"}, {}, [](UiHarness&) { return "层级选择"; }, true},
    {"the abyss week's countdown",
     "abyss",
     {},
     {},
     {},
     [](UiHarness& h) { return "刷新时间：" + h.game().abyss_system().get_refresh_time_string(); },
     true},
    {"a bounty claimed",
     "bounty",
     {},
     {},
     [](UiHarness& h) {
         BountySystem& b = h.game().bounty_system();
         accept_bounty(b, h.player(), "black_market");
         b.set_bounty_defeated("black_market");
         claim_bounty(b, "black_market");
     },
     [](UiHarness&) { return "状态: 已领取"; },
     false},
    {"the bounty day's countdown",
     "bounty",
     {},
     {},
     {},
     [](UiHarness& h) { return "悬赏刷新时间: " + h.game().bounty_system().get_refresh_time(); },
     true},
    {"a new name on the hero panel",
     "exploration",
     {},
     {},
     [](UiHarness& h) { h.player().set("nickname", "柳如烟"); },
     [](UiHarness&) { return "【锦衣卫】 柳如烟  Lv.1"; },
     false},
    {"a crop's countdown",
     "farming",
     [](UiHarness& h) { h.player().set("farming_data", farm_with(h, 100, 7200)); },
     {},
     {},
     [](UiHarness& h) {
         return farm_time_text(h.game().farming_system().get_plot_view(0).remaining_seconds);
     },
     true},
    {"a crop watered and grown ripe",
     "farming",
     [](UiHarness& h) { h.player().set("farming_data", farm_with(h, 7199, 7200)); },
     {},
     [](UiHarness& h) { h.game().farming_system().water_plot(0); },
     [](UiHarness&) { return "已成熟"; },
     false},
    {"silver on the relic screen",
     "gacha_shop",
     {},
     {},
     [](UiHarness& h) { h.player().set("silver", 12345); },
     [](UiHarness&) { return "银两: 12345"; },
     false},
    {"practice pay waiting",
     "mini_games",
     {},
     {},
     [](UiHarness& h) { h.player().set("combat_pending_rewards", 3); },
     [](UiHarness&) { return "当前收益: 3斗气"; },
     false},
    {"the meditation's clock",
     "still_water_mind",
     [](UiHarness& h) { start_meditation(h.player(), now(h) - 65); },
     {"体术练习", "静心修炼"},
     {},
     [](UiHarness& h) {
         return "挂机时间: " + meditation_clock_text(meditation_elapsed(h.player(), now(h)));
     },
     true},
    {"a meditation's first hour paid",
     "still_water_mind",
     [](UiHarness& h) { start_meditation(h.player(), now(h) - 3599); },
     {"体术练习", "静心修炼"},
     {},
     [](UiHarness&) { return "待领取斗气: 1"; },
     false},
    {"silver on the level rewards",
     "safe_house",
     {},
     {"等级奖励"},
     [](UiHarness& h) { h.player().set("silver", 777); },
     [](UiHarness&) { return "银两: 777  |  斗气: 0  |  名望: 0"; },
     false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class SelfRedrawingScreen : public ::testing::TestWithParam<Case> {};

TEST_P(SelfRedrawingScreen, AnUnchangedSecondTouchesNothingAndAChangeShows) {
    const Case& c = GetParam();
    UiHarness h;
    h.open(c.screen, [&] {
        h.gm().new_game();
        h.player().set("save_slot", 1);
        h.player().set("nickname", "沈青");
        h.player().set("profession", "锦衣卫");
        h.player().set("current_zone", "霜雨城");
        h.player().set("silver", 1000);
        h.game().reload_slot_services();
        if (c.setup) c.setup(h);
    });
    ASSERT_EQ(h.screen_name(), c.screen);
    for (const char* tap : c.taps)
        ASSERT_TRUE(h.tap_button(QString::fromUtf8(tap))) << tap;
    h.frames(2);
    ui::Screen* screen = h.screen();
    ASSERT_NE(screen, nullptr);
    // The frames moved the clock: one refresh brings the countdowns to it.
    screen->tick(ui::Screen::REFRESH_INTERVAL);
    paint_pass();
    const std::set<QWidget*> before = controls_of(screen);
    std::vector<QPointer<QWidget>> kept(before.begin(), before.end());
    {
        // Three refreshes with the clock standing still.
        PaintWatch count(screen);
        for (int i = 0; i < 3; ++i) {
            screen->tick(ui::Screen::REFRESH_INTERVAL);
            paint_pass();
        }
        EXPECT_EQ(count.paints, 0) << c.what;
    }
    EXPECT_EQ(controls_of(screen), before) << c.what;
    for (const QPointer<QWidget>& w : kept)
        EXPECT_FALSE(w.isNull()) << c.what;

    if (c.change) c.change(h);
    h.frames(1, ui::Screen::REFRESH_INTERVAL);
    paint_pass();
    EXPECT_TRUE(h.has_text(u(c.shown(h)))) << c.what << ": " << c.shown(h) << "\n"
                                           << h.texts().join(u("\n")).toStdString();
    h.snapshot(std::string("self_redraw_") + c.screen + (c.in_place ? "_clock" : "_change"));
    if (c.in_place) {
        EXPECT_EQ(controls_of(screen), before) << c.what;
    }
}

// A screen drawn from the record trusts its last look while nothing could have changed the
// record since; a reference taken earlier in the frame still could.
TEST(RecordScreen, AWriteThroughAReferenceTakenBeforeTheRefreshShowsAtTheNext) {
    UiHarness h;
    h.open("safe_house", [&] {
        h.gm().new_game();
        h.player().set("save_slot", 1);
        h.player().set("silver", 1000);
        h.game().reload_slot_services();
    });
    ASSERT_TRUE(h.tap_button(u("等级奖励")));
    h.frames(2);
    ui::Screen* screen = h.screen();
    ASSERT_NE(screen, nullptr);
    screen->tick(ui::Screen::REFRESH_INTERVAL);
    ASSERT_TRUE(h.has_text(u("银两: 1000  |  斗气: 0  |  名望: 0")));

    json& silver = test::poke(h.player(), "silver");
    screen->tick(ui::Screen::REFRESH_INTERVAL); // sees 1000 through the reference's frame
    silver = 778;
    screen->tick(ui::Screen::REFRESH_INTERVAL);
    EXPECT_TRUE(h.has_text(u("银两: 778  |  斗气: 0  |  名望: 0"))) << h.texts().join(u("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachSecond, SelfRedrawingScreen, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.screen) + "_" + std::to_string(row.index);
                         });

} // namespace
} // namespace sy::test
