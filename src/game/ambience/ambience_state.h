#pragma once
#include <string>
#include <vector>

namespace sy {

// The tap sound in the content folder.
extern const char* const CLICK_SOUND_FILE;

// The looping sound of a weather (by name) in the content folder, "" for none.
const char* weather_sound_file_for(const std::string& name);

// The ambience as the rules decide it; the UI's audio and effect layers draw and play it.
struct AmbienceState {
    // Weather sound on the "Ambient" bus: the file that loops now ("" = stopped).
    std::string weather_sound_file;
    double weather_sound_volume = 1.0;
    std::vector<bool> weather_audio_enabled = std::vector<bool>(6, true);
    std::vector<double> weather_audio_volume = std::vector<double>(6, 1.0);
    bool weather_audio_player_created = false;

    // Tap sound on the "Master" bus.
    bool click_sound_loaded = false;
    bool click_sound_enabled = true;
    double click_sound_volume = 0.5;

    // Snow video overlay (30 % opacity, lets input through).
    bool snow_video_created = false;
    std::string snow_video_path; // "" when the file is missing
    bool snow_video_visible = false;

    // Weather particle emitters: the switches and whether each emits now.
    bool particles_created = false;
    bool rain_enabled = true, wind_enabled = true, sunny_enabled = true, cloudy_enabled = true,
         firefly_enabled = true;
    bool rain_emitting = false, rain_drops_emitting = false, wind_emitting = false, sunny_emitting = false,
         cloudy_emitting = false, firefly_emitting = false;

    bool parry_vibration_enabled = true;
    bool main_page_bgm_enabled = true;
    double main_page_bgm_volume = 1.0;
};

} // namespace sy
