// The five weather particle effects as the rules see them: each effect's show rule, start,
// stop and switch. The flags of AmbienceState say which emitters show and emit; the UI's
// particle layer follows them every frame.
#include "game/ambience/ambience.h"
#include "game/ambience/weather_effects.h"
#include "game/core/season_clock.h"
#include "platform/log.h"

namespace sy {

namespace {

const char* yes_no(bool b) { return b ? "true" : "false"; }

const EmitterConfig& config_of(WeatherEmitter e) {
    // The enum value is the index, so the table and WeatherEmitter must keep the same order.
    return weather_emitter_configs()[static_cast<std::size_t>(e)];
}

} // namespace

void Ambience::_init_rain_particles_system() {
    AmbienceState& a = _state;
    // All flags are cleared before the signal, so a listener sees every effect off at once. The
    // enabled switches are left as they were.
    a.rain_emitting = a.rain_drops_emitting = a.wind_emitting = false;
    a.sunny_emitting = a.cloudy_emitting = a.firefly_emitting = false;
    particles_changed.emit();
    _init_rain_particles();
    _init_wind_particles();
    _init_sunny_particles();
    _init_cloudy_particles();
    _init_firefly_particles();
    // Set last: until then the show rules answer no and the play functions return without doing
    // anything. No effect starts here; that waits for the next update_rain_particles_for_scene().
    a.particles_created = true;
    _log.info("天气粒子系统初始化完成");
}

void Ambience::_init_rain_particles() {
    _log.info("雨天粒子系统初始化完成");
    _init_rain_drops();
}

// This and the next four steps only log. What an effect keeps is its flags in AmbienceState,
// already reset by the caller.
void Ambience::_init_rain_drops() { _log.info("雨滴粒子系统初始化完成"); }
void Ambience::_init_wind_particles() { _log.info("大风粒子系统初始化完成"); }
void Ambience::_init_sunny_particles() { _log.info("晴天粒子系统初始化完成"); }
void Ambience::_init_cloudy_particles() { _log.info("阴天粒子系统初始化完成"); }
void Ambience::_init_firefly_particles() { _log.info("萤火虫粒子系统初始化完成"); }

void Ambience::update_rain_particles_for_scene(const std::string& scene_path) {
    // An excluded page overrides weather and switches alike, so the show rules are not asked at
    // all.
    if (is_snow_video_excluded_page(scene_path)) {
        stop_all_weather_particles();
        return;
    }
    // Each family is decided afresh, which also ends the effect of the previous weather. The rules
    // ask for five different weather ids, so at most one family passes and the others are stopped.
    // Every stop emits particles_changed, so one pass signals at least four times even if nothing
    // changed.
    should_show_rain_particles() ? play_rain_particles() : stop_rain_particles();
    should_show_wind_particles() ? play_wind_particles() : stop_wind_particles();
    should_show_sunny_particles() ? play_sunny_particles() : stop_sunny_particles();
    should_show_cloudy_particles() ? play_cloudy_particles() : stop_cloudy_particles();
    should_show_firefly_particles() ? play_firefly_particles() : stop_firefly_particles();
}

// Clears only the emitting flags. The switches stay, so the next update on a page that is not
// excluded can bring an effect back.
void Ambience::stop_all_weather_particles() {
    stop_rain_particles();
    stop_wind_particles();
    stop_sunny_particles();
    stop_cloudy_particles();
    stop_firefly_particles();
}

// ---- rain: the streaks and the drops together ---------------------------------------------

bool Ambience::should_show_rain_particles() const {
    return _state.particles_created && _state.rain_enabled && _seasons.get_current_weather_id() == "rainy";
}

void Ambience::play_rain_particles() {
    AmbienceState& a = _state;
    // Returns early only when both flags are on, so a half-set pair is completed. Weather and
    // switch are not checked here; the caller asks should_show_rain_particles() first.
    if (!a.particles_created || (a.rain_emitting && a.rain_drops_emitting)) return;
    a.rain_emitting = a.rain_drops_emitting = true;
    particles_changed.emit();
    _log.info("播放雨天粒子效果");
}

void Ambience::stop_rain_particles() {
    // The drops go whether the streaks showed or not.
    _state.rain_emitting = _state.rain_drops_emitting = false;
    particles_changed.emit();
}

void Ambience::set_rain_enabled(bool enabled) {
    // Switching on only records the wish, and the rain appears at the next scene update if the
    // weather fits. Switching off takes effect at once. The new value is stored before the
    // settings are saved.
    _state.rain_enabled = enabled;
    if (!enabled) stop_rain_particles();
    _save_click_sound_settings();
}

// ---- wind ------------------------------------------------------------------------------

bool Ambience::should_show_wind_particles() const {
    return _state.particles_created && _state.wind_enabled && _seasons.get_current_weather_id() == "windy";
}

void Ambience::play_wind_particles() {
    // The early return keeps a scene update from repeating the signal and the log line while the
    // wind is already blowing.
    if (!_state.particles_created || _state.wind_emitting) return;
    _state.wind_emitting = true;
    particles_changed.emit();
    _log.info("播放大风粒子效果");
}

void Ambience::stop_wind_particles() {
    _state.wind_emitting = false;
    particles_changed.emit();
}

void Ambience::set_wind_enabled(bool enabled) {
    // As with rain, only switching off acts immediately; switching on waits for the next scene
    // update.
    _state.wind_enabled = enabled;
    if (!enabled) stop_wind_particles();
}

// ---- sunny: its checks are logged ---------------------------------------------------------

bool Ambience::should_show_sunny_particles() const {
    const AmbienceState& a = _state;
    // Tested before the weather, so the log names the two flags as the cause and the season clock
    // is not asked.
    if (!a.sunny_enabled || !a.particles_created) {
        _log.info(strf("晴天粒子检查失败: enabled=%s, particles=%s", yes_no(a.sunny_enabled),
                       yes_no(a.particles_created)));
        return false;
    }
    // Kept in a local so that the comparison and the log line use the same value, and so that
    // c_str() stays valid during the call.
    const std::string weather = _seasons.get_current_weather_id();
    if (weather != "sunny") {
        _log.info(strf("晴天粒子检查失败: weather_id=%s (需要sunny)", weather.c_str()));
        return false;
    }
    _log.info("晴天粒子检查通过");
    return true;
}

void Ambience::play_sunny_particles() {
    if (!_state.particles_created) return;
    // Split from the check above because only this case is logged.
    if (_state.sunny_emitting) {
        _log.info("晴天粒子已在播放中");
        return;
    }
    _state.sunny_emitting = true;
    particles_changed.emit();
    // The log line describes the configured emitter, not a live one: position (270, 80), amount
    // 12. The size comes from the lookup, which saves painting the texture just to measure it.
    const EmitterConfig& c = config_of(WeatherEmitter::Sunny);
    const auto [w, h] = weather_texture_size(WeatherEmitter::Sunny);
    _log.info(
        strf("播放晴天粒子效果: position=(%g, %g), visible=%s, emitting=%s, amount=%d, texture_size=(%d, %d)",
             c.x, c.y, yes_no(true), yes_no(true), c.amount, w, h));
}

void Ambience::stop_sunny_particles() {
    _state.sunny_emitting = false;
    particles_changed.emit();
}

void Ambience::set_sunny_enabled(bool enabled) {
    _state.sunny_enabled = enabled;
    if (!enabled) stop_sunny_particles();
}

// ---- cloudy ------------------------------------------------------------------------------

bool Ambience::should_show_cloudy_particles() const {
    return _state.particles_created && _state.cloudy_enabled && _seasons.get_current_weather_id() == "cloudy";
}

void Ambience::play_cloudy_particles() {
    // Cloudy follows the pattern of wind: signal and log only on the change from off to on.
    if (!_state.particles_created || _state.cloudy_emitting) return;
    _state.cloudy_emitting = true;
    particles_changed.emit();
    _log.info("播放阴天粒子效果");
}

void Ambience::stop_cloudy_particles() {
    _state.cloudy_emitting = false;
    particles_changed.emit();
}

void Ambience::set_cloudy_enabled(bool enabled) {
    _state.cloudy_enabled = enabled;
    if (!enabled) stop_cloudy_particles();
}

// ---- fireflies: summer nights only --------------------------------------------------------

bool Ambience::should_show_firefly_particles() const {
    // The season is required besides the weather id, so firefly_night outside summer shows
    // nothing. The chain stops at the first failure, so the clock is asked only when the effect
    // exists and is enabled.
    return _state.particles_created && _state.firefly_enabled &&
           _seasons.get_current_season_name() == "夏季" &&
           _seasons.get_current_weather_id() == "firefly_night";
}

void Ambience::play_firefly_particles() {
    if (!_state.particles_created || _state.firefly_emitting) return;
    _state.firefly_emitting = true;
    particles_changed.emit();
    _log.info("播放萤火虫粒子效果");
}

void Ambience::stop_firefly_particles() {
    // The flag is cleared before the signal, so listeners read the new state; the signal goes out
    // even if it was already off.
    _state.firefly_emitting = false;
    particles_changed.emit();
}

void Ambience::set_firefly_enabled(bool enabled) {
    _state.firefly_enabled = enabled;
    if (!enabled) stop_firefly_particles();
}

} // namespace sy
