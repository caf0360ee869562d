#pragma once
#include <array>
#include <memory>
#include <vector>

#include "ui/screens/sub_page.h"

class QLabel;

namespace sy::ui {

class MusicPlayer;

// The settings pages that switch and tune the weather effects, the weather sounds, the tap
// sound and the parry vibration. Each goes back to the settings menu with "返回设置".

// "background_settings": the six weather effects. A switch is in force at once; all six
// are stored in the slot's settings when the page is left.
class BackgroundSettingsScreen final : public SubPage {
    Q_OBJECT
public:
    explicit BackgroundSettingsScreen(const ScreenContext& ctx);
    const std::array<bool, 6>& switches() const { return _on; }

protected:
    void build() override;
    void leave() override;

private:
    void _on_switch(std::size_t i, Button* b);
    void _save_settings();
    std::array<bool, 6> _on{};
};

// "weather_audio_settings": for each weather, whether its sound plays and how loud, with a
// preview on the page's own player.
class WeatherAudioSettingsScreen final : public SubPage {
    Q_OBJECT
public:
    explicit WeatherAudioSettingsScreen(const ScreenContext& ctx);
    ~WeatherAudioSettingsScreen() override;
    int current_playing_index() const { return _current_playing_index; }

protected:
    void build() override;
    void leave() override;

private:
    void _on_switch_pressed(int i);
    void _on_play_pressed(int i);
    void _on_volume_changed(int i, double volume);
    void _on_audio_finished();
    void _save_settings();
    void stop_preview();

    std::vector<bool> _weather_enabled;
    std::vector<double> _weather_volume;
    std::vector<bool> _weather_playing;
    int _current_playing_index = -1;
    std::vector<Button*> _switches, _plays;
    std::vector<QLabel*> _percents;
    std::unique_ptr<MusicPlayer> _player;
};

// "click_sound_settings": the tap sound's switch and volume, stored at every change.
class ClickSoundSettingsScreen final : public SubPage {
    Q_OBJECT
public:
    explicit ClickSoundSettingsScreen(const ScreenContext& ctx);

protected:
    void build() override;

private:
    void _save_settings();
    bool _enabled = true;
    double _volume = 0.5;
};

// "parry_setting": whether a parry makes the handset vibrate.
class ParrySettingScreen final : public SubPage {
    Q_OBJECT
public:
    explicit ParrySettingScreen(const ScreenContext& ctx);

protected:
    void build() override;
};

} // namespace sy::ui
