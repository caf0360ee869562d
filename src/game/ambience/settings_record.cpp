/*
 * Reads and writes the settings section of a player record. Loading goes through the stored_*
 * helpers, which fill gaps with defaults and bound volumes, so callers get lists of a fixed length
 * whatever was saved. Storing goes through edit_settings, which replaces only the named keys and
 * leaves the rest of the section alone.
 */
#include "game/ambience/settings_record.h"

#include <algorithm>
#include <cmath>

namespace sy {

const json& settings_record(const PlayerRecord& player) { return get_object(player, SETTINGS_RECORD_KEY); }

const json& settings_record(PlayerRecord& player) {
    if (!player.is_object()) player = json::object();
    // An edit that changes nothing is enough here, because edit_settings itself turns a section
    // that is not an object into an empty one.
    if (!player[SETTINGS_RECORD_KEY].is_object()) edit_settings(player, [](json&) {});
    return player[SETTINGS_RECORD_KEY];
}

// The finite test comes first because std::clamp would pass NaN through. NaN and both infinities
// become 1.0, while -0.2 becomes 0.0 and 1.7 becomes 1.0.
double clamp_volume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; }

std::string volume_percent(double v) {
    // Rounding matters because 0.29 * 100.0 falls just below 29 in binary and a plain cast would
    // show 28%.
    return std::to_string(static_cast<int>(std::lround(clamp_volume(v) * 100.0))) + "%";
}

std::vector<bool> stored_switches(const json& settings, const char* key, std::size_t n, bool def) {
    std::vector<bool> out(n, def);
    const json& list = get_list(settings, key);
    // Surplus stored entries are ignored and missing ones keep the default: with n = 6, a stored
    // [false, true] reads as false followed by five trues.
    for (std::size_t i = 0; i < n && i < list.size(); ++i)
        out[i] = to_bool(list[i], def);
    return out;
}

std::vector<double> stored_volumes(const json& settings, const char* key, std::size_t n, double def) {
    std::vector<double> out(n, def);
    const json& list = get_list(settings, key);
    for (std::size_t i = 0; i < n && i < list.size(); ++i)
        out[i] = clamp_volume(to_real(list[i], def));
    return out;
}

double stored_volume(const json& settings, const char* key, double def) {
    return clamp_volume(get_real(settings, key, def));
}

// The saved lists hold positions, not names, so reordering these tracks would attach saved values
// to other tracks.
const std::array<MusicTrack, MAIN_PAGE_TRACK_COUNT> MAIN_PAGE_TRACKS{{
    {"霜雨初晴", "assets/audio/bgm/main_01.mp3"},
    {"江南烟雨", "assets/audio/bgm/main_02.mp3"},
    {"城头月色", "assets/audio/bgm/main_03.mp3"},
    {"烟花村的午后", "assets/audio/bgm/main_04.mp3"},
    {"归途", "assets/audio/bgm/main_05.mp3"},
}};

const MusicTrack FLOOR_BATTLE_TRACK{"落霞洞·层级之战", "assets/audio/bgm/floor_battle.mp3"};

const std::array<ThemeTrack, THEME_TRACK_COUNT> THEME_TRACKS{{
    {"锦衣卫", "锦衣卫音乐：绣春刀", "assets/audio/bgm/theme_jinyiwei.mp3"},
    {"武士", "武士音乐：孤刃", "assets/audio/bgm/theme_wushi.mp3"},
    {"特辖军", "特辖军音乐：铁甲行", "assets/audio/bgm/theme_texiajun.mp3"},
    {"符咒术士", "符咒术士音乐：灵符引", "assets/audio/bgm/theme_fuzhou.mp3"},
}};

MainPageMusic load_main_page_music(PlayerRecord& player) {
    const json& s = settings_record(player);
    // The order follows the fields of MainPageMusic: switches, then volumes.
    return {stored_switches(s, "main_page_bgm_enabled", MAIN_PAGE_TRACK_COUNT),
            stored_volumes(s, "main_page_bgm_volume", MAIN_PAGE_TRACK_COUNT)};
}

void store_main_page_music(PlayerRecord& player, const MainPageMusic& music) {
    edit_settings(player, [&](json& s) {
        // Both lists are written as given; length and range are settled when they are loaded
        // again.
        s["main_page_bgm_enabled"] = music.enabled;
        s["main_page_bgm_volume"] = music.volume;
    });
}

FloorBattleMusic load_floor_battle_music(PlayerRecord& player) {
    const json& s = settings_record(player);
    return {get_bool(s, "floor_battle_bgm_enabled", true),
            stored_volume(s, "floor_battle_bgm_volume", DEFAULT_FLOOR_BATTLE_BGM_VOLUME)};
}

void store_floor_battle_music(PlayerRecord& player, const FloorBattleMusic& music) {
    edit_settings(player, [&](json& s) {
        s["floor_battle_bgm_enabled"] = music.enabled;
        s["floor_battle_bgm_volume"] = clamp_volume(music.volume);
    });
}

std::vector<double> load_theme_volumes(PlayerRecord& player) {
    return stored_volumes(settings_record(player), "music_appreciation_volume", THEME_TRACK_COUNT);
}

void store_theme_volumes(PlayerRecord& player, const std::vector<double>& volumes) {
    // Replaces the whole list, so the caller passes the volumes of all themes, not just the
    // changed one.
    edit_settings(player, [&](json& s) { s["music_appreciation_volume"] = volumes; });
}

} // namespace sy
