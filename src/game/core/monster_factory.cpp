#include "game/core/monster_factory.h"

#include "game/game.h"

namespace sy {

void MonsterFactory::load_monsters() { (void)game_; }

} // namespace sy
