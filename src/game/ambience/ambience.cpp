
/*
 * Decides which weather loop plays, when the snow video shows, and whether a tap clicks or a parry
 * vibrates, from the settings, the season clock and the scene. A requested scene drives the sound
 * and a shown scene the visual effects; the clock's signals run the same checks between scene
 * changes. What was decided is kept in _state even when no player or video layer is attached.
 * Settings are loaded from the player's record into live values, and a save call writes them back.
 */
#include "game/ambience/ambience.h"

#include <algorithm>

#include "game/ambience/settings_record.h"
#include "game/ambience/snow_video_output.h"
#include "game/core/game_manager.h"
#include "game/core/scene_paths.h"
#include "game/core/season_clock.h"
#include "platform/haptics.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace sy {

const std::vector<std::string> Ambience::BGM_PAGES = {
    "main_game",      "hero_archive",      "equipment",   "safe_house", "inventory", "profession_potential",
    "body_technique", "illustrated_guide", "idle_rewards"};

const std::vector<std::string> Ambience::SNOW_VIDEO_EXCLUDED_PAGES = {
    "health_advice",          "intro_video",          "save_select",
    "character_creation",     "story_dialog",         "settings",
    "bgm_settings",           "floor_bgm_settings",   "music_appreciation",
    "weather_audio_settings", "click_sound_settings", "background_settings",
    "terms_agreement",        "development_info",     "contact_developer",
    "parry_setting"};

// Copies the list above during static initialisation, which runs from top to bottom within one
// source file. Moved above that list, this would copy a vector not yet constructed.
const std::vector<std::string> Ambience::WEATHER_AUDIO_EXCLUDED_PAGES = SNOW_VIDEO_EXCLUDED_PAGES;

// Order of the weather-sound settings lists.
const std::vector<std::string> Ambience::WEATHER_SOUND_NAMES = {"雨天", "阴天", "晴天",
                                                                "大风", "下雪", "萤火虫之夜"};

const char* const CLICK_SOUND_FILE = "assets/audio/bgm/Click.mp3";

// Each entry of WEATHER_SOUND_NAMES needs a line here with exactly the same text; any other name
// gives an empty path.
const char* weather_sound_file_for(const std::string& name) {
    if (name == "雨天") return "assets/audio/weather/rain.mp3";
    if (name == "阴天") return "assets/audio/weather/cloudy.mp3";
    if (name == "晴天") return "assets/audio/weather/sunny.mp3";
    if (name == "大风") return "assets/audio/weather/leaves-rustle.mp3";
    if (name == "下雪") return "assets/audio/weather/snow.mp3";
    if (name == "萤火虫之夜") return "assets/audio/weather/A Night of Fireflies.mp3";
    return "";
}

namespace {

// The weather effects test for an excluded page anywhere in the path.
bool snow_excluded(const std::string& scene_path) {
    // This substring test is wider than the one for weather sound: a path containing
    // "my_settings_page" matches "settings" here, while is_weather_audio_excluded_page compares
    // the whole scene name with each entry.
    return std::any_of(Ambience::SNOW_VIDEO_EXCLUDED_PAGES.begin(), Ambience::SNOW_VIDEO_EXCLUDED_PAGES.end(),
                       [&](const std::string& page) { return scene_path.find(page) != std::string::npos; });
}

bool contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A missing key leaves the list as it is, so loading a record without it keeps the values in use
// instead of going back to defaults. The other read helpers below follow the same rule.
void read_bool_list(const json& settings, const char* key, std::vector<bool>& out) {
    if (has_key(settings, key)) out = stored_switches(settings, key, WEATHER_SOUND_COUNT);
}

void read_real_list(const json& settings, const char* key, std::vector<double>& out) {
    if (has_key(settings, key)) out = stored_volumes(settings, key, WEATHER_SOUND_COUNT);
}

void read_bool(const json& settings, const char* key, bool& out) {
    if (has_key(settings, key)) out = get_bool(settings, key, out);
}

void read_volume(const json& settings, const char* key, double& out) {
    if (has_key(settings, key)) out = stored_volume(settings, key, out);
}

// Guards the casts to size_t: a negative index would otherwise turn into a huge one.
bool in_weather_order(int index) { return index >= 0 && index < static_cast<int>(WEATHER_SOUND_COUNT); }

} // namespace

// shown_scene is kept as a reference, not a copy, so the handlers below see the scene shown when a
// signal arrives. The string must therefore outlive this object.
Ambience::Ambience(Storage& storage, Log& log, Vibrator& vibrator, PlayerRecord& player_data,
                   SeasonClock& seasons, const std::string& shown_scene)
    : _storage(storage), _log(log), _vibrator(vibrator), _player_data(player_data), _seasons(seasons),
      _shown_scene(shown_scene) {
    // A drawn weather's sound keeps off the excluded pages; a forced one plays wherever.
    _weather_sound = Connection(
        seasons.weather_changed,
        seasons.weather_changed.connect_at(SeasonClock::HEAR_WEATHER_SOUND, [this](const std::string&) {
            if (_seasons.weather_was_set() || !is_weather_audio_excluded_page(_shown_scene))
                play_weather_audio_by_current_weather();
        }));
    // One handler serves both signals because the snow depends on season and weather together, and
    // a turn of either can start or end it. The signal's text is ignored; the update asks the
    // clock for the current values.
    const auto effects = [this](const std::string&) { update_snow_video_for_scene(_shown_scene); };
    _weather_effects =
        Connection(seasons.weather_changed,
                   seasons.weather_changed.connect_at(SeasonClock::HEAR_WEATHER_EFFECTS, effects));
    _season_effects =
        Connection(seasons.season_changed,
                   seasons.season_changed.connect_at(SeasonClock::HEAR_WEATHER_EFFECTS, effects));
}

// The cast is unchecked, so the object behind _ambience must really be an Ambience.
Ambience& GameManager::ambience() { return static_cast<Ambience&>(*_ambience); }
const Ambience& GameManager::ambience() const { return static_cast<const Ambience&>(*_ambience); }

void Ambience::init_systems() {
    _init_bgm_system();
    _init_weather_audio_system();
    _init_click_sound_system();
    _init_snow_video_system();
    _init_rain_particles_system();
    _load_parry_vibration_settings();
}

void Ambience::scene_requested(const std::string& scene_path) {
    play_bgm_for_scene(scene_path);
    play_weather_audio_for_scene(scene_path);
}

void Ambience::scene_shown(const std::string& scene_path) { update_snow_video_for_scene(scene_path); }

void Ambience::season_system_started() {
    const json& settings = get_object(_player_data, "settings_data");
    if (has_key(settings, "snow_video_enabled")) {
        _snow_video_enabled = get_bool(settings, "snow_video_enabled", _snow_video_enabled);
    }
}

void Ambience::_init_bgm_system() {
    // The game plays no background music.
}

void Ambience::_init_weather_audio_system() {
    _state.weather_audio_player_created = true;
    _load_weather_audio_settings();
}

void Ambience::_init_click_sound_system() {
    const std::string rel = CLICK_SOUND_FILE;
    // The flag needs the file, a player and a successful load; the order of the tests also keeps
    // load from being called on a null player. Without a player it ends up false, and
    // play_click_sound then does nothing.
    _state.click_sound_loaded = _storage.content_exists(rel) && _click_sound_player &&
                                _click_sound_player->load(_storage.content_path(rel));
    if (_click_sound_player) _click_sound_player->set_looping(false);
    _load_click_sound_settings();
}

void Ambience::_init_snow_video_system() {
    const std::string rel = "assets/video/snow.ogv";
    _state.snow_video_created = true;
    stop_snow_video();
    // Only whether the file is there: its decoder is made when the snow first shows.
    if (_storage.content_exists(rel)) {
        _state.snow_video_path = rel;
        _log.info(strf("雪景视频系统初始化完成，视频路径: %s", _storage.content_path(rel).c_str()));
    } else {
        // An empty path is the mark for "no video": play_snow_video and _on_snow_video_load_failed
        // both return at once on it.
        _state.snow_video_path.clear();
        _log.warning(strf("雪景视频文件不存在: %s", _storage.content_path(rel).c_str()));
    }
}

void Ambience::_load_parry_vibration_settings() {
    // Here a missing key means on, whatever the current value is, so one save's switch does not
    // carry over into another that lacks the key.
    _state.parry_vibration_enabled = get_bool(settings_record(_player_data), "parry_vibration_enabled", true);
}

void Ambience::play_bgm_for_scene(const std::string& scene_path) {
    // No music player exists, so neither pausing nor resuming has an effect.
    (void)scene_path;
}

bool Ambience::is_weather_audio_excluded_page(const std::string& scene_path) const {
    return contains(WEATHER_AUDIO_EXCLUDED_PAGES, scene_name_of(scene_path));
}

void Ambience::play_weather_audio_for_scene(const std::string& scene_path) {
    if (is_weather_audio_excluded_page(scene_path)) {
        stop_weather_audio();
        return;
    }
    play_weather_audio_by_current_weather();
}

// Turns the weather's name into its position in WEATHER_SOUND_NAMES, which also indexes the
// switches and volumes. For "下雪" the position is 4, so entry 4 of both lists applies and the file
// is snow.mp3. A weather switched off stops the sound; one outside the list returns with nothing
// changed.
void Ambience::play_weather_audio_by_current_weather() {
    const std::string name = _seasons._get_current_weather_name();
    const auto it = std::find(WEATHER_SOUND_NAMES.begin(), WEATHER_SOUND_NAMES.end(), name);
    const int index =
        it == WEATHER_SOUND_NAMES.end() ? -1 : static_cast<int>(it - WEATHER_SOUND_NAMES.begin());
    std::string names;
    for (const std::string& n : WEATHER_SOUND_NAMES)
        names += (names.empty() ? "" : ", ") + n;
    _log.info(
        strf("播放天气音频检查: 天气名称=%s, 索引=%d, 天气列表=[%s]", name.c_str(), index, names.c_str()));
    if (index < 0) {
        _log.warning(strf("天气音频索引无效: %d", index));
        return;
    }
    // The lists are indexed without a bounds check, so both must keep an entry for every weather
    // of the order.
    const auto k = static_cast<std::size_t>(index);
    if (!_state.weather_audio_enabled[k]) {
        stop_weather_audio();
        return;
    }
    const std::string file = weather_sound_file_for(name);
    if (!_storage.content_exists(file)) {
        _log.warning(strf("天气音频文件不存在: %s", _storage.content_path(file).c_str()));
        return;
    }
    // The same loop goes on unbroken.
    if (_state.weather_sound_file == file) return;
    if (_weather_audio_player) {
        // A failed load returns before the file name is recorded, so the next check for this
        // weather tries again.
        if (!_weather_audio_player->load(_storage.content_path(file))) {
            _log.warning(strf("天气音频文件不存在: %s", _storage.content_path(file).c_str()));
            return;
        }
        _weather_audio_player->set_looping(true);
        _weather_audio_player->set_volume(output_gain(_state.weather_audio_volume[k]));
        _weather_audio_player->play();
    }
    // Recorded without a player as well, so _state names the chosen loop even while nothing can be
    // heard.
    _state.weather_sound_file = file;
    _state.weather_sound_volume = _state.weather_audio_volume[k];
    _log.info(strf("播放天气音频: %s, 文件: %s", name.c_str(), file.c_str()));
}

// Replacing the two pointers destroys any earlier players, along with whatever was loaded in them.
void Ambience::attach_audio(AudioBackend& backend) {
    _weather_audio_player = backend.create_player(AudioBus::Ambient);
    _click_sound_player = backend.create_player(AudioBus::Master);
    // The new player has nothing loaded. With the old name left in place, the next check would
    // take the loop as already running and return early.
    _state.weather_sound_file.clear();
    // A tap sound loaded into the earlier player has to be loaded again into the new one.
    if (_state.click_sound_loaded) _init_click_sound_system();
}

void Ambience::play_click_sound() {
    const AmbienceState& a = _state;
    if (!a.click_sound_enabled || !a.click_sound_loaded || !_click_sound_player) return;
    _click_sound_player->set_volume(output_gain(a.click_sound_volume));
    _click_sound_player->play();
}

void Ambience::vibrate_parry(int duration_ms) {
    if (_state.parry_vibration_enabled) _vibrator.vibrate(duration_ms);
}

bool Ambience::is_snow_video_excluded_page(const std::string& scene_path) const {
    return snow_excluded(scene_path);
}

bool Ambience::should_show_snow_video() const {
    // The season is compared by its name and the weather by its id; both texts must stay equal to
    // what the season clock returns, or the snow never shows.
    return _snow_video_enabled && _seasons.get_current_season_name() == "冬季" &&
           _seasons.get_current_weather_id() == "snowy";
}

void Ambience::play_snow_video() {
    AmbienceState& a = _state;
    if (a.snow_video_path.empty()) return;
    // With a layer attached, a video that has stopped by itself is started again although it is
    // still marked visible. With none, the mark alone counts as playing, so repeated calls change
    // nothing.
    const bool playing = _snow_video_output ? _snow_video_output->is_playing() : a.snow_video_visible;
    if (a.snow_video_visible && playing) return;
    // Set before the start is tried: if that fails, _on_snow_video_load_failed calls
    // stop_snow_video, which does nothing unless the video is marked visible.
    a.snow_video_visible = true;
    if (_snow_video_output && !_snow_video_output->play_from_start(_storage.content_path(a.snow_video_path)))
        _on_snow_video_load_failed();
}

void Ambience::stop_snow_video() {
    if (!_state.snow_video_visible) return;
    _state.snow_video_visible = false;
    if (_snow_video_output) _snow_video_output->stop();
}

// The pointer is not owned, so a layer must be detached with nullptr before it is destroyed.
// Detaching leaves the visible mark alone, which lets the next layer take up the video.
void Ambience::attach_snow_video(SnowVideoOutput* output) {
    _snow_video_output = output;
    if (output && _state.snow_video_visible) {
        // Cleared so that play_snow_video treats this as a fresh start and sets it again; if the
        // path is empty by now, the video stays hidden.
        _state.snow_video_visible = false;
        play_snow_video();
    }
}

void Ambience::_on_snow_video_load_failed() {
    AmbienceState& a = _state;
    // The first failure clears the path, so a second report of it ends here and the warning is
    // logged once. The path has to be logged before it is cleared.
    if (a.snow_video_path.empty()) return;
    _log.warning(strf("雪景视频加载失败: %s", _storage.content_path(a.snow_video_path).c_str()));
    a.snow_video_path.clear();
    stop_snow_video();
}

void Ambience::update_snow_video_for_scene(const std::string& scene_path) {
    if (!is_snow_video_excluded_page(scene_path) && should_show_snow_video())
        play_snow_video();
    else
        stop_snow_video();
    // Runs in both cases, since the particle effects have their own show rules and may be due
    // where the snow is not.
    update_rain_particles_for_scene(scene_path);
}

void Ambience::reload_settings_from_save() {
    _load_parry_vibration_settings();
    _load_click_sound_settings();
}

// Only reads values; nothing is started or stopped here. The new switches count when the next
// scene or weather change runs the checks.
void Ambience::reload_all_settings() {
    _load_click_sound_settings();
    _load_weather_audio_settings();
    _load_bgm_settings();
    const json& s = settings_record(_player_data);
    read_bool(s, "snow_video_enabled", _snow_video_enabled);
    read_bool(s, "rain_enabled", _state.rain_enabled);
    read_bool(s, "wind_enabled", _state.wind_enabled);
    read_bool(s, "sunny_enabled", _state.sunny_enabled);
    read_bool(s, "cloudy_enabled", _state.cloudy_enabled);
    read_bool(s, "firefly_enabled", _state.firefly_enabled);
}

void Ambience::_load_click_sound_settings() {
    const json& s = settings_record(_player_data);
    read_bool(s, "click_sound_enabled", _state.click_sound_enabled);
    read_volume(s, "click_sound_volume", _state.click_sound_volume);
    // The rain switch travels with the tap-sound keys: _save_click_sound_settings writes the same
    // three, so a change to one list of keys needs the same change in the other.
    read_bool(s, "rain_enabled", _state.rain_enabled);
}

void Ambience::_load_weather_audio_settings() {
    const json& s = settings_record(_player_data);
    read_bool_list(s, "weather_audio_enabled", _state.weather_audio_enabled);
    read_real_list(s, "weather_audio_volume", _state.weather_audio_volume);
}

void Ambience::_load_bgm_settings() {
    const json& s = settings_record(_player_data);
    read_bool(s, "main_page_bgm_enabled", _state.main_page_bgm_enabled);
    read_volume(s, "main_page_bgm_volume", _state.main_page_bgm_volume);
}

void Ambience::_save_click_sound_settings() {
    edit_settings(_player_data, [&](json& s) {
        s["click_sound_enabled"] = _state.click_sound_enabled;
        s["click_sound_volume"] = _state.click_sound_volume;
        s["rain_enabled"] = _state.rain_enabled;
    });
}

void Ambience::_save_weather_audio_settings() {
    // Six entries, whatever a caller left in the lists.
    _state.weather_audio_enabled.resize(WEATHER_SOUND_COUNT, true);
    // A list of four volumes gains two at 1.0, and a longer one loses its tail; the switches are
    // filled up with true in the same way.
    _state.weather_audio_volume.resize(WEATHER_SOUND_COUNT, 1.0);
    // state() hands out the lists for writing, so a value may have got in without passing the
    // clamp in set_weather_audio_volume.
    for (double& v : _state.weather_audio_volume)
        v = clamp_volume(v);
    edit_settings(_player_data, [&](json& s) {
        s["weather_audio_enabled"] = _state.weather_audio_enabled;
        s["weather_audio_volume"] = _state.weather_audio_volume;
    });
}

void Ambience::_save_parry_vibration_settings() {
    edit_settings(_player_data,
                  [&](json& s) { s["parry_vibration_enabled"] = _state.parry_vibration_enabled; });
}

void Ambience::set_parry_vibration_enabled(bool enabled) {
    _state.parry_vibration_enabled = enabled;
    _save_parry_vibration_settings();
}

void Ambience::set_click_sound_enabled(bool enabled) { _state.click_sound_enabled = enabled; }

void Ambience::set_click_sound_volume(double volume) { _state.click_sound_volume = clamp_volume(volume); }

// Stores both lists straight away but does not touch the running loop; the switch is looked at
// when play_weather_audio_by_current_weather next runs.
void Ambience::set_weather_audio_enabled(int index, bool enabled) {
    if (!in_weather_order(index)) return;
    _state.weather_audio_enabled[static_cast<std::size_t>(index)] = enabled;
    _save_weather_audio_settings();
}

void Ambience::set_weather_audio_volume(int index, double volume) {
    if (!in_weather_order(index)) return;
    _state.weather_audio_volume[static_cast<std::size_t>(index)] = clamp_volume(volume);
    _save_weather_audio_settings();
}

void Ambience::stop_weather_audio() {
    if (_weather_audio_player) _weather_audio_player->stop();
    // Cleared even without a player: an empty name is what lets the same weather start its loop
    // again later.
    _state.weather_sound_file.clear();
}

std::string Ambience::weather_sound_file_at(int index) {
    return in_weather_order(index)
               ? weather_sound_file_for(WEATHER_SOUND_NAMES[static_cast<std::size_t>(index)])
               : "";
}

// Switching off hides the video at once. Switching on only sets the flag, and the video appears
// when update_snow_video_for_scene next runs and its other conditions hold.
void Ambience::set_snow_video_enabled(bool enabled) {
    _snow_video_enabled = enabled;
    if (!enabled) stop_snow_video();
}

} // namespace sy
