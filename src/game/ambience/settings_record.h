#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "game/core/player_record.h"
#include "platform/json.h"

namespace sy {

// The slot's own settings: the "settings_data" section of the player record. A key that
// is absent, or damaged, reads as its default; volumes are held to 0..1.
inline constexpr const char* SETTINGS_RECORD_KEY = "settings_data";

inline constexpr std::size_t WEATHER_SOUND_COUNT = 6;
inline constexpr std::size_t MAIN_PAGE_TRACK_COUNT = 5;
inline constexpr std::size_t THEME_TRACK_COUNT = 4;

inline constexpr double DEFAULT_CLICK_SOUND_VOLUME = 0.5;
inline constexpr double DEFAULT_FLOOR_BATTLE_BGM_VOLUME = 0.7;

// The section, or an empty one when the record has none.
const json& settings_record(const PlayerRecord& player);
// The section, made empty first when the record has none: opening the settings writes it.
const json& settings_record(PlayerRecord& player);
// Calls change(section) on the section, made empty first when the record has none (or none
// that is an object).
template <class F> void edit_settings(PlayerRecord& player, F&& change) {
    player.edit(SETTINGS_RECORD_KEY, [&](json& s) {
        if (!s.is_object()) s = json::object();
        change(s);
    });
}

// A stored switch list of n entries, entry by entry: what the list lacks or holds wrongly
// typed keeps its default.
std::vector<bool> stored_switches(const json& settings, const char* key, std::size_t n, bool def = true);
std::vector<double> stored_volumes(const json& settings, const char* key, std::size_t n, double def = 1.0);
double stored_volume(const json& settings, const char* key, double def);

double clamp_volume(double v);
// "%d%%": the volume as a whole percentage, halves away from zero.
std::string volume_percent(double v);

// The music settings pages. Their values change no sound in this build; they are stored
// for when music plays.
struct MusicTrack {
    const char* name;
    const char* file;
};
extern const std::array<MusicTrack, MAIN_PAGE_TRACK_COUNT> MAIN_PAGE_TRACKS;
extern const MusicTrack FLOOR_BATTLE_TRACK;
// The profession themes, in the order 锦衣卫, 武士, 特辖军, 符咒术士.
struct ThemeTrack {
    const char* profession;
    const char* name;
    const char* file;
};
extern const std::array<ThemeTrack, THEME_TRACK_COUNT> THEME_TRACKS;

struct MainPageMusic {
    std::vector<bool> enabled;
    std::vector<double> volume;
};
MainPageMusic load_main_page_music(PlayerRecord& player);
void store_main_page_music(PlayerRecord& player, const MainPageMusic& music);

struct FloorBattleMusic {
    bool enabled = true;
    double volume = DEFAULT_FLOOR_BATTLE_BGM_VOLUME;
};
FloorBattleMusic load_floor_battle_music(PlayerRecord& player);
void store_floor_battle_music(PlayerRecord& player, const FloorBattleMusic& music);

std::vector<double> load_theme_volumes(PlayerRecord& player);
void store_theme_volumes(PlayerRecord& player, const std::vector<double>& volumes);

} // namespace sy
