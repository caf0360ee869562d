// The slot's settings record: what each switch stores and when, what a load takes from it,
// and how damaged values read.
#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "game/ambience/settings_record.h"
#include "support/test_game.h"

namespace sy::test {
namespace {

// Looks the member up anew at each call, so an assertion sees what the latest setter stored.
const json& settings(TestGame& g) { return g.player()["settings_data"]; }

TEST(SettingsSwitches, OnlyRainAndParryStoreAtOnce) {
    TestGame g;
    g.start();
    // The record is emptied after the start, so a settings_data found later can come from nothing
    // but the switches under test.
    g.player() = json::object();
    AmbienceState& a = g.gm().ambience().state();
    // The flags are raised by hand, past the season and weather rules, so that each switch has a
    // running effect to stop.
    a.wind_emitting = a.sunny_emitting = a.cloudy_emitting = a.firefly_emitting = true;
    a.rain_emitting = a.rain_drops_emitting = a.snow_video_visible = true;
    g.gm().ambience().set_snow_video_enabled(false);
    g.gm().ambience().set_wind_enabled(false);
    g.gm().ambience().set_sunny_enabled(false);
    g.gm().ambience().set_cloudy_enabled(false);
    g.gm().ambience().set_firefly_enabled(false);
    EXPECT_FALSE(g.player().contains("settings_data")) << "five effect switches store nothing";
    EXPECT_FALSE(g.gm().ambience()._snow_video_enabled);
    EXPECT_FALSE(a.wind_enabled || a.sunny_enabled || a.cloudy_enabled || a.firefly_enabled);
    EXPECT_FALSE(a.snow_video_visible || a.wind_emitting || a.sunny_emitting || a.cloudy_emitting ||
                 a.firefly_emitting)
        << "switching an effect off stops it at once";

    g.gm().ambience().set_click_sound_volume(0.3);
    EXPECT_FALSE(g.player().contains("settings_data")) << "the tap-sound setters store nothing";
    g.gm().ambience().set_rain_enabled(false);
    EXPECT_FALSE(a.rain_emitting || a.rain_drops_emitting);
    // The exact comparison shows what the rain switch stores: itself and both tap-sound values.
    // The 0.3 was set earlier without being stored and reaches the record here, while the five
    // effect switches stay out of it.
    EXPECT_EQ(settings(g),
              json({{"click_sound_enabled", true}, {"click_sound_volume", 0.3}, {"rain_enabled", false}}));

    g.gm().ambience().set_parry_vibration_enabled(false);
    EXPECT_FALSE(g.gm().ambience().is_parry_vibration_enabled());
    EXPECT_EQ(settings(g)["parry_vibration_enabled"], false);
}

TEST(SettingsSwitches, WeatherSoundSettersKeepToTheOrderAndToZeroToOne) {
    TestGame g;
    g.start();
    AmbienceState& a = g.gm().ambience().state();
    // The six weather sounds have indexes 0 to 5. Here 6 is the first one past the end, -1 lies
    // before the start and 9 is far outside; each call must leave the lists as they were.
    g.gm().ambience().set_weather_audio_enabled(6, false);
    g.gm().ambience().set_weather_audio_enabled(-1, false);
    g.gm().ambience().set_weather_audio_volume(9, 0.1);
    EXPECT_EQ(a.weather_audio_enabled, std::vector<bool>(6, true));
    EXPECT_FALSE(settings(g).contains("weather_audio_enabled"));
    // Changing one entry stores the whole list of six. Volumes are held to the range on the way
    // in, so 1.7 is stored as 1.0 and -0.2 as 0.0.
    g.gm().ambience().set_weather_audio_enabled(5, false);
    g.gm().ambience().set_weather_audio_volume(0, 1.7);
    g.gm().ambience().set_weather_audio_volume(1, -0.2);
    EXPECT_EQ(settings(g)["weather_audio_enabled"], json({true, true, true, true, true, false}));
    EXPECT_EQ(settings(g)["weather_audio_volume"], json({1.0, 0.0, 1.0, 1.0, 1.0, 1.0}));
    EXPECT_DOUBLE_EQ(a.weather_audio_volume[0], 1.0);
    g.gm().ambience().set_click_sound_volume(3.0);
    EXPECT_DOUBLE_EQ(a.click_sound_volume, 1.0);
}

// Loads take only what the record holds; what is absent or damaged keeps the value in force.
TEST(SettingsLoad, PresentKeysOnlyAndDamagedValuesKeepTheirDefault) {
    TestGame g;
    g.start();
    // Lists are judged entry by entry. Of the switches, the first becomes false, "x" is no boolean
    // and leaves true, and the other four are absent and stay true. Of the volumes, -3 is raised
    // to 0.0, null leaves 1.0, and the seventh value, 0.9, has no sound to go to and is dropped.
    g.player().set("settings_data", json{{"click_sound_volume", 4.5},
                                         {"click_sound_enabled", "no"},
                                         {"weather_audio_enabled", {false, "x"}},
                                         {"weather_audio_volume", {0.25, -3, nullptr, 0.5, 0.5, 0.5, 0.9}},
                                         {"wind_enabled", false},
                                         {"snow_video_enabled", false}});
    g.gm().ambience().reload_all_settings();
    const AmbienceState& a = g.gm().ambience().state();
    EXPECT_DOUBLE_EQ(a.click_sound_volume, 1.0) << "held to 0..1";
    EXPECT_TRUE(a.click_sound_enabled);
    EXPECT_EQ(a.weather_audio_enabled, std::vector<bool>({false, true, true, true, true, true}));
    EXPECT_EQ(a.weather_audio_volume, std::vector<double>({0.25, 0.0, 1.0, 0.5, 0.5, 0.5}));
    EXPECT_FALSE(a.wind_enabled);
    EXPECT_TRUE(a.rain_enabled);
    EXPECT_FALSE(g.gm().ambience()._snow_video_enabled);

    g.player().set("settings_data", json::object());
    // The parry switch follows another rule than the keys above: once its key is gone, a reload
    // does not keep the false in force but turns it back on. The setter runs first so that there
    // is both a stored key to erase and a value that must change.
    g.gm().ambience().set_parry_vibration_enabled(false);
    g.player().edit("settings_data", [&](json& member) { member.erase("parry_vibration_enabled"); });
    g.gm().ambience().reload_settings_from_save();
    EXPECT_TRUE(g.gm().ambience().is_parry_vibration_enabled()) << "an absent parry key reads as on";
}

TEST(MusicSettings, DefaultsRoundTripAndShortLists) {
    PlayerRecord player;
    const MainPageMusic main = load_main_page_music(player);
    // Loading has a side effect on a bare record: it adds settings_data, so even a screen that is
    // just opened alters the player's record.
    EXPECT_TRUE(player.contains("settings_data")) << "opening creates the record";
    EXPECT_EQ(main.enabled, std::vector<bool>(5, true));
    EXPECT_EQ(main.volume, std::vector<double>(5, 1.0));
    const FloorBattleMusic floor = load_floor_battle_music(player);
    EXPECT_TRUE(floor.enabled);
    EXPECT_DOUBLE_EQ(floor.volume, 0.7);
    EXPECT_EQ(load_theme_volumes(player), std::vector<double>(4, 1.0));

    store_main_page_music(player, {{true, false, true, true, false}, {0.1, 0.2, 0.3, 0.4, 0.5}});
    // A volume of 0.0 is a real choice and must come back as zero, not be taken for a missing
    // value and replaced by the default 0.7.
    store_floor_battle_music(player, {false, 0.0});
    store_theme_volumes(player, {0.5, 0.5, 0.25, 0.0});
    EXPECT_EQ(load_main_page_music(player).enabled, std::vector<bool>({true, false, true, true, false}));
    EXPECT_EQ(load_floor_battle_music(player).volume, 0.0);
    EXPECT_FALSE(load_floor_battle_music(player).enabled);
    EXPECT_EQ(load_theme_volumes(player), std::vector<double>({0.5, 0.5, 0.25, 0.0}));

    // A list of another length is read entry by entry, by track number.
    player.edit("settings_data", [&](json& member) { member["music_appreciation_volume"] = {0.3}; });
    // Entry 0 takes 0.3, and the entries the short list lacks read as the default 1.0, not as the
    // 0.5, 0.25 and 0.0 stored before.
    EXPECT_EQ(load_theme_volumes(player), std::vector<double>({0.3, 1.0, 1.0, 1.0}));
}

TEST(MusicSettings, PercentRoundsHalvesAwayFromZero) {
    // 0.125 has an exact binary form, so it gives a true half, 12.5. Rounding halves to even would
    // show 12% instead of 13%. The 2.0 shows that a volume above the range is capped at 100%.
    const struct {
        double v;
        const char* shown;
    } cases[] = {{0.0, "0%"}, {0.7, "70%"}, {0.125, "13%"}, {1.0, "100%"}, {2.0, "100%"}};
    for (const auto& c : cases)
        EXPECT_EQ(volume_percent(c.v), c.shown) << c.v;
}

} // namespace
} // namespace sy::test
