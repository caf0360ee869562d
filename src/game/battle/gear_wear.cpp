#include "game/battle/battle_engine.h"

// Durability worn down by blows dealt and taken, and gear that breaks.
namespace sy {

void BattleEngine::_on_player_hit_wear() {}
void BattleEngine::_on_player_taken_wear() {}

} // namespace sy
