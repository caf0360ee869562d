// The settings pages behind the menu: what each switch and slider changes, when it reaches
// the slot's settings, and the previews.
#include <QAbstractButton>
#include <QLabel>
#include <QSlider>

#include <gtest/gtest.h>

#include "game/ambience/ambience.h"
#include "game/core/scene_paths.h"
#include "ui/screens/music_pages.h"
#include "ui/screens/switch_pages.h"
#include "ui_harness.h"

namespace sy::test {
namespace {

// Opens settings pages in a UiHarness, taps switches and moves sliders, then compares what the
// page shows, what the ambience object holds and what the slot's settings_data record stores. The
// closure passed to open() prepares the player before the page is built, so it decides which
// defaults or stored values the page starts from. Where a page stores only on leaving or on 保存设置,
// the record is read on both sides of that step, so the order of taps and checks is part of the
// test. Music previews run on a null player whose path, volume and playing flag can be read back.
QString u(const char* s) { return QString::fromUtf8(s); }
// Reads the scene the game manager has been sent to, so it can be checked straight after a tap.
// Checks on screen_name() in these tests come after a few frames instead, once the host has
// followed.
std::string routed(UiHarness& h) { return scene_name_of(h.gm().current_scene); }

// Hidden sliders are left out, so an index counts the rows on show: on the weather page [1] is the
// second sound. The widgets belong to the screen, and callers fetch the list again for each use.
std::vector<QSlider*> sliders(UiHarness& h) {
    std::vector<QSlider*> out;
    for (QSlider* s : h.screen()->findChildren<QSlider*>())
        if (s->isVisible()) out.push_back(s);
    return out;
}

// The cast lets the result be compared with plain int literals whatever integer type count()
// returns.
int count_text(UiHarness& h, const char* text) { return static_cast<int>(h.texts().count(u(text))); }

// Each menu entry in the menu's first view opens its page, and the page's way back leads
// to the menu again.
TEST(SettingsMenuEntries, OpenTheirPagesAndComeBack) {
    const struct {
        const char* entry;
        const char* screen;
        const char* back;
    } cases[] = {
        {"教程", "tutorial", "返回设置"},
        {"天气音乐/白噪声", "weather_audio_settings", "返回设置"},
        {"点击音效管理", "click_sound_settings", "返回设置"},
        {"振刀设置", "parry_setting", "返回设置"},
        {"背景图设置", "background_settings", "返回设置"},
    };
    // One harness serves all the rows, so each round trip starts from the menu the previous one
    // came back to. The checks inside are ASSERTs for that reason: after a failed return the later
    // taps would mean nothing.
    UiHarness h;
    h.open("settings");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(h.tap_button(u(c.entry)));
        h.frames(2);
        ASSERT_EQ(h.screen_name(), c.screen);
        ASSERT_TRUE(h.tap_button(u(c.back)));
        h.frames(2);
        ASSERT_EQ(h.screen_name(), "settings");
    }
}

TEST(BackgroundSettingsPage, RainStoresAtOnceTheRestOnLeaving) {
    UiHarness h;
    // Without the record the six 启用 labels must be defaults, not stored choices.
    h.open("background_settings", [&] { h.player().erase("settings_data"); });
    EXPECT_EQ(count_text(h, "启用"), 6);
    EXPECT_TRUE(h.player().contains("settings_data")) << "opening makes the record";
    h.snapshot("background_settings");
    // Collected before the first tap, because a switch turned off reads 禁用: a new search for 启用
    // after that would shift the positions by one.
    std::vector<QAbstractButton*> switches;
    for (QAbstractButton* b : h.buttons())
        if (b->text() == u("启用")) switches.push_back(b);
    ASSERT_EQ(switches.size(), 6u);
    h.tap(switches[0]); // snow
    h.tap(switches[1]); // rain
    EXPECT_FALSE(h.gm().ambience()._snow_video_enabled);
    EXPECT_FALSE(h.gm().ambience().state().rain_enabled);
    const json& s = h.player()["settings_data"];
    EXPECT_EQ(s["rain_enabled"], false);
    // A click-sound key shows that the record holds more than this page's own switches.
    EXPECT_TRUE(s.contains("click_sound_volume"));
    EXPECT_FALSE(s.contains("snow_video_enabled")) << "stored only on leaving";
    ASSERT_TRUE(h.tap_button(u("返回设置")));
    // Looked up again after leaving, so the checks hold whether the page edits the record in place
    // or puts a new one there.
    const json& after = h.player()["settings_data"];
    // Untouched switches are written too: leaving stores the state of the page, not only what was
    // changed.
    for (const char* key : {"wind_enabled", "sunny_enabled", "cloudy_enabled", "firefly_enabled"})
        EXPECT_EQ(after[key], true) << key;
    EXPECT_EQ(after["snow_video_enabled"], false);
    EXPECT_EQ(routed(h), "settings");

    // The page shows what the slot stores.
    UiHarness g;
    // The record has one key only. Switches without a key count as on, so exactly one 禁用 appears.
    g.open("background_settings", [&] { g.player().set("settings_data", {{"wind_enabled", false}}); });
    EXPECT_EQ(count_text(g, "禁用"), 1);
}

TEST(WeatherAudioPage, SwitchPreviewSliderAndLeaving) {
    UiHarness h;
    // Rows one and two get a file and row three loses its own, which gives the test both a preview
    // that starts and one that cannot.
    for (const char* f : {"assets/audio/weather/rain.mp3", "assets/audio/weather/cloudy.mp3"})
        h.tg().write_content(f, "sound");
    h.tg().remove_content("assets/audio/weather/sunny.mp3");
    h.open("weather_audio_settings");
    EXPECT_TRUE(h.has_text(u("1. 雨天")));
    EXPECT_TRUE(h.has_text(u("6. 萤火虫之夜")));
    EXPECT_EQ(count_text(h, "100%"), 6);
    auto* screen = h.screen_as<ui::WeatherAudioSettingsScreen>();
    // Taken once the page is open, so that it is the page's preview player. Both previews go
    // through this one object, which is why its path changes from rain to cloudy.
    ui::NullMusicPlayer* player = h.media().last_music();
    ASSERT_NE(player, nullptr);

    // Two previews: only the second sounds, only its button shows 停止.
    auto play_buttons = [&] {
        // Both labels are matched so that a row keeps its index while its button changes: [0]
        // rain, [1] cloudy, [2] sunny.
        std::vector<QAbstractButton*> out;
        for (QAbstractButton* b : h.buttons())
            if (b->text() == u("播放") || b->text() == u("停止")) out.push_back(b);
        return out;
    };
    h.tap(play_buttons()[0]);
    EXPECT_EQ(screen->current_playing_index(), 0);
    h.tap(play_buttons()[1]);
    EXPECT_EQ(screen->current_playing_index(), 1);
    EXPECT_TRUE(player->path().endsWith("cloudy.mp3"));
    EXPECT_EQ(count_text(h, "停止"), 1);
    h.snapshot("weather_audio_settings");
    sliders(h)[1]->setValue(40);
    EXPECT_DOUBLE_EQ(player->volume(), 0.4) << "the slider reaches a playing preview";
    EXPECT_TRUE(h.has_text(u("40%")));
    // The slider's 40 becomes 40 / 100 = 0.4 and is stored under the row's index without leaving
    // the page.
    EXPECT_EQ(h.player()["settings_data"]["weather_audio_volume"][1], 0.4);

    // A missing file starts nothing and keeps 播放.
    h.tap(play_buttons()[2]);
    // -1 means that no row is previewing. The failed start also took the 停止 from the cloudy row.
    EXPECT_EQ(screen->current_playing_index(), -1);
    EXPECT_EQ(count_text(h, "停止"), 0);
    EXPECT_TRUE(h.log().contains("天气音频文件不存在: assets/audio/weather/sunny.mp3"));

    // Switching the current weather off silences its loop.
    const std::string now = h.gm().seasons()._get_current_weather_name();
    const auto idx =
        std::find(Ambience::WEATHER_SOUND_NAMES.begin(), Ambience::WEATHER_SOUND_NAMES.end(), now) -
        Ambience::WEATHER_SOUND_NAMES.begin();
    // A name that is not found gives the array's length. The bound keeps idx inside the six rows
    // before it is used as an index.
    ASSERT_LT(idx, 6);
    // Planted so that the empty name checked after the tap can only come from the switch.
    h.gm().ambience().state().weather_sound_file = "playing";
    std::vector<QAbstractButton*> switches;
    for (QAbstractButton* b : h.buttons())
        if (b->text() == u("启用")) switches.push_back(b);
    h.tap(switches[static_cast<std::size_t>(idx)]);
    EXPECT_EQ(h.gm().ambience().state().weather_sound_file, "");
    EXPECT_FALSE(h.gm().ambience().state().weather_audio_enabled[static_cast<std::size_t>(idx)]);

    // The rain preview has to start even if rain is the weather that was just switched off.
    h.tap(play_buttons()[0]);
    ASSERT_TRUE(player->is_playing());
    h.host().back_request();
    EXPECT_FALSE(player->is_playing()) << "leaving ends the preview";
    EXPECT_EQ(routed(h), "settings");
}

TEST(ClickAndParryPages, ChangesStoreAtOnce) {
    UiHarness h;
    h.open("click_sound_settings");
    EXPECT_TRUE(h.has_text(u("50%")));
    // Zero is a volume of its own: it must reach the state and the record as 0.0 and not be taken
    // for a missing value, which would show the default 50%.
    sliders(h)[0]->setValue(0);
    EXPECT_TRUE(h.has_text(u("0%")));
    EXPECT_DOUBLE_EQ(h.gm().ambience().state().click_sound_volume, 0.0);
    ASSERT_TRUE(h.tap_button(u("启用")));
    EXPECT_FALSE(h.gm().ambience().state().click_sound_enabled);
    EXPECT_EQ(h.player()["settings_data"]["click_sound_enabled"], false);
    EXPECT_EQ(h.player()["settings_data"]["click_sound_volume"], 0.0);
    h.snapshot("click_sound_settings");

    UiHarness p;
    p.open("parry_setting", [&] { p.gm().ambience().set_parry_vibration_enabled(false); });
    EXPECT_TRUE(p.has_text(u("关闭"))) << "the switch shows the flag in force";
    // The label names the state, not the action: tapping 关闭 turns vibration on and the button then
    // reads 开启.
    ASSERT_TRUE(p.tap_button(u("关闭")));
    EXPECT_TRUE(p.gm().ambience().is_parry_vibration_enabled());
    EXPECT_EQ(p.player()["settings_data"]["parry_vibration_enabled"], true);
    EXPECT_TRUE(p.has_text(u("开启")));
    p.snapshot("parry_setting");
}

TEST(MusicPages, DefaultsOnASlotWithoutSettings) {
    UiHarness h;
    h.open("bgm_settings", [&] { h.player().erase("settings_data"); });
    EXPECT_EQ(count_text(h, "开启"), 5);
    EXPECT_EQ(count_text(h, "100%"), 5);
    h.snapshot("bgm_settings");
    // Goes straight to the next page with the same player, without passing through the menu.
    h.gm().change_scene_to("floor_bgm_settings");
    h.frames(2);
    EXPECT_TRUE(h.has_text(u("启用")));
    EXPECT_TRUE(h.has_text(u("70%")));
    EXPECT_TRUE(h.has_text(u("试听")));
    h.snapshot("floor_bgm_settings");
    h.gm().change_scene_to("music_appreciation");
    h.frames(2);
    EXPECT_EQ(count_text(h, "100%"), 4);
    EXPECT_EQ(count_text(h, "播放"), 4);
    h.snapshot("music_appreciation");
}

TEST(MusicPages, WhatIsStoredAndWhen) {
    UiHarness h;
    h.tg().write_content("assets/audio/bgm/floor_battle.mp3", "music");
    h.open("floor_bgm_settings");
    ui::NullMusicPlayer* player = h.media().last_music();
    // Turns the floor music off. 试听 below still plays, so the preview does not depend on this
    // switch.
    ASSERT_TRUE(h.tap_button(u("启用")));
    sliders(h)[0]->setValue(20);
    ASSERT_TRUE(h.tap_button(u("试听")));
    EXPECT_TRUE(player->is_playing());
    EXPECT_DOUBLE_EQ(player->volume(), 0.2);
    // The first volume, 20, was set before the preview and picked up at its start; this one has to
    // reach a preview already playing.
    sliders(h)[0]->setValue(0);
    EXPECT_DOUBLE_EQ(player->volume(), 0.0);
    EXPECT_TRUE(h.has_text(u("0%")));
    ASSERT_TRUE(h.tap_button(u("返回设置")));
    EXPECT_FALSE(player->is_playing());
    EXPECT_FALSE(h.player()["settings_data"].contains("floor_battle_bgm_volume"))
        << "not stored without 保存设置";

    h.gm().change_scene_to("floor_bgm_settings");
    h.frames(2);
    EXPECT_TRUE(h.has_text(u("70%")));
    EXPECT_TRUE(h.has_text(u("试听")));
    // The || stops at the first label that can be tapped, so the switch flips once. The false
    // stored below shows that it stood at 启用: the earlier switch-off, left unsaved, was dropped.
    ASSERT_TRUE(h.tap_button(u("禁用")) || h.tap_button(u("启用")));
    ASSERT_TRUE(h.tap_button(u("保存设置")));
    EXPECT_EQ(h.player()["settings_data"]["floor_battle_bgm_enabled"], false);
    EXPECT_TRUE(h.log().contains("层级战斗BGM设置已保存"));

    h.gm().change_scene_to("music_appreciation");
    h.frames(2);
    // Nothing was moved on this page, so the four 1.0 values are its defaults, written by leaving
    // alone.
    ASSERT_TRUE(h.tap_button(u("返回设置")));
    EXPECT_EQ(h.player()["settings_data"]["music_appreciation_volume"], json({1.0, 1.0, 1.0, 1.0}))
        << "stored on every exit";

    h.gm().change_scene_to("bgm_settings");
    h.frames(2);
    // Slider [2] is the third track, so 30 ends up as 0.3 at index 2 of the stored array.
    sliders(h)[2]->setValue(30);
    ASSERT_TRUE(h.tap_button(u("保存设置")));
    EXPECT_EQ(h.player()["settings_data"]["main_page_bgm_volume"][2], 0.3);
    EXPECT_TRUE(h.log().contains("主页面BGM设置已保存"));
}

} // namespace
} // namespace sy::test
