#include <algorithm>

#include "game/battle/battle_engine.h"

// The monster's turn by name: attacks, skills, mechanisms and summons.
namespace sy {

void BattleEngine::_process_monster_attack(double) {}
void BattleEngine::_process_summon_attack(double) {}

// Chance proportional to each item's whole "weight": a draw r in 1..sum picks the first
// item whose running sum reaches r.
json BattleEngine::_weighted_random(const json& items) {
    if (!items.is_array() || items.empty()) return json::object();
    std::int64_t total = 0;
    for (const json& it : items)
        total = saturating_add(total, std::max<std::int64_t>(0, get_int(it, "weight", 0)));
    if (total <= 0) return items.front();
    const std::int64_t r = svc_.rng.randi_range(1, total);
    std::int64_t run = 0;
    for (const json& it : items) {
        run = saturating_add(run, std::max<std::int64_t>(0, get_int(it, "weight", 0)));
        if (run >= r) return it;
    }
    return items.back();
}

} // namespace sy
