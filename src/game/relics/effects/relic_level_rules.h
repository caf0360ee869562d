#pragma once
#include <cstdint>
#include <string_view>

#include "platform/json.h"

namespace sy {

// A relic's tuning value at a level: the entry `key` of its `mechanic` (def when absent),
// scaled by the level rules. Level 1 or less (0 = not owned) and values that are not
// numbers come back as stored, except the iron wall's two stance tables. Numbers follow
// the relic's own rule for the key, else the general one:
//   phoenix            revive_health_percent +0.02/level, cooldown -5/level (never below 5)
//   remove_armor       barrier_multiplier +0.5, barrier_hold_multiplier +1,
//                      cooldown -2/level (never below 2)
//   cherry_blossom     warrior_heal_percent +2
//   dragon_soul        max_stacks: whole part -1/level (never below 5), base_duration +1
//   iron_wall_berserk  "iron_wall" / "berserk": the stored table with its bonus +0.02 and
//                      its penalty -0.02 per level (never below 0.1 / 0.2)
//   general            cooldown -2/level (never below 5), duration +1, damage_reduction
//                      +0.05, heal_per_combo: whole part +1, any other key x(1 + 0.1/level)
json level_scaled_mechanic(std::string_view relic_id, std::string_view key, const json& mechanic,
                           const json& def, std::int64_t level);

} // namespace sy
