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
    (void)delta; // the auto-save itself comes with the save files
}

void GameManager::quit_game() { quit_requested_ = true; }

} // namespace sy
