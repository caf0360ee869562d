/*
 * Checks what the game's sound code asks of its players, using a TestGame whose players record
 * source, volume, looping and the number of plays. Two services share the Ambient bus:
 * AudioManager, which the tests call directly, and GameManager's ambience, which follows the scene
 * and the current weather. Many checks rest on the play count, which tells a loop that went on
 * from one that was started again.
 */
#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "support/test_game.h"

namespace sy {
namespace {

using test::RecordingPlayer;
using test::TestGame;

// Gives null unless the bus has exactly one player, so a surplus player cannot be mistaken for the
// one under test.
RecordingPlayer* only(TestGame& g, AudioBus bus) {
    auto players = g.audio().on(bus);
    return players.size() == 1 ? players.front() : nullptr;
}

// The ambience player of AudioManager is the first on "Ambient"; GameManager's the second.
RecordingPlayer* service_ambient(TestGame& g) { return g.audio().on(AudioBus::Ambient).at(0); }
// at(1) throws if the second player has not been made, instead of reading past the end.
RecordingPlayer* weather_player(TestGame& g) { return g.audio().on(AudioBus::Ambient).at(1); }

void ship_weather_sounds(TestGame& g) {
    for (const char* name : {"雨天", "阴天", "晴天", "大风", "下雪", "萤火虫之夜"})
        g.write_content(weather_sound_file_for(name), "sound");
}

TEST(AudioService, WeatherLoopsLoopTheNamedFileAndRestartWhenAskedAgain) {
    TestGame g;
    ship_weather_sounds(g);
    AudioManager& audio = g.game().audio_manager();
    audio.play_weather_audio("大风", 0.8);
    RecordingPlayer* p = service_ambient(g);
    EXPECT_EQ(p->source(), g.storage().content_path(weather_sound_file_for("大风")));
    EXPECT_TRUE(p->looping);
    EXPECT_TRUE(p->is_playing());
    EXPECT_DOUBLE_EQ(p->volume, 0.8);
    EXPECT_TRUE(g.log().contains("播放天气音频: 大风, 音量: 80% (循环)"));
    audio.play_weather_audio("大风", 0.8);
    EXPECT_EQ(p->plays, 2) << "the same weather asked twice starts again";

    // AudioManager refuses this name before it touches the player, so the count stays at the 2
    // reached above.
    audio.play_weather_audio("萤火虫之夜");
    EXPECT_TRUE(g.log().contains("未知天气: 萤火虫之夜"));
    EXPECT_EQ(p->plays, 2);
    EXPECT_TRUE(p->is_playing()) << "the earlier loop goes on";

    // A known weather without its file: the player must keep the "大风" source, so the file has to
    // be looked for before the source is changed.
    g.remove_content(weather_sound_file_for("雨天"));
    audio.play_weather_audio("雨天");
    EXPECT_TRUE(g.log().contains("天气音频文件不存在: "));
    EXPECT_EQ(p->source(), g.storage().content_path(weather_sound_file_for("大风")));
    audio.stop_ambient();
    EXPECT_FALSE(p->is_playing());
}

TEST(AudioService, VolumesAreHeldToWhatTheMixerTakesAndZeroMutes) {
    TestGame g;
    ship_weather_sounds(g);
    AudioManager& audio = g.game().audio_manager();
    RecordingPlayer* p = service_ambient(g);
    audio.play_weather_audio("雨天", 1.5);
    EXPECT_DOUBLE_EQ(p->volume, 1.0) << "no gain above unity on a linear output";
    audio.set_ambient_volume(1.5);
    EXPECT_DOUBLE_EQ(audio.ambient_volume(), 1.0);
    audio.set_ambient_volume(0.0);
    EXPECT_DOUBLE_EQ(p->volume, 0.0);
    audio.set_ambient_volume(-3.0);
    EXPECT_DOUBLE_EQ(p->volume, 0.0);
    // NaN compares false with everything, so a plain clamp would let it through to the output.
    EXPECT_DOUBLE_EQ(output_gain(std::nan("")), 0.0);
    EXPECT_DOUBLE_EQ(output_gain(0.25), 0.25);
}

TEST(AudioService, EffectPoolGrowsToThePeakAndReusesIdlePlayers) {
    TestGame g;
    g.write_content("assets/audio/sfx/ui_click.wav", "sound");
    AudioManager& audio = g.game().audio_manager();
    EXPECT_EQ(audio.sfx_pool_size(), 5u);
    // A recording player counts as busy until finish() is called, so five clicks fill the pool and
    // the sixth has to add a player.
    for (int i = 0; i < 6; ++i)
        audio.play_ui_sound("click");
    EXPECT_EQ(audio.sfx_pool_size(), 6u);
    auto pool = g.audio().on(AudioBus::Sfx);
    for (RecordingPlayer* p : pool)
        p->finish();
    // With all six idle, the first is taken again: its count goes from 1 to 2 and the pool stays
    // at six.
    audio.play_sfx("ui_click");
    EXPECT_EQ(audio.sfx_pool_size(), 6u);
    EXPECT_EQ(pool.front()->plays, 2);
    audio.play_ui_sound("whistle");
    audio.play_sfx("ui_error");
    EXPECT_TRUE(g.log().contains("SFX文件不存在: ui_error"));

    audio.play_bgm("floor", 0.7);
    audio.stop_bgm();
    EXPECT_EQ(only(g, AudioBus::Music)->plays, 0);
    EXPECT_EQ(audio.current_bgm(), "");
}

struct WeatherScene {
    TestGame g;
    WeatherScene() {
        ship_weather_sounds(g);
        g.write_content(CLICK_SOUND_FILE, "click");
        g.start();
        g.gm().init_season_system();
        // Set by hand after the season system starts, so the tests do not depend on the weather it
        // chose.
        g.gm().seasons()._current_weather_id = "rainy";
    }
};

// The count is 1 once the main scene opens and still 1 when the same weather is asked for again.
// Leaving for the settings stops the loop, so coming back makes it 2.
TEST(WeatherAmbience, FollowsPlainChangesAndTheSameWeatherGoesOnUnbroken) {
    WeatherScene s;
    TestGame& g = s.g;
    g.gm().change_scene_to("main_game");
    RecordingPlayer* p = weather_player(g);
    EXPECT_EQ(p->source(), g.storage().content_path(weather_sound_file_for("雨天")));
    EXPECT_TRUE(p->looping && p->is_playing());
    EXPECT_EQ(p->plays, 1);
    EXPECT_TRUE(g.log().contains("播放天气音频: 雨天, 文件: "));
    g.gm().ambience().play_weather_audio_by_current_weather();
    EXPECT_EQ(p->plays, 1) << "the same weather does not restart";

    g.gm().change_scene_to("settings");
    EXPECT_FALSE(p->is_playing());
    g.gm().change_scene_to("main_game");
    EXPECT_EQ(p->plays, 2) << "back on the hub the loop starts from its beginning";

    // Slot 0 belongs to "雨天", the weather WeatherScene sets.
    g.gm().ambience().state().weather_audio_enabled[0] = false;
    g.gm().ambience().play_weather_audio_by_current_weather();
    EXPECT_FALSE(p->is_playing()) << "a weather switched off silences the player";
}

TEST(WeatherAmbience, UnknownWeatherAndMissingFilesLeaveTheLoopPlaying) {
    WeatherScene s;
    TestGame& g = s.g;
    g.gm().ambience().state().weather_audio_volume[0] = 0.0;
    g.gm().change_scene_to("main_game");
    RecordingPlayer* p = weather_player(g);
    EXPECT_DOUBLE_EQ(p->volume, 0.0) << "volume 0 is silence";
    g.remove_content(weather_sound_file_for("大风"));
    // remove_content made the content private before start, so the players still stand.
    g.gm().seasons()._current_weather_id = "windy";
    // "windy" resolves to "大风" at index 3, whose file is gone. The rain loop goes on, and its
    // count stays at 1.
    g.gm().ambience().play_weather_audio_by_current_weather();
    EXPECT_TRUE(g.log().contains("天气音频文件不存在: "));
    EXPECT_TRUE(p->is_playing());
    EXPECT_EQ(p->plays, 1);
    EXPECT_TRUE(g.log().contains("播放天气音频检查: 天气名称=大风, 索引=3"));
}

TEST(ClickAndParry, SwitchesGovernTheTapSoundAndTheParryVibration) {
    WeatherScene s;
    TestGame& g = s.g;
    RecordingPlayer* click = only(g, AudioBus::Master);
    ASSERT_NE(click, nullptr);
    g.gm().ambience().play_click_sound();
    EXPECT_EQ(click->plays, 1);
    EXPECT_DOUBLE_EQ(click->volume, 0.5);
    EXPECT_FALSE(click->looping);
    // Volume 0 and the switch differ: at volume 0 the click is still played, silently, and the
    // count rises to 2; switched off, it is not played and the count stays there.
    g.gm().ambience().set_click_sound_volume(0.0);
    g.gm().ambience().play_click_sound();
    EXPECT_DOUBLE_EQ(click->volume, 0.0);
    g.gm().ambience().set_click_sound_enabled(false);
    g.gm().ambience().play_click_sound();
    EXPECT_EQ(click->plays, 2);

    g.gm().ambience().vibrate_parry(200);
    g.gm().ambience().set_parry_vibration_enabled(false);
    g.gm().ambience().vibrate_parry(80);
    // Only the call made before the switch went off arrives, so 200 is recorded and 80 is not.
    EXPECT_EQ(g.vibrator().calls(), std::vector<int>{200});
    // The fallback is true, so a false here can only come from the stored setting.
    EXPECT_EQ(get_bool(get_object(g.player(), "settings_data"), "parry_vibration_enabled", true), false);
}

TEST(ClickAndParry, NoClickFileMeansNoClick) {
    TestGame g;
    // Removed before start(), so the game never sees the file. The Master player must exist all
    // the same, as only() would otherwise give null.
    g.remove_content(CLICK_SOUND_FILE);
    g.start();
    g.gm().ambience().play_click_sound();
    EXPECT_EQ(only(g, AudioBus::Master)->plays, 0);
}

} // namespace
} // namespace sy
