// What the services ask of the frame loop: every frame while something moves, one frame
// at the next due time of a countdown or a wall-clock turn, nothing while nothing is due.
#include <gtest/gtest.h>

#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

TEST(FrameDemandValue, TheSoonerOfTwoWins) {
    const FrameDemand idle = FrameDemand::idle();
    EXPECT_TRUE(idle.is_idle());
    EXPECT_FALSE(idle.is_every_frame());
    EXPECT_EQ(idle | FrameDemand::after(3.0), FrameDemand::after(3.0));
    EXPECT_EQ(FrameDemand::after(3.0) | FrameDemand::after(1.5), FrameDemand::after(1.5));
    EXPECT_EQ(FrameDemand::after(1.5) | FrameDemand::every_frame(), FrameDemand::every_frame());
    // A countdown already due wants the next frame; a wait that is no number wants none.
    EXPECT_TRUE(FrameDemand::after(-2.0).is_every_frame());
    EXPECT_TRUE(FrameDemand::after(std::nan("")).is_idle());
}

TEST(FrameDemandOfTheServices, NothingIsDueBeforeASlotIsPlayed) {
    TestGame g;
    g.start();
    g.frames(30);
    EXPECT_TRUE(g.gm().frame_demand().is_idle()) << "no slot, no seasons: the loop may sleep";
}

// With a hero in play the soonest of the auto-save and the two clock turns is asked for.
TEST(FrameDemandOfTheServices, WakesForTheSoonestCountdown) {
    struct Case {
        const char* name;
        double played;     // seconds of frames since the slot was named
        double weather_in; // seconds left of the current weather
        double season_in;  // seconds left of the current season
        double expected;
    } cases[] = {
        {"auto-save first", 3.0, 200.0, 5000.0, 7.0},
        {"weather first", 3.0, 4.0, 5000.0, 4.0},
        {"season first", 0.0, 100.0, 2.5, 2.5},
        {"a turn already due", 1.0, -1.0, 5000.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.start();
        g.gm().new_game();
        g.player().set("save_slot", 1);
        g.gm().set_game_state("playing");
        g.frames(1, c.played);
        const double now = g.clock().unix_now();
        g.gm().seasons()._weather_start_time = now + c.weather_in - g.gm().seasons()._weather_duration;
        g.gm().seasons()._season_start_time = now + c.season_in - g.gm().seasons()._season_duration;
        EXPECT_NEAR(g.gm().frame_demand().wait(), c.expected, 1e-6);
    }
}

TEST(FrameDemandOfTheServices, CharacterCreationHoldsTheAutoSaveCountdown) {
    TestGame g;
    g.start();
    g.frames(1); // the frame that runs start-up's deferred calls
    g.player().set("save_slot", 2);
    g.gm().set_game_state("character_creation");
    EXPECT_TRUE(g.gm().frame_demand().is_idle());
    g.gm().set_game_state("playing");
    EXPECT_NEAR(g.gm().frame_demand().wait(), GameManager::AUTO_SAVE_INTERVAL, 1e-9);
}

// A faded change asks for every frame while it animates, sleeps through its black hold
// and asks for nothing once it is over; it completes the same at any frame pacing.
TEST(FrameDemandOfTheServices, AFadeAnimatesThenHoldsThenRests) {
    TestGame g;
    g.start();
    bool done = false;
    g.gm().fade_completed.connect([&] { done = true; });
    g.gm().change_scene_with_fade("scenes/main_game");
    EXPECT_TRUE(g.gm().frame_demand().is_every_frame());
    for (int i = 0; i < 60 && g.gm().fade_alpha() < 1.0; ++i)
        g.frames(1);
    ASSERT_DOUBLE_EQ(g.gm().fade_alpha(), 1.0);
    const FrameDemand hold = g.gm().frame_demand();
    EXPECT_NEAR(hold.wait(), 0.1, 1e-9) << "the black hold needs one frame when it ends";
    g.frames(1, hold.wait());
    EXPECT_EQ(g.host().shown_scene_path(), "scenes/main_game");
    for (int i = 0; i < 60 && !done; ++i) {
        if (!g.gm().frame_demand().is_every_frame())
            g.frames(1, g.gm().frame_demand().wait());
        else
            g.frames(1);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(g.gm().fade_blocks_input());
    EXPECT_TRUE(g.gm().frame_demand().is_idle());
}

TEST(FrameDemandOfTheServices, TheSeasonBannerAnimatesUntilItEnds) {
    TestGame g;
    g.start();
    g.gm().new_game();
    g.gm().seasons()._season_start_time = g.clock().unix_now() - g.gm().seasons()._season_duration;
    EXPECT_TRUE(g.gm().frame_demand().is_every_frame());
    g.frames(1);
    ASSERT_TRUE(g.gm().seasons().is_showing_season_change_animation());
    EXPECT_TRUE(g.gm().frame_demand().is_every_frame());
    g.frames(1, SeasonClock::SEASON_BANNER_DURATION);
    EXPECT_FALSE(g.gm().seasons().is_showing_season_change_animation());
    EXPECT_FALSE(g.gm().frame_demand().is_every_frame());
}

} // namespace
} // namespace sy
