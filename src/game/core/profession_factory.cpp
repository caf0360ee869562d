#include "game/core/profession_factory.h"

#include "game/game.h"

namespace sy {

void ProfessionFactory::init_systems() { (void)game_; }

} // namespace sy
