#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "game/core/hub_menu.h"
#include "paint_watch.h"
#include "ui/game_window.h"
#include "ui/kit/fade_layer.h"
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

void set_weather(UiHarness& h, const char* season, const char* weather) {
    h.gm().seasons()._current_season_name = season;
    h.gm().seasons()._current_weather_id = weather;
    h.gm().ambience().update_snow_video_for_scene(h.gm().current_scene);
}

// Frames one by one, each with the window's paints it leads to.
void run_painted(UiHarness& h, int frames) {
    for (int i = 0; i < frames; ++i) {
        h.frames(1);
        test::paint_pass();
    }
}

// The hub, or the exploration screen of a fresh hero in the home zone.
void open_screen(UiHarness& h, const std::string& screen) {
    h.open(screen, [&] {
        h.gm().new_game();
        h.player().set("save_slot", 1);
        h.player().set("nickname", "沈青");
        h.player().set("profession", "锦衣卫");
        h.player().set("current_zone", "霜雨城");
    });
}

TEST(WeatherOverlay, EachWeatherShowsOverTheHubAndAsksForFramesOnlyWhileShown) {
    for (const Case& c : {Case{"春季", "rainy", "weather_rain"}, Case{"秋季", "windy", "weather_wind"},
                          Case{"春季", "sunny", "weather_sunny"}, Case{"秋季", "cloudy", "weather_cloudy"},
                          Case{"夏季", "firefly_night", "weather_fireflies"}}) {
        UiHarness h;
        h.open("main_game");
        ui::WeatherOverlay overlay(h.host(), h.game());
        set_weather(h, c.season, c.weather);
        EXPECT_TRUE(h.host().frame_demand().is_every_frame()) << c.weather;
        h.frames(c.weather == std::string("cloudy") ? 60 * 26 : 60 * 5);
        ASSERT_TRUE(overlay.layer()->isVisible()) << c.weather;
        // Shown, it asks for the frames it draws in, not for every frame of the display.
        const FrameDemand paced = h.host().frame_demand();
        EXPECT_FALSE(paced.is_every_frame()) << c.weather;
        EXPECT_LE(paced.wait(), 1.0 / ui::WeatherParticleLayer::DRAWS_PER_SECOND) << c.weather;
        EXPECT_TRUE(overlay.layer()->testAttribute(Qt::WA_TransparentForMouseEvents));
        h.snapshot(c.png);

        h.gm().change_scene_to("settings");
        h.frames(2);
        EXPECT_FALSE(overlay.layer()->isVisible()) << "excluded pages show no weather";
        EXPECT_FALSE(overlay.layer()->any_shown());
    }
}

TEST(WeatherOverlay, EachWeatherShowsOverExploration) {
    for (const Case& c : {Case{"春季", "rainy", "weather_rain_exploration"},
                          Case{"秋季", "windy", "weather_wind_exploration"},
                          Case{"春季", "sunny", "weather_sunny_exploration"},
                          Case{"秋季", "cloudy", "weather_cloudy_exploration"},
                          Case{"夏季", "firefly_night", "weather_fireflies_exploration"}}) {
        UiHarness h;
        open_screen(h, "exploration");
        ASSERT_EQ(h.screen_name(), "exploration");
        ui::WeatherOverlay overlay(h.host(), h.game());
        set_weather(h, c.season, c.weather);
        h.frames(c.weather == std::string("cloudy") ? 60 * 26 : 60 * 5);
        EXPECT_TRUE(overlay.layer()->isVisible()) << c.weather;
        h.snapshot(c.png);
    }
}

// The weather lies over the screen and under the fade, and a tap on a control under the
// falling rain reaches it.
// The emitters follow every start and stop the rules announce: one made before the overlay
// existed, a forced weather that swaps the effect, a switch turned off.
TEST(WeatherOverlay, TheEmittersFollowTheRulesWhereverAChangeCameFrom) {
    UiHarness h;
    h.open("main_game");
    set_weather(h, "春季", "rainy");
    ui::WeatherOverlay overlay(h.host(), h.game());
    const auto shown = [&](WeatherEmitter e) {
        return overlay.layer()->emitter(static_cast<std::size_t>(e)).shown();
    };
    h.frames(1);
    EXPECT_TRUE(shown(WeatherEmitter::Rain));
    EXPECT_TRUE(shown(WeatherEmitter::RainDrops));

    h.gm().seasons().set_weather("sunny");
    h.frames(1);
    EXPECT_FALSE(shown(WeatherEmitter::Rain));
    EXPECT_TRUE(shown(WeatherEmitter::Sunny));

    h.gm().ambience().set_sunny_enabled(false);
    h.frames(1);
    EXPECT_FALSE(shown(WeatherEmitter::Sunny));
    EXPECT_FALSE(overlay.layer()->any_shown());
}

TEST(WeatherOverlay, TapsPassThroughTheWeatherAndTheFadeCoversIt) {
    UiHarness h;
    open_screen(h, "main_game");
    // The new hero's first titles are confirmed away.
    for (int i = 0; i < 10 && h.tap_button(QString::fromUtf8("确认")); ++i) {
    }
    ui::WeatherOverlay overlay(h.host(), h.game());
    set_weather(h, "春季", "rainy");
    h.frames(60);
    ASSERT_TRUE(overlay.layer()->isVisible());

    QWidget* canvas = h.host().canvas();
    const QObjectList& stack = canvas->children(); // bottom to top
    auto* fade = canvas->findChild<ui::FadeLayer*>();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(stack.indexOf(h.screen()), stack.indexOf(overlay.layer()));
    EXPECT_LT(stack.indexOf(overlay.layer()), stack.indexOf(fade));

    ASSERT_TRUE(h.tap_button(QString::fromUtf8(HUB_SETTINGS_LABEL)));
    h.frames(60);
    EXPECT_EQ(h.screen_name(), "settings");
}

// In the game's window the rain is laid over the kept picture of the screen, at the canvas's
// own size and scaled: frames of rain present, but no control beneath is painted again.
// While a fade covers the canvas, the rain is drawn inside it, under the fade, and laid over
// the new screen once it has gone.
TEST(WeatherOverlay, InTheWindowRainRedrawsNothingBeneathAndStaysUnderTheFade) {
    UiHarness h;
    open_screen(h, "main_game");
    ui::GameWindow window(h.host());
    window.resize(540, 960);
    window.show();
    ui::WeatherOverlay overlay(h.host(), h.game());
    set_weather(h, "春季", "rainy");
    const auto run = [&](int frames) { run_painted(h, frames); };
    run(60);
    ASSERT_TRUE(overlay.layer()->isVisible());
    const auto rain_alone = [&](const char* when) {
        test::PaintWatch presented(window.viewport());
        test::PaintWatch beneath(h.screen());
        test::PaintWatch layer(overlay.layer());
        run(30);
        // Drawn thirty times a second: every other frame of the display's sixty.
        EXPECT_GE(presented.paints, 14) << when << ": the rain moves on the window";
        EXPECT_EQ(beneath.paints, 0) << when;
        EXPECT_EQ(layer.paints, 0) << when;
    };
    rain_alone("over the hub");

    h.gm().change_scene_with_fade("scenes/main_game");
    {
        test::PaintWatch layer(overlay.layer());
        run(10);
        auto* fade = h.host().canvas()->findChild<ui::FadeLayer*>();
        ASSERT_NE(fade, nullptr);
        ASSERT_TRUE(fade->isVisible());
        EXPECT_GE(layer.paints, 4) << "drawn in the canvas, under the fade";
    }
    int completed = 0;
    h.gm().fade_completed.connect([&] { ++completed; });
    for (int i = 0; i < 300 && completed == 0; ++i)
        run(1);
    ASSERT_GT(completed, 0);
    run(2);
    rain_alone("over the hub after the fade");

    for (const QSize scaled : {QSize(496, 882), QSize(1080, 1920)}) {
        window.resize(scaled);
        test::paint_pass();
        run(2);
        rain_alone(scaled.width() < 540 ? "in a smaller window" : "in a window of twice the density");
    }
}

// In the game's window a drawing of the weather is laid straight into the window's pixels,
// the sprites of the drawing before giving back the picture beneath them: frame after frame
// the window shows what a fresh drawing of it gives, at the canvas's size and scaled, and a
// weather that goes leaves nothing of itself.
TEST(WeatherOverlay, InTheWindowEachDrawingShowsWhatAFreshOneWould) {
    for (const Case& c : {Case{"春季", "rainy", ""}, Case{"秋季", "windy", ""}, Case{"春季", "sunny", ""},
                          Case{"秋季", "cloudy", ""}, Case{"夏季", "firefly_night", ""}}) {
        UiHarness h;
        open_screen(h, "main_game");
        ui::GameWindow window(h.host());
        window.resize(540, 960);
        window.show();
        ui::WeatherOverlay overlay(h.host(), h.game());
        set_weather(h, c.season, c.weather);
        const auto run = [&](int frames) { run_painted(h, frames); };
        const auto fresh_drawing = [&] {
            return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        };
        run(c.weather == std::string("cloudy") ? 60 * 20 : 120);
        ASSERT_TRUE(overlay.layer()->isVisible()) << c.weather;
        for (const QSize size : {QSize(540, 960), QSize(496, 882), QSize(1080, 1920)}) {
            window.resize(size);
            run(4);
            for (int drawing = 0; drawing < 6; ++drawing) {
                run(2);
                const QImage shown = test::on_screen(window);
                const QImage fresh = fresh_drawing();
                ASSERT_EQ(shown.size(), fresh.size());
                EXPECT_LE(test::most_difference(shown, fresh), 1)
                    << c.weather << " at " << size.width() << "x" << size.height() << ", drawing " << drawing;
            }
        }
        window.resize(540, 960);
        run(4);
        const QImage with_weather = test::on_screen(window);
        h.gm().ambience().set_rain_enabled(false);
        h.gm().ambience().set_wind_enabled(false);
        h.gm().ambience().set_sunny_enabled(false);
        h.gm().ambience().set_cloudy_enabled(false);
        h.gm().ambience().set_firefly_enabled(false);
        run(4);
        ASSERT_FALSE(overlay.layer()->isVisible()) << c.weather;
        const QImage without = test::on_screen(window);
        EXPECT_FALSE(without == with_weather) << c.weather << ": the weather showed";
        EXPECT_EQ(test::most_difference(without, fresh_drawing()), 0)
            << c.weather << ": nothing of it is left";
    }
}

} // namespace
} // namespace sy
