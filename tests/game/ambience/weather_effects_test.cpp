/*
 * Checks the weather effects from the pixels up to the rules that show them. The first tests
 * compare generated textures, colour ramps and emitters with fixed numbers and need no game. The
 * later ones start a game, write season and weather straight into its fields and report a screen
 * path; the ambience object then sets one emitting flag per effect. Most of them read these flags
 * through shown_effects, which packs them into a short string, so one comparison also catches an
 * effect that should not be there. The log serves to tell a real start from a repeated request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/ambience/ambience.h"
#include "game/ambience/weather_effects.h"
#include "game/game.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::TestGame;

TEST(WeatherTextures, NoiseAndRainStreakHoldTheirValues) {
    EXPECT_NEAR(_simple_noise(0, 0), 0.0, 1e-9);
    EXPECT_NEAR(_simple_noise(1, 0), 0.32561, 1e-4);
    EXPECT_NEAR(_simple_noise(0, 1), -0.18069, 1e-4);
    // Halfway between 0 and 1 the noise is the mean of its two ends: (0.0 + 0.32561) / 2 is about
    // 0.16281.
    EXPECT_NEAR(_simple_noise(0.5, 0), 0.16281, 1e-4);

    const Texture rain = _create_rain_texture();
    EXPECT_NEAR(rain.at(4, 2).a, 0.7 / 3, 1e-5);
    EXPECT_NEAR(rain.at(3, 10).a, 0.56, 1e-5);
    // The first and last rows must be fully clear across the width, so the streak has no hard edge
    // at its ends.
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(rain.at(x, 0).a, 0.0f);
        EXPECT_EQ(rain.at(x, 31).a, 0.0f);
    }
    // With these five columns clear over the full height, just columns 3 to 5 of the eight can
    // carry the streak.
    for (int y = 0; y < 32; ++y)
        for (int x : {0, 1, 2, 6, 7})
            EXPECT_EQ(rain.at(x, y).a, 0.0f) << x << "," << y;

    const Texture cloud = _create_cloudy_texture();
    // The small slack covers the rounding of 0.8 to float. ASSERT ends the test at the first bad
    // pixel instead of reporting thousands.
    for (const Rgba& p : cloud.pixels)
        ASSERT_LE(p.a, 0.8f + 1e-6f);
    // The corner lies about 181 pixels from the centre at (128, 128), well outside the cloud's
    // radius of 120.
    EXPECT_EQ(cloud.at(0, 0).a, 0.0f);
    EXPECT_GT(_create_firefly_texture().at(12, 12).a, 0.9f);
}

// The cloud is the round fall-off shaded by the noise at every pixel, whatever shortcut
// builds it.
TEST(WeatherTextures, CloudFollowsTheNoiseAtEveryPixel) {
    const Texture cloud = _create_cloudy_texture();
    ASSERT_EQ(cloud.width, 256);
    ASSERT_EQ(cloud.height, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            const double d = std::hypot(x - 128.0, y - 128.0);
            // The noise is sampled in steps of 0.04, so the 256 pixels of a row cover 0 to 10.2.
            const double n = _simple_noise(0.04 * x, 0.04 * y);
            // The cut at 120 is needed because the square grows again beyond the radius: at d =
            // 180 it would be (-0.5) squared, 0.25, and not zero. At d = 60 the fall-off is also
            // 0.25, giving 0.15 where the noise is zero. At the centre it is 1, and the clamp to
            // 0.8 takes hold once the noise passes 0.5.
            const float want = d >= 120 ? 0.0f
                                        : static_cast<float>(std::clamp(
                                              std::pow(1.0 - d / 120.0, 2) * (0.6 + 0.4 * n), 0.0, 0.8));
            // The comparison is exact, so a faster way of building the cloud must still arrive at
            // the same float; calculating in lower precision may already fail here.
            ASSERT_EQ(cloud.at(x, y).a, want) << x << "," << y;
        }
    }
}

TEST(WeatherTextures, MotesAndFirefliesAreInvisibleAtBirthAndDeath) {
    // Alpha must be exactly zero at both ends of a particle's life, or it would pop into view and
    // vanish abruptly.
    for (const ColorRamp& ramp : {_create_sunny_ramp(), _create_firefly_ramp()}) {
        EXPECT_EQ(ramp.sample(0.0).a, 0.0f);
        EXPECT_EQ(ramp.sample(1.0).a, 0.0f);
    }
    EXPECT_NEAR(_create_firefly_ramp().sample(0.15).a, 0.95, 1e-6);
    EXPECT_NEAR(_create_sunny_ramp().sample(0.1).a, 0.3, 1e-6);
}

TEST(WeatherEmitters, EmitEvenlyFromNothingUpToTheirAmount) {
    const auto& cfg = weather_emitter_configs();
    ParticleEmitter clouds(cfg[static_cast<std::size_t>(WeatherEmitter::Cloudy)], 1);
    clouds.start();
    const double dt = 1.0 / 60.0;
    std::vector<std::size_t> counts;
    // Runs 40 simulated seconds in steps of a sixtieth and notes the count after each second, so
    // counts[k] is the number alive after k + 1 seconds.
    for (int s = 1; s <= 40; ++s) {
        for (int i = 0; i < 60; ++i)
            clouds.step(dt);
        counts.push_back(clouds.particles().size());
    }
    EXPECT_GE(counts[1], 1u);
    EXPECT_LE(counts[1], 2u) << "one cloud about every 5 seconds";
    // After 30 seconds, at one cloud about every 5 seconds, the full amount of six is reached; ten
    // seconds later there must still be no more than six.
    EXPECT_EQ(counts[29], 6u);
    EXPECT_LE(counts[39], 6u);

    ParticleEmitter rain(cfg[static_cast<std::size_t>(WeatherEmitter::Rain)], 2);
    rain.start();
    // Two simulated seconds bring the rain close to its full amount: more than 540 drops, and no
    // more than 600.
    for (int i = 0; i < 120; ++i)
        rain.step(dt);
    EXPECT_GT(rain.particles().size(), 540u);
    EXPECT_LE(rain.particles().size(), 600u);
    rain.start(); // already going: nothing restarts
    EXPECT_GT(rain.particles().size(), 540u);
    // Stopping clears the living particles at once instead of letting them finish their fall.
    rain.stop();
    EXPECT_TRUE(rain.particles().empty());
    EXPECT_FALSE(rain.shown());
}

// Which effects show for a season, a weather and a screen path: R rain (with its drops),
// W wind, S sunny, C clouds, F fireflies, * the snow video.
std::string shown_effects(const AmbienceState& a) {
    std::string out;
    // A small r marks streaks without drops, so a test that expects "R" fails if the drops are
    // missing. Drops without streaks leave no letter, so they have to be checked through their own
    // flag.
    if (a.rain_emitting) out += a.rain_drops_emitting ? "R" : "r";
    if (a.wind_emitting) out += "W";
    if (a.sunny_emitting) out += "S";
    if (a.cloudy_emitting) out += "C";
    if (a.firefly_emitting) out += "F";
    if (a.snow_video_visible) out += "*";
    return out;
}

TEST(WeatherShowRules, OneEffectAtMostForTheSeasonWeatherAndScreen) {
    struct Case {
        const char* season;
        const char* weather;
        const char* path;
        const char* shown;
    };
    // The empty strings cover the refusals: fireflies in autumn, snow in spring, the unknown
    // weather "hail" and excluded screens. "delete_save" and "tutorial_detail" are ordinary
    // screens on which the rain goes on.
    for (const Case& c : {
             Case{"春季", "rainy", "scenes/main_game", "R"},
             Case{"秋季", "windy", "scenes/exploration", "W"},
             Case{"夏季", "sunny", "scenes/battle", "S"},
             Case{"冬季", "cloudy", "scenes/farming", "C"},
             Case{"夏季", "firefly_night", "scenes/main_game", "F"},
             Case{"秋季", "firefly_night", "scenes/main_game", ""},
             Case{"冬季", "snowy", "scenes/main_game", "*"},
             Case{"春季", "snowy", "scenes/main_game", ""},
             Case{"春季", "hail", "scenes/main_game", ""},
             // The excluded names are looked for anywhere in the path.
             Case{"春季", "rainy", "scenes/settings", ""},
             Case{"春季", "rainy", "res://scenes/ui/story_dialog.tscn", ""},
             Case{"冬季", "snowy", "scenes/background_settings", ""},
             Case{"春季", "rainy", "scenes/delete_save", "R"},
             Case{"春季", "rainy", "scenes/tutorial_detail", "R"},
         }) {
        TestGame g;
        g.start();
        g.gm().seasons()._current_season_name = c.season;
        g.gm().seasons()._current_weather_id = c.weather;
        // Although named for the snow video, this call settles the particle effects as well, which
        // is why one table can cover them together.
        g.gm().ambience().update_snow_video_for_scene(c.path);
        EXPECT_EQ(shown_effects(g.gm().ambience().state()), c.shown)
            << c.season << " " << c.weather << " " << c.path;
    }
}

TEST(WeatherShowRules, ASwitchTurnedOffStopsItsEffectAtOnce) {
    struct Case {
        const char* season;
        const char* weather;
        // A pointer to the setter lets one loop run the same steps for all six switches.
        void (Ambience::*set)(bool);
    };
    for (const Case& c : {Case{"春季", "rainy", &Ambience::set_rain_enabled},
                          Case{"秋季", "windy", &Ambience::set_wind_enabled},
                          Case{"春季", "sunny", &Ambience::set_sunny_enabled},
                          Case{"春季", "cloudy", &Ambience::set_cloudy_enabled},
                          Case{"夏季", "firefly_night", &Ambience::set_firefly_enabled},
                          Case{"冬季", "snowy", &Ambience::set_snow_video_enabled}}) {
        TestGame g;
        g.start();
        g.gm().seasons()._current_season_name = c.season;
        g.gm().seasons()._current_weather_id = c.weather;
        g.gm().ambience().update_snow_video_for_scene("scenes/main_game");
        // The effect must be seen running first; otherwise the empty result after switching it off
        // would prove nothing.
        ASSERT_NE(shown_effects(g.gm().ambience().state()), "") << c.weather;
        (g.gm().ambience().*c.set)(false);
        EXPECT_EQ(shown_effects(g.gm().ambience().state()), "")
            << c.weather << ": the rain's drops go with it";
        (g.gm().ambience().*c.set)(true);
        EXPECT_EQ(shown_effects(g.gm().ambience().state()), "")
            << c.weather << ": on again, it waits for the next screen";
        // The switch alone did not bring the effect back. Reporting the same path again is enough,
        // so the rules are judged anew at each report, even without a change of screen.
        g.gm().ambience().update_snow_video_for_scene("scenes/main_game");
        EXPECT_NE(shown_effects(g.gm().ambience().state()), "") << c.weather;
    }
}

TEST(WeatherParticleFamilies, StartUpBuildsEachEmitterAndLogsIt) {
    TestGame g;
    g.start();
    const std::vector<std::string> lines = g.log().lines();
    std::vector<std::string> built;
    for (const std::string& l : lines)
        if (l.find("粒子系统初始化完成") != std::string::npos) built.push_back(l);
    // Fixes the order of start-up: the six emitters one by one, then the line for the whole
    // system. The snow video's own start-up line has different wording and is not picked up by the
    // search.
    EXPECT_EQ(built, (std::vector<std::string>{"雨天粒子系统初始化完成", "雨滴粒子系统初始化完成",
                                               "大风粒子系统初始化完成", "晴天粒子系统初始化完成",
                                               "阴天粒子系统初始化完成", "萤火虫粒子系统初始化完成",
                                               "天气粒子系统初始化完成"}));
    EXPECT_EQ(shown_effects(g.gm().ambience().state()), "") << "every effect starts hidden";
}

// Each family: its start logs once and a second start with the effect going changes nothing;
// leaving for an excluded screen stops it, and the next screen starts it again.
TEST(WeatherParticleFamilies, EachStartsOnceLogsItAndStopsOnAnExcludedScreen) {
    struct Case {
        const char* season;
        const char* weather;
        const char* started;
        const char* shown;
    };
    for (const Case& c : {
             Case{"春季", "rainy", "播放雨天粒子效果", "R"},
             Case{"秋季", "windy", "播放大风粒子效果", "W"},
             Case{"夏季", "sunny",
                  "播放晴天粒子效果: position=(270, 80), visible=true, emitting=true, amount=12, "
                  "texture_size=(32, 32)",
                  "S"},
             Case{"冬季", "cloudy", "播放阴天粒子效果", "C"},
             Case{"夏季", "firefly_night", "播放萤火虫粒子效果", "F"},
         }) {
        TestGame g;
        g.start();
        GameManager& gm = g.gm();
        gm.seasons()._current_season_name = c.season;
        gm.seasons()._current_weather_id = c.weather;
        // Start-up lines are dropped, so the counts below begin at zero.
        g.log().clear();
        // Despite its name, this call settles each of the five particle families in the table, not
        // just the rain.
        gm.ambience().update_rain_particles_for_scene("scenes/main_game");
        gm.ambience().update_rain_particles_for_scene("scenes/exploration");
        EXPECT_EQ(g.log().count(c.started), 1) << c.weather << ": the same weather does not restart it";
        EXPECT_EQ(shown_effects(gm.ambience().state()), c.shown) << c.weather;

        // An excluded screen really stops the effect rather than hiding it, so the return to an
        // ordinary screen is a new start and raises the count from 1 to 2.
        gm.ambience().update_rain_particles_for_scene("scenes/settings");
        EXPECT_EQ(shown_effects(gm.ambience().state()), "") << c.weather;
        gm.ambience().update_rain_particles_for_scene("scenes/main_game");
        EXPECT_EQ(g.log().count(c.started), 2) << c.weather;
        EXPECT_EQ(shown_effects(gm.ambience().state()), c.shown) << c.weather;

        // The weather turns: this effect goes, whichever comes next.
        gm.seasons()._current_weather_id = "hail";
        gm.ambience().update_rain_particles_for_scene("scenes/main_game");
        EXPECT_EQ(shown_effects(gm.ambience().state()), "") << c.weather;
    }
}

TEST(WeatherParticleFamilies, SunnyLogsEachCheckAndARepeatedStart) {
    TestGame g;
    g.start();
    GameManager& gm = g.gm();
    gm.seasons()._current_season_name = "夏季";
    gm.seasons()._current_weather_id = "cloudy";
    g.log().clear();
    // The check writes its outcome to the log whether it passes or fails, and a failed one names
    // the weather it found.
    EXPECT_FALSE(gm.ambience().should_show_sunny_particles());
    EXPECT_TRUE(g.log().contains("晴天粒子检查失败: weather_id=cloudy (需要sunny)"));

    gm.seasons()._current_weather_id = "sunny";
    EXPECT_TRUE(gm.ambience().should_show_sunny_particles());
    EXPECT_TRUE(g.log().contains("晴天粒子检查通过"));
    gm.ambience().play_sunny_particles();
    gm.ambience().play_sunny_particles();
    // The second call finds the effect going and logs just that. The search for the start line
    // uses its opening words, since the full line goes on with position, amount and texture size.
    EXPECT_EQ(g.log().count("晴天粒子已在播放中"), 1);
    EXPECT_EQ(g.log().count("播放晴天粒子效果"), 1);

    gm.ambience().set_sunny_enabled(false);
    EXPECT_FALSE(gm.ambience().state().sunny_emitting);
    EXPECT_FALSE(gm.ambience().should_show_sunny_particles());
    // The weather is still sunny here, so it is the switch that fails the check, and the line
    // reports the switch instead of the weather.
    EXPECT_TRUE(g.log().contains("晴天粒子检查失败: enabled=false, particles=true"));
}

TEST(WeatherParticleFamilies, StopAllHidesWhateverShowsAndTheRainDropsAlways) {
    TestGame g;
    g.start();
    GameManager& gm = g.gm();
    AmbienceState& a = gm.ambience().state();
    gm.seasons()._current_weather_id = "rainy";
    gm.ambience().play_rain_particles();
    EXPECT_EQ(shown_effects(a), "R") << "the drops start with the streaks";
    // Raises more effects at once than the show rules would allow, so that one call has to stop
    // them all.
    a.wind_emitting = a.sunny_emitting = a.cloudy_emitting = a.firefly_emitting = true;
    gm.ambience().stop_all_weather_particles();
    EXPECT_EQ(shown_effects(a), "");

    // Drops left going without their streaks still stop.
    a.rain_drops_emitting = true;
    // The streaks are already off here. A stop that returned early on seeing that would leave the
    // drops falling, so the drops must be stopped whatever state the streaks are in.
    gm.ambience().stop_rain_particles();
    EXPECT_FALSE(a.rain_drops_emitting);
}

TEST(WeatherParticleFamilies, TextureSizesMatchTheDrawnTextures) {
    // Walking the enum by index relies on its values running from 0 without gaps. The stated sizes
    // must follow the drawn textures, so resizing a texture means changing weather_texture_size
    // too.
    for (std::size_t i = 0; i < WEATHER_EMITTER_COUNT; ++i) {
        const auto e = static_cast<WeatherEmitter>(i);
        const Texture t = weather_texture(e);
        EXPECT_EQ(weather_texture_size(e), std::make_pair(t.width, t.height)) << i;
    }
}

} // namespace
} // namespace sy
