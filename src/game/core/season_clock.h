#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/file_key_order.h"
#include "game/core/player_record.h"
#include "platform/frame_demand.h"
#include "platform/json.h"
#include "platform/signal.h"

namespace sy {

class Clock;
class DataManager;
class Log;
class Random;

// The season and weather clock on the wall clock: which season and weather it is, when each
// turns, the season banner the hub draws, and the record keys that carry both over a restart.
// GameManager owns it and steps it every frame.
class SeasonClock {
public:
    // A weather change and a season turn are told through weather_changed and season_changed
    // alone, heard in this order: the listeners that connect() (the screens, the hub), then
    // the weather sound, then the snow video and the particles (connect_at with these).
    static constexpr int HEAR_WEATHER_SOUND = 20;
    static constexpr int HEAR_WEATHER_EFFECTS = 40;

    static constexpr double DEFAULT_SEASON_DURATION = 259200.0;
    static constexpr double WEATHER_DURATION = 300.0;
    static constexpr double SEASON_BANNER_DURATION = 3.0;

    // player_data is the live record the clock reads at start and writes its keys into.
    SeasonClock(Clock& clock, Log& log, Random& rng, const DataManager& data, PlayerRecord& player_data);
    SeasonClock(const SeasonClock&) = delete;
    SeasonClock& operator=(const SeasonClock&) = delete;

    // Takes the tables, then resumes the record's season and weather or draws new ones.
    void init_season_system();
    void _update_season_system(double delta);
    void _update_weather_system(double delta);
    void _update_season_change_animation(double delta);
    void _update_current_weather();
    void apply_season_change();
    void _save_season_weather_to_player_data();
    std::string _get_current_weather_name() const;
    std::string get_current_season() const { return _current_season_name; }
    std::string get_current_weather() const { return _get_current_weather_name(); }
    // What the ambience rules and the farm compare: the season name and the weather id.
    std::string get_current_season_name() const { return _current_season_name; }
    std::string get_current_weather_id() const { return _current_weather_id; }
    // The tables in use (the live lists).
    json& get_seasons_data() { return _seasons_data; }
    json& get_weather_types_data() { return _weather_types_data; }
    json get_weather_effects() const;
    // The season banner as the hub draws it: a black mask and white text at this opacity.
    bool is_showing_season_change_animation() const { return _show_season_change_animation; }
    double get_season_change_mask_alpha() const { return _season_change_mask_alpha; }
    const std::string& get_season_change_text() const { return _season_change_text; }
    const std::string& get_season_change_stage() const { return _season_change_stage; }
    void set_weather(const std::string& weather_id);
    void set_season(const std::string& season_id);
    // The keys of the current season's weather table in the file's order.
    std::vector<std::string> _weather_probability_keys(const json& probabilities) const;
    // Every frame while a turn is due or the banner shows; else at the sooner of the two
    // wall-clock turns.
    FrameDemand frame_demand() const;

    // Both carry names, not ids.
    Signal<const std::string&> season_changed;
    Signal<const std::string&> weather_changed;
    // True while weather_changed is told for set_weather (its sound skips the page test).
    bool weather_was_set() const { return _weather_set; }

    json _seasons_data = json::array();
    json _weather_types_data = json::array();
    std::int64_t _current_season_index = 0;
    std::string _current_season_name;
    std::string _current_weather_id;
    double _season_start_time = 0.0;
    double _season_duration = DEFAULT_SEASON_DURATION;
    double _weather_start_time = 0.0;
    double _weather_duration = WEATHER_DURATION;

private:
    // The season banner.
    bool _season_change_pending = false;
    bool _show_season_change_animation = false;
    double _season_change_duration = SEASON_BANNER_DURATION;
    std::string _season_change_text;
    double _season_change_mask_alpha = 0.0;
    std::string _season_change_stage = "none";
    double _season_change_start_time = 0.0;

    void _take_season_entry(std::int64_t index);
    double _monotonic_seconds() const;

    Clock& _clock;
    Log& _log;
    Random& _rng;
    const DataManager& _data;
    PlayerRecord& _player_data;
    bool _weather_set = false;
    bool _season_set = false;
    Connection _weather_log, _set_weather_log, _set_season_log;
    FileKeyOrder _season_file_order;
    bool _season_file_order_loaded = false;
};

} // namespace sy
