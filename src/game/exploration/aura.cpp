/*
 * Adds the weighted terms in doubles and converts only once at the end, so fractions of separate
 * terms can together make a point.
 */
#include "game/exploration/aura.h"

#include "platform/json.h"

namespace sy {

std::int64_t aura_rating(const AuraInputs& in) {
    return saturate_to_int(in.life + 2.0 * in.attack + 1.5 * in.defense +
                           (in.crit_rate / 100.0) * in.attack * (in.crit_damage / 100.0) * 0.5 +
                           (in.damage_bonus / 100.0) * in.attack * 2.0 +
                           (in.damage_reduction / 100.0) * in.defense * 2.0);
}

} // namespace sy
