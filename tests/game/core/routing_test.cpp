/*
 * Drives scene changes frame by frame and checks when the scene, the input block, the fade's alpha
 * and the ambience change. A plain change switches within the call; a faded one goes to black,
 * holds, switches, then fades back in. Signals record the order of events, and frame counts pick
 * the phase being tested, so changing the fade's timings means adjusting them.
 */
#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "game/core/scene_paths.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

// Runs frames of 1/60 s until the fade is done or the limit passes; returns the seconds taken.
double run_until_fade_done(TestGame& g, bool& done, double limit = 5.0) {
    // If the limit runs out, the return value is about the limit and done stays false, so callers
    // check done as well.
    double t = 0.0;
    while (!done && t < limit) {
        g.frames(1);
        t += 1.0 / 60.0;
    }
    return t;
}

// The handlers capture this, so a probe must stay alive and in place while frames run; a copy
// would not receive the events.
struct FadeProbe {
    explicit FadeProbe(TestGame& g) {
        done_id = g.gm().fade_completed.connect([this] { ++completed; });
        changed_id = g.gm().scene_changed.connect([this](const std::string& p) { changes.push_back(p); });
    }
    int completed = 0;
    std::vector<std::string> changes;
    int done_id, changed_id;
};

TEST(Routing, ScenePathsFollowTheirNames) {
    EXPECT_EQ(scene_path_for("health_advice"), "scenes/health_advice");
    EXPECT_EQ(scene_name_of("scenes/main_game"), "main_game");
    EXPECT_EQ(scene_name_of("scenes/battle.scene"), "battle");
    EXPECT_EQ(scene_name_of(MINI_GAMES_SCENE_PATH), "mini_games");
}

TEST(Routing, PlainChangeSwitchesAtOnceAndUpdatesWeatherAtTheEndOfTheFrame) {
    TestGame g;
    g.start();
    FadeProbe probe(g);
    g.gm().seasons()._current_season_name = "冬季";
    g.gm().seasons()._current_weather_id = "snowy";
    g.gm().ambience().state().weather_sound_file = "assets/audio/weather/snow.ogg";

    g.gm().change_scene("scenes/settings");
    EXPECT_EQ(g.gm().current_scene, "scenes/settings");
    EXPECT_EQ(g.host().shown_scene_path(), "scenes/settings");
    EXPECT_EQ(probe.changes, std::vector<std::string>{"scenes/settings"});
    EXPECT_EQ(g.gm().ambience().state().weather_sound_file, "") << "settings silences the weather";

    g.gm().change_scene_to("main_game");
    EXPECT_FALSE(g.gm().ambience().state().snow_video_visible) << "waits for the end of the frame";
    g.frames(1);
    EXPECT_TRUE(g.gm().ambience().state().snow_video_visible);
}

// Black is reached after 18 frames (0.3 s), and by frame 25 (about 0.42 s) the scene has switched.
// Input stays blocked past the switch, until the picture is back about 0.35 s later.
TEST(Routing, FadedChangeBlocksInputUntilItCompletes) {
    TestGame g;
    g.start();
    FadeProbe probe(g);
    g.gm().change_scene_with_fade("scenes/exploration");
    EXPECT_TRUE(g.gm().fade_blocks_input());
    EXPECT_EQ(g.gm().current_scene, "scenes/health_advice");

    g.frames(18); // 0.3 s: black
    EXPECT_NEAR(g.gm().fade_alpha(), 1.0, 1e-9);
    EXPECT_EQ(g.gm().current_scene, "scenes/health_advice") << "the hold comes first";
    g.frames(7);
    EXPECT_EQ(g.gm().current_scene, "scenes/exploration");
    EXPECT_EQ(probe.changes, std::vector<std::string>{"scenes/exploration"});
    EXPECT_TRUE(g.gm().fade_blocks_input());

    bool done = false;
    g.gm().fade_completed.connect([&] { done = true; });
    const double rest = run_until_fade_done(g, done);
    EXPECT_TRUE(done);
    EXPECT_NEAR(rest, 0.35, 0.05);
    EXPECT_FALSE(g.gm().fade_blocks_input());
    EXPECT_NEAR(g.gm().fade_alpha(), 0.0, 1e-9);
    EXPECT_EQ(probe.completed, 1);
}

// Unlike the plain change to settings, the faded one keeps the sound. 60 frames (1 s) outlast the
// whole fade.
TEST(Routing, FadedChangeLeavesTheWeatherSoundAlone) {
    TestGame g;
    g.start();
    g.gm().ambience().state().weather_sound_file = "x.ogg";
    g.gm().change_scene_with_fade("scenes/settings");
    g.frames(60);
    EXPECT_EQ(g.gm().ambience().state().weather_sound_file, "x.ogg");
}

// A fade asked for while another runs ends in one switch, to the newest path.
TEST(Routing, TakeoverCasesEndInOneSwitchToTheNewestPath) {
    struct Case {
        const char* name;
        int frames_before_second; // frames of the first fade before the second request
    } cases[] = {
        {"same frame", 0}, {"fading out", 9}, {"holding", 20}, {"gap after switch", 25}, {"fading in", 35},
    };
    for (const auto& c : cases) {
        TestGame g;
        g.start();
        FadeProbe probe(g);
        g.gm().change_scene_with_fade("scenes/map");
        g.frames(c.frames_before_second);
        g.gm().change_scene_with_fade("scenes/bounty");
        g.frames(240);
        EXPECT_EQ(g.gm().current_scene, "scenes/bounty") << c.name;
        EXPECT_EQ(probe.changes.back(), "scenes/bounty") << c.name;
        EXPECT_FALSE(g.gm().fade_blocks_input()) << c.name;
        EXPECT_NEAR(g.gm().fade_alpha(), 0.0, 1e-9) << c.name;
        EXPECT_GE(probe.completed, 1) << c.name;
        // By frame 25 the first fade has already shown its scene, so both paths are recorded. With
        // 0, 9 or 20 frames the switch is still ahead and the newer path takes its place, leaving
        // one change.
        const bool switched_first = c.frames_before_second >= 25;
        EXPECT_EQ(probe.changes.size(), switched_first ? 2u : 1u) << c.name;
    }
}

// An empty path skips the switch and its signal, but the fade must still finish, or input would
// stay blocked.
TEST(Routing, FadedChangeWithNoPathStillFadesBackIn) {
    TestGame g;
    g.start();
    FadeProbe probe(g);
    g.gm().change_scene_with_fade("");
    g.frames(120);
    EXPECT_FALSE(g.gm().fade_blocks_input());
    EXPECT_EQ(probe.completed, 1);
    EXPECT_TRUE(probe.changes.empty());
    EXPECT_EQ(g.gm().current_scene, "scenes/health_advice");
}

// The plain change shows its scene at once but doesn't cancel the running fade, which still
// switches to its own path afterwards.
TEST(Routing, PlainChangeDuringAFadeIsReplacedByTheFadesOwnSwitch) {
    TestGame g;
    g.start();
    g.gm().change_scene_with_fade("scenes/exploration");
    g.frames(5);
    g.gm().change_scene("scenes/main_game");
    EXPECT_EQ(g.host().shown_scene_path(), "scenes/main_game");
    g.frames(120);
    EXPECT_EQ(g.host().shown_scene_path(), "scenes/exploration");
}

} // namespace
} // namespace sy
