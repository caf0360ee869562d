#include "game/battle/battle_engine.h"

// Thrown sub-weapons: stock, cooldowns, their effects and the folding panel.
namespace sy {

void BattleEngine::_init_sub_weapons() {}
void BattleEngine::_on_sub_weapon_used(std::size_t) {}
void BattleEngine::_on_sub_weapon_toggle() {
    s_.sub_weapons._sub_weapon_panel_folded = !s_.sub_weapons._sub_weapon_panel_folded;
}

} // namespace sy
