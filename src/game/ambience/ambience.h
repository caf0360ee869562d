#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ambience/ambience_state.h"
#include "game/ambience/audio_backend.h"
#include "game/core/scene_ambience.h"
#include "platform/signal.h"

namespace sy {

class Log;
class PlayerRecord;
class SeasonClock;
class SnowVideoOutput;
class Storage;
class Vibrator;

// The ambience of the game manager: the weather sound and the tap sound, the winter snow
// video, the five weather particle effects, the parry vibration and the settings they keep
// in the record. GameManager owns it (reached as gm.ambience()); it hears the season clock's
// weather and season turns and follows the shown screen (shown_scene is
// GameManager::current_scene).
class Ambience final : public SceneAmbience {
public:
    Ambience(Storage& storage, Log& log, Vibrator& vibrator, PlayerRecord& player_data, SeasonClock& seasons,
             const std::string& shown_scene);
    Ambience(const Ambience&) = delete;
    Ambience& operator=(const Ambience&) = delete;

    // ---- the manager's moments -----------------------------------------------------------
    void init_systems() override;
    void scene_requested(const std::string& scene_path) override;
    void scene_shown(const std::string& scene_path) override;
    void season_system_started() override;
    void reload_settings_from_save() override;
    void reload_all_settings() override;

    // ---- sounds, snow video and settings (ambience/ambience.cpp) --------------------------
    static const std::vector<std::string> BGM_PAGES;
    static const std::vector<std::string> SNOW_VIDEO_EXCLUDED_PAGES;
    static const std::vector<std::string> WEATHER_AUDIO_EXCLUDED_PAGES;
    static const std::vector<std::string> WEATHER_SOUND_NAMES;

    void _init_bgm_system();
    void _init_weather_audio_system();
    void _init_click_sound_system();
    void _init_snow_video_system();
    void _init_rain_particles_system();
    void _load_parry_vibration_settings();
    void play_bgm_for_scene(const std::string& scene_path);
    void play_weather_audio_for_scene(const std::string& scene_path);
    bool is_weather_audio_excluded_page(const std::string& scene_path) const;
    void play_weather_audio_by_current_weather();
    void update_snow_video_for_scene(const std::string& scene_path);
    void update_rain_particles_for_scene(const std::string& scene_path);
    // The five particle effects (ambience/weather_particle_families.cpp). A show rule needs
    // its switch and its weather; a start skips an effect already going, a stop one that
    // is hidden. The rain's drops go with its streaks.
    bool should_show_rain_particles() const;
    void play_rain_particles();
    void stop_rain_particles();
    bool should_show_wind_particles() const;
    void play_wind_particles();
    void stop_wind_particles();
    bool should_show_sunny_particles() const;
    void play_sunny_particles();
    void stop_sunny_particles();
    bool should_show_cloudy_particles() const;
    void play_cloudy_particles();
    void stop_cloudy_particles();
    bool should_show_firefly_particles() const;
    void play_firefly_particles();
    void stop_firefly_particles();
    void stop_all_weather_particles();
    // The weather effects' page test: an excluded name anywhere in the path.
    bool is_snow_video_excluded_page(const std::string& scene_path) const;
    // The snow switch is on, it is winter and it snows.
    bool should_show_snow_video() const;
    // Shows the video from its beginning unless it already shows and plays; without a
    // video file nothing happens.
    void play_snow_video();
    // Stops and hides the video when it shows.
    void stop_snow_video();
    // The layer the snow video plays on (nullptr: none); one attached while the rules
    // already show the video starts it.
    void attach_snow_video(SnowVideoOutput* output);
    // The video file turned out unplayable: logged, and no snow shows from now on.
    void _on_snow_video_load_failed();
    void _load_click_sound_settings();
    void _load_weather_audio_settings();
    void _load_bgm_settings();

    // The switches of the settings pages. Each is in force at once (switching an effect off
    // stops it at once); set_rain_enabled also stores the tap-sound keys, the other five
    // effect switches store nothing.
    void set_snow_video_enabled(bool enabled);
    void set_rain_enabled(bool enabled);
    void set_wind_enabled(bool enabled);
    void set_sunny_enabled(bool enabled);
    void set_cloudy_enabled(bool enabled);
    void set_firefly_enabled(bool enabled);
    bool is_parry_vibration_enabled() const { return _state.parry_vibration_enabled; }
    void set_parry_vibration_enabled(bool enabled);
    // These two store nothing; _save_click_sound_settings does.
    void set_click_sound_enabled(bool enabled);
    void set_click_sound_volume(double volume);
    // An index outside the weather order does nothing.
    void set_weather_audio_enabled(int index, bool enabled);
    void set_weather_audio_volume(int index, double volume);
    void stop_weather_audio();
    // The players of the weather loop ("Ambient") and the tap sound ("Master"), made on the
    // backend; until then the ambience is silent.
    void attach_audio(AudioBackend& backend);
    // A touch or left-button press that the shown screen did not take for itself.
    void play_click_sound();
    void vibrate_parry(int duration_ms = 100);
    // Write the live values into the slot's settings record (not the file).
    void _save_click_sound_settings();
    void _save_weather_audio_settings();
    void _save_parry_vibration_settings();
    // The ambience file of a weather of the order, "" outside it.
    static std::string weather_sound_file_at(int index);

    // What the audio and effect layers of the UI follow.
    const AmbienceState& state() const { return _state; }
    AmbienceState& state() { return _state; }
    // Told after the rules started or stopped a particle effect; the UI's particle layer
    // takes up the *_emitting flags from it.
    Signal<> particles_changed;
    bool _snow_video_enabled = true;

private:
    Storage& _storage;
    Log& _log;
    Vibrator& _vibrator;
    PlayerRecord& _player_data;
    SeasonClock& _seasons;
    const std::string& _shown_scene;
    AmbienceState _state;
    // The particle layer's emitters, built in this order by _init_rain_particles_system.
    void _init_rain_particles();
    void _init_rain_drops();
    void _init_wind_particles();
    void _init_sunny_particles();
    void _init_cloudy_particles();
    void _init_firefly_particles();
    std::unique_ptr<SoundPlayer> _weather_audio_player;
    std::unique_ptr<SoundPlayer> _click_sound_player;
    SnowVideoOutput* _snow_video_output = nullptr;
    Connection _weather_sound, _weather_effects, _season_effects;
};

} // namespace sy
