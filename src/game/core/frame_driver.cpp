#include <cmath>
#include <utility>

#include "game/core/game_manager.h"
#include "game/game.h"

namespace sy {

void GameManager::process(double delta) {
    _update_fade(delta);
    _update_season_system(delta);
    _update_weather_system(delta);
    _update_season_change_animation(delta);
    _update_auto_save(delta);
    run_deferred_calls();
}

void GameManager::_update_auto_save(double delta) {
    if (!player_data.is_object() || player_data.empty()) return;
    const std::int64_t slot = auto_save_slot();
    if (slot == 0) return;
    // Until character creation ends the record is only what start-up put into it; the
    // creation writes the whole hero itself.
    if (game_state == "character_creation") return;
    if (std::isfinite(delta) && delta > 0.0) _auto_save_timer += delta;
    if (_auto_save_timer < AUTO_SAVE_INTERVAL) return;
    _auto_save_timer = 0.0; // one save per frame, however long the frame was
    player_data["last_exit_time"] = game_.clock().unix_now();
    if (game_.save_manager().save_game(slot, player_data)) {
        game_.log().info("自动存档完成");
    } else {
        game_.log().error(strf("自动存档失败: 槽位 %lld", static_cast<long long>(slot)));
        report_save_failure();
    }
}

void GameManager::report_save_failure() {
    const double now = _monotonic_seconds();
    if (save_notice_shown_ && now - last_save_notice_at_ < SAVE_NOTICE_INTERVAL) return;
    save_notice_shown_ = true;
    last_save_notice_at_ = now;
    pending_notice_ = SAVE_FAILED_NOTICE;
}

std::string GameManager::take_notice() { return std::exchange(pending_notice_, std::string()); }

void GameManager::quit_game() { quit_requested_ = true; }

} // namespace sy
