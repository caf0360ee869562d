/*
 * Runs the season and the weather on wall-clock time and mirrors both into the player record.
 * init_season_system comes first: it fills the tables, then catches up from the record's
 * timestamps or draws a fresh start. After that the season update merely raises a pending flag,
 * which the animation update turns into the real change, while the weather update draws by itself.
 * The new season and weather are in the record before their signals go out, so listeners can read
 * them there.
 */
#include <cmath>

#include "game/core/season_clock.h"

#include "game/core/data_manager.h"
#include "game/core/season_tables.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/random.h"

namespace sy {

SeasonClock::SeasonClock(Clock& clock, Log& log, Random& rng, const DataManager& data,
                         PlayerRecord& player_data)
    : _clock(clock), _log(log), _rng(rng), _data(data), _player_data(player_data) {
    // The clock's own lines go between the hearers: a draw's after the listeners, a forced
    // weather's after its sound, a forced season's before its snow video.
    _weather_log = Connection(
        weather_changed, weather_changed.connect_at(HEAR_WEATHER_SOUND - 1, [this](const std::string& name) {
            // Draws and forced weathers raise the same signal; _weather_set tells them apart, so
            // just one of the two log lines is written.
            if (!_weather_set) _log.info(strf("天气更新: %s", name.c_str()));
        }));
    _set_weather_log =
        Connection(weather_changed,
                   weather_changed.connect_at(HEAR_WEATHER_EFFECTS - 1, [this](const std::string& name) {
                       if (_weather_set)
                           _log.info(strf("天气已设置为: %s (ID: %s), 当前季节: %s", name.c_str(),
                                          _current_weather_id.c_str(), _current_season_name.c_str()));
                   }));
    _set_season_log = Connection(
        season_changed, season_changed.connect_at(HEAR_WEATHER_EFFECTS - 1, [this](const std::string&) {
            if (_season_set)
                _log.info(strf("季节设置完成，当前天气: %s", _get_current_weather_name().c_str()));
        }));
}

namespace {

// Replaces anything that is not an object by an empty one, in place, so that keys can be read and
// set.
PlayerRecord& record_of(PlayerRecord& rec) {
    if (!rec.is_object()) rec = json::object();
    return rec;
}

// A table list from weather_data[file_key][list_key], or nothing.
const json* loaded_table(const json& weather_data, const char* file_key, const char* list_key) {
    // A missing file, a missing key and a value that is no list all give nullptr, and the caller
    // then keeps the table it has. The pointer leads into weather_data itself.
    const json& file = get_object(weather_data, file_key);
    if (!has_key(file, list_key)) return nullptr;
    const json& list = file[list_key];
    return list.is_array() ? &list : nullptr;
}

long long as_ll(std::int64_t v) { return static_cast<long long>(v); }

} // namespace

// Sets index, name and duration together so that they always belong to one entry. Callers may pass
// a running index, such as the current one plus 1, which wrap_index maps to a place in the table.
void SeasonClock::_take_season_entry(std::int64_t index) {
    const auto n = static_cast<std::int64_t>(_seasons_data.size());
    _current_season_index = season::wrap_index(index, n);
    const json& entry =
        n > 0 ? _seasons_data[static_cast<std::size_t>(_current_season_index)] : empty_object();
    _current_season_name = season::season_name(entry);
    _season_duration = season::season_duration(entry);
}

double SeasonClock::_monotonic_seconds() const {
    return static_cast<double>(_clock.monotonic_msec()) / 1000.0;
}

void SeasonClock::init_season_system() {
    const json& weather_data = _data.weather_data;
    if (const json* list = loaded_table(weather_data, "seasons", "seasons")) _seasons_data = *list;
    if (const json* list = loaded_table(weather_data, "weather_types", "weather_types"))
        _weather_types_data = *list;
    // The built-in tables step in for missing or empty ones; both branches below index
    // _seasons_data without asking whether it has entries.
    if (!_seasons_data.is_array() || _seasons_data.empty()) _seasons_data = season::builtin_seasons();
    if (!_weather_types_data.is_array() || _weather_types_data.empty()) {
        _weather_types_data = season::builtin_weather_types();
    }
    // The key order is fetched once and kept for later calls, since the weather draw walks the
    // probabilities in that order.
    if (!_season_file_order_loaded) {
        _season_file_order = _data.key_order_or_read(DataManager::SEASONS_FILE);
        _season_file_order_loaded = true;
    }

    const double now = _clock.unix_now();
    const json& rec = record_of(_player_data);
    const double saved_start = get_real(rec, "season_start_timestamp", 0.0);
    // A missing, zero or negative start means that the record holds no season yet, which leads to
    // the new-game branch.
    if (saved_start > 0.0) {
        // All saved values are copied out first: rec refers to the live record, and
        // _update_current_weather below writes to it.
        const std::int64_t saved_index = get_int(rec, "current_season_index", 0);
        const std::string saved_weather = get_text(rec, "current_weather_id", "");
        // A missing weather start counts as now, so the saved weather gets a full period instead
        // of being redrawn.
        const double saved_weather_start = get_real(rec, "weather_start_timestamp", now);

        const auto n = static_cast<std::int64_t>(_seasons_data.size());
        const double d = season::season_duration(
            _seasons_data[static_cast<std::size_t>(season::wrap_index(saved_index, n))]);
        // Counts the whole seasons missed, each with the length of the saved one. Saved start
        // 1000, d 600 and now 2500 give 2.5, cut to 2: the index moves on by 2 and the start
        // becomes 2200, so 300 seconds of the new season are already over.
        const std::int64_t passed = saturate_to_int(std::trunc((now - saved_start) / d));
        _take_season_entry(saturating_add(saved_index, passed));
        _season_start_time = saved_start + static_cast<double>(passed) * d;

        if (saved_weather.empty()) {
            _update_current_weather();
        } else {
            _current_weather_id = saved_weather;
        }
        // Missed weather periods are not counted through as seasons are: one draw is made, and its
        // period begins now.
        if (now - saved_weather_start >= WEATHER_DURATION) {
            _update_current_weather();
            _weather_start_time = now;
        } else {
            _weather_start_time = saved_weather_start;
        }
        _log.info(strf("季节系统从存档恢复: 季节=%s, 天气=%s, 已过季节数=%lld", _current_season_name.c_str(),
                       _get_current_weather_name().c_str(), as_ll(passed)));
    } else {
        const auto n = static_cast<std::int64_t>(_seasons_data.size());
        _take_season_entry(_rng.randi_range(0, n - 1));
        // Both times are set before the draw because the draw already writes them to the record.
        _season_start_time = now;
        _weather_start_time = now;
        _update_current_weather();
        _log.info(strf("季节系统新游戏初始化: 季节=%s, 天气=%s", _current_season_name.c_str(),
                       _get_current_weather_name().c_str()));
    }

    // Needed after a restore as well, where the weather's start time is settled only after the
    // draw has saved.
    _save_season_weather_to_player_data();
    _log.info(strf("季节系统初始化完成: %s, 天气: %s", _current_season_name.c_str(),
                   _get_current_weather_name().c_str()));
}

std::vector<std::string> SeasonClock::_weather_probability_keys(const json& probabilities) const {
    return _season_file_order.keys(
        probabilities, {"seasons", std::to_string(_current_season_index), "weather_probabilities"});
}

// Draws a weather, records it and signals it, even when the same one comes up again.
// _weather_start_time is left alone; a caller that begins a new period sets it.
void SeasonClock::_update_current_weather() {
    if (_seasons_data.empty() || _weather_types_data.empty()) return;
    const auto n = static_cast<std::int64_t>(_seasons_data.size());
    const json& entry = _seasons_data[static_cast<std::size_t>(season::wrap_index(_current_season_index, n))];
    const json& probabilities = get_object(entry, "weather_probabilities");
    // Summer is recognised by the season's name, not by its id or index.
    const bool summer = _current_season_name == "夏季";

    if (probabilities.empty()) {
        const auto candidates = season::uniform_weather_candidates(_weather_types_data, summer);
        // Nothing to draw (only the firefly night outside summer): the weather stays.
        if (!candidates.empty()) {
            const auto last = static_cast<std::int64_t>(candidates.size()) - 1;
            _current_weather_id = candidates[static_cast<std::size_t>(_rng.randi_range(0, last))];
        }
    } else {
        std::vector<std::pair<std::string, double>> walk;
        for (const auto& key : _weather_probability_keys(probabilities)) {
            const double p = to_real(probabilities[key], 0.0);
            // A probability that is not finite counts as 0, so no NaN or infinity enters the walk.
            walk.emplace_back(key, std::isfinite(p) ? p : 0.0);
        }
        const double roll = _rng.randf();
        // When the walk picks nothing, the present weather stays. The first key is taken only if
        // no weather was set before, so that the id does not remain empty.
        if (auto picked = season::walk_weather_probabilities(walk, roll, summer)) {
            _current_weather_id = *picked;
        } else if (_current_weather_id.empty() && !walk.empty()) {
            _current_weather_id = walk.front().first;
        }
    }

    _save_season_weather_to_player_data();
    const std::string name = _get_current_weather_name();
    weather_changed.emit(name);
}

void SeasonClock::_update_season_system(double delta) {
    (void)delta;
    if (_seasons_data.empty()) return;
    // Only raises the flag; the change itself waits for _update_season_change_animation.
    if (_clock.unix_now() - _season_start_time >= _season_duration) {
        _season_change_pending = true;
        _log.info(strf("季节更换时间到，当前季节: %s", _current_season_name.c_str()));
    }
}

void SeasonClock::_update_weather_system(double delta) {
    (void)delta;
    if (_weather_types_data.empty()) return;
    const double now = _clock.unix_now();
    if (now - _weather_start_time >= _weather_duration) {
        _update_current_weather();
        _weather_start_time = now;
        // The draw saved the record with the old start time, so it is saved again with the new
        // one.
        _save_season_weather_to_player_data();
    }
}

void SeasonClock::apply_season_change() {
    if (_seasons_data.empty()) return;
    _take_season_entry(_current_season_index + 1);
    // The season counts from the moment of the change, not from the planned end, so a late call
    // does not shorten it.
    _season_start_time = _clock.unix_now();

    _season_change_text = strf("%s来临", _current_season_name.c_str());
    _show_season_change_animation = true;
    _season_change_start_time = _monotonic_seconds();
    _season_change_stage = "fading_in";
    // Without this the next animation update would change the season again instead of fading in.
    _season_change_pending = false;

    // Drawn after the new entry is taken, so the new season's probabilities apply. Listeners hear
    // weather_changed before season_changed.
    _update_current_weather();
    _save_season_weather_to_player_data();
    season_changed.emit(_current_season_name);
    _log.info(strf("季节更换完成: %s", _current_season_name.c_str()));
}

void SeasonClock::_update_season_change_animation(double delta) {
    (void)delta;
    // The call that makes the change shows no progress yet; the fade begins with the next one.
    if (_season_change_pending) {
        apply_season_change();
        return;
    }
    if (!_show_season_change_animation) return;

    // 30 % fade-in, 40 % hold, 30 % fade-out; tenths keep the bounds at 0.9 and 2.1 exactly.
    const double length = _season_change_duration;
    // With a length of 3, an elapsed 0.45 gives a mask of 0.45 / 0.9 = 0.5, and 2.55 gives 1 -
    // 0.45 / 0.9 = 0.5 on the way out.
    const double fade = length * 3.0 / 10.0;
    const double hold_end = length * 7.0 / 10.0;
    const double elapsed = _monotonic_seconds() - _season_change_start_time;
    if (elapsed < fade) {
        _season_change_stage = "fading_in";
        _season_change_mask_alpha = elapsed / fade;
    } else if (elapsed < hold_end) {
        _season_change_stage = "holding";
        _season_change_mask_alpha = 1.0;
    } else if (elapsed < length) {
        _season_change_stage = "fading_out";
        _season_change_mask_alpha = 1.0 - (elapsed - hold_end) / fade;
    } else {
        // Past the end everything is reset, and frame_demand no longer asks for every frame on its
        // account.
        _season_change_stage = "none";
        _show_season_change_animation = false;
        _season_change_mask_alpha = 0.0;
    }
}

// init_season_system restores from the index, the weather id and the two times; the two names are
// stored beside them and not read back there.
void SeasonClock::_save_season_weather_to_player_data() {
    PlayerRecord& rec = record_of(_player_data);
    rec.set("current_season_index", _current_season_index);
    rec.set("current_season", _current_season_name);
    rec.set("current_weather_id", _current_weather_id);
    rec.set("current_weather", _get_current_weather_name());
    rec.set("season_start_timestamp", _season_start_time);
    rec.set("weather_start_timestamp", _weather_start_time);
}

std::string SeasonClock::_get_current_weather_name() const {
    for (const auto& entry : _weather_types_data) {
        if (season::weather_id(entry) == _current_weather_id) return season::weather_name(entry);
    }
    // An empty or unknown id reads as clear weather, while the id itself stays as it is.
    return "晴天";
}

json SeasonClock::get_weather_effects() const {
    for (const auto& entry : _weather_types_data) {
        if (season::weather_id(entry) == _current_weather_id) return get_object(entry, "effects");
    }
    return json::object();
}

// Takes the id as given, without looking it up, and starts a full weather period from now.
void SeasonClock::set_weather(const std::string& weather_id) {
    _current_weather_id = weather_id;
    _weather_start_time = _clock.unix_now();
    _save_season_weather_to_player_data();
    const std::string name = _get_current_weather_name();
    // Raised only around the signal, so that the log line for a forced weather is chosen.
    _weather_set = true;
    weather_changed.emit(name);
    _weather_set = false;
}

// The first entry with this id wins; an unknown id changes nothing and sends no signal. No change
// animation is started.
void SeasonClock::set_season(const std::string& season_id) {
    for (std::size_t i = 0; i < _seasons_data.size(); ++i) {
        if (season::season_id(_seasons_data[i]) != season_id) continue;
        _take_season_entry(static_cast<std::int64_t>(i));
        _season_start_time = _clock.unix_now();
        _log.info(strf("季节已设置为: %s, 准备更新天气", _current_season_name.c_str()));
        // This counts as an ordinary draw in the log, and the running weather period keeps its
        // start time.
        _update_current_weather();
        _save_season_weather_to_player_data();
        _season_set = true;
        season_changed.emit(_current_season_name);
        _season_set = false;
        return;
    }
}

FrameDemand SeasonClock::frame_demand() const {
    // A pending change needs the next frame too, since the animation update is what applies it.
    if (_season_change_pending || _show_season_change_animation) return FrameDemand::every_frame();
    FrameDemand d = FrameDemand::idle();
    const double now = _clock.unix_now();
    // Asks for the time left: start 1000, duration 600 and now 1500 give 100 seconds. The weather
    // adds its own in the same way.
    if (!_seasons_data.empty()) d |= FrameDemand::after(_season_start_time + _season_duration - now);
    if (!_weather_types_data.empty()) d |= FrameDemand::after(_weather_start_time + _weather_duration - now);
    return d;
}

} // namespace sy
