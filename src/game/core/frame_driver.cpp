#include <cmath>
#include <utility>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace sy {

void GameManager::process(double delta) {
    player_data.start_frame();
    _saves.deliver_finished_saves();
    _update_fade(delta);
    _seasons._update_season_system(delta);
    _seasons._update_weather_system(delta);
    _seasons._update_season_change_animation(delta);
    _update_auto_save(delta);
    run_deferred_calls();
}

std::int64_t GameManager::auto_save_running_slot() const {
    if (!player_data.is_object() || player_data.empty()) return 0;
    // Until character creation ends the record is only what start-up put into it; the
    // creation writes the whole hero itself.
    if (game_state == "character_creation") return 0;
    return auto_save_slot();
}

void GameManager::_update_auto_save(double delta) {
    const std::int64_t slot = auto_save_running_slot();
    if (slot == 0) return;
    if (std::isfinite(delta) && delta > 0.0) _auto_save_timer += delta;
    if (_auto_save_timer < AUTO_SAVE_INTERVAL) return;
    _auto_save_timer = 0.0; // one save per frame, however long the frame was
    player_data.set("last_exit_time", _clock.unix_now());
    // The frame only builds the text; the disk's time is the writer thread's, and the
    // outcome comes back in a later frame.
    // Every member is taken as it stands, so the record's marks start afresh with it.
    _saves.auto_save_in_background(slot, player_data, [this, slot](bool saved) {
        if (saved) {
            _log.info("自动存档完成");
        } else {
            _log.error(strf("自动存档失败: 槽位 %lld", static_cast<long long>(slot)));
            report_save_failure();
        }
    });
}

FrameDemand GameManager::frame_demand() const {
    if (!_deferred.empty() || !_pending_notice.empty() || _saves.has_finished_saves())
        return FrameDemand::every_frame();
    // The fade and its waits.
    FrameDemand d = _timeline.frame_demand();
    if (auto_save_running_slot() != 0) d |= FrameDemand::after(AUTO_SAVE_INTERVAL - _auto_save_timer);
    // The banner and the two wall-clock turns.
    d |= _seasons.frame_demand();
    return d;
}

double GameManager::_monotonic_seconds() const {
    return static_cast<double>(_clock.monotonic_msec()) / 1000.0;
}

void GameManager::report_save_failure() {
    const double now = _monotonic_seconds();
    if (_save_notice_shown && now - _last_save_notice_at < SAVE_NOTICE_INTERVAL) return;
    _save_notice_shown = true;
    _last_save_notice_at = now;
    _pending_notice = SAVE_FAILED_NOTICE;
}

std::string GameManager::take_notice() { return std::exchange(_pending_notice, std::string()); }

void GameManager::quit_game() { _quit_requested = true; }

} // namespace sy
