#include "game/core/font_manager.h"

#include "game/game.h"

namespace sy {

void FontManager::init_systems() { (void)game_; }

} // namespace sy
