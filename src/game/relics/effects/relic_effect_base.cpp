/*
 * Loads a relic's data by id and gives the effects their mechanic numbers, the lethal test and a
 * copy of the battle clock.
 */
#include "game/relics/effects/relic_effect_base.h"

#include <utility>

#include <cmath>

#include "game/battle/battle_engine.h"
#include "game/battle/relic_lookup.h"
#include "game/relics/effects/relic_level_rules.h"

namespace sy {

// relic_data is looked up with the stored id, so relic_id must be declared before it in the class.
RelicEffectBase::RelicEffectBase(std::string id, const RelicLookup& relics)
    : relic_id(std::move(id)), relic_data(relics.get_relic_by_id(relic_id)), _relics(relics) {
    // Anything but an object becomes an empty one, so later reads fall back on their defaults.
    if (!relic_data.is_object()) relic_data = json::object();
}

// Barrier, then shield, each take their whole points from the blow: 100 damage against 30.5 and 20
// leaves 50, which kills at 50 HP. HP below 1 already counts as dead.
bool is_lethal_hit(std::int64_t damage, double hp, double barrier, double shield) {
    const double h = std::trunc(hp);
    if (!(h > 0.0)) return true;
    double d = static_cast<double>(damage);
    for (const double layer : {barrier, shield}) {
        if (!(layer > 0.0)) continue;
        if (d < layer) return false;
        d -= std::trunc(layer);
    }
    return d >= h;
}

// The level is asked for at every call, so a value stored in a constructor keeps the level of that
// moment.
json RelicEffectBase::get_mechanic(const std::string& key, const json& def) const {
    return level_scaled_mechanic(relic_id, key, get_object(relic_data, "mechanic"), def,
                                 _relics.get_relic_level(relic_id));
}

// Tests the target values, the same ones hero_layer hands out.
bool RelicEffectBase::_is_lethal(const BattleEngine& battle, std::int64_t damage) {
    const BattleState& s = battle.state();
    return is_lethal_hit(damage, s._target_player_hp, s._target_player_barrier, s._target_player_shield);
}

void RelicEffectBase::_take_clock(const BattleEngine& battle) {
    _battle_timer = battle.state()._battle_timer;
}

std::string RelicEffectBase::get_name() const { return get_text(relic_data, "name", "未知残响"); }
std::int64_t RelicEffectBase::get_rarity() const { return get_int(relic_data, "rarity", 0); }
std::string RelicEffectBase::get_profession() const { return get_text(relic_data, "profession", ""); }

} // namespace sy
