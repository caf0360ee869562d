#include "game/core/game_manager.h"
#include "game/game.h"

namespace sy {

// Placeholder until the daily counters land.
void GameManager::_check_daily_reset() {}

} // namespace sy
