#pragma once
#include <cstdint>
#include <string>

#include "game/battle/relic_effect.h"
#include "platform/json.h"

namespace sy {

class BattleEngine;
class RelicLookup;

// The lethal-hit test: the blow d against the hero's true HP (its whole part), barrier and
// shield, taken in the battle's order barrier, shield, life. A layer the blow does not
// reach in full stops it; no HP left is always lethal.
bool is_lethal_hit(std::int64_t damage, double hp, double barrier, double shield);

// The base of every relic's effect: the relic's id, its catalogue record and its tuning
// values at its level, over the battle's hooks (game/battle/relic_effect.h). The registry
// (relic_effect_registry.h) makes one by the equipped relic's id.
//
// Timers: an effect measures everything on its own copy of the battle clock, _battle_timer,
// taken at the start of each process, so its timers stand with the battle clock.
class RelicEffectBase : public RelicEffect {
public:
    // _init: keeps the id and its catalogue record.
    RelicEffectBase(std::string id, const RelicLookup& relics);

    // The relic's tuning value for key at its current level (relic_level_rules.h); the
    // level is read at every call.
    json get_mechanic(const std::string& key, const json& def = nullptr) const;
    std::string get_name() const;
    std::int64_t get_rarity() const;
    std::string get_profession() const;

    void reset_state() override { is_active = false; }

    std::string relic_id;
    json relic_data = json::object();
    bool is_active = false;

protected:
    // The lethal-hit test on the battle's true HP, barrier and shield.
    static bool _is_lethal(const BattleEngine& battle, std::int64_t damage);
    // Takes the battle clock as the effect's own (the first thing of every process).
    void _take_clock(const BattleEngine& battle);

    const RelicLookup& _relics;
    double _battle_timer = 0.0;
};

} // namespace sy
