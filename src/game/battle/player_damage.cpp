#include "game/battle/battle_engine.h"

// The hero's damage formulas, hits on the monster (summons, shield, life, anger) and the
// death check after every damaging action.
namespace sy {

DamageResult BattleEngine::_calculate_player_damage(const std::string&) { return {}; }
DamageResult BattleEngine::_calculate_player_damage_with_multiplier(double) { return {}; }
void BattleEngine::_apply_damage_to_monster(std::int64_t, bool) {}
void BattleEngine::_check_monster_death_and_counter() {}

} // namespace sy
