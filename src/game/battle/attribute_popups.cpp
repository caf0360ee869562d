#include <cmath>

#include "game/battle/battle_engine.h"

// The hero's and the monster's attribute popups are drawn by the screen from the
// snapshot; the rules they need live here.
namespace sy {

// The aura the abyss matches a floor's monster to: life + 2 × attack + 1.5 × defense of
// today's sheet, each cut to its whole part first.
std::int64_t BattleEngine::_calculate_player_aura() const {
    const json sheet = svc_.hero.calc_player_attributes(player_level());
    auto whole = [&sheet](const char* key, double def) {
        const auto it = sheet.find(key);
        return std::trunc(it == sheet.end() ? def : _parse_attr_value(*it));
    };
    return saturate_to_int(std::trunc(whole("final_life", 100.0) + 2.0 * whole("final_attack", 10.0) +
                                      1.5 * whole("final_defense", 5.0)));
}

} // namespace sy
