#include "game/core/sensitive_word_manager.h"

#include "game/game.h"

namespace sy {

void SensitiveWordManager::init_systems() { (void)game_; }

} // namespace sy
