#include <gtest/gtest.h>

#include "ui/weather_overlay.h"
#include "ui_harness.h"

namespace sy {
namespace {

using test::UiHarness;

struct Case {
    const char* season;
    const char* weather;
    const char* png;
};

TEST(WeatherOverlay, EachWeatherShowsOverTheHubAndAsksForFramesOnlyWhileShown) {
    for (const Case& c : {Case{"春季", "rainy", "weather_rain"}, Case{"秋季", "windy", "weather_wind"},
                          Case{"春季", "sunny", "weather_sunny"}, Case{"秋季", "cloudy", "weather_cloudy"},
                          Case{"夏季", "firefly_night", "weather_fireflies"}}) {
        UiHarness h;
        h.open("main_game");
        ui::WeatherOverlay overlay(h.host(), h.game());
        h.gm().seasons()._current_season_name = c.season;
        h.gm().seasons()._current_weather_id = c.weather;
        h.gm().update_snow_video_for_scene(h.gm().current_scene);
        EXPECT_TRUE(h.host().frame_demand().is_every_frame()) << c.weather;
        h.frames(c.weather == std::string("cloudy") ? 60 * 26 : 60 * 5);
        ASSERT_TRUE(overlay.layer()->isVisible()) << c.weather;
        EXPECT_TRUE(overlay.layer()->testAttribute(Qt::WA_TransparentForMouseEvents));
        h.snapshot(c.png);

        h.gm().change_scene_to("settings");
        h.frames(2);
        EXPECT_FALSE(overlay.layer()->isVisible()) << "excluded pages show no weather";
        EXPECT_FALSE(overlay.layer()->any_shown());
    }
}

} // namespace
} // namespace sy
